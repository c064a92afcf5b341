// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "support/main_window_fixture.h"
#include "support/strange_files.h"

#include "windows/name_list_view.h"
#include "windows/parts_status_bar.h"
#include "windows/placement/window_placement.h"
#include "windows/visual_style.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using quorava::MainWindow;
using quorava::NameListView;
using quorava::PartsStatusBar;

// Qt Test runs the private slots in the order they are declared, calls cleanup after each test
// function, and feeds each X_data slot's rows to the test X of the same name.
class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void centring_data();
    void centring();
    void openingState();
    void firstFrameIsComplete();
    void controlsAsDefined();
    void listView();
    void enterFollowsTheDefaultButtonRule();
    void enterBeforeTheFirstFrame();
    void enterWithModifiersDoesNothing();
    void tabOrderSkipsDisabledRollCall();
    void escapeClosesTheWindow();
    void heldEscapeRepeatsCloseNothing();
    void escapeWithModifiersClosesNothing();
    void unmarkedRepeatOfEscapeClosesNothing();
    void listHidesItsSelectionWithoutFocus();
    void focusComesBackAfterDeactivation();
    void controlsReportToAssistiveTechnology();
};

// Runs after every test function and fails that test if any top-level window is still visible, so
// a window left open is blamed on the test that opened it rather than on a later one.
void TestMainWindow::cleanup()
{
    QVERIFY2(QApplication::topLevelWidgets().isEmpty() ||
                 std::none_of(QApplication::topLevelWidgets().cbegin(),
                              QApplication::topLevelWidgets().cend(),
                              [](QWidget *w) { return w->isVisible(); }),
             "a window was left open");
}

// The expected point is absolute, not relative to the screen: the three rows whose screens sit
// away from the origin expect the answer for a same-sized screen at (0, 0) plus that screen's
// top-left, so the projector at x 1366 expects 1366 + 722.
void TestMainWindow::centring_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QPoint(722, 320);
    QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << QPoint(445, 164);
    // A screen smaller than the window gives a negative offset, so the window's top-left lies
    // above and to the left of the screen's.
    QTest::newRow("smaller than the window truncates toward zero")
        << QRect(0, 0, 400, 300) << QPoint(-37, -69);
    QTest::newRow("projector right of the laptop")
        << QRect(1366, 0, 1920, 1080) << QPoint(1366 + 722, 320);
    QTest::newRow("screen left of and above the origin")
        << QRect(-1920, -1080, 1920, 1080) << QPoint(-1920 + 722, -1080 + 320);
    QTest::newRow("smaller screen away from the origin")
        << QRect(100, 50, 400, 300) << QPoint(100 - 37, 50 - 69);
}

// Checks only the arithmetic: the row's screen rectangle and the window's fixed outer size go in,
// and the row's point must come out.
void TestMainWindow::centring()
{
    QFETCH(QRect, screen);
    QFETCH(QPoint, topLeft);
    QCOMPARE(quorava::centredWindowPosition(screen, MainWindow::kOuterSize), topLeft);
}

void TestMainWindow::openingState()
{
    MainWindowFixture f;
    MainWindow *w = f.window;
    QCOMPARE(w->windowTitle(), u"Quorava1.1版————Velmira专属"_s);
    QCOMPARE(w->frameGeometry().size(), MainWindow::kOuterSize); // no frame offscreen
    // Equal minimum and maximum sizes make the window fixed-size, which is why the maximize button
    // is expected to be absent.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    // The icon follows the first frame.
    QTRY_VERIFY(!w->windowIcon().isNull());

    // The list starts with no rows, the state in which roll-call stays disabled.
    QCOMPARE(f.control<NameListView>("超级列表框1")->model()->rowCount(), 0);
    // The status bar has three parts at opening; only the first carries text.
    auto *status = f.control<PartsStatusBar>("状态条1");
    QCOMPARE(status->partText(0), u"成功"_s);
    QCOMPARE(status->partText(1), QString());
    QCOMPARE(status->partText(2), QString());
    status->setPartText(3, u"x"_s); // outside the parts: nothing changes
    status->setPartText(-1, u"x"_s);
    QCOMPARE(status->partText(0), u"成功"_s);
    // QRect::right() is left + width - 1, so right() + 1 is the part's right edge: part 0 ends at
    // x 40, part 1 at x 140, and the last part stretches to the bar's full width.
    QCOMPARE(status->partGeometry(0).right() + 1, 40);
    QCOMPARE(status->partGeometry(1).right() + 1, 140);
    QCOMPARE(status->partGeometry(2).right() + 1, status->width());
    QVERIFY(!status->isSizeGripEnabled());

    auto *rollCall = f.control<QPushButton>("按钮_点名");
    QVERIFY(!rollCall->isEnabled());
    // A click on the disabled button must raise no message and must not take the focus away from
    // the list, which holds it at opening.
    QTest::mouseClick(rollCall, Qt::LeftButton);
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.control<QWidget>("超级列表框1"));
}

void TestMainWindow::firstFrameIsComplete()
{
    // Builds the window directly instead of through the fixture, so the paint filter can be
    // installed before the window is first shown.
    quorava::ProgramState state;
    MainWindow window(state);

    // What the window holds when it first paints, before any of its controls paints.
    struct FirstPaint : QObject {
        // Names of controls found absent or hidden at the first paint, plus a note for a header
        // that is not yet laid out or a status bar that is not yet docked.
        QStringList missing;
        // Only the first paint is inspected; every later paint event returns at once.
        bool seen = false;
        // Always returns false, so the paint still reaches the window and is drawn as usual.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() != QEvent::Paint || seen)
                return false;
            seen = true;
            // The filter is installed only on the window, so the watched object is that window.
            auto *window = static_cast<QWidget *>(watched);
            for (const char *name : {"超级列表框1", "按钮_导入", "状态条1", "按钮_点名"}) {
                auto *control = window->findChild<QWidget *>(QString::fromUtf8(name));
                if (!control || !control->isVisible())
                    missing.append(QString::fromUtf8(name));
            }
            auto *list = window->findChild<QTableView *>(u"超级列表框1"_s);
            auto *status = window->findChild<QWidget *>(u"状态条1"_s);
            if (!list || list->horizontalHeader()->height() <= 0)
                missing.append(u"laid-out header"_s);
            // A bar docked at the bottom has its last row on the window's last row, height - 1,
            // because bottom() is top + height - 1.
            if (!status || status->geometry().bottom() != window->height() - 1)
                missing.append(u"docked status bar"_s);
            return false;
        }
    } firstPaint;
    // Installed before show(), because once the window is exposed the first paint has already
    // happened.
    window.installEventFilter(&firstPaint);
    // The window goes to the screen before its controls load the fonts.
    QVERIFY(!window.findChild<QWidget *>(u"超级列表框1"_s));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(firstPaint.seen);
    QVERIFY2(firstPaint.missing.isEmpty(), qPrintable(firstPaint.missing.join(u", ")));
    // What reached the screen: the picture, not the plain window colour. (300, 30) lies on
    // the picture's coral red, clear of every control.
    const QImage frame = window.screen()->grabWindow(window.winId()).toImage();
    // Each channel may lie within 24 of (240, 96, 80), which leaves room for colour handling that
    // differs between systems.
    const QColor colour = frame.pixelColor(300, 30);
    QVERIFY2(qAbs(colour.red() - 240) <= 24 && qAbs(colour.green() - 96) <= 24 &&
                 qAbs(colour.blue() - 80) <= 24,
             qPrintable(colour.name()));
}

void TestMainWindow::controlsAsDefined()
{
    MainWindowFixture f;
    auto *importButton = f.control<QPushButton>("按钮_导入");
    auto *rollCall = f.control<QPushButton>("按钮_点名");
    auto *list = f.control<QWidget>("超级列表框1");
    QCOMPARE(importButton->text(), u"导入名单"_s);
    // Geometry is relative to the parent, so these are the controls' positions inside the window's
    // client area.
    QCOMPARE(importButton->geometry(), QRect(8, 6, 88, 32));
    QCOMPARE(rollCall->text(), u"开始激动人心的点名吧！"_s);
    QCOMPARE(rollCall->geometry(), QRect(160, 104, 272, 216));
    QCOMPARE(list->geometry(), QRect(0, 40, 120, 352));
    // Both buttons are default buttons; which one Enter triggers is settled by the rule tested in
    // enterFollowsTheDefaultButtonRule.
    QVERIFY(importButton->isDefault() && rollCall->isDefault());

    QCOMPARE(rollCall->font().pixelSize(), 20);
    QCOMPARE(rollCall->font().weight(), QFont::Bold);
    QCOMPARE(rollCall->font().families().constFirst(), u"微软雅黑"_s);
    auto *status = f.control<QWidget>("状态条1");
    QCOMPARE(status->font().pixelSize(), 12);
    QCOMPARE(status->font().families().constFirst(), u"宋体"_s);

    // Stacking among siblings: roll-call above import above list.
    const QObjectList siblings = list->parentWidget()->children();
    QVERIFY(siblings.indexOf(rollCall) > siblings.indexOf(importButton));
    QVERIFY(siblings.indexOf(importButton) > siblings.indexOf(list));

    // The pointing hand is set on the central widget and reaches the buttons, while the list and
    // the status bar show an arrow.
    QCOMPARE(f.window->centralWidget()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(importButton->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(rollCall->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(list->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(status->cursor().shape(), Qt::ArrowCursor);
}

void TestMainWindow::listView()
{
    MainWindowFixture f;
    auto *list = f.control<NameListView>("超级列表框1");
    QHeaderView *header = list->horizontalHeader();
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), u"序号"_s);
    QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(), u"姓名"_s);
    QCOMPARE(header->sectionSize(0), 50);
    QCOMPARE(header->sectionSize(1), 200);
    QVERIFY(header->sectionsClickable());
    QVERIFY(header->sectionsMovable());
    QVERIFY(!list->isSortingEnabled());
    QVERIFY(list->showGrid());
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    // With tab key navigation off, Tab leaves the list instead of moving between its cells, which
    // tabOrderSkipsDisabledRollCall depends on.
    QVERIFY(!list->tabKeyNavigation());
    QVERIFY(!list->verticalHeader()->isVisible());
}

void TestMainWindow::enterFollowsTheDefaultButtonRule()
{
    MainWindowFixture f;
    QWidget *list = f.control<QWidget>("超级列表框1");
    auto *importButton = f.control<QPushButton>("按钮_导入");

    // Before any import, Enter on the list runs the import (roll-call is disabled)...
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(f.dialogRuns, 1);
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(QApplication::focusWidget(), list); // Enter never moves the focus

    // ...and after it, even a cancelled one, the roll-call click, which with no rows asks
    // for an import and then runs it.
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.messages, QStringList{u"先导入再点名！"_s});
    QCOMPARE(f.dialogRuns, 2);

    // With the focus on the import button, Enter runs the import although roll-call is
    // enabled.
    importButton->setFocus();
    QTest::keyClick(importButton, Qt::Key_Return);
    QCOMPARE(f.dialogRuns, 3);
    // The message count stays at one, so roll-call did not run this time, only the import.
    QCOMPARE(f.messages.size(), 1);
}

void TestMainWindow::enterBeforeTheFirstFrame()
{
    // A key can reach the window before the window system first exposes it.
    int dialogRuns = 0;
    // Without the fixture the test installs its own dialog answerer, which counts each run and
    // cancels it.
    quorava::OpenFileDialog::setAnswererForTesting(
        [&dialogRuns](const quorava::OpenFileDialog &) -> std::optional<QString> {
            ++dialogRuns;
            return std::nullopt;
        });
    quorava::ProgramState state;
    MainWindow window(state);
    window.show();
    // The controls are created only when the window is first exposed (firstFrameIsComplete checks
    // that they are absent before show), so a missing list means the key arrives before that
    // exposure.
    const bool exposedYet = window.findChild<QWidget *>(u"超级列表框1"_s) != nullptr;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key at once, with no chance for the window system to expose the
    // window first.
    QApplication::sendEvent(&window, &enter);
    QCOMPARE(dialogRuns, 1); // the import, by Enter's rule
    // The answerer is removed before the last check, so a failing check cannot leave it installed
    // for later tests.
    quorava::OpenFileDialog::setAnswererForTesting({});
    QVERIFY2(!exposedYet, "the key came after the first exposure, not before");
}

void TestMainWindow::enterWithModifiersDoesNothing()
{
    MainWindowFixture f;
    auto *importButton = f.control<QPushButton>("按钮_导入");
    importButton->setFocus();
    for (Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        QTest::keyClick(importButton, Qt::Key_Return, held);
    QCOMPARE(f.dialogRuns, 0);
}

void TestMainWindow::tabOrderSkipsDisabledRollCall()
{
    MainWindowFixture f;
    QWidget *list = f.control<QWidget>("超级列表框1");
    QWidget *importButton = f.control<QWidget>("按钮_导入");
    QWidget *rollCall = f.control<QWidget>("按钮_点名");
    auto pressTab = [](Qt::KeyboardModifiers held = Qt::NoModifier) {
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so the lambda
        // sends it in that same form.
        QTest::keyClick(QApplication::focusWidget(), held ? Qt::Key_Backtab : Qt::Key_Tab, held);
        return QApplication::focusWidget();
    };
    QCOMPARE(pressTab(), importButton);
    QCOMPARE(pressTab(), list); // roll-call is disabled

    // Enabled directly, so the test does not need an import first.
    rollCall->setEnabled(true);
    QCOMPARE(pressTab(), importButton);
    QCOMPARE(pressTab(), rollCall);
    QCOMPARE(pressTab(), list);
    QCOMPARE(pressTab(Qt::ShiftModifier), rollCall);
    QCOMPARE(pressTab(Qt::ShiftModifier), importButton);
    QCOMPARE(pressTab(Qt::ShiftModifier), list);
}

void TestMainWindow::escapeClosesTheWindow()
{
    MainWindowFixture f;
    QWidget *importButton = f.control<QWidget>("按钮_导入");
    importButton->setFocus();
    QTest::keyClick(importButton, Qt::Key_Escape);
    // QTRY_VERIFY keeps processing events while it polls, so a destruction that happens after the
    // key event has returned is still caught.
    QTRY_VERIFY(f.window.isNull()); // closed and destroyed, whatever had the focus
}

void TestMainWindow::heldEscapeRepeatsCloseNothing()
{
    MainWindowFixture f;
    // The repeats of an Esc held down, wherever the focus is: the window stays.
    for (const char *name : {"超级列表框1", "按钮_导入"}) {
        QWidget *control = f.control<QWidget>(name);
        control->setFocus();
        for (int repeat = 0; repeat < 3; ++repeat)
            QTest::simulateEvent(control, true, Qt::Key_Escape, Qt::NoModifier, {}, true);
    }
    // Lets any close that was queued by the repeats take effect before the window is checked.
    QApplication::processEvents();
    QVERIFY(!f.window.isNull());
    QVERIFY(f.window->isVisible());
    // A fresh press still closes it.
    QTest::keyClick(f.control<QWidget>("按钮_导入"), Qt::Key_Escape);
    QTRY_VERIFY(f.window.isNull());
}

void TestMainWindow::escapeWithModifiersClosesNothing()
{
    MainWindowFixture f;
    QWidget *list = f.control<QWidget>("超级列表框1");
    for (Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        QTest::keyClick(list, Qt::Key_Escape, held);
    QApplication::processEvents();
    QVERIFY(!f.window.isNull());
    QVERIFY(f.window->isVisible());
}

// On X11 a repeat of a held key may come unmarked, as a release and a press of the same
// millisecond: it is still a repeat, and no shortcut may see it.
void TestMainWindow::unmarkedRepeatOfEscapeClosesNothing()
{
    MainWindowFixture f;
    QWidget *list = f.control<QWidget>("超级列表框1");
    list->setFocus();
    // Each event starts out ignored, so isAccepted() afterwards tells whether a receiver took the
    // key; an accepted ShortcutOverride keeps the key away from shortcuts.
    const auto send = [list](QEvent::Type type, quint64 timestamp) {
        QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier);
        key.setTimestamp(timestamp);
        key.ignore();
        QApplication::sendEvent(list, &key);
        return key.isAccepted();
    };
    // A release and then an override carrying the same timestamp, 5000, is the pattern of an
    // unmarked repeat.
    send(QEvent::KeyRelease, 5000);
    QVERIFY2(send(QEvent::ShortcutOverride, 5000), "the repeat reached the shortcuts");
    send(QEvent::KeyPress, 5000);
    QApplication::processEvents();
    QVERIFY(f.window->isVisible());
    // A press of its own, a moment after the release, is left to the shortcuts.
    QVERIFY(!send(QEvent::ShortcutOverride, 5400));
    QVERIFY(!send(QEvent::ShortcutOverride, 0)); // made by a program: no time to compare
}

void TestMainWindow::listHidesItsSelectionWithoutFocus()
{
    MainWindowFixture f;
    QVERIFY(f.importNames("Alice\r\nBob\r\n"_ba));

    auto *list = f.control<NameListView>("超级列表框1");
    list->setFocus();
    list->selectRow(0);
    // A point of the selected row where no text is drawn: the right end of its number cell.
    const QRect cell = list->visualRect(f.listModel()->index(0, 0));
    // Three pixels in from the right edge of the number cell, at its vertical centre, lies clear
    // of the number's text.
    const QPoint blank(cell.right() - 3, cell.center().y());
    // Each call grabs the viewport anew, so it shows the current focus state.
    const auto colourAt = [&] { return list->viewport()->grab().toImage().pixelColor(blank); };
    QTRY_VERIFY(list->hasFocus());
    QVERIFY2(colourAt() != QColor(Qt::white), "the selected row is not highlighted");
    f.control<QWidget>("按钮_导入")->setFocus();
    QTRY_VERIFY(!list->hasFocus());
    QCOMPARE(colourAt(), QColor(Qt::white));
    QCOMPARE(list->selectionModel()->selectedRows().size(), 1); // hidden, not cleared
}

void TestMainWindow::focusComesBackAfterDeactivation()
{
    MainWindowFixture f;
    QWidget *importButton = f.control<QWidget>("按钮_导入");
    importButton->setFocus();
    // Declared on the stack, so it is destroyed before cleanup checks for visible windows.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window));
    // After the window is activated again, the focus returns to the widget that held it before,
    // not to the list.
    QCOMPARE(QApplication::focusWidget(), importButton);
}

void TestMainWindow::controlsReportToAssistiveTechnology()
{
    MainWindowFixture f;
    // Returns "(none)" when no accessible interface exists, so a missing one shows up in the
    // comparison's failure message instead of a null dereference.
    auto nameOf = [](QObject *object) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
        return accessible ? accessible->text(QAccessible::Name) : u"(none)"_s;
    };
    QCOMPARE(nameOf(f.control<QPushButton>("按钮_导入")), u"导入名单"_s);
    QCOMPARE(nameOf(f.control<QPushButton>("按钮_点名")), u"开始激动人心的点名吧！"_s);
    QAccessibleInterface *rollCall =
        QAccessible::queryAccessibleInterface(f.control<QPushButton>("按钮_点名"));
    QVERIFY(rollCall->state().disabled);
    // Named once the window is on its way to the screen.
    QTRY_COMPARE(nameOf(f.control<QWidget>("超级列表框1")), u"名单"_s);
    // The first status part is a child widget of its own named part0, and it reports the part's
    // text as its accessible name.
    QCOMPARE(nameOf(f.control<QWidget>("状态条1")->findChild<QWidget *>(u"part0"_s)), u"成功"_s);
    QAccessibleInterface *list =
        QAccessible::queryAccessibleInterface(f.control<QWidget>("超级列表框1"));
    QVERIFY(list && list->tableInterface());
    QCOMPARE(list->tableInterface()->columnCount(), 2);
}

// QTEST_MAIN creates the application object and runs the slots; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
