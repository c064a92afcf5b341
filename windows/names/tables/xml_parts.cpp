// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "xml_parts.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace quorava::tables {

namespace {

// The part that `target` names, seen from `sourcePart`: relative to its folder unless it
// starts at the root; "." and ".." resolved.
QString resolveTarget(const QString &sourcePart, const QString &target)
{
    QString path = target;
    if (!path.startsWith(u'/')) {
        const qsizetype slash = sourcePart.lastIndexOf(u'/');
        path = (slash < 0 ? QString() : sourcePart.left(slash + 1)) + path;
    }
    QStringList parts;
    for (const QString &segment : path.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u"."_s)
            continue;
        if (segment == u".."_s) {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(segment);
    }
    return parts.join(u'/');
}

} // namespace

XmlPart::XmlPart(const ZipPackage &package, const QString &name)
{
    m_device = package.open(name, &m_error);
    if (m_device)
        m_xml.setDevice(m_device.get());
}

bool XmlPart::next()
{
    if (!m_device || m_error != TableError::None)
        return false;
    const QXmlStreamReader::TokenType token = m_xml.readNext();
    if (token == QXmlStreamReader::DTD) {
        refuse();
        return false;
    }
    return token != QXmlStreamReader::EndDocument && token != QXmlStreamReader::Invalid;
}

QStringView XmlPart::attribute(QStringView localName) const
{
    for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
        if (attribute.name() == localName)
            return attribute.value();
    }
    return {};
}

TableError XmlPart::error() const
{
    if (m_error != TableError::None)
        return m_error;
    if (m_device && m_device->failure() != TableError::None)
        return m_device->failure();
    if (m_xml.hasError())
        return TableError::Unreadable;
    return TableError::None;
}

TableError readRelationships(const ZipPackage &package, const QString &part,
                             std::vector<Relationship> *relationships)
{
    relationships->clear();
    const qsizetype slash = part.lastIndexOf(u'/');
    const QString name = part.left(slash + 1) + u"_rels/"_s + part.mid(slash + 1) + u".rels"_s;
    if (!package.contains(name))
        return TableError::None;
    XmlPart xml(package, name);
    while (xml.next()) {
        if (!xml.isStart(u"Relationship"))
            continue;
        if (xml.attribute(u"TargetMode") == u"External")
            continue;
        relationships->push_back({xml.attribute(u"Id").toString(),
                                  xml.attribute(u"Type").toString(),
                                  resolveTarget(part, xml.attribute(u"Target").toString())});
    }
    return xml.error();
}

bool hasType(const Relationship &relationship, QStringView kind)
{
    const QStringView type = relationship.type;
    return type.endsWith(kind) && type.size() > kind.size() &&
           type[type.size() - kind.size() - 1] == u'/';
}

} // namespace quorava::tables
