// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include "windows/open_file_dialog.h"
#include "windows/stretched_picture.h"

#include <QMainWindow>

#include <optional>

class QPushButton;

namespace quorava {

class NameListModel;
class NameListView;
class PartsStatusBar;
class ProgramState;

// The program's start window: the numbered list of names, the import button, the large
// roll-call button and the status bar, over a stretched background picture. Its two click
// handlers are the name-list import and the roll-call.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize kOuterSize{475, 439};

    explicit MainWindow(ProgramState &state, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Enter's rule: the focused enabled default button, else the first enabled default
    // button of the window (roll-call before import); nullptr when none is enabled.
    QPushButton *buttonForEnter() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // 按钮_导入 clicked: the name-list import.
    void importNames();
    // 按钮_点名 clicked: the draw window when the list has rows, else a word and the import.
    void rollCall();

    // Creates the controls once: when the window is first exposed, or earlier when a key
    // needs them.
    void ensureControls();
    void createControls();
    bool handleEnter(QKeyEvent *event);
    // Whether the frame may be asked for before the window is first exposed.
    enum class FrameKnown { OnceExposed, BeforeExposure };
    void fitOuterSize(FrameKnown known = FrameKnown::OnceExposed);

    ProgramState &m_state;
    // The picture is decoded at the first paint, after the window is mapped.
    StretchedPicture &background();

    std::optional<StretchedPicture> m_background;
    NameListView *m_list = nullptr;
    NameListModel *m_model = nullptr;
    QPushButton *m_importButton = nullptr;
    QPushButton *m_rollCallButton = nullptr;
    PartsStatusBar *m_statusBar = nullptr;
    OpenFileDialog m_fileDialog; // 通用对话框1: no presence on screen
    bool m_outerSizeFitted = false;
};

} // namespace quorava
