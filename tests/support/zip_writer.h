// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

// Zip files written byte by byte, so that a test can make one that lies: about its sizes, its
// compression, its encryption. Deflated data comes from zlib through qCompress().

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <array>
#include <cstdint>

// One entry as zipFile() writes it. A test sets each field on its own, so the headers can claim a
// size, method, checksum or encryption that `stored` does not bear out.
struct ZipEntry {
    QString name;
    QByteArray stored;        // the bytes as they are in the file
    quint16 method = 0;       // 0 stored, 8 deflated
    quint32 crc = 0;          // of the unpacked bytes
    quint64 declaredSize = 0; // what the headers say it unpacks to
    quint16 flags = 0;        // bit 0: encrypted
};

// The standard CRC-32 used by zip, taken a byte at a time from a 256-entry table built once on
// first use. "123456789" gives 0xCBF43926, and an empty array gives 0 because the starting and
// final inversions cancel.
inline quint32 zipCrc32(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char b : bytes)
        crc = table[(crc ^ quint8(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Raw deflate data of `bytes` (zlib's stream without its header and checksum).
inline QByteArray rawDeflate(const QByteArray &bytes)
{
    const QByteArray zlib = qCompress(bytes, 9); // 4 bytes of size, then a zlib stream
    // qCompress puts a 4-byte size before the zlib stream, and that stream has a 2-byte header and
    // ends with a 4-byte Adler-32 checksum. Dropping 6 bytes at the front and 4 at the back leaves
    // bare deflate data, so 30 bytes from qCompress give 20.
    return zlib.mid(4 + 2).chopped(4);
}

// An honest entry: deflated, with its real size and checksum.
inline ZipEntry deflatedEntry(const QString &name, const QByteArray &bytes)
{
    // Method 8 with the true checksum and length, and flags 0, so nothing claims encryption.
    return {name, rawDeflate(bytes), 8, zipCrc32(bytes), quint64(bytes.size()), 0};
}

// Writes each entry as a local header, then its name, then its stored bytes. The matching central
// directory records go into a second buffer, which is appended at the end with the end record that
// points at it. The compressed size always comes from `stored`, so only the declared size, method,
// checksum and flags can disagree with the data.
inline QByteArray zipFile(const QList<ZipEntry> &entries)
{
    const auto u16 = [](QByteArray &out, quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    const auto u32 = [](QByteArray &out, quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    QByteArray out, directory;
    for (const ZipEntry &e : entries) {
        const QByteArray name = e.name.toUtf8();
        // Where this entry's local header begins; the central record repeats it so that a reader
        // can seek straight to the entry.
        const quint32 offset = quint32(out.size());
        // No zip64 extra field is written, so a declared size past 32 bits is clamped: 5 GiB
        // becomes 0xFFFFFFFF in both headers.
        const quint32 size = quint32(std::min<quint64>(e.declaredSize, 0xFFFFFFFFu));
        u32(out, 0x04034b50);
        u16(out, 20);
        u16(out, e.flags);
        u16(out, e.method);
        u16(out, 0);
        u16(out, 0x5C61); // 2026-03-01
        u32(out, e.crc);
        u32(out, quint32(e.stored.size()));
        u32(out, size);
        u16(out, quint16(name.size()));
        u16(out, 0);
        // The extra field length was written as 0, so the name is followed directly by the data.
        out.append(name).append(e.stored);

        u32(directory, 0x02014b50);
        u16(directory, 20);
        u16(directory, 20);
        u16(directory, e.flags);
        u16(directory, e.method);
        u16(directory, 0);
        u16(directory, 0x5C61);
        u32(directory, e.crc);
        u32(directory, quint32(e.stored.size()));
        u32(directory, size);
        u16(directory, quint16(name.size()));
        // Extra field, comment, starting disk and internal and external attributes are all zero;
        // only the offset after them varies by entry.
        u16(directory, 0);
        u16(directory, 0);
        u16(directory, 0);
        u16(directory, 0);
        u32(directory, 0);
        u32(directory, offset);
        directory.append(name);
    }
    // Taken before the directory is appended, so it equals the total length of all local entries,
    // which is where the directory starts.
    const quint32 directoryOffset = quint32(out.size());
    out.append(directory);
    u32(out, 0x06054b50);
    // Both disk numbers are 0 for a one-part archive. The entry count appears twice, once for this
    // disk and once in total, and the final 0 is the comment length.
    u16(out, 0);
    u16(out, 0);
    u16(out, quint16(entries.size()));
    u16(out, quint16(entries.size()));
    u32(out, quint32(directory.size()));
    u32(out, directoryOffset);
    u16(out, 0);
    return out;
}

// The parts of a minimal workbook whose one sheet is `sheetXml`, each deflated honestly.
inline QList<ZipEntry> workbookEntries(const QByteArray &sheetXml)
{
    // Five honest parts in a fixed order, with only the sheet's contents from the caller. A test
    // that wants one part to lie changes the returned list before passing it to zipFile().
    return {
        deflatedEntry(QStringLiteral("[Content_Types].xml"),
                      "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/"
                      "package/2006/content-types\"><Default Extension=\"xml\" "
                      "ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" "
                      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml."
                      "sheet.main+xml\"/></Types>"),
        deflatedEntry(QStringLiteral("_rels/.rels"),
                      "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas."
                      "openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
                      "</Relationships>"),
        deflatedEntry(QStringLiteral("xl/workbook.xml"),
                      "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats."
                      "org/spreadsheetml/2006/main\" xmlns:r=\"http://schemas.openxmlformats."
                      "org/officeDocument/2006/relationships\"><sheets><sheet name=\"S\" "
                      "sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"),
        deflatedEntry(QStringLiteral("xl/_rels/workbook.xml.rels"),
                      "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas."
                      "openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                      "</Relationships>"),
        deflatedEntry(QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml),
    };
}
