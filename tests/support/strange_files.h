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

#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// Writes `bytes` to `path`; false when that failed.
[[nodiscard]] inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Makes `kind` inside `dir`, any file in it holding `bytes`, and returns the path to read;
// std::nullopt when it could not be made. Check it with QVERIFY in the test itself, so that
// a failure stops the test.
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
        if (::mkfifo(native.constData(), 0600) != 0)
            return std::nullopt;
        return path;
    case StrangeFile::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, native.constData(), sizeof address.sun_path);
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::close(fd); // the socket file stays
        if (!bound)
            return std::nullopt;
        return path;
    }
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
