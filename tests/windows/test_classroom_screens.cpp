// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// The program on the screens a classroom has, each run on its own offscreen screen layout
// (tests/screens/*.json): a projector set as the primary display right of the laptop's
// panel, and a 4K screen at twice the pixel ratio, scaled by the platform (as under Wayland)
// or by Qt from Xft.dpi 192 (as under X11). The offscreen platform adds the screens in the
// order of their names, and the first one added is the primary.
#include "support/draw_window_fixture.h"

#include "app/qt_chinese_texts.h"
#include "windows/info_message.h"
#include "windows/placement/draw_layout.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using quorava::DrawWindow;
using quorava::MainWindow;

namespace {

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

QString primaryName()
{
    return QGuiApplication::primaryScreen()->name();
}

// The draw window and its controls where the layout puts them on `screen`.
void verifyDrawCovers(DrawWindow *draw, QRect screen)
{
    const quorava::DrawLayout layout = quorava::layOutDrawWindow(screen.width(), screen.height());
    QCOMPARE(draw->geometry(), screen);
    QCOMPARE(draw->findChild<QWidget *>(u"标签1"_s)->geometry(), layout.band);
    QCOMPARE(draw->findChild<QWidget *>(u"编辑框1"_s)->geometry(), layout.statusLine);
    QCOMPARE(draw->findChild<QWidget *>(u"按钮1"_s)->geometry(), layout.backButton);
    QCOMPARE(draw->findChild<QWidget *>(u"按钮2"_s)->geometry(), layout.replayButton);
}

bool centredOver(const QWidget *shown, const QWidget *window)
{
    const QPoint offset = shown->frameGeometry().center() - window->frameGeometry().center();
    return offset.manhattanLength() <= 2;
}

} // namespace

class TestClassroomScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void mainWindowOpensCentredOnThePrimaryScreen();
    void drawCoversThePrimaryScreen();
    void drawFollowsTheMainWindowToAnotherScreen();
    void messageAndFileDialogAppearOverTheMainWindowInChinese_data();
    void messageAndFileDialogAppearOverTheMainWindowInChinese();
};

void TestClassroomScreens::initTestCase()
{
    QVERIFY2(primaryName() == u"1 projector"_s || primaryName().startsWith(u"4k"_s),
             "run with QT_QPA_PLATFORM=offscreen:configfile=tests/screens/<layout>.json");
    QVERIFY2(quorava::installQtChineseTexts(*QCoreApplication::instance()),
             "Qt's Chinese translation (qt6-translations-l10n) is not installed");
    QCOMPARE(QLocale().language(), QLocale::Chinese);
}

void TestClassroomScreens::mainWindowOpensCentredOnThePrimaryScreen()
{
    MainWindowFixture f;
    // The offscreen platform gives windows a frame: the outer size counts it.
    QTRY_COMPARE(f.window->frameGeometry().size(), MainWindow::kOuterSize);
    QCOMPARE(f.window->screen(), QGuiApplication::primaryScreen());
    if (primaryName() == u"1 projector"_s) {
        QCOMPARE(f.window->frameGeometry().topLeft(), QPoint(1366 + 722, 320));
    } else {
        // 3840 x 2160 pixels at twice the ratio: 1920 x 1080 of the program's pixels, so the
        // window is twice as large on the panel, and centred.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
        QCOMPARE(f.window->devicePixelRatio(), 2.0);
        QCOMPARE(f.window->frameGeometry().topLeft(), QPoint(722, 320));
    }
}

void TestClassroomScreens::drawCoversThePrimaryScreen()
{
    DrawFixture f;
    f.draw([&](DrawWindow *draw) {
        const QRect primary = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(primary.size(), QSize(1920, 1080));
        verifyDrawCovers(draw, primary);
        // The worked figures, relative to the window wherever the screen lies.
        QCOMPARE(draw->findChild<QWidget *>(u"标签1"_s)->geometry(), QRect(0, 440, 1920, 384));
        QCOMPARE(draw->findChild<QWidget *>(u"按钮2"_s)->pos(), QPoint(1280, 834));
        QCOMPARE(draw->screen(), QGuiApplication::primaryScreen());

        // On the panel's own pixels the pink band lies at twice the figures.
        const qreal ratio = draw->devicePixelRatio();
        const QImage shot = draw->grab().toImage();
        QCOMPARE(shot.size(), primary.size() * ratio);
        const QColor pink(255, 128, 192);
        const int x = int(20 * ratio);
        QCOMPARE(shot.pixelColor(x, int(440 * ratio)), pink);
        QCOMPARE(shot.pixelColor(x, int(824 * ratio) - 1), pink);
        QVERIFY(shot.pixelColor(x, int(440 * ratio) - 1) != pink);
        QVERIFY(shot.pixelColor(x, int(824 * ratio)) != pink);
        draw->close();
    });
}

void TestClassroomScreens::drawFollowsTheMainWindowToAnotherScreen()
{
    QScreen *laptop = screenNamed(u"2 laptop"_s);
    if (!laptop)
        QSKIP("one screen only");
    DrawFixture f;
    // The teacher drags the main window onto the laptop's panel.
    f.window->move(laptop->geometry().center() - f.window->rect().center());
    f.draw([&](DrawWindow *draw) {
        QCOMPARE(draw->screen(), laptop);
        verifyDrawCovers(draw, QRect(0, 0, 1366, 768));
        QCOMPARE(draw->findChild<QWidget *>(u"标签1"_s)->geometry(), QRect(0, 284, 1366, 273));
        QCOMPARE(draw->findChild<QWidget *>(u"编辑框1"_s)->pos(), QPoint(535, 231));
        QCOMPARE(draw->findChild<QWidget *>(u"按钮1"_s)->pos(), QPoint(363, 567));
        QCOMPARE(draw->findChild<QWidget *>(u"按钮2"_s)->pos(), QPoint(910, 567));
        draw->close();
    });
    // Dragged back (partly off the panel, its centre on the projector), it follows again.
    f.window->move(1366 - 100, 200);
    f.draw([&](DrawWindow *draw) {
        verifyDrawCovers(draw, screenNamed(u"1 projector"_s)->geometry());
        draw->close();
    });
}

void TestClassroomScreens::messageAndFileDialogAppearOverTheMainWindowInChinese_data()
{
    QTest::addColumn<QString>("screen");
    for (QScreen *screen : QGuiApplication::screens())
        QTest::newRow(qPrintable(screen->name())) << screen->name();
}

void TestClassroomScreens::messageAndFileDialogAppearOverTheMainWindowInChinese()
{
    QFETCH(QString, screen);
    MainWindowFixture f;
    f.window->move(screenNamed(screen)->geometry().center() - f.window->rect().center());
    // The real message box and the real file dialog, not the test's answers.
    quorava::setInformationSinkForTesting({});
    quorava::OpenFileDialog::setAnswererForTesting({});

    QStringList seen;
    // Whatever a failed check leaves, the modal window closes, so the test goes on.
    const auto closeModal = [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    };
    std::function<void()> answerFileDialog = [&] {
        const auto closing = qScopeGuard(closeModal);
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY2(dialog, "no file dialog");
        seen.append(u"dialog"_s);
        QVERIFY(centredOver(dialog, f.window));
        QCOMPARE(dialog->screen(), f.window->screen());
        QCOMPARE(dialog->findChild<QLabel *>(u"lookInLabel"_s)->text(), u"查找范围："_s);
        QCOMPARE(dialog->findChild<QLabel *>(u"fileNameLabel"_s)->text(), u"文件名称(&N)："_s);
        auto *buttons = dialog->findChild<QDialogButtonBox *>(u"buttonBox"_s);
        QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), u"打开(&O)"_s);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), u"取消"_s);
    };
    QTimer::singleShot(0, f.window, [&] {
        QTimer::singleShot(0, f.window, answerFileDialog);
        const auto closing = qScopeGuard(closeModal);
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY2(box, "no message box");
        seen.append(box->text());
        QVERIFY(!box->parentWidget()); // owned by no window
        QVERIFY(centredOver(box, f.window));
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().constFirst()->text(), u"确定"_s);
    });
    auto *rollCall = f.control<QPushButton>("按钮_点名");
    rollCall->setEnabled(true);
    QTest::mouseClick(rollCall, Qt::LeftButton);
    QCOMPARE(seen, (QStringList{u"先导入再点名！"_s, u"dialog"_s}));
}

QTEST_MAIN(TestClassroomScreens)
#include "test_classroom_screens.moc"
