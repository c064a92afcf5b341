// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Reading a names file on Windows, whose file system has no pipes or devices to fear.

#include "names_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

qsizetype NamesFileStream::readSome(char *buffer, qsizetype max)
{
    return qsizetype(m_file->read(buffer, max));
}

bool NamesFileStream::seekTo(qint64 position)
{
    return m_file->seek(position);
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
