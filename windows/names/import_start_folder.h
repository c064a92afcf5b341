// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QString>

namespace quorava {

// The folder the import's file dialog starts in. A portable copy keeps its names beside the
// program, so the dialog starts in `programFolder`, exactly as given. An installed copy, run
// from the folder it was installed into (`installBinFolder`; compared as canonical paths, so
// symbolic links and trailing slashes do not matter), has no names there: its dialog starts
// in `documentsFolder`, or in `homeFolder` where that is empty or does not exist.
QString importStartFolder(const QString &programFolder, const QString &installBinFolder,
                          const QString &documentsFolder, const QString &homeFolder);

// The same for this running copy: its own folder, the bin folder of the install prefix it was
// built for, and the user's documents and home folders.
QString importStartFolder();

} // namespace quorava
