// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "draw_window.h"

#include "windows/background_pictures.h"
#include "windows/draw/qt_draw_clock.h"
#include "windows/engraved_label.h"
#include "windows/escape_repeat_guard.h"
#include "windows/fonts.h"
#include "windows/placement/draw_layout.h"
#include "windows/placement/window_placement.h"
#include "windows/screens.h"
#include "windows/visual_style.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace quorava {

namespace {

const QColor kPink(255, 128, 192);
const QColor kSilver(192, 192, 192);
const QColor kStatusBlue(0, 136, 255);

DrawWindow::ClockFactory g_clockFactoryForTesting;

QLineEdit *makeReadOnlyEdit(const QString &name, QRect place, int pixelSize, QColor text,
                            QColor background, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFont(defaultFaceFont(pixelSize, 700));
    edit->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette colours = edit->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Text, text);
        colours.setColor(group, QPalette::Base, background);
    }
    edit->setPalette(colours);
    return edit;
}

QPushButton *makeButton(const QString &name, const QString &caption, QRect place, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFont(defaultFaceFont(19, 700));
    return button;
}

// Lets 时钟1 and 时钟2 be found by name like every other control, with their period.
class TimerHandle : public QObject {
    Q_OBJECT
    Q_PROPERTY(int period READ period)
public:
    TimerHandle(const QString &name, std::function<int()> period, QObject *parent)
        : QObject(parent), m_period(std::move(period))
    {
        setObjectName(name);
    }
    int period() const { return m_period(); }

private:
    std::function<int()> m_period;
};

} // namespace

void DrawWindow::setClockFactoryForTesting(ClockFactory factory)
{
    g_clockFactoryForTesting = std::move(factory);
}

DrawWindow::DrawWindow(ProgramState &state, DrawRandom &random, QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint), m_background(drawBackground())
{
    // Owned by the main window, so it gets no task-bar entry of its own.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QString());
    // The draw goes where the main window is: the primary screen, unless the teacher has
    // dragged the main window onto the projector.
    QScreen *screen = screenHolding(owner);
    const QRect area = screen ? screen->geometry() : QRect({}, draw_layout::kDefinedWindow.size());
    if (screen)
        setScreen(screen);
    resize(draw_layout::kDefinedWindow.size());
    move(centredWindowPosition(area, draw_layout::kDefinedWindow.size()));

    createControls(state, random);

    // Created event, before the window is first shown.
    switchVisualStyle(1);
    layOutFullScreen(area);
    m_sequence->chooseAtOpening();
}

DrawWindow::~DrawWindow()
{
    // The timers stop before anything they write to goes.
    if (m_sequence)
        m_sequence->close();
}

void DrawWindow::createControls(ProgramState &state, DrawRandom &random)
{
    using namespace draw_layout;
    // Creation order: 编辑框1, 编辑框2, 按钮1, 时钟1, 时钟2, 按钮2, 标签1; later siblings are
    // drawn on top, which gives the stacking 标签1, 按钮2, 按钮1, 编辑框2, 编辑框1.
    m_statusLine =
        makeReadOnlyEdit(u"编辑框1"_s, kDefinedStatusLine, 29, kStatusBlue, kSilver, this);
    m_statusLine->setText(DrawSequence::drawingText());
    m_bandUnder = makeReadOnlyEdit(u"编辑框2"_s, kDefinedBandUnder, 96, Qt::black, kPink, this);
    m_backButton = makeButton(u"按钮1"_s, u"返回上一页"_s, kDefinedBackButton, this);

    m_clock =
        g_clockFactoryForTesting ? g_clockFactoryForTesting() : std::make_unique<QtDrawClock>();
    m_sequence = std::make_unique<DrawSequence>(state, random, *m_clock, *this);
    new TimerHandle(
        u"时钟1"_s, [this] { return m_sequence->revealPeriod(); }, this);
    new TimerHandle(
        u"时钟2"_s, [this] { return m_sequence->flickerPeriod(); }, this);

    m_replayButton = makeButton(u"按钮2"_s, u"重新点名"_s, kDefinedReplayButton, this);

    m_band = new EngravedLabel(this);
    m_band->setObjectName(u"标签1"_s);
    m_band->setGeometry(kDefinedBand);
    m_band->setFont(defaultFaceFont(96, 700));
    m_band->setBackground(kPink);
    m_band->setTextColour(Qt::black);

    setTabOrder(m_backButton, m_replayButton);

    // Esc closes at once wherever the focus is in the window; Shift, Ctrl or Alt with it make
    // another key sequence, and a held Esc closes only with its first press.
    EscapeRepeatGuard::installOnce();
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setAutoRepeat(false);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Closing hides the window at once and queues its destruction (WA_DeleteOnClose).
    connect(m_backButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_replayButton, &QPushButton::clicked, this, [this] { m_sequence->replay(); });
}

void DrawWindow::layOutFullScreen(QRect screen)
{
    // The layout is relative to the screen; the screen's origin places the window on it.
    const DrawLayout layout = layOutDrawWindow(screen.width(), screen.height());
    setGeometry(layout.window.translated(screen.topLeft()));
    m_bandUnder->setGeometry(layout.bandUnder);
    m_statusLine->setGeometry(layout.statusLine);
    m_backButton->setGeometry(layout.backButton);
    m_replayButton->setGeometry(layout.replayButton);
    m_band->setGeometry(layout.band);
    m_background.prepare(layout.window.size()); // scaled now, not at the first paint
}

void DrawWindow::showStatusText(const QString &text)
{
    m_statusLine->setText(text);
    // Should a face run wider than planned, the line shows the text's start, as a read-only
    // edit box does, not its end where setText() leaves the cursor.
    m_statusLine->setCursorPosition(0);
}

void DrawWindow::showBandText(const QString &text)
{
    m_band->setText(text);
}

void DrawWindow::closeEvent(QCloseEvent *event)
{
    // The timers stop as the window closes, so no tick comes before its queued destruction.
    m_sequence->close();
    QWidget::closeEvent(event);
}

void DrawWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_background.paint(painter, rect(), palette().color(QPalette::Window));
}

void runDrawWindowModally(ProgramState &state, DrawRandom &random, QWidget *owner)
{
    QPointer<DrawWindow> window = new DrawWindow(state, random, owner);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->showFullScreen();
    window->activateWindow();
    // Closing hides the window first, which gives the other windows their input back;
    // its queued destruction then ends this loop.
    if (window)
        loop.exec();
}

} // namespace quorava

#include "draw_window.moc"
