// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "import_start_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quorava {

namespace {

bool isSameFolder(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Empty for a folder that does not exist: such a folder is nobody's.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

QString importStartFolder(const QString &programFolder, const QString &installBinFolder,
                          const QString &documentsFolder, const QString &homeFolder)
{
    if (!isSameFolder(programFolder, installBinFolder))
        return programFolder;
    if (!documentsFolder.isEmpty() && QFileInfo(documentsFolder).isDir())
        return documentsFolder;
    return homeFolder;
}

QString importStartFolder()
{
    return importStartFolder(
        QCoreApplication::applicationDirPath(), QString::fromUtf8(QUORAVA_INSTALL_BINDIR),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
}

} // namespace quorava
