// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include "windows/names/tables/table_reader.h"
#include "windows/names/tables/zip_package.h"

#include <QString>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

namespace quorava::tables {

// An XML part of a zip file, read as a stream of tokens while it is unpacked. A document type
// declaration ends the reading as a damaged file: no entity is ever defined or expanded.
class XmlPart {
public:
    XmlPart(const ZipPackage &package, const QString &name);

    // Reads the next token; false at the end of the part or when reading failed.
    bool next();
    QXmlStreamReader &xml() { return m_xml; }
    bool isStart(QStringView localName) const
    {
        return m_xml.tokenType() == QXmlStreamReader::StartElement && m_xml.name() == localName;
    }
    bool isEnd(QStringView localName) const
    {
        return m_xml.tokenType() == QXmlStreamReader::EndElement && m_xml.name() == localName;
    }
    // An attribute of the current element by its local name, whatever its namespace.
    QStringView attribute(QStringView localName) const;
    // Stops reading, as a damaged file.
    void refuse() { m_error = TableError::Unreadable; }
    // What went wrong, once reading has stopped: None after a clean, complete part.
    TableError error() const;

private:
    std::unique_ptr<ZipPartDevice> m_device;
    QXmlStreamReader m_xml;
    TableError m_error = TableError::None;
};

// A relationship of a part of an Office Open XML package, its target made a part name.
struct Relationship {
    QString id;
    QString type;
    QString target;
};

// The relationships of `part` ("" for the package's own); false when they are unreadable. A
// missing relationships part is no relationship.
TableError readRelationships(const ZipPackage &package, const QString &part,
                             std::vector<Relationship> *relationships);
// Whether a relationship type ends in "/" + `kind` (transitional and strict names alike).
bool hasType(const Relationship &relationship, QStringView kind);

} // namespace quorava::tables
