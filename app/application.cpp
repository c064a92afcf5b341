// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "application.h"

#include "app/fatal_failure.h"
#include "app/qt_chinese_texts.h"

#include <new>

using namespace Qt::Literals::StringLiterals;

namespace quorava {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(u"quorava"_s);
    // Lets the desktop match the windows to the menu entry and its icon.
    setDesktopFileName(u"io.github.quorava.Quorava"_s);
    setApplicationVersion(QStringLiteral(QUORAVA_VERSION)); // from the project's CMakeLists.txt
    setQuitOnLastWindowClosed(true);
    installQtChineseTexts(*this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        fatalFailure(u"内存不足，程序无法继续运行。"_s);
    }
}

} // namespace quorava
