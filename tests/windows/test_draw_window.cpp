// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "support/draw_window_fixture.h"
#include "support/strange_files.h"

#include "windows/draw_window.h"
#include "windows/engraved_label.h"
#include "windows/name_list_model.h"
#include "windows/parts_status_bar.h"
#include "windows/placement/draw_layout.h"
#include "windows/visual_style.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using quorava::DrawWindow;
using quorava::VirtualDrawClock;

class TestDrawWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFullScreenAsDefined();
    void revealsTheChosenName();
    void escapeGivesTheMainWindowBack();
    void heldEscapeClosesOnlyTheDrawWindow();
    void escapeAfterATapOnTheDrawClosesTheMainWindow_data();
    void escapeAfterATapOnTheDrawClosesTheMainWindow();
    void backButtonGivesTheMainWindowBack();
    void keyboardInTheDrawWindow();
    void visualStyleIsOnInBothWindows();
    void importAfterTheWordDoesNotOpenTheDraw();
    void emptyListAsksForAnImportFirst();
    void bandIsPaintedEngravedAndPlain();
};

void TestDrawWindow::opensFullScreenAsDefined()
{
    DrawFixture f;
    f.draw([](DrawWindow *draw) {
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        const quorava::DrawLayout layout =
            quorava::layOutDrawWindow(screen.width(), screen.height());
        QCOMPARE(draw->geometry(), layout.window);
        QVERIFY(draw->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(draw->findChild<QWidget *>(u"标签1"_s)->geometry(), layout.band);
        QCOMPARE(draw->findChild<QWidget *>(u"编辑框2"_s)->geometry(), layout.bandUnder);
        QCOMPARE(draw->findChild<QWidget *>(u"编辑框1"_s)->geometry(), layout.statusLine);
        QCOMPARE(draw->findChild<QWidget *>(u"按钮1"_s)->geometry(), layout.backButton);
        QCOMPARE(draw->findChild<QWidget *>(u"按钮2"_s)->geometry(), layout.replayButton);

        // Creation order, which is also the stacking order bottom to top for the controls.
        QStringList order;
        for (QObject *child : draw->children())
            if (!child->objectName().isEmpty())
                order.append(child->objectName());
        QCOMPARE(order, (QStringList{u"编辑框1"_s, u"编辑框2"_s, u"按钮1"_s, u"时钟1"_s, u"时钟2"_s,
                                     u"按钮2"_s, u"标签1"_s}));
        QCOMPARE(draw->findChild<QObject *>(u"时钟1"_s)->property("period").toInt(), 5000);
        QCOMPARE(draw->findChild<QObject *>(u"时钟2"_s)->property("period").toInt(), 200);

        auto *status = draw->findChild<QLineEdit *>(u"编辑框1"_s);
        QCOMPARE(status->text(), u"正在随机抽选中..."_s);
        QVERIFY(status->isReadOnly());
        QCOMPARE(status->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(status->font().pixelSize(), 29);
        QCOMPARE(status->palette().color(QPalette::Text), QColor(0, 136, 255));
        QCOMPARE(status->palette().color(QPalette::Base), QColor(192, 192, 192));
        QCOMPARE(draw->findChild<QWidget *>(u"标签1"_s)->font().pixelSize(), 96);
        QCOMPARE(draw->findChild<QWidget *>(u"编辑框2"_s)->font().pixelSize(), 96);
        for (const char *name : {"按钮1", "按钮2"}) {
            auto *button = draw->findChild<QPushButton *>(QString::fromUtf8(name));
            QCOMPARE(button->font().pixelSize(), 19);
            QCOMPARE(button->font().weight(), QFont::Bold);
            QVERIFY(!button->isDefault());
        }
        QCOMPARE(draw->findChild<QPushButton *>(u"按钮1"_s)->text(), u"返回上一页"_s);
        QCOMPARE(draw->findChild<QPushButton *>(u"按钮2"_s)->text(), u"重新点名"_s);
        draw->close();
    });
}

void TestDrawWindow::revealsTheChosenName()
{
    DrawFixture f;
    // From a count of 2 the flicker ends before the reveal, so the band keeps the
    // chosen name once it has been revealed.
    f.state.setFlickerCount(2);
    f.draw([&f](DrawWindow *draw) {
        const std::optional<QString> chosen = f.state.chosenName();
        QVERIFY(chosen);
        QVERIFY(QStringList({u"Alice"_s, u"Bob"_s, u"Carol"_s, u"Dave"_s}).contains(*chosen));
        f.clock->advanceTo(4999);
        QCOMPARE(DrawFixture::statusLine(draw), u"正在随机抽选中..."_s);
        f.clock->advanceTo(5000);
        QCOMPARE(DrawFixture::statusLine(draw), u"同学，别看了就是你！"_s);
        QCOMPARE(DrawFixture::band(draw), *chosen);
        // The custom-painted band still reports its caption to assistive technology.
        QAccessibleInterface *band =
            QAccessible::queryAccessibleInterface(draw->findChild<QWidget *>(u"标签1"_s));
        QVERIFY(band);
        QCOMPARE(band->text(QAccessible::Name), *chosen);
        f.clock->advanceTo(60000);
        QCOMPARE(DrawFixture::band(draw), *chosen);
        QCOMPARE(f.state.flickerCount(), 0);

        // Replay: the same name again, 5000 ms after the click.
        QTest::mouseClick(draw->findChild<QPushButton *>(u"按钮2"_s), Qt::LeftButton);
        QCOMPARE(DrawFixture::statusLine(draw), u"正在随机抽选中..."_s);
        f.clock->advanceTo(60000 + 5000);
        QCOMPARE(DrawFixture::statusLine(draw), u"同学，别看了就是你！"_s);
        QCOMPARE(f.state.chosenName(), chosen);
        draw->close();
    });
}

void TestDrawWindow::escapeGivesTheMainWindowBack()
{
    DrawFixture f;
    for (const char *focused : {"按钮1", "按钮2", "编辑框1"}) {
        QPointer<DrawWindow> closed;
        f.draw([&](DrawWindow *draw) {
            closed = draw;
            f.clock->advanceTo(1000);
            QWidget *target = draw->findChild<QWidget *>(QString::fromUtf8(focused));
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
            QVERIFY2(!draw->isVisible(), focused);
            QVERIFY(draw->sequence().isClosed()); // no tick after this
        });
        QVERIFY(closed.isNull());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(f.listModel()->rowCount(), 4);
        QCOMPARE(f.control<quorava::PartsStatusBar>("状态条1")->partText(1), u"4条"_s);
        QVERIFY(f.control<QPushButton>("按钮_点名")->isEnabled());
    }
    // Kept across openings: five ticks (200 .. 1000 ms) in each of the three.
    QCOMPARE(f.state.flickerCount(), 15);
}

void TestDrawWindow::heldEscapeClosesOnlyTheDrawWindow()
{
    DrawFixture f;
    QPointer<DrawWindow> closed;
    f.draw([&](DrawWindow *draw) {
        closed = draw;
        f.clock->advanceTo(1000);
        QWidget *replay = draw->findChild<QWidget *>(u"按钮2"_s);
        replay->setFocus();
        // A repeat alone (the key went down before the window opened) closes nothing.
        QTest::simulateEvent(replay, true, Qt::Key_Escape, Qt::NoModifier, {}, true);
        QTest::simulateEvent(replay, false, Qt::Key_Escape, Qt::NoModifier, {}, false);
        QVERIFY(draw->isVisible());
        QVERIFY(!draw->sequence().isClosed());
        // The fresh press closes the draw window at once.
        QTest::simulateEvent(replay, true, Qt::Key_Escape, Qt::NoModifier, {}, false);
        QVERIFY(!draw->isVisible());
    });
    QVERIFY(closed.isNull());
    // The key is still down: its repeats now reach the main window, which stays.
    QWidget *focused = f.window->focusWidget() ? f.window->focusWidget() : f.window.data();
    for (int repeat = 0; repeat < 10; ++repeat)
        QTest::simulateEvent(focused, true, Qt::Key_Escape, Qt::NoModifier, {}, true);
    QTest::simulateEvent(focused, false, Qt::Key_Escape, Qt::NoModifier, {}, false);
    QApplication::processEvents();
    QVERIFY(!f.window.isNull());
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.listModel()->rowCount(), 4);
}

void TestDrawWindow::escapeAfterATapOnTheDrawClosesTheMainWindow_data()
{
    QTest::addColumn<bool>("releaseReachesTheMainWindow");
    // On Windows the release of a tap goes to the window that had its press: one that the
    // press closed gets it no more, and the release reaches no window at all.
    QTest::newRow("release lost with the draw window") << false;
    QTest::newRow("release on the main window") << true;
}

// A quick tap of Esc closes the draw window; the next press on the main window, after the
// key was let go, is a press of its own and closes the main window too, at the first press.
void TestDrawWindow::escapeAfterATapOnTheDrawClosesTheMainWindow()
{
    QFETCH(bool, releaseReachesTheMainWindow);
    DrawFixture f;
    const auto key = [](QWidget *target, QEvent::Type type, quint64 timestamp) {
        QKeyEvent event(type, Qt::Key_Escape, Qt::NoModifier);
        event.setTimestamp(timestamp);
        event.ignore();
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    };
    QPointer<DrawWindow> closed;
    f.draw([&](DrawWindow *draw) {
        closed = draw;
        f.clock->advanceTo(5200);
        QWidget *back = draw->findChild<QWidget *>(u"按钮1"_s);
        back->setFocus();
        QVERIFY2(!key(back, QEvent::ShortcutOverride, 9000), "the tap reached no shortcut");
        QTest::simulateEvent(back, true, Qt::Key_Escape, Qt::NoModifier, {}, false);
        QVERIFY(!draw->isVisible());
    });
    QVERIFY(closed.isNull());
    // The window manager gives the main window back the focus; offscreen, the test does.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window));
    QWidget *focused = f.window->focusWidget() ? f.window->focusWidget() : f.window.data();
    if (releaseReachesTheMainWindow)
        key(focused, QEvent::KeyRelease, 9080);
    // A press a while after, in the program's clock and in QTest's.
    QVERIFY2(!key(focused, QEvent::ShortcutOverride, 9400), "the press was taken for a repeat");
    QTest::keyClick(focused, Qt::Key_Escape);
    QTRY_VERIFY(f.window.isNull());
}

void TestDrawWindow::backButtonGivesTheMainWindowBack()
{
    DrawFixture f;
    QPointer<DrawWindow> closed;
    f.draw([&](DrawWindow *draw) {
        closed = draw;
        f.clock->advanceTo(5200);
        QTest::mouseClick(draw->findChild<QPushButton *>(u"按钮1"_s), Qt::LeftButton);
        QVERIFY(draw->sequence().isClosed());
    });
    QVERIFY(closed.isNull());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(f.listModel()->rowCount(), 4);
    QCOMPARE(f.state.flickerCount(), 0);
}

// Enter means nothing there, Tab goes between the two buttons only, and Esc with Shift,
// Ctrl or Alt closes nothing.
void TestDrawWindow::keyboardInTheDrawWindow()
{
    DrawFixture f;
    f.draw([&](DrawWindow *draw) {
        f.clock->advanceTo(5200); // revealed: a replay would write 编辑框1 again
        auto *back = draw->findChild<QPushButton *>(u"按钮1"_s);
        auto *replay = draw->findChild<QPushButton *>(u"按钮2"_s);
        for (QPushButton *button : {replay, back}) {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
            QTest::keyClick(button, Qt::Key_Enter);
        }
        QVERIFY(draw->isVisible());
        QCOMPARE(DrawFixture::statusLine(draw), u"同学，别看了就是你！"_s);

        back->setFocus();
        QStringList visited;
        for (int step = 0; step < 4; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        visited.append(QApplication::focusWidget()->objectName());
        QCOMPARE(visited,
                 (QStringList{u"按钮2"_s, u"按钮1"_s, u"按钮2"_s, u"按钮1"_s, u"按钮2"_s}));

        for (Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape, held);
        QVERIFY(draw->isVisible());
        QVERIFY(!draw->sequence().isClosed());
    });
}

// The program's visual style is on in both real windows: 编辑框1 has its blue frame.
void TestDrawWindow::visualStyleIsOnInBothWindows()
{
    DrawFixture f;
    QCOMPARE(quorava::currentVisualStyle(), 1);
    f.draw([&](DrawWindow *draw) {
        QCOMPARE(quorava::currentVisualStyle(), 1);
        QWidget *status = draw->findChild<QWidget *>(u"编辑框1"_s);
        const QImage shot = status->grab().toImage();
        QCOMPARE(shot.pixelColor(0, shot.height() / 2), QColor(123, 158, 189));
    });
}

// After "先导入再点名！" the import runs, and even when it fills the list, the draw window
// waits for the next click.
void TestDrawWindow::importAfterTheWordDoesNotOpenTheDraw()
{
    MainWindowFixture f;
    const QString path = f.files.filePath(u"names.txt"_s);
    QVERIFY(writeFile(path, "Alice\r\nBob\r\n"_ba));
    f.dialogAnswers = {path};
    bool drawOpened = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&drawOpened] {
        if (auto *draw = qobject_cast<DrawWindow *>(QApplication::activeModalWidget())) {
            drawOpened = true;
            draw->close();
        }
    });
    watch.start(1);
    auto *rollCall = f.control<QPushButton>("按钮_点名");
    rollCall->setEnabled(true);
    QTest::mouseClick(rollCall, Qt::LeftButton);
    QTest::qWait(20);
    QCOMPARE(f.messages, QStringList{u"先导入再点名！"_s});
    QCOMPARE(f.listModel()->rowCount(), 2);
    QVERIFY(!drawOpened);
}

void TestDrawWindow::emptyListAsksForAnImportFirst()
{
    MainWindowFixture f;
    QStringList happened;
    quorava::setInformationSinkForTesting(
        [&happened](const QString &text) { happened.append(u"message: "_s + text); });
    quorava::OpenFileDialog::setAnswererForTesting(
        [&happened](const quorava::OpenFileDialog &) -> std::optional<QString> {
            happened.append(u"dialog"_s);
            return std::nullopt;
        });
    auto *rollCall = f.control<QPushButton>("按钮_点名");
    rollCall->setEnabled(true);
    QTest::mouseClick(rollCall, Qt::LeftButton);
    QTest::mouseClick(rollCall, Qt::LeftButton); // still empty: asked again
    QCOMPARE(happened, (QStringList{u"message: 先导入再点名！"_s, u"dialog"_s,
                                    u"message: 先导入再点名！"_s, u"dialog"_s}));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestDrawWindow::bandIsPaintedEngravedAndPlain()
{
    quorava::EngravedLabel band;
    band.setBackground(QColor(255, 128, 192));
    band.resize(400, 120);
    band.setFont([] {
        QFont font;
        font.setPixelSize(96);
        font.setBold(true);
        return font;
    }());
    band.setText(u"<b>A&B</b>"_s);
    QCOMPARE(band.text(), u"<b>A&B</b>"_s);
    const QImage image = band.grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), QColor(255, 128, 192)); // opaque pink to the edges
    bool white = false, black = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            white |= image.pixelColor(x, y) == QColor(Qt::white);
            black |= image.pixelColor(x, y) == QColor(Qt::black);
        }
    QVERIFY(white && black); // the white copy shows beside the black one
    // The literal text is wider than the label: one centred line, cut off at both edges.
    QVERIFY(band.fontMetrics().horizontalAdvance(band.text()) > band.width());
    auto inked = [&image](int x) {
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) != QColor(255, 128, 192))
                return true;
        return false;
    };
    QVERIFY(inked(0) && inked(image.width() - 1));
}

QTEST_MAIN(TestDrawWindow)
#include "test_draw_window.moc"
