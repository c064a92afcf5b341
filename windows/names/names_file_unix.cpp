// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Reading a names file on Linux and other Unix systems: through the file descriptor, looking
// before opening, so that a pipe or a device is refused without a read.

#include "names_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorava {

namespace {

NamesFileError errorForErrno(int err)
{
    switch (err) {
    case EACCES:
    case EPERM:
        return NamesFileError::NoPermission;
    case ENOENT:
    case ENOTDIR:
        return NamesFileError::Missing;
    case EISDIR:
        return NamesFileError::IsDirectory;
    default:
        return NamesFileError::ReadFailed;
    }
}

// None for a regular file of acceptable size, else why it is refused.
NamesFileError refusal(const struct stat &st)
{
    if (S_ISDIR(st.st_mode))
        return NamesFileError::IsDirectory;
    if (!S_ISREG(st.st_mode))
        return NamesFileError::NotRegularFile;
    if (st.st_size > kMaxNamesFileSize)
        return NamesFileError::TooLarge;
    return NamesFileError::None;
}

} // namespace

void NamesFileStream::open(const QString &path)
{
    if (path.isEmpty())
        return fail(NamesFileError::NoFileChosen);
    const QByteArray native = QFile::encodeName(path);
    if (native.contains('\0'))
        return fail(NamesFileError::Missing);

    // Look before opening: a pipe or a device is never opened at all.
    struct stat st;
    if (::stat(native.constData(), &st) != 0)
        return fail(errorForErrno(errno));
    if (const NamesFileError why = refusal(st); why != NamesFileError::None)
        return fail(why);

    // O_NONBLOCK: should the path have been swapped for a pipe since, opening it cannot hang.
    int fd;
    do {
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(errorForErrno(errno));
    m_native = fd;

    // What was opened is what counts, whatever the path names now.
    if (::fstat(fd, &st) != 0)
        return fail(errorForErrno(errno));
    if (const NamesFileError why = refusal(st); why != NamesFileError::None)
        return fail(why);
    m_size = st.st_size;
}

void NamesFileStream::adopt(qintptr file)
{
    struct stat st;
    if (file < 0 || file != int(file) || ::fstat(int(file), &st) != 0)
        return fail(NamesFileError::ReadFailed);
    m_native = file;
    if (const NamesFileError why = refusal(st); why != NamesFileError::None)
        return fail(why);
    m_size = st.st_size;
}

qintptr NamesFileStream::nativeFile() const
{
    return m_native;
}

NamesFileStream::~NamesFileStream()
{
    if (m_native >= 0)
        ::close(int(m_native));
}

void NamesFileStream::fail(NamesFileError error)
{
    m_error = error;
    if (m_native >= 0) {
        ::close(int(m_native));
        m_native = -1;
    }
}

qsizetype NamesFileStream::readSome(qint64 position, char *buffer, qsizetype max)
{
    for (;;) {
        const ssize_t n = ::pread(int(m_native), buffer, size_t(max), off_t(position));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

QByteArray NamesFileStream::nativePath() const
{
    // The descriptor's own name: whatever the path names by now, this is the file checked above.
    const QByteArray own = "/proc/self/fd/" + QByteArray::number(m_native);
    if (m_native >= 0 && ::access(own.constData(), R_OK) == 0)
        return own;
    return QFile::encodeName(m_path);
}

} // namespace quorava
