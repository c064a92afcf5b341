// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QString>
#include <QStringList>

namespace quorava {

// The folder the import's file dialog starts in. A portable copy keeps its names beside the
// program, so the dialog starts in `programFolder`, exactly as given. An installed copy, run
// from one of the `installFolders` or from a folder inside one (compared as the file system
// does, so symbolic links, trailing slashes and, on Windows, letter case do not matter), has
// no names there: its dialog starts in `documentsFolder`, or in `homeFolder` where that is
// empty or does not exist.
QString importStartFolder(const QString &programFolder, const QStringList &installFolders,
                          const QString &documentsFolder, const QString &homeFolder);

// The same for this running copy: its own folder, the folders an installation puts the
// program in, and the user's documents and home folders.
QString importStartFolder();

// Where an installation puts the program: the bin folder of the install prefix the program was
// built for on Linux; the Program Files folders on Windows.
QStringList installFolders();

} // namespace quorava
