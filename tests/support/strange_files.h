// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

// What a teacher's names file may turn out to be: ordinary bytes, or something that is not a
// readable file at all. Shared by the reading tests and the import's bad-input tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

enum class StrangeFile {
    NoPath,             // no file chosen yet: an empty path
    Nothing,            // nothing at the path
    NothingOnTheWay,    // a folder on the way is missing
    ThroughAFile,       // a file on the way, used as a folder
    Deleted,            // written, then deleted before the read
    Bytes,              // a file holding the bytes
    LinkToBytes,        // a symbolic link to such a file
    DanglingLink,       // a symbolic link to nothing
    Folder,             // a folder
    Fifo,               // a named pipe: a read would block
    Socket,             // a Unix socket file
    DevZero,            // /dev/zero: endless
    LinkToDevZero,      // a link to it
    OverOneGiB,         // a sparse file one byte over 1 GiB
    Unreadable,         // a file without read permission
    InUnreadableFolder, // a file in a folder without permission
};

// What differs between the systems: the kinds of file there are, and who may read what.
#ifdef Q_OS_UNIX

// Why `kind` cannot be made on this system; nullptr when it can.
inline const char *strangeFileUnavailable(StrangeFile)
{
    return nullptr;
}

// Permission bits do not stop root from reading.
inline bool runningAsRoot()
{
    return ::geteuid() == 0;
}

inline bool makeFifo(const QByteArray &native)
{
    return ::mkfifo(native.constData(), 0600) == 0;
}

inline bool makeSocketFile(const QByteArray &native)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, native.constData(), sizeof address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd); // the socket file stays
    return bound;
}

// Gives a reader stuck opening or reading the pipe at `path` its end of file.
inline void releasePipeReader(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
}

// The exit code of `work`, run in a child process that gives up root first; -1 when that is
// not possible here.
inline int exitCodeAsUnprivilegedUser(const std::function<int()> &work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(100);
        ::_exit(work());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    const int code = WEXITSTATUS(status);
    return code == 100 ? -1 : code;
}

#else

// Windows has no pipes, sockets or devices in its file system, its symbolic links need a
// privilege that a teacher's account lacks, and read permission is an access list, not a bit.
inline const char *strangeFileUnavailable(StrangeFile kind)
{
    switch (kind) {
    case StrangeFile::LinkToBytes:
    case StrangeFile::DanglingLink:
        return "no symbolic links for ordinary users on Windows";
    case StrangeFile::Fifo:
    case StrangeFile::Socket:
    case StrangeFile::DevZero:
    case StrangeFile::LinkToDevZero:
        return "no named pipes, sockets or devices in Windows' file system";
    case StrangeFile::Unreadable:
    case StrangeFile::InUnreadableFolder:
        return "no read permission bits on Windows";
    default:
        return nullptr;
    }
}

inline bool runningAsRoot()
{
    return false;
}

inline bool makeFifo(const QByteArray &)
{
    return false;
}

inline bool makeSocketFile(const QByteArray &)
{
    return false;
}

inline void releasePipeReader(const QString &) {}

inline int exitCodeAsUnprivilegedUser(const std::function<int()> &)
{
    return -1;
}

#endif

// Writes `bytes` to `path`; false when that failed.
[[nodiscard]] inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Makes `kind` inside `dir`, any file in it holding `bytes`, and returns the path to read;
// std::nullopt when it could not be made. Check it with QVERIFY in the test itself, so that
// a failure stops the test; skip first where strangeFileUnavailable() gives a reason.
[[nodiscard]] inline std::optional<QString>
makeStrangeFile(const QTemporaryDir &dir, StrangeFile kind, const QByteArray &bytes = {})
{
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    const QString path = dir.filePath(QStringLiteral("target.txt"));
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case StrangeFile::NoPath:
        return QString();
    case StrangeFile::Nothing:
        return path;
    case StrangeFile::NothingOnTheWay:
        return dir.filePath(QStringLiteral("no-folder/names.txt"));
    case StrangeFile::ThroughAFile:
        if (!writeFile(other, bytes))
            return std::nullopt;
        return other + QStringLiteral("/names.txt");
    case StrangeFile::Deleted:
        if (!writeFile(path, bytes) || !QFile::remove(path))
            return std::nullopt;
        return path;
    case StrangeFile::Bytes:
        if (!writeFile(path, bytes))
            return std::nullopt;
        return path;
    case StrangeFile::LinkToBytes:
        if (!writeFile(other, bytes) || !QFile::link(other, path))
            return std::nullopt;
        return path;
    case StrangeFile::DanglingLink:
        if (!QFile::link(other, path))
            return std::nullopt;
        return path;
    case StrangeFile::Folder:
        if (!QDir(dir.path()).mkdir(QStringLiteral("target.txt")))
            return std::nullopt;
        return path;
    case StrangeFile::Fifo:
        if (!makeFifo(native))
            return std::nullopt;
        return path;
    case StrangeFile::Socket:
        if (!makeSocketFile(native))
            return std::nullopt;
        return path;
    case StrangeFile::DevZero:
        return QStringLiteral("/dev/zero");
    case StrangeFile::LinkToDevZero:
        if (!QFile::link(QStringLiteral("/dev/zero"), path))
            return std::nullopt;
        return path;
    case StrangeFile::OverOneGiB: {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize((qint64(1) << 30) + 1))
            return std::nullopt;
        return path;
    }
    case StrangeFile::Unreadable:
        if (!writeFile(path, bytes) || !QFile::setPermissions(path, {}))
            return std::nullopt;
        return path;
    case StrangeFile::InUnreadableFolder: {
        const QString folder = dir.filePath(QStringLiteral("locked"));
        const QString inside = folder + QStringLiteral("/names.txt");
        if (!QDir(dir.path()).mkdir(QStringLiteral("locked")) || !writeFile(inside, bytes) ||
            !QFile::setPermissions(folder, {}))
            return std::nullopt;
        return inside;
    }
    }
    return std::nullopt;
}

// Gives a folder made by InUnreadableFolder its permissions back, so that it can be removed.
inline void unlockStrangeFolder(const QTemporaryDir &dir)
{
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
