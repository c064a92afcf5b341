// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

// What the confinement test and its probe agree on: the probe, started confined with the granted
// file handed over, confines itself with the program's own function, prints kConfined, then makes
// one attempt of what code smuggled in by a file would try, and prints kRefused or kAllowed (or,
// asked to read the granted file again by name, its bytes). Asked to kStartReader, it plays the
// program instead: starts itself confined to kWaitForever, as the program starts a reader, and
// prints that reader's process ID once it is confined. On Windows, asked to kReadInJob or
// kReadInJobThatLetsGo, it plays a program that runs in a job object of another's (which may or
// may not let its processes break away) and passes on what its confined reader of the granted
// file prints.

#include "windows/names/sandbox/sandbox.h"

#include <QByteArray>

namespace sandbox_probe {

// The reader's memory limit; a time limit of a second, so that running past it is soon over.
inline constexpr quorava::sandbox::Limits kLimits{1LL << 30, 1};

inline const QByteArray kConfined = "confined\n";
inline const QByteArray kRefused = "refused\n";
inline const QByteArray kAllowed = "allowed\n";

inline constexpr char kStartReader[] = "start a confined reader";
inline constexpr char kWaitForever[] = "wait forever";
inline constexpr char kReadGranted[] = "read the granted file by name";
inline constexpr char kReadInJob[] = "read from inside a job";
inline constexpr char kReadInJobThatLetsGo[] = "read from inside a job that lets go";

// The environment through which the test names a process of its own (for the probe to try to
// signal) and a descriptor that the probe inherits.
inline constexpr char kOtherProcessVariable[] = "QUORAVA_PROBE_OTHER_PROCESS";
inline constexpr char kInheritedVariable[] = "QUORAVA_PROBE_INHERITED";

// The files the test lays out in the folder it gives the probe.
inline constexpr char kGrantedFile[] = "granted.xls";
inline constexpr char kOtherFile[] = "other.txt";
inline constexpr char kNewFile[] = "new.txt";

} // namespace sandbox_probe
