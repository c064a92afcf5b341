// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include "windows/names/names_file.h"

#include <QString>

namespace quorava {

class ProgramState;

// The import's work on the program state: reads the file at `path`, decodes it and splits
// it into names, then replaces imported_text and name_list with them (a file that cannot be
// read gives an empty text and no names). Returns why the file could not be read.
NamesFileError importNamesFile(ProgramState &state, const QString &path);

} // namespace quorava
