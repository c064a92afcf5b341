// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "program_icon.h"

#include <QImageReader>
#include <QList>
#include <QPixmap>

using namespace Qt::Literals::StringLiterals;

namespace quorava {

namespace {

QList<QImage> readPictures()
{
    // The ICO holds the 48 px badge.
    QList<QImage> pictures{QImageReader(u":/quorava.ico"_s).read()};
    // Each PNG is added whether or not it reads; unreadable ones stay in the list as null images.
    for (const int size : {16, 24, 32, 64, 128, 256})
        pictures.append(QImageReader(u":/icons/quorava_%1.png"_s.arg(size)).read());
    return pictures;
}

} // namespace

QIcon programIcon()
{
    // Function-local static: the files are read on the first call only; later calls rebuild the
    // QIcon from these images.
    static const QList<QImage> pictures = readPictures();
    QIcon icon;
    for (const QImage &picture : pictures) {
        // Null images are skipped, so the icon holds only the sizes that read.
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace quorava
