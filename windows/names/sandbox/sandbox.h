// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QByteArray>
#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QProcess;
QT_END_NAMESPACE

// A process that reads a file from a stranger gets no right but to read that file and answer.
// The program's side starts it (startConfined); the process's own side, once it has opened the
// file, gives up everything else (confineToReading). Either side does what its system lets it.
namespace quorava::sandbox {

// The most a confined process may use.
struct Limits {
    qint64 memoryBytes = 0; // Linux: address space; Windows: committed memory
    int cpuSeconds = 0;
};

// Starts `process` (program and arguments set) for reading, so that it ends with this program.
// On Windows it runs in a job object of its own that allows no child processes, holds it to
// `limits`, keeps it from the clipboard and from other programs' windows and ends it when the
// QProcess object goes; where Windows refuses the job (Windows 7, when this program runs in a
// job that forbids breaking away), it runs without one. On Linux the process sets its limits
// itself (confineToReading).
void startConfined(QProcess &process, const Limits &limits);

// The process's own side, once it has opened the file that it is to read. From here on it may
// read and seek the files it has open, open again the file named `path` for reading only (the
// path by which a library that opens files by name finds it), use memory, write to standard
// output and standard error, and exit.
// Linux: `limits` as resource limits, then a seccomp filter: every other system call fails
// (EPERM; opening other files EACCES), PR_SET_NO_NEW_PRIVS first. Under AddressSanitizer the
// memory limit is left out, as the sanitizer's shadow memory alone is larger.
// Windows: the process drops its privileges and lowers itself to low integrity, so that it can
// write to none of the user's files; its limits are the job's.
// Returns false when the system would not confine it; the caller may go on, unconfined.
bool confineToReading(const QByteArray &path, const Limits &limits);

} // namespace quorava::sandbox
