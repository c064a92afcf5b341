// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Reading a names file on Windows, whose file system has no pipes or devices to fear.

#include "names_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string>

#include <windows.h>

namespace quorava {

void NamesFileStream::open(const QString &path)
{
    if (path.isEmpty())
        return fail(NamesFileError::NoFileChosen);
    const QFileInfo info(path);
    if (!info.exists())
        return fail(NamesFileError::Missing);
    if (info.isDir())
        return fail(NamesFileError::IsDirectory);
    if (!info.isFile())
        return fail(NamesFileError::NotRegularFile);
    if (info.size() > kMaxNamesFileSize)
        return fail(NamesFileError::TooLarge);

    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::ReadOnly)) {
        const NamesFileError error = m_file->error() == QFileDevice::PermissionsError
                                         ? NamesFileError::NoPermission
                                         : NamesFileError::ReadFailed;
        return fail(error);
    }
    m_size = m_file->size();
}

NamesFileStream::~NamesFileStream() = default;

void NamesFileStream::fail(NamesFileError error)
{
    m_error = error;
    m_file.reset();
}

qsizetype NamesFileStream::read(char *buffer, qsizetype max)
{
    if (m_error != NamesFileError::None)
        return -1;
    max = qsizetype(std::min<qint64>(max, kMaxNamesFileSize + 1 - m_position));
    qsizetype got = 0;
    while (got < max) {
        const qint64 n = m_file->read(buffer + got, max - got);
        if (n < 0) {
            fail(NamesFileError::ReadFailed);
            return -1;
        }
        if (n == 0)
            break;
        got += qsizetype(n);
    }
    m_position += got;
    if (m_position > kMaxNamesFileSize) {
        fail(NamesFileError::TooLarge);
        return -1;
    }
    return got;
}

bool NamesFileStream::rewind()
{
    if (m_error != NamesFileError::None)
        return false;
    if (!m_file->seek(0)) {
        fail(NamesFileError::ReadFailed);
        return false;
    }
    m_position = 0;
    return true;
}

bool NamesFileStream::seek(qint64 position)
{
    if (m_error != NamesFileError::None)
        return false;
    if (position < 0 || !m_file->seek(position)) {
        fail(NamesFileError::ReadFailed);
        return false;
    }
    m_position = position;
    return true;
}

namespace {

// `path` in the ANSI code page, the encoding the C library's fopen() takes; empty when the code
// page cannot hold every character of it (a Chinese name on an English Windows).
QByteArray ansiPath(const QString &path)
{
    const auto *wide = reinterpret_cast<const wchar_t *>(path.utf16());
    BOOL lost = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, int(path.size()),
                                         nullptr, 0, nullptr, &lost);
    if (size <= 0 || lost)
        return {};
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, int(path.size()), bytes.data(), size,
                        nullptr, &lost);
    return lost ? QByteArray() : bytes;
}

} // namespace

QByteArray NamesFileStream::nativePath() const
{
    // The path itself where the ANSI code page holds it, else its short 8.3 form, which is
    // ASCII; empty (which opens nothing) where the volume keeps no short names.
    const QString native = QDir::toNativeSeparators(m_path);
    if (QByteArray ansi = ansiPath(native); !ansi.isEmpty())
        return ansi;
    const auto *wide = reinterpret_cast<const wchar_t *>(native.utf16());
    const DWORD size = GetShortPathNameW(wide, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring shortPath(size, L'\0');
    const DWORD written = GetShortPathNameW(wide, shortPath.data(), size);
    if (written == 0 || written >= size)
        return {};
    shortPath.resize(written);
    return ansiPath(QString::fromStdWString(shortPath));
}

} // namespace quorava
