// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// GB18030 on Windows, where Qt has no ICU. Windows' own code page 54936 is not everywhere it
// runs (Wine lacks it) and the ANSI code page may be 1252: the tables ICU wrote decode it
// alike on every Windows, and exactly as the Linux build does.

#include "gb18030_codec.h"

#include "windows/names/gb18030_tables.h"

namespace quorava {

struct Gb18030Codec::Converter {};

Gb18030Codec::Gb18030Codec() = default;

Gb18030Codec::~Gb18030Codec() = default;

bool Gb18030Codec::isValid() const
{
    return true;
}

qsizetype Gb18030Codec::requiredSpace(qsizetype bytes) const
{
    return bytes;
}

QChar *Gb18030Codec::appendToBuffer(QChar *out, QByteArrayView bytes)
{
    return decodeGb18030WithTables(bytes, out);
}

QString Gb18030Codec::decode(QByteArrayView bytes)
{
    QString text(requiredSpace(bytes.size()), Qt::Uninitialized);
    QChar *const end = appendToBuffer(text.data(), bytes);
    text.truncate(end - text.constData());
    return text;
}

} // namespace quorava
