// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// The .xls reader of the tests: what the program does when it is started to read one .xls
// file in a process of its own.
#include "windows/names/names_tables.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    if (argc != 3 || qstrcmp(argv[1], quorava::kXlsReaderSwitch) != 0)
        return 2;
    QCoreApplication reader(argc, argv);
    return quorava::serveXlsReading(QCoreApplication::arguments().at(2));
}
