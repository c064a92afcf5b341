// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "ole2_probe.h"

#include <QByteArray>
#include <QIODevice>

#include <cstring>

namespace quorava::tables {

namespace {

constexpr qint64 kHeaderSize = 512;
// Streams start on sectors of 512 or 4096 bytes, or on 64-byte sectors of the mini stream;
// directory entries lie every 128 bytes.
constexpr qint64 kAlignment = 64;
constexpr qint64 kLookAhead = 128; // the most that is looked at from one boundary
// An encrypted package is about as large as what it hides; a class list's is small.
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

// A BIFF8 BOF record of workbook globals (type 0x0809, 16 bytes, version 0x0600, kind 5)
// followed by a FILEPASS record (type 0x002F).
bool isEncryptedWorkbookStart(const char *at)
{
    static constexpr char kBof[] = "\x09\x08\x10\x00\x00\x06\x05\x00";
    return std::memcmp(at, kBof, 8) == 0 && at[20] == 0x2F && at[21] == 0;
}

} // namespace

bool isEncryptedOfficeFile(QIODevice &file)
{
    if (!file.seek(kHeaderSize))
        return false;
    constexpr qint64 kBlock = 64 * 1024;
    QByteArray block(kBlock, Qt::Uninitialized);
    qint64 held = 0; // bytes carried over from the previous block
    for (qint64 start = kHeaderSize; start < kLookedAt;) {
        const qint64 n = file.read(block.data() + held, kBlock - held);
        if (n < 0)
            return false;
        const qint64 size = held + n;
        const bool last = n == 0 || size < kBlock;
        // Every boundary with its whole look-ahead in the block; at the end, every boundary.
        qint64 at = 0;
        for (; at + (last ? kAlignment : kLookAhead) <= size; at += kAlignment) {
            const char *p = block.constData() + at;
            const qint64 rest = size - at;
            if ((start + at) % 128 == 0 && rest >= 128 && isEncryptedPackageEntry(p))
                return true;
            if (rest >= 22 && isEncryptedWorkbookStart(p))
                return true;
        }
        if (last)
            return false;
        held = size - at;
        std::memmove(block.data(), block.constData() + at, size_t(held));
        start += at;
    }
    return false;
}

} // namespace quorava::tables
