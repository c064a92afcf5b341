// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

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
    TooLargeUnpacked,  // would unpack to more than is sensible (a zip bomb)
    // An .xls that this computer cannot read safely: the process that reads it could not be
    // confined (windows/names/sandbox), and so did not read it.
    NoSafeReader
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
    // A file handed over already open (a descriptor on Linux, a handle on Windows), read from its
    // first byte and closed with this object; it is never opened by a path. `shownPath` is only
    // what messages call it.
    struct HandedOver {
        qintptr file;
        QString shownPath;
    };
    explicit NamesFileStream(const HandedOver &handedOver);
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
    // The system's own open file: a descriptor on Linux, a handle on Windows; -1 when none.
    qintptr nativeFile() const;

private:
    // The system's side: open, take over an open file, read up to `max` bytes at `position` (0 at
    // the end, -1 on failure). Reads name their position: another process that shares the open
    // file (the .xls reader) may move its offset at any time.
    void open(const QString &path);
    void adopt(qintptr file);
    qsizetype readSome(qint64 position, char *buffer, qsizetype max);
    void fail(NamesFileError error);

    QString m_path;
    NamesFileError m_error = NamesFileError::None;
    qint64 m_size = 0;
    qint64 m_position = 0;
    qintptr m_native = -1; // a descriptor on Linux, a handle on Windows
};

} // namespace quorava
