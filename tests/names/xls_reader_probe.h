// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

// What the .xls reader process test and its reader agree on (xls_reader_probe.cpp).
namespace xls_reader_probe {

inline constexpr char kWithoutSeccompVariable[] = "QUORAVA_READER_PROBE_WITHOUT_SECCOMP";
inline constexpr char kFloodVariable[] = "QUORAVA_READER_PROBE_FLOOD";
inline constexpr int kFloodPieceBytes = 64 * 1024;
// "PATH|REPLACEMENT": before it reads, the reader moves REPLACEMENT to PATH, the path of the file
// it was started for, as someone swapping the file after the program looked at it would.
inline constexpr char kSwapVariable[] = "QUORAVA_READER_PROBE_SWAP";

} // namespace xls_reader_probe
