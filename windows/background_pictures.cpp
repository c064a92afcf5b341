// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "background_pictures.h"

#include <QImageReader>

using namespace Qt::Literals::StringLiterals;

namespace quorava {

namespace {

// The picture is 1920 x 1200; reading it at half size is plenty for a 475 x 439 window.
constexpr QSize kMainDecodeSize{960, 600};

} // namespace

QImage decodeMainBackground()
{
    return decodePicture(u":/main_background.jpg"_s, kMainDecodeSize);
}

const QImage &drawBackground()
{
    static const QImage picture = decodePicture(u":/draw_background.jpg"_s);
    return picture;
}

QImage decodePicture(const QString &path, QSize decodeSize)
{
    QImageReader reader(path);
    if (decodeSize.isValid())
        reader.setScaledSize(decodeSize);
    QImage image = reader.read();
    if (!image.isNull() && image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_RGB32);
    return image;
}

} // namespace quorava
