// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <future>

namespace quorava {

namespace {

std::future<void> g_reading;

} // namespace

void startReadingFontConfiguration()
{
    if (g_reading.valid())
        return;
    // Qt's own FcInit() later finds the configuration loaded. Two loads at once would each
    // do the whole work, so the main thread waits for this one before Qt needs fonts.
    g_reading = std::async(std::launch::async, [] { FcInit(); });
}

void finishReadingFontConfiguration()
{
    if (g_reading.valid())
        g_reading.get();
}

} // namespace quorava
