// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "gb18030_tables.h"

#include <algorithm>
#include <iterator>

namespace quorava {

namespace {

#include "windows/names/gb18030_table_data.inc"

constexpr char16_t kReplacement = QChar::ReplacementCharacter;

bool isLeadByte(uchar b)
{
    return b >= 0x81 && b <= 0xFE;
}

bool isDigitByte(uchar b)
{
    return b >= 0x30 && b <= 0x39;
}

bool isTwoByteTrail(uchar b)
{
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// The code point of a four-byte sequence; 0 when it names none.
char32_t fourByteCharacter(const uchar *p)
{
    // Numbered from 0x81 0x30 0x81 0x30 on.
    const unsigned index = (unsigned(p[0] - 0x81) * 10 + unsigned(p[1] - 0x30)) * 1260 +
                           unsigned(p[2] - 0x81) * 10 + unsigned(p[3] - 0x30);
    if (p[0] <= 0x84) {
        // The last run that begins at or before the index.
        const auto after = std::upper_bound(
            std::begin(kGb18030FourByteRuns), std::end(kGb18030FourByteRuns), index,
            [](unsigned i, const Gb18030FourByteRun &run) { return i < run.firstIndex; });
        const Gb18030FourByteRun &run = *std::prev(after);
        return run.firstCharacter == 0 ? 0 : run.firstCharacter + (index - run.firstIndex);
    }
    // The other planes follow one another from 0x90 0x30 0x81 0x30 on.
    constexpr unsigned kFirstSupplementary = (0x90 - 0x81) * 12600;
    if (p[0] < 0x90)
        return 0;
    const char32_t codePoint = 0x10000 + (index - kFirstSupplementary);
    return codePoint <= 0x10FFFF ? codePoint : 0;
}

} // namespace

const char16_t *const detail::kGb18030TwoByteCharacters = kGb18030TwoByte;

QChar *decodeGb18030WithTables(QByteArrayView bytes, QChar *out)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const auto *const end = p + bytes.size();
    while (p != end) {
        const uchar b = *p;
        if (b < 0x80) {
            *out++ = QChar(char16_t(b));
            ++p;
            continue;
        }
        if (isLeadByte(b) && end - p >= 2) {
            const uchar trail = p[1];
            if (isTwoByteTrail(trail)) {
                const char16_t c = gb18030TwoByteCharacter(b, trail);
                *out++ = QChar(c != 0 ? c : kReplacement);
                p += 2;
                continue;
            }
            if (trail == 0xFF) { // no character, but a byte of the sequence all the same
                *out++ = QChar(kReplacement);
                p += 2;
                continue;
            }
            if (isDigitByte(trail) && end - p >= 4 && isLeadByte(p[2]) && isDigitByte(p[3])) {
                const char32_t c = fourByteCharacter(p);
                if (c == 0) {
                    *out++ = QChar(kReplacement);
                } else if (QChar::requiresSurrogates(c)) {
                    *out++ = QChar(QChar::highSurrogate(c));
                    *out++ = QChar(QChar::lowSurrogate(c));
                } else {
                    *out++ = QChar(char16_t(c));
                }
                p += 4;
                continue;
            }
        }
        // A byte that begins no sequence here.
        *out++ = QChar(kReplacement);
        ++p;
    }
    return out;
}

} // namespace quorava
