// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "zip_package.h"

#include <zip.h>

#include <algorithm>

namespace quorava::tables {

namespace {

QByteArray partName(const QString &name)
{
    return (name.startsWith(u'/') ? name.mid(1) : name).toUtf8();
}

} // namespace

// libzip reads the file through this: it never opens anything by name.
struct ZipPackage::Source {
    QIODevice *file = nullptr;
    qint64 size = 0;
    zip_error_t error;

    static zip_int64_t callback(void *state, void *data, zip_uint64_t length, zip_source_cmd_t cmd)
    {
        auto *self = static_cast<Source *>(state);
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            return self->file->seek(0) ? 0 : self->failed(ZIP_ER_SEEK);
        case ZIP_SOURCE_READ: {
            const qint64 n = self->file->read(static_cast<char *>(data), qint64(length));
            return n < 0 ? self->failed(ZIP_ER_READ) : n;
        }
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto *st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &self->error);
            if (!st)
                return -1;
            zip_stat_init(st);
            st->size = zip_uint64_t(self->size);
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&self->error, data, length);
        case ZIP_SOURCE_SEEK: {
            const zip_int64_t to = zip_source_seek_compute_offset(zip_uint64_t(self->file->pos()),
                                                                  zip_uint64_t(self->size), data,
                                                                  length, &self->error);
            if (to < 0)
                return -1;
            return self->file->seek(to) ? 0 : self->failed(ZIP_ER_SEEK);
        }
        case ZIP_SOURCE_TELL:
            return self->file->pos();
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_SEEKABLE;
        default:
            zip_error_set(&self->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    zip_int64_t failed(int code)
    {
        zip_error_set(&error, code, 0);
        return -1;
    }
};

ZipPackage::ZipPackage(QIODevice &file) : m_source(std::make_unique<Source>())
{
    m_source->file = &file;
    m_source->size = file.size();
    zip_error_init(&m_source->error);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_function_create(&Source::callback, m_source.get(), &error);
    if (source) {
        m_archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!m_archive)
            zip_source_free(source);
    }
    zip_error_fini(&error);
}

ZipPackage::~ZipPackage()
{
    if (m_archive)
        zip_discard(m_archive);
    zip_error_fini(&m_source->error);
}

bool ZipPackage::contains(const QString &name) const
{
    return m_archive && zip_name_locate(m_archive, partName(name).constData(), ZIP_FL_NOCASE) >= 0;
}

std::unique_ptr<ZipPartDevice> ZipPackage::open(const QString &name, TableError *why) const
{
    *why = TableError::Unreadable;
    if (!m_archive)
        return nullptr;
    const zip_int64_t index = zip_name_locate(m_archive, partName(name).constData(), ZIP_FL_NOCASE);
    zip_stat_t st;
    if (index < 0 || zip_stat_index(m_archive, zip_uint64_t(index), 0, &st) != 0)
        return nullptr;
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
        *why = TableError::PasswordProtected;
        return nullptr;
    }
    if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
        return nullptr;
    // Refused before a byte is inflated.
    const auto size = qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(INT64_MAX)));
    const auto packed = qint64(std::min<zip_uint64_t>(st.comp_size, zip_uint64_t(INT64_MAX)));
    if (size > kMaxUnpackedPartSize ||
        (size > kRatioCheckedAbove && size / std::max<qint64>(packed, 1) > kMaxCompressionRatio)) {
        *why = TableError::TooLargeUnpacked;
        return nullptr;
    }
    zip_file_t *file = zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!file) {
        if (zip_error_code_zip(zip_get_error(m_archive)) == ZIP_ER_NOPASSWD)
            *why = TableError::PasswordProtected;
        return nullptr;
    }
    *why = TableError::None;
    return std::make_unique<ZipPartDevice>(file, size, packed);
}

ZipPartDevice::ZipPartDevice(zip_file *file, qint64 declaredSize, qint64 packedSize)
    : m_file(file), m_declaredSize(declaredSize), m_packedSize(packedSize)
{
    QIODevice::open(QIODevice::ReadOnly);
}

ZipPartDevice::~ZipPartDevice()
{
    zip_fclose(m_file);
}

qint64 ZipPartDevice::fail(TableError why)
{
    m_failure = why;
    return -1;
}

qint64 ZipPartDevice::readData(char *data, qint64 maxSize)
{
    if (m_failure != TableError::None)
        return -1;
    if (maxSize <= 0)
        return 0;
    // A part that lies about its size is stopped by what it really unpacks to.
    const qint64 room = kMaxUnpackedPartSize + 1 - m_unpacked;
    const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(std::min(maxSize, room)));
    if (n < 0)
        return fail(TableError::Unreadable);
    m_unpacked += n;
    if (m_unpacked > kMaxUnpackedPartSize ||
        (m_unpacked > kRatioCheckedAbove &&
         m_unpacked / std::max<qint64>(m_packedSize, 1) > kMaxCompressionRatio))
        return fail(TableError::TooLargeUnpacked);
    if (n == 0 && m_unpacked != m_declaredSize)
        return fail(TableError::Unreadable);
    return n;
}

} // namespace quorava::tables
