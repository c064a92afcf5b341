// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "import_start_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace quorava {

namespace {

// Whether `folder` is `ancestor` or lies inside it. A folder that does not exist is nobody's.
bool isInside(const QString &folder, const QString &ancestor)
{
    if (folder.isEmpty() || ancestor.isEmpty() || !QFileInfo(ancestor).isDir())
        return false;
    QDir dir(folder);
    if (!dir.exists())
        return false;
    dir.makeAbsolute();
    const QDir target(ancestor);
    do {
        // Compares canonical paths, with the file system's sense of letter case.
        if (dir == target)
            return true;
    } while (dir.cdUp());
    return false;
}

} // namespace

QString importStartFolder(const QString &programFolder, const QStringList &installFolders,
                          const QString &documentsFolder, const QString &homeFolder)
{
    const bool installed =
        std::any_of(installFolders.cbegin(), installFolders.cend(),
                    [&](const QString &folder) { return isInside(programFolder, folder); });
    if (!installed)
        return programFolder;
    if (!documentsFolder.isEmpty() && QFileInfo(documentsFolder).isDir())
        return documentsFolder;
    return homeFolder;
}

QString importStartFolder()
{
    return importStartFolder(QCoreApplication::applicationDirPath(), installFolders(),
                             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                             QDir::homePath());
}

} // namespace quorava
