// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "names_import.h"

#include "app/state/program_state.h"
#include "windows/names/names_text.h"

#include <utility>

namespace quorava {

NamesFileError importNamesFile(ProgramState &state, const QString &path)
{
    LoadedNames loaded = loadNamesFile(path);
    state.replaceImportedText(std::move(loaded.text));
    state.replaceNameList(std::move(loaded.names));
    return loaded.error;
}

} // namespace quorava
