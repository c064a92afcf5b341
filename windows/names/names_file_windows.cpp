// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Reading a names file on Windows, whose file system has no pipes or devices to fear.

#include "names_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <string>

#include <windows.h>

namespace quorava {

namespace {

NamesFileError errorForLastError()
{
    switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return NamesFileError::NoPermission;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return NamesFileError::Missing;
    default:
        return NamesFileError::ReadFailed;
    }
}

} // namespace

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

    // Shared as QFile shares a file it reads: others may go on reading and writing it.
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE handle =
        CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return fail(errorForLastError());
    adopt(qintptr(handle));
}

void NamesFileStream::adopt(qintptr file)
{
    const auto handle = reinterpret_cast<HANDLE>(file);
    if (file == -1 || !handle)
        return fail(NamesFileError::ReadFailed);
    m_native = file;
    // What was opened is what counts, whatever the path names now.
    if (GetFileType(handle) != FILE_TYPE_DISK)
        return fail(NamesFileError::NotRegularFile);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size))
        return fail(NamesFileError::ReadFailed);
    if (size.QuadPart > kMaxNamesFileSize)
        return fail(NamesFileError::TooLarge);
    m_size = size.QuadPart;
}

qintptr NamesFileStream::nativeFile() const
{
    return m_native;
}

NamesFileStream::~NamesFileStream()
{
    if (m_native != -1)
        CloseHandle(reinterpret_cast<HANDLE>(m_native));
}

void NamesFileStream::fail(NamesFileError error)
{
    m_error = error;
    if (m_native != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(m_native));
        m_native = -1;
    }
}

qsizetype NamesFileStream::readSome(qint64 position, char *buffer, qsizetype max)
{
    // A read at an offset of its own: the handle's file pointer is not consulted.
    OVERLAPPED at{};
    at.Offset = DWORD(quint64(position) & 0xFFFFFFFFU);
    at.OffsetHigh = DWORD(quint64(position) >> 32);
    DWORD got = 0;
    const DWORD wanted = DWORD(std::min<qsizetype>(max, 1 << 30));
    if (!ReadFile(reinterpret_cast<HANDLE>(m_native), buffer, wanted, &got, &at))
        return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    return qsizetype(got);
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
