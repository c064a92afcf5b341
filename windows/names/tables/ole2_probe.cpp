// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "ole2_probe.h"

#include <QByteArray>
#include <QIODevice>

#include <cstring>

namespace quorava::tables {

namespace {

constexpr qint64 kEntrySize = 128;
constexpr qint64 kHeaderSize = 512;
// An encrypted package is about as large as the workbook it hides; a class list's is small.
constexpr qint64 kLookedAt = 64 << 20;

// A directory entry: the name in UTF-16 LE, NUL-terminated, in the first 64 bytes; its length
// in bytes, NUL included, at 64; the kind of entry at 66 (2: a stream).
bool isEncryptedPackageEntry(const char *entry)
{
    static const QByteArray name = [] {
        QByteArray utf16;
        for (const char c : QByteArrayView("EncryptedPackage"))
            utf16.append(c).append('\0');
        return utf16.append(2, '\0');
    }();
    return std::memcmp(entry, name.constData(), size_t(name.size())) == 0 &&
           uchar(entry[64]) == name.size() && entry[65] == 0 && entry[66] == 2;
}

} // namespace

bool holdsEncryptedPackage(QIODevice &file)
{
    if (!file.seek(kHeaderSize))
        return false;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (qint64 done = kHeaderSize; done < kLookedAt;) {
        const qint64 n = file.read(block.data(), block.size());
        if (n < kEntrySize)
            return false;
        for (qint64 at = 0; at + kEntrySize <= n; at += kEntrySize) {
            if (isEncryptedPackageEntry(block.constData() + at))
                return true;
        }
        done += n;
        if (n % kEntrySize != 0 && !file.seek(done - n % kEntrySize))
            return false;
        done -= n % kEntrySize;
    }
    return false;
}

} // namespace quorava::tables
