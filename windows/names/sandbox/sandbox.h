// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QProcess;
QT_END_NAMESPACE

// A process that reads a file from a stranger gets no right but to read that file and answer.
// The program's side starts it with the file already open (startConfined): the process never
// opens the file by its path, so what it reads is what the program checked, whatever the path
// names by then. The process's own side gives up everything else (confineToReading) before it
// reads a byte of it. Either side does what its system lets it.
namespace quorava::sandbox {

// An open file of the system's own: a descriptor on Linux, a handle on Windows.
using NativeFile = qintptr;
inline constexpr NativeFile kNoFile = -1;

// The most a confined process may use.
struct Limits {
    qint64 memoryBytes = 0; // Linux: address space; Windows: committed memory
    int cpuSeconds = 0;
};

// Starts `process` (program and arguments set) to read `file`, open for reading here: the
// process inherits it, and finds it through one more argument that this appends to the
// arguments (grantedFile() reads it). It ends with this program.
// On Windows it runs in a job object of its own that allows no child processes, holds it to
// `limits`, keeps it from the clipboard and from other programs' windows and ends it when the
// QProcess object goes; where Windows refuses the job (Windows 7, when this program runs in a
// job that forbids breaking away), it runs without one. On Linux the process sets its limits
// itself (confineToReading).
void startConfined(QProcess &process, const Limits &limits, NativeFile file);

// The process's own side: the file that startConfined handed over, from the argument it
// appended; kNoFile when `argument` names no open file.
NativeFile grantedFile(const QString &argument);

// The process's own side, before it reads: from here on it may read and seek `file`, open it
// again for reading only under grantedFileName() (the name by which a library that opens files by
// name finds it), use memory, answer on standard output, and exit.
// Linux: every other descriptor is closed first, standard input and standard error are the null
// device, and standard output must be a pipe; then `limits` as resource limits and a seccomp
// filter: every other system call fails (EPERM; opening any other file EACCES), executable
// memory included, PR_SET_NO_NEW_PRIVS first. Under AddressSanitizer the memory limit is left
// out, as the sanitizer's shadow memory alone is larger, and standard error stays for its
// reports.
// Windows: the process drops its privileges and lowers itself to low integrity, so that it can
// write to none of the user's files; its limits are the job's.
// Returns false when the system would not confine it: the caller must then not read the file.
bool confineToReading(NativeFile file, const Limits &limits);

// The name under which `file`, once confined, opens again by name (as FreeXL opens a workbook).
QByteArray grantedFileName();

} // namespace quorava::sandbox
