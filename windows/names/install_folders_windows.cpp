// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "import_start_folder.h"

#include <QDir>

#include <shlobj.h>
#include <windows.h>

namespace quorava {

namespace {

QString knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)))
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    return folder;
}

} // namespace

QStringList installFolders()
{
    // The installer puts the program into Program Files; a copy anywhere else (a USB stick,
    // the desktop, the downloads folder) is a portable one.
    QStringList folders;
    for (const QString &folder :
         {knownFolder(FOLDERID_ProgramFiles), knownFolder(FOLDERID_ProgramFilesX86)}) {
        if (!folder.isEmpty() && !folders.contains(folder, Qt::CaseInsensitive))
            folders.append(folder);
    }
    return folders;
}

} // namespace quorava
