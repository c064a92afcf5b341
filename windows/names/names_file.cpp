// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "names_file.h"

#include <QDir>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace quorava {

NamesFileStream::NamesFileStream(const QString &path) : m_path(path)
{
    // open() records any failure through fail() and does not throw, so callers check error()
    // before reading.
    open(path);
}

NamesFileStream::NamesFileStream(const HandedOver &handedOver) : m_path(handedOver.shownPath)
{
    adopt(handedOver.file);
}

qsizetype NamesFileStream::read(char *buffer, qsizetype max)
{
    // Once failed, the stream stays failed: every later read returns -1 and the error does not
    // change.
    if (m_error != NamesFileError::None)
        return -1;
    // One byte past the limit is asked for, to tell a file of exactly the limit from a larger one.
    max = qsizetype(std::min<qint64>(max, kMaxNamesFileSize + 1 - m_position));
    // If the stream is at kMaxNamesFileSize - 10 and 4096 bytes are asked for, `max` is now 11.
    // Eleven bytes read means the file is over the limit.
    qsizetype got = 0;
    while (got < max) {
        // readSome may return fewer bytes than asked, so the loop repeats until `max` is reached
        // or a read returns 0 at the end of the file.
        const qsizetype n = readSome(m_position + got, buffer + got, max - got);
        if (n < 0) {
            fail(NamesFileError::ReadFailed);
            return -1;
        }
        if (n == 0)
            break;
        got += n;
    }
    m_position += got;
    // The size checked at opening does not cover bytes appended since, so the limit is checked
    // again against what was actually read.
    if (m_position > kMaxNamesFileSize) {
        fail(NamesFileError::TooLarge); // it grew while being read
        return -1;
    }
    return got;
}

bool NamesFileStream::rewind()
{
    return seek(0);
}

bool NamesFileStream::seek(qint64 position)
{
    if (m_error != NamesFileError::None)
        return false;
    // A negative position fails the whole stream, not just this call.
    if (position < 0) {
        fail(NamesFileError::ReadFailed);
        return false;
    }
    // Only the stored position moves: each readSome names its position, so no system file offset
    // needs changing.
    m_position = position;
    return true;
}

QString describeNamesFileError(const QString &path, NamesFileError error)
{
    QString why;
    switch (error) {
    case NamesFileError::None:
        return {};
    // There is no file to name, so this message stands alone, without the path and reason form
    // below.
    case NamesFileError::NoFileChosen:
        return u"没有选择名单文件。"_s;
    case NamesFileError::Missing:
        why = u"文件不存在。"_s;
        break;
    case NamesFileError::NoPermission:
        why = u"没有读取这个文件的权限。"_s;
        break;
    case NamesFileError::IsDirectory:
        why = u"这是一个文件夹，不是文件。"_s;
        break;
    case NamesFileError::NotRegularFile:
        why = u"这不是普通文件（可能是管道、设备或套接字），不能读取。"_s;
        break;
    case NamesFileError::TooLarge:
        why = u"文件太大（超过 1024 兆字节），不能作为名单读取。"_s;
        break;
    case NamesFileError::ReadFailed:
        why = u"读取时出错。"_s;
        break;
    case NamesFileError::Damaged:
        why = u"文件已损坏，或不是能读的表格。"_s;
        break;
    case NamesFileError::PasswordProtected:
        why = u"文件有密码保护。"_s;
        break;
    case NamesFileError::TooLargeUnpacked:
        why = u"文件解压后太大（超过 256 兆字节），不能作为名单读取。"_s;
        break;
    case NamesFileError::NoSafeReader:
        why =
            u"这台电脑上无法安全地读取 .xls 文件。请在 Excel 或 WPS 中把它另存为 .xlsx 文件，再导入。"_s;
        break;
    }
    // Each failure names the file with the system's separators and then gives the reason.
    return u"无法读取名单文件“"_s + QDir::toNativeSeparators(path) + u"”："_s + why;
}

} // namespace quorava
