// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "main_window.h"

#include "app/state/program_state.h"
#include "windows/background_pictures.h"
#include "windows/draw/draw_random.h"
#include "windows/draw_window.h"
#include "windows/escape_repeat_guard.h"
#include "windows/fonts.h"
#include "windows/info_message.h"
#include "windows/name_list_model.h"
#include "windows/name_list_view.h"
#include "windows/names/import_start_folder.h"
#include "windows/names/names_import.h"
#include "windows/parts_status_bar.h"
#include "windows/placement/window_placement.h"
#include "windows/program_icon.h"
#include "windows/screens.h"
#include "windows/visual_style.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace quorava {

namespace {

constexpr int kDrawPicturePreloadDelayMs = 1000;

QPushButton *makeButton(const QString &objectName, const QString &caption, QRect place,
                        QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setGeometry(place);
    button->setDefault(true); // both are default push buttons, drawn with the emphasis
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

MainWindow::MainWindow(ProgramState &state, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_state(state)
{
    setWindowTitle(u"Quorava1.1版————Velmira专属"_s);
    setAttribute(Qt::WA_DeleteOnClose); // closing destroys the window and its controls
    // Until the window system reports its frame, the whole outer size is the inner area.
    setFixedSize(kOuterSize);
    move(centredWindowPosition(primaryScreenGeometry(), kOuterSize));
    setCursor(Qt::PointingHandCursor);

    auto *inner = new QWidget(this);
    inner->setObjectName(u"innerArea"_s);
    setCentralWidget(inner);
    m_model = new NameListModel(this);

    // Created event: the program's visual style, before the window is first shown.
    switchVisualStyle(1);

    // Esc closes the window wherever the focus is; Shift, Ctrl or Alt with it make another
    // key sequence, and the repeats of a held Esc (say, one that has just closed the draw
    // window) never end the program.
    EscapeRepeatGuard::installOnce();
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setAutoRepeat(false);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // The controls are laid out from their fonts, and loading the fonts is most of the
    // start-up's work: they are created when the window system has mapped the window and
    // first exposes it, right before its first paint, so the first frame shows them all.
    create();
    windowHandle()->installEventFilter(this);
    // Windows works the frame out when the window is created, with no round trip to ask: the
    // outer size is fitted now, so that the window is first shown at its size. (Shown first at
    // the unfitted size, the window manager under Wine may keep that size.)
    if (QGuiApplication::platformName() == u"windows"_s)
        fitOuterSize(FrameKnown::BeforeExposure);

    // Once the window is up and idle, decode the draw window's picture, so that the first
    // draw opens as fast as the later ones. Nobody clicks within the first second.
    QTimer::singleShot(kDrawPicturePreloadDelayMs, this, [] { drawBackground(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::ensureControls()
{
    if (m_list)
        return;
    createControls();
    // Controls made after the window was shown are shown here, and laid out at once rather
    // than at the next pass of the event loop, which may come after the first paint.
    if (isVisible()) {
        for (QWidget *control :
             {static_cast<QWidget *>(m_list), static_cast<QWidget *>(m_importButton),
              static_cast<QWidget *>(m_statusBar), static_cast<QWidget *>(m_rollCallButton)})
            control->show();
        layout()->activate();
        m_list->setFocus(Qt::OtherFocusReason);
    }
    // The icon's seven pictures are read, and handed to the window system in one large
    // property, once the first frame is painted.
    QMetaObject::invokeMethod(
        this, [this] { setWindowIcon(programIcon()); }, Qt::QueuedConnection);
}

void MainWindow::createControls()
{
    QWidget *inner = centralWidget();
    m_list = new NameListView(inner);
    m_list->setObjectName(u"超级列表框1"_s);
    m_list->setGeometry(0, 40, 120, 352);
    m_list->setCursor(Qt::ArrowCursor);
    m_list->setModel(m_model);
    m_list->horizontalHeader()->resizeSection(0, 50);
    m_list->horizontalHeader()->resizeSection(1, 200);

    m_importButton = makeButton(u"按钮_导入"_s, u"导入名单"_s, {8, 6, 88, 32}, inner);

    m_statusBar = new PartsStatusBar(this);
    m_statusBar->setObjectName(u"状态条1"_s);
    m_statusBar->setFont(songFont(12, 400));
    m_statusBar->setFixedHeight(QFontMetrics(m_statusBar->font()).height() + 8);
    m_statusBar->setCursor(Qt::ArrowCursor);
    m_statusBar->setAutoFillBackground(true);
    m_statusBar->setFocusPolicy(Qt::NoFocus);
    m_statusBar->setPartText(0, u"成功"_s);
    setStatusBar(m_statusBar);

    m_rollCallButton =
        makeButton(u"按钮_点名"_s, u"开始激动人心的点名吧！"_s, {160, 104, 272, 216}, inner);
    m_rollCallButton->setFont(yaHeiFont(20, 700));
    m_rollCallButton->setEnabled(false);

    // Stacking, top to bottom: roll-call, status bar, import, list.
    m_rollCallButton->raise();

    setTabOrder(m_list, m_importButton);
    setTabOrder(m_importButton, m_rollCallButton);
    for (QWidget *control : {static_cast<QWidget *>(m_list), static_cast<QWidget *>(m_importButton),
                             static_cast<QWidget *>(m_rollCallButton)})
        control->installEventFilter(this);
    m_list->setFocus(Qt::OtherFocusReason);

    // The first accessible name starts the bridge to assistive technology, which takes a few
    // milliseconds: that can wait until the window is on its way to the screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_list->setAccessibleName(u"名单"_s);
            m_statusBar->setAccessibleName(u"状态栏"_s);
        },
        Qt::QueuedConnection);

    connect(m_importButton, &QPushButton::clicked, this, &MainWindow::importNames);
    connect(m_rollCallButton, &QPushButton::clicked, this, &MainWindow::rollCall);
}

void MainWindow::importNames()
{
    m_model->clear();
    // Every import enables roll-call, whatever comes of the rest.
    m_rollCallButton->setEnabled(true);

    m_fileDialog.setInitialDirectory(importStartFolder());
    m_fileDialog.run(this);
    // After a cancel this is the file of the last confirmed choice, read afresh.
    const QString path = m_fileDialog.fileName();

    const NamesFileError error = importNamesFile(m_state, path);
    // A file that cannot be read is said so, before its empty list shows; no file chosen
    // yet is no failure.
    if (error != NamesFileError::None && error != NamesFileError::NoFileChosen)
        showInformation(describeNamesFileError(path, error), this);
    // One model insertion for all rows, one status write for the count.
    m_model->setNames(&m_state.nameList());
    m_statusBar->setPartText(1, QString::number(m_state.nameCount()) + u"条"_s);
}

void MainWindow::rollCall()
{
    if (m_model->rowCount() != 0) {
        runDrawWindowModally(m_state, processDrawRandom(), this);
        return;
    }
    showInformation(u"先导入再点名！"_s, this);
    importNames();
}

QPushButton *MainWindow::buttonForEnter() const
{
    auto *focused = qobject_cast<QPushButton *>(focusWidget());
    if (focused && focused->isEnabled() && focused->isDefault())
        return focused;
    for (QPushButton *button : {m_rollCallButton, m_importButton})
        if (button && button->isEnabled() && button->isDefault())
            return button;
    return nullptr;
}

bool MainWindow::handleEnter(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    ensureControls();
    // Enter with Shift, Ctrl or Alt does nothing, even on a button.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (!held) {
        if (QPushButton *button = buttonForEnter())
            button->click();
    }
    return true;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The window's first exposure paints it: the controls must be there by then.
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        ensureControls();
        if (!m_outerSizeFitted)
            fitOuterSize();
        return false;
    }
    if (event->type() == QEvent::KeyPress && handleEnter(static_cast<QKeyEvent *>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (handleEnter(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        if (!m_outerSizeFitted && isVisible())
            fitOuterSize();
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void MainWindow::fitOuterSize(FrameKnown known)
{
    const QWindow *window = windowHandle();
    if (!window)
        return;
    // Elsewhere, before the window system has mapped the window its frame is unknown, and
    // asking costs round trips to the display server while the window is on its way.
    if (known == FrameKnown::OnceExposed && !window->isExposed())
        return;
    const QMargins frame = window->frameMargins();
    if (frame.isNull())
        return; // no frame known (yet, or at all): the outer size is the inner size
    m_outerSizeFitted = true;
    const QSize inner(kOuterSize.width() - frame.left() - frame.right(),
                      kOuterSize.height() - frame.top() - frame.bottom());
    if (size() != inner)
        setFixedSize(inner);
    move(centredWindowPosition(primaryScreenGeometry(), kOuterSize));
}

StretchedPicture &MainWindow::background()
{
    if (!m_background)
        m_background.emplace(decodeMainBackground());
    return *m_background;
}

void MainWindow::paintEvent(QPaintEvent *)
{
    StretchedPicture &picture = background();
    picture.prepare(size());
    QPainter painter(this);
    picture.paint(painter, rect(), palette().color(QPalette::Window));
}

} // namespace quorava
