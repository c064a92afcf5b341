// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// The least window with one push button captioned in Chinese: a second yardstick for
// start-up time, showing what loading the fonts costs. With --placed the button has a
// fixed place, so its caption is first measured when it is painted, after the window
// maps; by default the button takes its size from its caption, so the fonts are loaded
// before the window maps, as in any window laid out from its texts.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const bool placed = application.arguments().contains(QStringLiteral("--placed"));
    QWidget window;
    window.resize(475, 439);
    auto *button = new QPushButton(QStringLiteral("导入名单"), &window);
    if (placed)
        button->setGeometry(8, 6, 88, 32);
    else
        button->move(8, 6);
    window.show();
    return application.exec();
}
