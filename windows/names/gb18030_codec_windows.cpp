// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// GB18030 through Windows' code page 54936, which every Windows since XP has whatever its own
// ANSI code page is (936 on a Chinese system, 1252 on an English one). Windows' converter is
// asked only for well-formed sequences, so that what a damaged byte becomes does not depend on
// its version: each byte that starts no sequence is U+FFFD here, as it is with ICU.

#include "gb18030_codec.h"

#include <windows.h>

namespace quorava {

namespace {

constexpr UINT kGb18030CodePage = 54936;

bool isLeadByte(uchar b)
{
    return b >= 0x81 && b <= 0xFE;
}

bool isDigitByte(uchar b)
{
    return b >= 0x30 && b <= 0x39;
}

// The length of the well-formed sequence at `p`: 1, 2 or 4 bytes; 0 when none starts there.
qsizetype sequenceLength(const uchar *p, const uchar *end)
{
    if (*p < 0x80)
        return 1;
    if (!isLeadByte(*p) || end - p < 2)
        return 0;
    if (p[1] >= 0x40 && p[1] <= 0xFE && p[1] != 0x7F)
        return 2;
    if (isDigitByte(p[1]) && end - p >= 4 && isLeadByte(p[2]) && isDigitByte(p[3]))
        return 4;
    return 0;
}

// Converts well-formed sequences; 0 units when Windows names no character for one of them.
int convert(const uchar *begin, const uchar *end, QChar *out)
{
    const int bytes = int(end - begin);
    // A sequence of n bytes is at most n UTF-16 units (four bytes: a surrogate pair).
    return MultiByteToWideChar(kGb18030CodePage, MB_ERR_INVALID_CHARS,
                               reinterpret_cast<const char *>(begin), bytes,
                               reinterpret_cast<wchar_t *>(out), bytes);
}

QChar *convertRun(const uchar *begin, const uchar *end, QChar *out)
{
    // Most runs convert whole; Windows refuses a run with a sequence that names nothing (an
    // unassigned four-byte code), and then the run goes one sequence at a time.
    while (begin != end) {
        // About 4 KiB at a time, cut on a sequence boundary.
        const uchar *cut = begin;
        while (cut != end && cut - begin < 4096)
            cut += sequenceLength(cut, end);
        if (const int units = convert(begin, cut, out); units > 0) {
            out += units;
            begin = cut;
            continue;
        }
        for (const uchar *p = begin; p != cut;) {
            const qsizetype length = sequenceLength(p, end);
            const int units = convert(p, p + length, out);
            if (units > 0) {
                out += units;
            } else {
                *out++ = QChar(QChar::ReplacementCharacter);
            }
            p += length;
        }
        begin = cut;
    }
    return out;
}

} // namespace

struct Gb18030Codec::Converter {
    bool valid = IsValidCodePage(kGb18030CodePage) != 0;
};

Gb18030Codec::Gb18030Codec() : m_converter(std::make_unique<Converter>()) {}

Gb18030Codec::~Gb18030Codec() = default;

bool Gb18030Codec::isValid() const
{
    return m_converter->valid;
}

qsizetype Gb18030Codec::requiredSpace(qsizetype bytes) const
{
    return bytes;
}

QChar *Gb18030Codec::appendToBuffer(QChar *out, QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const auto *const end = p + bytes.size();
    while (p != end) {
        const uchar *run = p;
        while (run != end) {
            const qsizetype length = sequenceLength(run, end);
            if (length == 0)
                break;
            run += length;
        }
        if (run != p) {
            out = convertRun(p, run, out);
            p = run;
        }
        if (p != end) {
            *out++ = QChar(QChar::ReplacementCharacter);
            ++p;
        }
    }
    return out;
}

QString Gb18030Codec::decode(QByteArrayView bytes)
{
    QString text(requiredSpace(bytes.size()), Qt::Uninitialized);
    QChar *const end = appendToBuffer(text.data(), bytes);
    text.truncate(end - text.constData());
    return text;
}

} // namespace quorava
