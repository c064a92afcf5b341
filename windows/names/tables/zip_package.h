// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include "windows/names/tables/table_reader.h"

#include <QIODevice>
#include <QString>

#include <memory>

struct zip;
struct zip_file;

namespace quorava::tables {

// One part of a zip file, unpacked as it is read: never more than the limits of
// table_reader.h, and never more than the part's declared size.
class ZipPartDevice : public QIODevice {
public:
    ZipPartDevice(zip_file *file, qint64 declaredSize, qint64 packedSize);
    ~ZipPartDevice() override;

    bool isSequential() const override { return true; }
    // Why reading stopped early; None after a clean end.
    TableError failure() const { return m_failure; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 fail(TableError why);

    zip_file *m_file;
    qint64 m_declaredSize;
    qint64 m_packedSize;
    qint64 m_unpacked = 0;
    TableError m_failure = TableError::None;
};

// A zip file read through `file`, which stays open and seekable while this lives.
class ZipPackage {
public:
    explicit ZipPackage(QIODevice &file);
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    // False when the file is no zip archive that can be read.
    bool isOpen() const { return m_archive != nullptr; }
    bool contains(const QString &name) const;
    // The part named `name` (any case, with or without a leading slash), ready to be read; null
    // with `why` set when it is missing, encrypted or too large to unpack.
    std::unique_ptr<ZipPartDevice> open(const QString &name, TableError *why) const;

private:
    struct Source;
    std::unique_ptr<Source> m_source;
    zip *m_archive = nullptr;
};

} // namespace quorava::tables
