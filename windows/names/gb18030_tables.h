// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QByteArrayView>
#include <QChar>

namespace quorava {

// Decodes GB18030 from tables that ICU's converter wrote (tools/gb18030_table), so that it
// decodes alike on every system, with or without ICU and whatever the system's code page.
// Bytes that make no character become U+FFFD as with ICU: a lead byte that no valid sequence
// follows gives one, and decoding goes on from the byte after it; a well-formed sequence that
// names nothing gives one for all its bytes. Writes at most one UTF-16 unit per byte and
// returns the end of what was written.
QChar *decodeGb18030WithTables(QByteArrayView bytes, QChar *out);

} // namespace quorava
