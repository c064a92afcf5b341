// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// Reading a names file on Linux and other Unix systems: through the file descriptor, looking
// before opening, so that a pipe or a device is refused without a read.

#include "names_file.h"

#include <QFile>

#include <algorithm>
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
    do {
        m_fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        return fail(errorForErrno(errno));

    // What was opened is what counts, whatever the path names now.
    if (::fstat(m_fd, &st) != 0)
        return fail(errorForErrno(errno));
    if (const NamesFileError why = refusal(st); why != NamesFileError::None)
        return fail(why);
    m_size = st.st_size;
}

NamesFileStream::~NamesFileStream()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void NamesFileStream::fail(NamesFileError error)
{
    m_error = error;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

qsizetype NamesFileStream::read(char *buffer, qsizetype max)
{
    if (m_error != NamesFileError::None)
        return -1;
    // One byte past the limit is asked for, to tell a file of exactly the limit from a larger one.
    max = qsizetype(std::min<qint64>(max, kMaxNamesFileSize + 1 - m_position));
    qsizetype got = 0;
    while (got < max) {
        const ssize_t n = ::read(m_fd, buffer + got, size_t(max - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(NamesFileError::ReadFailed);
            return -1;
        }
        if (n == 0)
            break;
        got += n;
    }
    m_position += got;
    if (m_position > kMaxNamesFileSize) {
        fail(NamesFileError::TooLarge); // it grew while being read
        return -1;
    }
    return got;
}

bool NamesFileStream::rewind()
{
    if (m_error != NamesFileError::None)
        return false;
    if (::lseek(m_fd, 0, SEEK_SET) != 0) {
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
    if (position < 0 || ::lseek(m_fd, off_t(position), SEEK_SET) != off_t(position)) {
        fail(NamesFileError::ReadFailed);
        return false;
    }
    m_position = position;
    return true;
}

QByteArray NamesFileStream::nativePath() const
{
    // The descriptor's own name: whatever the path names by now, this is the file checked above.
    const QByteArray own = "/proc/self/fd/" + QByteArray::number(m_fd);
    if (m_fd >= 0 && ::access(own.constData(), R_OK) == 0)
        return own;
    return QFile::encodeName(m_path);
}

} // namespace quorava
