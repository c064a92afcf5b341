// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include "app/state/program_state.h"
#include "windows/draw/draw_random.h"
#include "windows/info_message.h"
#include "windows/main_window.h"
#include "windows/open_file_dialog.h"

#include "support/strange_files.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// A shown, active main window over its own program state, with the file dialog and the
// information box answered by the test.
struct MainWindowFixture {
    quorava::ProgramState state;
    QPointer<quorava::MainWindow> window;
    // Answers for the coming file dialogs, in order; an empty optional is a cancel.
    QList<std::optional<QString>> dialogAnswers;
    QStringList dialogDirectories;
    int dialogRuns = 0;
    QStringList messages;
    std::unique_ptr<QAbstractItemModelTester> modelTester;
    QTemporaryDir files; // what importNames() writes

    MainWindowFixture()
    {
        quorava::OpenFileDialog::setAnswererForTesting(
            [this](const quorava::OpenFileDialog &dialog) -> std::optional<QString> {
                ++dialogRuns;
                dialogDirectories.append(dialog.initialDirectory());
                return dialogAnswers.isEmpty() ? std::nullopt : dialogAnswers.takeFirst();
            });
        quorava::setInformationSinkForTesting(
            [this](const QString &text) { messages.append(text); });
        // The process's generator, afresh on a fixed tick: the same draws every run.
        quorava::processDrawRandom() = quorava::DrawRandom([] { return quint32(12345); });
        window = new quorava::MainWindow(state);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Every change of the list's rows is checked against the model rules.
        modelTester = std::make_unique<QAbstractItemModelTester>(
            listModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    ~MainWindowFixture()
    {
        modelTester.reset();
        delete window.data();
        quorava::OpenFileDialog::setAnswererForTesting({});
        quorava::setInformationSinkForTesting({});
    }

    template <typename T> T *control(const char *name) const
    {
        return window->findChild<T *>(QString::fromUtf8(name));
    }

    // Imports `bytes` through the import button, as a file chosen in the dialog; false when
    // the file could not be written. Check it with QVERIFY in the test itself.
    [[nodiscard]] bool importNames(const QByteArray &bytes)
    {
        const QString path = files.filePath(QStringLiteral("names.txt"));
        if (!writeFile(path, bytes))
            return false;
        dialogAnswers = {path};
        QTest::mouseClick(control<QPushButton>("按钮_导入"), Qt::LeftButton);
        return true;
    }

    // The rows of 超级列表框1 as the list view shows them.
    QAbstractItemModel *listModel() const
    {
        return control<QAbstractItemView>("超级列表框1")->model();
    }
};
