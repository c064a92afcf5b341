// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// GB18030 through Qt's ICU converter, which every Linux build of Qt here has.

#include "gb18030_codec.h"

#include "windows/names/gb18030_pairs.h"

#include <QStringDecoder>

namespace quorava {

struct Gb18030Codec::Converter {
    QStringDecoder decoder{"GB18030", kNamesDecoderFlags};
};

Gb18030Codec::Gb18030Codec() : m_converter(std::make_unique<Converter>()) {}

Gb18030Codec::~Gb18030Codec() = default;

bool Gb18030Codec::isValid() const
{
    return m_converter->decoder.isValid();
}

qsizetype Gb18030Codec::requiredSpace(qsizetype bytes) const
{
    return m_converter->decoder.requiredSpace(bytes);
}

QChar *Gb18030Codec::appendToBuffer(QChar *out, QByteArrayView bytes)
{
    return m_converter->decoder.appendToBuffer(out, bytes);
}

QString Gb18030Codec::decode(QByteArrayView bytes)
{
    return m_converter->decoder.decode(bytes);
}

} // namespace quorava
