// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "ole2_probe.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <cstring>
#include <optional>
#include <utility>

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

quint32 u32At(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// The compound file's layout, from its header, and its allocation table read on demand.
class Ole2Layout {
public:
    explicit Ole2Layout(QIODevice &file) : m_file(file) {}

    bool readHeader()
    {
        if (!m_file.seek(0))
            return false;
        m_header = m_file.read(kHeaderSize);
        if (m_header.size() != kHeaderSize)
            return false;
        const quint16 shift = qFromLittleEndian<quint16>(m_header.constData() + 0x1E);
        if (shift != 9 && shift != 12)
            return false;
        m_sectorSize = qint64(1) << shift;
        m_sectors = (m_file.size() + m_sectorSize - 1) / m_sectorSize;
        return true;
    }
    qint64 sectorSize() const { return m_sectorSize; }
    qint64 sectors() const { return m_sectors; } // an upper bound on any chain's length
    quint32 firstDirectorySector() const { return u32At(m_header, 0x30); }

    bool readSector(quint32 sector, QByteArray *bytes)
    {
        const qint64 offset = (qint64(sector) + 1) * m_sectorSize;
        if (qint64(sector) >= m_sectors || !m_file.seek(offset))
            return false;
        *bytes = m_file.read(m_sectorSize);
        return bytes->size() == m_sectorSize;
    }

    // The sector after `sector` in its chain; false when the table cannot say, the table
    // being as long as the header's count of its sectors makes it.
    bool next(quint32 sector, quint32 *following)
    {
        const qint64 perSector = m_sectorSize / 4;
        if (qint64(sector) >= qint64(u32At(m_header, 0x2C)) * perSector)
            return false;
        quint32 fatSector = 0;
        if (!difatEntry(qint64(sector) / perSector, &fatSector))
            return false;
        QByteArray table;
        if (!readSector(fatSector, &table))
            return false;
        *following = u32At(table, (qint64(sector) % perSector) * 4);
        return true;
    }

private:
    // Where the `index`th sector of the allocation table is.
    bool difatEntry(qint64 index, quint32 *sector)
    {
        constexpr qint64 kInHeader = 109;
        if (index < kInHeader) {
            *sector = u32At(m_header, 0x4C + index * 4);
            return true;
        }
        const qint64 perSector = m_sectorSize / 4 - 1; // the last entry links to the next
        quint32 difat = u32At(m_header, 0x44);
        index -= kInHeader;
        QByteArray bytes;
        for (qint64 hops = 0; hops <= m_sectors; ++hops) {
            if (!readSector(difat, &bytes))
                return false;
            if (index < perSector) {
                *sector = u32At(bytes, index * 4);
                return true;
            }
            index -= perSector;
            difat = u32At(bytes, perSector * 4);
        }
        return false;
    }

    QIODevice &m_file;
    QByteArray m_header;
    qint64 m_sectorSize = 512;
    qint64 m_sectors = 0;
};

constexpr quint32 kEndOfChain = 0xFFFFFFFE;

// Hands each 128-byte entry of the directory to `visit`, in order, following the directory's
// sector chain; `visit` returns false to stop. False when the chain cannot be followed to its
// end or `visit` stopped.
template <typename Visit> bool forEachDirectoryEntry(Ole2Layout &layout, Visit visit)
{
    quint32 sector = layout.firstDirectorySector();
    QByteArray bytes;
    for (qint64 hops = 0; sector != kEndOfChain; ++hops) {
        if (hops > layout.sectors() || !layout.readSector(sector, &bytes))
            return false;
        for (qint64 entry = 0; entry + 128 <= bytes.size(); entry += 128) {
            if (!visit(bytes.constData() + entry))
                return false;
        }
        if (!layout.next(sector, &sector))
            return false;
    }
    return true;
}

} // namespace

bool hasSoundDirectoryNames(QIODevice &file)
{
    constexpr quint16 kLongestName = 64; // bytes, the closing NUL included
    Ole2Layout layout(file);
    return layout.readHeader() && forEachDirectoryEntry(layout, [](const char *entry) {
               return qFromLittleEndian<quint16>(entry + 64) <= kLongestName;
           });
}

bool hasSoundMiniStream(QIODevice &file)
{
    Ole2Layout layout(file);
    if (!layout.readHeader())
        return false;
    // The mini stream is where the directory's entry named "Root Entry" says; the last such
    // entry counts, as with FreeXL.
    const QByteArray rootName = QByteArray("R\0o\0o\0t\0 \0E\0n\0t\0r\0y\0\0\0", 22);
    std::optional<std::pair<quint32, quint32>> root; // start sector, length
    const bool directoryRead = forEachDirectoryEntry(layout, [&](const char *entry) {
        if (QByteArrayView(entry, rootName.size()) == rootName)
            root.emplace(qFromLittleEndian<quint32>(entry + 0x74),
                         qFromLittleEndian<quint32>(entry + 0x78));
        return true;
    });
    if (!directoryRead)
        return false;
    if (!root)
        return true; // no mini stream to read
    auto [start, length] = *root;
    quint32 sector = start;
    QByteArray bytes;
    for (qint64 read = 0, hops = 0; read < qint64(length); read += layout.sectorSize(), ++hops) {
        quint32 following = 0;
        if (hops > layout.sectors() || !layout.readSector(sector, &bytes) ||
            !layout.next(sector, &following))
            return false;
        if (following == kEndOfChain)
            break;
        sector = following;
    }
    return true;
}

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
