// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>

#include <memory>

namespace quorava {

// GB18030 (which contains GBK and GB2312) to UTF-16: ICU's converter on Linux; on Windows,
// whose Qt has no ICU, the tables that ICU wrote. Either gives the same text whatever the
// system's locale or code page is, so a Chinese list reads right on an English Windows too.
// Each call stands alone: the bytes end on a character boundary, or with a sequence cut short
// that is not completed later.
class Gb18030Codec {
public:
    Gb18030Codec();
    ~Gb18030Codec();
    Gb18030Codec(const Gb18030Codec &) = delete;
    Gb18030Codec &operator=(const Gb18030Codec &) = delete;

    // False where the system offers no GB18030 converter.
    bool isValid() const;
    // The room, in UTF-16 units, that decoding `bytes` bytes may take.
    qsizetype requiredSpace(qsizetype bytes) const;
    // Decodes `bytes` into `out` and returns the end of what was written. A byte that starts
    // no character, or a sequence that names none, becomes U+FFFD.
    QChar *appendToBuffer(QChar *out, QByteArrayView bytes);
    QString decode(QByteArrayView bytes);

private:
    struct Converter;
    std::unique_ptr<Converter> m_converter;
};

} // namespace quorava
