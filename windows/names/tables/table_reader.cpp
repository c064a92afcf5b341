// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "table_reader.h"

#include "windows/names/tables/readers.h"
#include "windows/names/tables/xml_parts.h"
#include "windows/names/tables/zip_package.h"

using namespace Qt::Literals::StringLiterals;

namespace quorava::tables {

namespace {

enum class Kind { Unknown, Workbook, Document };

// What a main part is, from its content type.
Kind kindOf(QStringView contentType)
{
    if (!contentType.endsWith(u"main+xml"))
        return Kind::Unknown;
    if (contentType.contains(u"spreadsheetml.") || contentType.contains(u"ms-excel.sheet.") ||
        contentType.contains(u"ms-excel.template."))
        return contentType.contains(u".binary.") ? Kind::Unknown : Kind::Workbook;
    if (contentType.contains(u"wordprocessingml.") || contentType.contains(u"ms-word."))
        return Kind::Document;
    return Kind::Unknown;
}

// The content type of `part`, from [Content_Types].xml: its own entry, else its extension's.
TableError contentTypeOf(const ZipPackage &package, const QString &part, QString *type)
{
    XmlPart xml(package, u"[Content_Types].xml"_s);
    const QString name = u'/' + part;
    const QString extension = part.mid(part.lastIndexOf(u'.') + 1);
    QString byExtension;
    while (xml.next()) {
        if (xml.isStart(u"Override") &&
            xml.attribute(u"PartName").compare(name, Qt::CaseInsensitive) == 0) {
            *type = xml.attribute(u"ContentType").toString();
            return xml.error();
        }
        if (xml.isStart(u"Default") &&
            xml.attribute(u"Extension").compare(extension, Qt::CaseInsensitive) == 0)
            byExtension = xml.attribute(u"ContentType").toString();
    }
    *type = byExtension;
    return xml.error();
}

bool isSpreadsheetMimeType(const ZipPackage &package)
{
    TableError why;
    const std::unique_ptr<ZipPartDevice> mimetype = package.open(u"mimetype"_s, &why);
    if (!mimetype)
        return false;
    const QByteArray type = mimetype->read(100).trimmed();
    return type == "application/vnd.oasis.opendocument.spreadsheet" ||
           type == "application/vnd.oasis.opendocument.spreadsheet-template";
}

// Whether an OpenDocument package's parts are encrypted: its manifest holds their keys' data.
bool holdsEncryptedParts(const ZipPackage &package)
{
    if (!package.contains(u"META-INF/manifest.xml"_s))
        return false;
    XmlPart xml(package, u"META-INF/manifest.xml"_s);
    while (xml.next()) {
        if (xml.isStart(u"encryption-data"))
            return true;
    }
    return false;
}

} // namespace

Container sniffContainer(QByteArrayView head)
{
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return Container::Zip;
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return Container::Ole2;
    return Container::None;
}

TableNames readZipTable(QIODevice &file)
{
    const ZipPackage package(file);
    if (!package.isOpen())
        return {TableError::Unreadable, {}};

    if (package.contains(u"[Content_Types].xml"_s)) {
        std::vector<Relationship> relationships;
        if (const TableError error = readRelationships(package, QString(), &relationships);
            error != TableError::None)
            return {error, {}};
        for (const Relationship &relationship : relationships) {
            if (!hasType(relationship, u"officeDocument"))
                continue;
            QString type;
            if (const TableError error = contentTypeOf(package, relationship.target, &type);
                error != TableError::None)
                return {error, {}};
            switch (kindOf(type)) {
            case Kind::Workbook:
                return readWorkbook(package, relationship.target);
            case Kind::Document:
                return readDocument(package, relationship.target);
            case Kind::Unknown:
                break;
            }
            return {TableError::Unreadable, {}};
        }
    }
    if (package.contains(u"content.xml"_s) && isSpreadsheetMimeType(package)) {
        if (holdsEncryptedParts(package))
            return {TableError::PasswordProtected, {}};
        return readOpenDocumentSpreadsheet(package);
    }
    return {TableError::Unreadable, {}};
}

} // namespace quorava::tables
