// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "names_file.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace quorava {

NamesFileStream::NamesFileStream(const QString &path) : m_path(path)
{
    open(path);
}

QString describeNamesFileError(const QString &path, NamesFileError error)
{
    QString why;
    switch (error) {
    case NamesFileError::None:
        return {};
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
    }
    return u"无法读取名单文件“"_s + QDir::toNativeSeparators(path) + u"”："_s + why;
}

} // namespace quorava
