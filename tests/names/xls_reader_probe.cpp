// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

// The .xls reader of the tests: what the program does when it is started to read one .xls
// file in a process of its own. Two variables of the environment make it a reader gone wrong:
// kWithoutSeccompVariable, one on a system that has no seccomp (as under qemu's user mode), and
// kFloodVariable, one that answers on and on, adding a byte to the file that the variable names
// for each piece it got written; kSwapVariable swaps the file for another before it is read.
#include "tests/names/xls_reader_probe.h"
#include "windows/names/names_tables.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#ifdef Q_OS_LINUX
#include <seccomp.h>
#include <sys/prctl.h>
#endif

namespace {

// From here on, this process can confine itself no more than on a system without seccomp.
bool pretendNoSeccomp()
{
#ifdef Q_OS_LINUX
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    const scmp_arg_cmp setSeccomp{0, SCMP_CMP_EQ, PR_SET_SECCOMP, 0};
    const bool loaded =
        filter && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
        seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(seccomp), 0) == 0 &&
        seccomp_rule_add_array(filter, SCMP_ACT_ERRNO(EINVAL), SCMP_SYS(prctl), 1, &setSeccomp) ==
            0 &&
        seccomp_load(filter) == 0;
    seccomp_release(filter);
    return loaded;
#else
    return false;
#endif
}

int flood(const QString &counterPath)
{
    QFile counter(counterPath);
    if (!counter.open(QIODevice::Append))
        return 3;
    const QByteArray piece(xls_reader_probe::kFloodPieceBytes, 'A');
    for (;;) {
        if (std::fwrite(piece.constData(), 1, size_t(piece.size()), stdout) !=
                size_t(piece.size()) ||
            std::fflush(stdout) != 0)
            return 4;
        counter.write("+");
        counter.flush();
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 || qstrcmp(argv[1], quorava::kXlsReaderSwitch) != 0)
        return 2;
    QCoreApplication reader(argc, argv);
    if (qEnvironmentVariableIsSet(xls_reader_probe::kFloodVariable))
        return flood(qEnvironmentVariable(xls_reader_probe::kFloodVariable));
    if (qEnvironmentVariableIsSet(xls_reader_probe::kWithoutSeccompVariable) && !pretendNoSeccomp())
        return 5;
    if (const QStringList swap = qEnvironmentVariable(xls_reader_probe::kSwapVariable).split(u'|');
        swap.size() == 2) {
        // Windows lets no one move a file over one that the program holds open: nothing to swap.
        QFile::remove(swap.at(0));
        QFile::rename(swap.at(1), swap.at(0));
    }
    return quorava::serveXlsReading(QCoreApplication::arguments().at(2));
}
