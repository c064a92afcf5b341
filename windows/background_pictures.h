// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace quorava {

// The two windows' background pictures, decoded once each.

// The main window's picture is decoded on a worker thread while the window's controls and
// fonts are being set up, so that start-up does not wait for it; the window takes it when it
// is first resized, as it is shown. Call it once the
// application object exists.
void startDecodingMainBackground();
// The decoded picture: waits for the worker, or decodes here if it was never started.
QImage takeMainBackground();

// The draw window's picture, decoded on first use and kept for the process, so that later
// openings start without decoding.
const QImage &drawBackground();

// Reads a picture, shrunk while decoding to about `decodeSize` when that is valid (JPEG does
// that almost for free). Safe on any thread.
QImage decodePicture(const QString &path, QSize decodeSize = {});

} // namespace quorava
