// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "gb18030_pairs.h"

#include "windows/names/gb18030_codec.h"
#include "windows/names/gb18030_tables.h"

namespace quorava {

// ASCII goes straight through, known two-byte pairs come from the table, and everything else goes
// to `codec` in runs cut at clean split points. The output never needs more units than the piece
// has bytes.
QChar *decodeGb18030Piece(Gb18030Codec &codec, QByteArrayView piece, QChar *out)
{
    const auto *p = reinterpret_cast<const uchar *>(piece.data());
    const auto *const end = p + piece.size();
    while (p != end) {
        const uchar b = *p;
        if (b < 0x80) {
            *out++ = QChar(char16_t(b));
            ++p;
            continue;
        }
        if (end - p >= 2) {
            // A zero means the pair is not in the table or has no character there, for example a
            // four-byte lead followed by a digit byte. Such a pair falls through to the codec.
            if (const char16_t unit = gb18030TwoByteCharacter(b, p[1])) {
                *out++ = QChar(unit);
                p += 2;
                continue;
            }
        }
        // The codec's run reaches up to and including the first byte below kLowestTrailByte. For
        // 0x81 0x30 0x81 0x30 0x0A, all five bytes go in one call.
        const uchar *stop = p + 1;
        while (stop != end && *stop >= kLowestTrailByte)
            ++stop;
        // If the piece ends first, the codec gets the rest of it whole.
        if (stop != end)
            ++stop;
        out =
            codec.appendToBuffer(out, QByteArrayView(reinterpret_cast<const char *>(p), stop - p));
        p = stop;
    }
    return out;
}

} // namespace quorava
