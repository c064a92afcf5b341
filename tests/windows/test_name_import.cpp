// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "support/main_window_fixture.h"

#include "windows/info_message.h"
#include "windows/name_list_model.h"
#include "windows/name_list_view.h"
#include "windows/parts_status_bar.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// GBK as Chinese Notepad saves it, written out: a Qt without ICU has no GBK encoder.
const QByteArray kZhangSanLiSiGbk = "\xD5\xC5\xC8\xFD\r\n\xC0\xEE\xCB\xC4\r\n"_ba; // 张三 李四
const QByteArray kWangWuGbk = "\xCD\xF5\xCE\xE5\r\n"_ba;                           // 王五

// Writes the bytes through the path-based overload and stops the whole run with qFatal on failure,
// since every later check would otherwise read a missing file; an existing file of the same name
// is overwritten.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    if (!writeFile(path, bytes))
        qFatal("cannot write the fixture");
    return path;
}

// Flattens each model row into "number|name", such as "1|张三", so one QCOMPARE checks the
// numbering, the names and their order together; it reads the model, so the header's on-screen
// column order does not affect it.
QStringList rows(const QAbstractItemModel *model)
{
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown.append(model->index(row, 0).data().toString() + u'|' +
                     model->index(row, 1).data().toString());
    return shown;
}

} // namespace

// QtTest runs each private slot as one test, and every test builds its own MainWindowFixture, so
// no state carries from one to the next.
class TestNameImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importsNumberedRows();
    void cancelReadsTheChosenFileAgain();
    void firstCancelGivesAnEmptyList();
    void unreadableFileIsReported();
    void markupIsShownLiterally();
    void movedColumnsStillGetTheRightCells();
    void realFileDialogAsDefined();
    void informationBoxAsDefined();
};

// The file holds two GBK lines, an empty CRLF line and one more line, yet three rows numbered 1 to
// 3 are expected: the blank line gets neither a row nor a number.
void TestNameImport::importsNumberedRows()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, u"班级.txt"_s, kZhangSanLiSiGbk + "\r\n"_ba + kWangWuGbk);
    MainWindowFixture f;
    // The fixture hands each queued answer to the file dialog in turn; a path stands for the
    // teacher choosing that file.
    f.dialogAnswers = {path};
    QTest::mouseClick(f.control<QPushButton>("按钮_导入"), Qt::LeftButton);

    QCOMPARE(f.dialogRuns, 1);
    // One run of the dialog, opened in the program's own folder.
    QCOMPARE(f.dialogDirectories, QStringList{QCoreApplication::applicationDirPath()});
    QCOMPARE(rows(f.listModel()), (QStringList{u"1|张三"_s, u"2|李四"_s, u"3|王五"_s}));
    // Part 1 of the status bar shows the count followed by 条, and part 0 shows the outcome.
    QCOMPARE(f.control<quorava::PartsStatusBar>("状态条1")->partText(1), u"3条"_s);
    QCOMPARE(f.control<quorava::PartsStatusBar>("状态条1")->partText(0), u"成功"_s);
    QVERIFY(f.control<QPushButton>("按钮_点名")->isEnabled());
    QCOMPARE(f.state.nameCount(), 3);
    // name() counts from 1, matching the number shown in the first column.
    QCOMPARE(f.state.name(3), std::optional<QString>(u"王五"_s));
    // The decoded text is kept with its original CRLF line ends.
    QVERIFY(f.state.importedText()->startsWith(u"张三\r\n"_s));
    QVERIFY(f.messages.isEmpty());
}

// After a cancel the previously chosen path is read again, so changes made on disk in the meantime
// show up.
void TestNameImport::cancelReadsTheChosenFileAgain()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, u"names.txt"_s, "Alice\nBob\n"_ba);
    MainWindowFixture f;
    f.dialogAnswers = {path};
    QTest::mouseClick(f.control<QPushButton>("按钮_导入"), Qt::LeftButton);
    QCOMPARE(f.listModel()->rowCount(), 2);

    // The rewrite also drops the final line end, and "Erin" still becomes the third row.
    writeFile(dir, u"names.txt"_s, "Carol\r\nDave\r\nErin"_ba); // changed on disk meanwhile
    // std::nullopt answers the dialog with Cancel.
    f.dialogAnswers = {std::nullopt};
    QTest::mouseClick(f.control<QPushButton>("按钮_导入"), Qt::LeftButton);
    QCOMPARE(rows(f.listModel()), (QStringList{u"1|Carol"_s, u"2|Dave"_s, u"3|Erin"_s}));
    QCOMPARE(f.control<quorava::PartsStatusBar>("状态条1")->partText(1), u"3条"_s);
}

// Nothing is queued, so the run is a cancel before any file was ever chosen: the list is empty,
// yet the roll-call button is still enabled and the count reads 0条.
void TestNameImport::firstCancelGivesAnEmptyList()
{
    MainWindowFixture f;
    QTest::mouseClick(f.control<QPushButton>("按钮_导入"), Qt::LeftButton);
    QCOMPARE(f.listModel()->rowCount(), 0);
    QCOMPARE(f.state.nameCount(), 0);
    QVERIFY(f.control<QPushButton>("按钮_点名")->isEnabled());
    QCOMPARE(f.control<quorava::PartsStatusBar>("状态条1")->partText(1), u"0条"_s);
    QVERIFY(f.messages.isEmpty()); // a cancel is not reported
}

// A file that can no longer be read, or a folder, is reported in one message naming the path with
// native separators, and the list and the name count are both cleared.
void TestNameImport::unreadableFileIsReported()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, u"gone.txt"_s, "Alice\r\n"_ba);
    MainWindowFixture f;
    f.dialogAnswers = {path};
    QTest::mouseClick(f.control<QPushButton>("按钮_导入"), Qt::LeftButton);
    QCOMPARE(f.listModel()->rowCount(), 1);

    QFile::remove(path); // deleted after it was chosen
    QTest::mouseClick(f.control<QPushButton>("按钮_导入"), Qt::LeftButton);
    QCOMPARE(f.messages.size(), 1);
    QVERIFY2(f.messages.constFirst().contains(QDir::toNativeSeparators(path)),
             qPrintable(f.messages.constFirst()));
    QCOMPARE(f.listModel()->rowCount(), 0);
    QCOMPARE(f.state.nameCount(), 0);
    QCOMPARE(f.control<quorava::PartsStatusBar>("状态条1")->partText(1), u"0条"_s);

    // Choosing a folder fails the same way and adds a second message.
    f.dialogAnswers = {dir.path()}; // a folder
    QTest::mouseClick(f.control<QPushButton>("按钮_导入"), Qt::LeftButton);
    QCOMPARE(f.messages.size(), 2);
    QVERIFY(f.messages.constLast().contains(QDir::toNativeSeparators(dir.path())));
}

// Tags and ampersands in a file are names like any other; the rows keep them character for
// character.
void TestNameImport::markupIsShownLiterally()
{
    QTemporaryDir dir;
    const QString path =
        writeFile(dir, u"m.txt"_s, "<b>\xe5\xbc\xa0\xe4\xb8\x89</b>\r\n<img src=x>\r\nA&B\r\n"_ba);
    MainWindowFixture f;
    f.dialogAnswers = {path};
    QTest::mouseClick(f.control<QPushButton>("按钮_导入"), Qt::LeftButton);
    QCOMPARE(rows(f.listModel()),
             (QStringList{u"1|<b>张三</b>"_s, u"2|<img src=x>"_s, u"3|A&B"_s}));
    // The cell shows exactly those characters: the view's delegate draws plain text.
    auto *list = f.control<quorava::NameListView>("超级列表框1");
    // The option takes the view's font and style, so the size hint is measured as the view would
    // paint the cell.
    QStyleOptionViewItem option;
    option.initFrom(list);
    // If the delegate read the cell as rich text, the tags would vanish and the width would be
    // about that of 张三 alone; requiring more than half the tags' width on top leaves room for the
    // delegate's margins.
    QVERIFY(list->itemDelegate()->sizeHint(option, f.listModel()->index(0, 1)).width() >
            list->fontMetrics().horizontalAdvance(u"张三"_s) +
                list->fontMetrics().horizontalAdvance(u"<b></b>"_s) / 2);
}

// Reordered and resized columns must keep showing the right cell, and a click on the header must
// not sort the rows.
void TestNameImport::movedColumnsStillGetTheRightCells()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, u"n.txt"_s, "Alice\r\nBob\r\n"_ba);
    MainWindowFixture f;
    auto *list = f.control<quorava::NameListView>("超级列表框1");
    QHeaderView *header = list->horizontalHeader();
    // Logical section 1, the name column, is now drawn first.
    header->moveSection(1, 0); // the user drags 姓名 before 序号
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    f.dialogAnswers = {path};
    QTest::mouseClick(f.control<QPushButton>("按钮_导入"), Qt::LeftButton);
    QCOMPARE(header->visualIndex(1), 0); // the on-screen order survives the import
    // Widths stay with the logical columns: 50 for the number and 200 for the name.
    QCOMPARE(header->sectionSize(0), 50);
    QCOMPARE(header->sectionSize(1), 200);
    QCOMPARE(rows(f.listModel()), (QStringList{u"1|Alice"_s, u"2|Bob"_s})); // no sort
}

// The dialog the teacher sees: existing files only, the one entry labelled "*.txt" listing
// every file (spreadsheets too), the program's folder first, and from the second import on the
// previous file already chosen.
void TestNameImport::realFileDialogAsDefined()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, u"班级.txt"_s, kZhangSanLiSiGbk);
    writeFile(dir, u"班级名单.xlsx"_s, {});
    MainWindowFixture f;
    // With no answerer installed, a real QFileDialog opens and has to be answered from inside its
    // own event loop.
    quorava::OpenFileDialog::setAnswererForTesting({}); // the real dialog

    // Counts only the runs that found a dialog, so a timer firing when no dialog is open makes the
    // final check fail.
    int answered = 0;
    const auto answer = [&](bool first) {
        // Whatever a failed check leaves, the dialog closes, so the test goes on.
        const auto closing = qScopeGuard([] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY2(dialog, "no file dialog");
        ++answered;
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        // The filter matches every file with "*", and HideNameFilterDetails keeps the "(*)" out of
        // the label, so the type box shows just "*.txt".
        QCOMPARE(dialog->nameFilters(), QStringList{u"*.txt (*)"_s});
        QVERIFY(dialog->testOption(QFileDialog::HideNameFilterDetails));
        // Found by the object name that the Qt-built dialog gives its type box.
        auto *types = dialog->findChild<QComboBox *>(u"fileTypeCombo"_s);
        QVERIFY(types);
        QCOMPARE(types->count(), 1);
        QCOMPARE(types->itemText(0), u"*.txt"_s);
        if (first) {
            QCOMPARE(dialog->directory().absolutePath(), QCoreApplication::applicationDirPath());
            // Only the first run switches to the temporary folder; the second run is expected to
            // start from the file chosen here.
            dialog->setDirectory(dir.path());
            auto *files = dialog->findChild<QListView *>(u"listView"_s);
            QVERIFY(files);
            // The names under the view's root, sorted so that the order of the listing does not
            // matter.
            const auto listed = [&] {
                QStringList names;
                const QModelIndex root = files->rootIndex();
                for (int row = 0; row < files->model()->rowCount(root); ++row)
                    names.append(files->model()->index(row, 0, root).data().toString());
                names.sort();
                return names;
            };
            // QTRY_COMPARE keeps retrying because the file view fills in asynchronously; the .xlsx
            // file must appear too, which shows that the "*" pattern is in effect.
            QTRY_COMPARE(listed(), (QStringList{u"班级.txt"_s, u"班级名单.xlsx"_s}));
            // Shown and focused by now, the dialog takes the file as the teacher types it.
            auto *fileName = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
            QVERIFY(fileName);
            fileName->setText(path);
            static_cast<QDialog *>(dialog)->accept(); // as the Open button does
        } else {
            // The second run preselects the file chosen in the first run.
            QCOMPARE(dialog->selectedFiles(), QStringList{path});
            dialog->reject();
        }
    };
    auto *importButton = f.control<QPushButton>("按钮_导入");
    // The timer is queued before the click because the modal dialog runs its own event loop and
    // blocks the click until it closes; the timer fires inside that loop.
    QTimer::singleShot(0, f.window, [&] { answer(true); });
    QTest::mouseClick(importButton, Qt::LeftButton);
    QTimer::singleShot(0, f.window, [&] { answer(false); });
    QTest::mouseClick(importButton, Qt::LeftButton);
    QCOMPARE(answered, 2);
    // The second run was cancelled: the chosen file is read again.
    QCOMPARE(rows(f.listModel()), (QStringList{u"1|张三"_s, u"2|李四"_s}));
}

void TestNameImport::informationBoxAsDefined()
{
    // The box has no parent window, so the unique_ptr is its only owner.
    const std::unique_ptr<QMessageBox> box = quorava::createInformationBox(u"先导入再点名！"_s);
    QCOMPARE(box->windowTitle(), u"信息："_s);
    QCOMPARE(box->text(), u"先导入再点名！"_s);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->standardButton(box->buttons().constFirst()), QMessageBox::Ok);
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    QVERIFY(!box->parentWidget()); // owned by no window
}

QTEST_MAIN(TestNameImport)
#include "test_name_import.moc"
