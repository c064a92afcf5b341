// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "app/application.h"
#include "app/program.h"
#include "app/qt_environment.h"
#include "windows/names/names_tables.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    // Run by the program itself to read one .xls file in a process of its own.
    if (argc == 3 && qstrcmp(argv[1], quorava::kXlsReaderSwitch) == 0) {
        QCoreApplication reader(argc, argv);
        return quorava::serveXlsReading(QCoreApplication::arguments().at(2));
    }

    quorava::setUpQtEnvironment();
    quorava::Application application(argc, argv);
    quorava::setXlsReaderProgram(QCoreApplication::applicationFilePath());
    return quorava::runProgram();
}
