// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

QT_BEGIN_NAMESPACE
class QFile;
QT_END_NAMESPACE

namespace quorava {

// Why a names file gave no bytes. NoFileChosen is not a failure the user hears about: no file
// was ever confirmed in the dialog.
enum class NamesFileError {
    None,
    NoFileChosen,
    Missing,
    NoPermission,
    IsDirectory,
    NotRegularFile,
    TooLarge,
    ReadFailed,
    // A spreadsheet or document that could not be read as one:
    Damaged,           // damaged, cut short, or no table that can be read
    PasswordProtected, // encrypted
    TooLargeUnpacked   // would unpack to more than is sensible (a zip bomb)
};

// A names file above this size is refused unread.
inline constexpr qint64 kMaxNamesFileSize = 1LL << 30;

// The message for a failed read, naming the file and saying why, in Chinese only (never the
// system's English words); for example "无法读取名单文件“/x/y.txt”：文件不存在。". Empty
// for NamesFileError::None.
QString describeNamesFileError(const QString &path, NamesFileError error);

// A names file opened for reading piece by piece, so that a large file need not be held
// whole. Only a regular file is ever read: pipes, devices, sockets and folders are refused
// without a read, so opening never blocks on them. Nothing is written. An empty path gives
// NoFileChosen.
class NamesFileStream {
public:
    explicit NamesFileStream(const QString &path);
    ~NamesFileStream();
    NamesFileStream(const NamesFileStream &) = delete;
    NamesFileStream &operator=(const NamesFileStream &) = delete;

    // None while the file can be read; otherwise why not, and nothing more is read.
    NamesFileError error() const { return m_error; }
    // The file's size when it was opened.
    qint64 size() const { return m_size; }

    // Reads up to `max` bytes into `buffer`, fewer only at the end of the file. Returns how many,
    // or -1 when the read failed or the file turned out larger than kMaxNamesFileSize.
    qsizetype read(char *buffer, qsizetype max);
    // Back to the first byte; false when that failed.
    bool rewind();
    // To byte `position`, 0 <= position <= size(); false when that failed.
    bool seek(qint64 position);
    qint64 position() const { return m_position; }

    // A name under which a library that opens files by name finds the very file opened here,
    // in the system's encoding for file names.
    QByteArray nativePath() const;
    // The path it was opened by.
    const QString &path() const { return m_path; }

private:
    // The system's side: open, read up to `max` bytes (0 at the end, -1 on failure), seek.
    void open(const QString &path);
    qsizetype readSome(char *buffer, qsizetype max);
    bool seekTo(qint64 position);
    void fail(NamesFileError error);

    QString m_path;
    NamesFileError m_error = NamesFileError::None;
    qint64 m_size = 0;
    qint64 m_position = 0;
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    std::unique_ptr<QFile> m_file;
#endif
};

} // namespace quorava
