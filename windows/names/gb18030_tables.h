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

namespace detail {
// kGb18030TwoByte of gb18030_table_data.inc: lead byte 0x81 to 0xFE, then trail byte 0x40 to
// 0x7E and 0x80 to 0xFE.
extern const char16_t *const kGb18030TwoByteCharacters;
} // namespace detail

// The character of the two-byte sequence `lead`, `trail`; 0 where the two bytes are none.
inline char16_t gb18030TwoByteCharacter(uchar lead, uchar trail)
{
    if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE || trail == 0x7F)
        return 0;
    const int column = trail < 0x7F ? trail - 0x40 : trail - 0x41;
    return detail::kGb18030TwoByteCharacters[(lead - 0x81) * 190 + column];
}

} // namespace quorava
