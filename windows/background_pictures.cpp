// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "background_pictures.h"

#include <QImageReader>

#include <future>

using namespace Qt::Literals::StringLiterals;

namespace quorava {

namespace {

// The picture is 1920 x 1200; reading it at half size is plenty for a 475 x 439 window.
constexpr QSize kMainDecodeSize{960, 600};

std::future<QImage> g_mainDecoding;

QImage decodeMainBackground()
{
    return decodePicture(u":/main_background.jpg"_s, kMainDecodeSize);
}

} // namespace

void startDecodingMainBackground()
{
    if (!g_mainDecoding.valid())
        g_mainDecoding = std::async(std::launch::async, decodeMainBackground);
}

QImage takeMainBackground()
{
    if (g_mainDecoding.valid())
        return g_mainDecoding.get();
    return decodeMainBackground();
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
