// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace quorava {

// The two windows' background pictures, decoded once each.

// The main window's picture, decoded for its first paint, in the size the window is usually
// shown at.
QImage decodeMainBackground();

// The draw window's picture, decoded on first use and kept for the process, so that later
// openings start without decoding.
const QImage &drawBackground();

// Reads a picture, shrunk while decoding to about `decodeSize` when that is valid (JPEG does
// that almost for free). Safe on any thread.
QImage decodePicture(const QString &path, QSize decodeSize = {});

} // namespace quorava
