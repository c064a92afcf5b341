// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include "main_window_fixture.h"
#include "virtual_draw_clock.h"

#include "windows/draw_window.h"
#include "windows/engraved_label.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// A main window with names imported, whose draw windows run on a virtual clock.
struct DrawFixture : MainWindowFixture {
    quorava::VirtualDrawClock *clock = nullptr;

    explicit DrawFixture(
        const QByteArray &names = QByteArrayLiteral("Alice\r\nBob\r\nCarol\r\nDave\r\n"))
    {
        quorava::DrawWindow::setClockFactoryForTesting([this] {
            auto virtualClock = std::make_unique<quorava::VirtualDrawClock>();
            clock = virtualClock.get();
            return virtualClock;
        });
        QVERIFY(importNames(names));
    }
    ~DrawFixture() { quorava::DrawWindow::setClockFactoryForTesting({}); }

    // Clicks roll-call and runs `whileOpen` inside the draw window's modal run; returns once
    // the window has closed.
    void draw(const std::function<void(quorava::DrawWindow *)> &whileOpen)
    {
        bool ran = false;
        QTimer::singleShot(0, window, [&] {
            const QPointer<QWidget> modal = QApplication::activeModalWidget();
            auto *draw = qobject_cast<quorava::DrawWindow *>(modal.data());
            // Keys and shortcuts go to the application's active window: wait until that
            // is the draw window, as it is by the time a user can press a key.
            if (draw && QTest::qWaitFor([draw] { return QApplication::activeWindow() == draw; })) {
                whileOpen(draw);
                ran = true;
            }
            // A failed check returns early from `whileOpen`: the window still closes, so
            // that the test goes on to report it rather than wait in the modal run.
            if (modal && modal->isVisible())
                modal->close();
        });
        QTest::mouseClick(control<QPushButton>("按钮_点名"), Qt::LeftButton);
        QVERIFY2(ran, "the draw window was not the modal window");
    }

    static QString band(quorava::DrawWindow *draw)
    {
        return draw->findChild<quorava::EngravedLabel *>(QStringLiteral("标签1"))->text();
    }
    static QString statusLine(quorava::DrawWindow *draw)
    {
        return draw->findChild<QLineEdit *>(QStringLiteral("编辑框1"))->text();
    }
};
