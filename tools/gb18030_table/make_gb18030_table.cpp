// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Writes windows/names/gb18030_table_data.inc: GB18030's two-byte characters and its
// four-byte characters of the Basic Multilingual Plane, as ICU decodes them, for the decoder
// that the Windows build uses where Windows itself offers none that works everywhere.
//   make_gb18030_table <output-file>
// Run by the `gb18030_table` target on Linux; the output is committed.

#include <QFile>
#include <QStringDecoder>

#include <cstdio>
#include <vector>

namespace {

// The one character that ICU makes of `bytes`, or 0 when it makes another number of
// characters or a replacement character.
char16_t decodeOne(const QByteArray &bytes)
{
    QStringDecoder decoder("GB18030", QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (text.size() != 1 || text[0] == QChar::ReplacementCharacter || text[0].isSurrogate())
        return 0;
    return text[0].unicode();
}

QByteArray hex(unsigned value)
{
    return "0x" + QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output-file>\n", argv[0]);
        return 2;
    }
    if (!QStringDecoder("GB18030").isValid()) {
        std::fprintf(stderr, "this Qt has no GB18030 converter (ICU)\n");
        return 1;
    }

    QByteArray out;
    // The tags are split so that licence tools read them in the output only.
    out += "// SPDX-"
           "License-Identifier: MIT\n"
           "// SPDX-"
           "FileCopyrightText: 2026 Quorava developers\n\n"
           "// Written by tools/gb18030_table from ICU's GB18030 converter: do not edit.\n\n"
           "// The character of each two-byte sequence: lead byte 0x81 to 0xFE, then trail byte\n"
           "// 0x40 to 0x7E and 0x80 to 0xFE; 0 for none.\n"
           "inline constexpr char16_t kGb18030TwoByte[126 * 190] = {\n";
    int column = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const char pair[] = {char(lead), char(trail)};
            const char16_t c = decodeOne(QByteArray(pair, 2));
            out += (column == 0 ? "    " : " ") + hex(c) + ',';
            if (++column == 12) {
                out += '\n';
                column = 0;
            }
        }
    }
    if (column != 0)
        out += '\n';
    out += "};\n\n";

    // Four-byte sequences b1 b2 b3 b4 are numbered ((b1 - 0x81) * 10 + b2 - 0x30) * 1260 +
    // (b3 - 0x81) * 10 + b4 - 0x30. Those of the Basic Multilingual Plane fall in runs of
    // consecutive characters.
    struct Run {
        unsigned firstIndex;
        char16_t firstCharacter;
    };
    std::vector<Run> runs;
    unsigned lastIndex = 0;
    char16_t previous = 0;
    constexpr unsigned kIndices = 0x84 - 0x81 + 1;
    for (unsigned index = 0; index < kIndices * 12600; ++index) {
        const char sequence[] = {char(0x81 + index / 12600), char(0x30 + index / 1260 % 10),
                                 char(0x81 + index / 10 % 126), char(0x30 + index % 10)};
        const char16_t c = decodeOne(QByteArray(sequence, 4));
        if (c != 0)
            lastIndex = index;
        const bool continues = c != 0 && previous != 0 && c == char16_t(previous + 1);
        if (!continues && (c != 0 || previous != 0))
            runs.push_back({index, c});
        previous = c;
    }
    out += "// Runs of four-byte sequences in the Basic Multilingual Plane: each begins at a\n"
           "// sequence number with a character (0: no character), the next character following\n"
           "// the next number up to the following run.\n"
           "struct Gb18030FourByteRun {\n"
           "    unsigned firstIndex;\n"
           "    char16_t firstCharacter;\n"
           "};\n"
           "inline constexpr Gb18030FourByteRun kGb18030FourByteRuns[] = {\n";
    for (const Run &run : runs)
        out += "    {" + QByteArray::number(run.firstIndex) + ", " + hex(run.firstCharacter) + "},\n";
    if (runs.back().firstCharacter != 0) // the runs end with one without characters
        out += "    {" + QByteArray::number(lastIndex + 1) + ", 0x0000},\n";
    out += "};\n";

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%zu runs of four-byte sequences, the last numbered %u\n", runs.size(), lastIndex);
    return 0;
}
