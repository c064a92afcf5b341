// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QStringDecoder>

namespace quorava {

class Gb18030Codec;

// Decoder flags for names files: each piece ends on a character boundary, and a byte-order
// mark left in the body stays a character.
inline constexpr QStringDecoder::Flags kNamesDecoderFlags =
    QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

// No byte below 0x30 is ever part of a multi-byte GB18030 character, so the input splits
// cleanly after one.
inline constexpr uchar kLowestTrailByte = 0x30;

// Decodes `piece`, which ends on a clean split point. The bulk of a GBK file is two-byte
// characters, looked up in GB18030's tables (gb18030_tables.h) instead of decoded one at a
// time, for the converter is the slowest step of an import; `codec` decodes the rest, from a
// character boundary to the next clean split point.
QChar *decodeGb18030Piece(Gb18030Codec &codec, QByteArrayView piece, QChar *out);

} // namespace quorava
