// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Quorava developers

#include "app/state/program_state.h"
#include "windows/names/names_file.h"
#include "windows/names/names_import.h"
#include "windows/names/names_text.h"

#include "support/strange_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using quorava::NamesFileError;

namespace quorava {
// Lets QTest print a NamesFileError by name when a QCOMPARE fails. QTest frees the returned string
// with delete[], so each branch hands back a qstrdup copy rather than a literal.
char *toString(NamesFileError error)
{
    switch (error) {
    case NamesFileError::None:
        return qstrdup("None");
    case NamesFileError::NoFileChosen:
        return qstrdup("NoFileChosen");
    case NamesFileError::Missing:
        return qstrdup("Missing");
    case NamesFileError::NoPermission:
        return qstrdup("NoPermission");
    case NamesFileError::IsDirectory:
        return qstrdup("IsDirectory");
    case NamesFileError::NotRegularFile:
        return qstrdup("NotRegularFile");
    case NamesFileError::TooLarge:
        return qstrdup("TooLarge");
    case NamesFileError::ReadFailed:
        return qstrdup("ReadFailed");
    case NamesFileError::Damaged:
        return qstrdup("Damaged");
    case NamesFileError::PasswordProtected:
        return qstrdup("PasswordProtected");
    case NamesFileError::TooLargeUnpacked:
        return qstrdup("TooLargeUnpacked");
    case NamesFileError::NoSafeReader:
        return qstrdup("NoSafeReader");
    }
    // Reached only for a value outside the listed enumerators, such as one rebuilt from an
    // unexpected child exit code.
    return qstrdup("?");
}
} // namespace quorava

namespace {

// Serves both as the content of readable files and as filler for setups whose path should lead
// nowhere, so an unexpected read would surface as names instead of as empty text.
const QByteArray kNames = "\xD5\xC5\xC8\xFD\r\n\xC0\xEE\xCB\xC4\r\n"_ba; // 张三, 李四 in GBK

// Runs `read` (which reads `path`) and fails, instead of hanging the test, if it does not come
// back.
template <typename Read> auto returning(const QString &path, Read read) -> decltype(read())
{
    using Result = decltype(read());
    // The read runs on its own thread so the wait below can time out; a read that blocks would
    // otherwise hang the whole test run.
    std::packaged_task<Result()> task(read);
    std::future<Result> result = task.get_future();
    std::thread reader(std::move(task));
    // On timeout, releasePipeReader unblocks the reader so join can return, and the caller gets a
    // value-initialised Result after a warning.
    if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        releasePipeReader(path);
        // The join must come before returning, because destroying a still-joinable std::thread
        // calls std::terminate.
        reader.join();
        qWarning("the read blocked");
        return {};
    }
    // The future is already ready here, so join returns at once; get() then yields the value or
    // rethrows what read threw.
    reader.join();
    return result.get();
}

// The error an unprivileged user gets reading `path`; -1 when that cannot be tried here.
int errorForUnprivilegedUser(const QString &path)
{
    // The child gets its own ProgramState, so nothing it does touches the state of the calling
    // test.
    return exitCodeAsUnprivilegedUser([path] {
        quorava::ProgramState state;
        // The error's integer value becomes the child's exit code; the caller turns it back with
        // NamesFileError(int).
        return int(quorava::importNamesFile(state, path));
    });
}

} // namespace

// Tests reading a names file from paths of many odd kinds, the Chinese wording of each error, and
// that the piece-wise read gives the same text as decoding the whole bytes.
class TestNamesFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data();
    void reads();
    void readsFilesThatReportNoSize();
    void describesEachError_data();
    void describesEachError();
    void describesNothingWithoutError();
    void loadsThroughTheWholePipeline_data();
    void loadsThroughTheWholePipeline();
    void loadsLargeFilesAsTheirWholeBytesDecode_data();
    void loadsLargeFilesAsTheirWholeBytesDecode();
};

// Each row gives how the path is made, the error the import must report, and the bytes the file
// holds; rows whose read must fail carry an empty array.
void TestNamesFile::reads_data()
{
    QTest::addColumn<StrangeFile>("setup");
    QTest::addColumn<NamesFileError>("error");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("no file chosen")
        << StrangeFile::NoPath << NamesFileError::NoFileChosen << QByteArray();
    QTest::newRow("missing") << StrangeFile::Nothing << NamesFileError::Missing << QByteArray();
    QTest::newRow("missing folder on the way")
        << StrangeFile::NothingOnTheWay << NamesFileError::Missing << QByteArray();
    QTest::newRow("a file on the way")
        << StrangeFile::ThroughAFile << NamesFileError::Missing << QByteArray();
    QTest::newRow("deleted") << StrangeFile::Deleted << NamesFileError::Missing << QByteArray();
    QTest::newRow("dangling link")
        << StrangeFile::DanglingLink << NamesFileError::Missing << QByteArray();
    // An empty file is not an error: it reads as empty text and no names.
    QTest::newRow("empty file") << StrangeFile::Bytes << NamesFileError::None << QByteArray();
    QTest::newRow("names file") << StrangeFile::Bytes << NamesFileError::None << kNames;
    QTest::newRow("link to a names file")
        << StrangeFile::LinkToBytes << NamesFileError::None << kNames;
    QTest::newRow("folder") << StrangeFile::Folder << NamesFileError::IsDirectory << QByteArray();
    QTest::newRow("FIFO") << StrangeFile::Fifo << NamesFileError::NotRegularFile << QByteArray();
    QTest::newRow("socket") << StrangeFile::Socket << NamesFileError::NotRegularFile
                            << QByteArray();
    QTest::newRow("/dev/zero") << StrangeFile::DevZero << NamesFileError::NotRegularFile
                               << QByteArray();
    QTest::newRow("link to /dev/zero")
        << StrangeFile::LinkToDevZero << NamesFileError::NotRegularFile << QByteArray();
    // Just over the limit, so the size check must refuse before any content is read.
    QTest::newRow("sparse file just over 1 GiB")
        << StrangeFile::OverOneGiB << NamesFileError::TooLarge << QByteArray();
    // Root reads these regardless of the permission bits; an unprivileged child checks the
    // refusal then.
    QTest::newRow("no read permission")
        << StrangeFile::Unreadable << NamesFileError::NoPermission << kNames;
    QTest::newRow("in a folder without permission")
        << StrangeFile::InUnreadableFolder << NamesFileError::NoPermission << kNames;
}

void TestNamesFile::reads()
{
    QFETCH(StrangeFile, setup);
    QFETCH(NamesFileError, error);
    QFETCH(QByteArray, bytes);

    // A reason comes back when this platform or user cannot make this kind of path; the row is
    // skipped then.
    if (const char *why = strangeFileUnavailable(setup))
        QSKIP(why);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A file to read holds the row's bytes; one on the way to nothing holds names anyway.
    const std::optional<QString> made =
        makeStrangeFile(dir, setup, setup == StrangeFile::Bytes ? bytes : kNames);
    // Set up before the check on made, so a failed QVERIFY still restores folder permissions and
    // QTemporaryDir can remove the tree.
    const auto restore = qScopeGuard([&dir] { unlockStrangeFolder(dir); });
    QVERIFY2(made, "the file could not be made");
    const QString path = *made;

    // Through the import's own work on the program state, which starts out holding names.
    quorava::ProgramState state;
    // Old text and names go in first, so the test can tell whether a failed import clears them or
    // leaves them in place.
    state.replaceImportedText(u"Old\r\n"_s);
    state.replaceNameList(quorava::splitNames(u"Old\r\n"_s));
    const NamesFileError got =
        returning(path, [&state, path] { return quorava::importNamesFile(state, path); });
    // The expected text is the decoding of the row's whole bytes; for failing rows those bytes are
    // empty.
    const QString text = quorava::decodeNamesText(bytes);
    // Root is not stopped by permission bits, so root's read must succeed and the row's error is
    // checked in an unprivileged child instead.
    if (error == NamesFileError::NoPermission && runningAsRoot()) {
        // Root reads it anyway; an unprivileged child is refused.
        QCOMPARE(got, NamesFileError::None);
        QCOMPARE(state.importedText().value_or(QString()), text);
        // Owner keeps full access, and others get execute only, so the unprivileged child can
        // reach the path through the folder.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ExeOther);
        const int unprivileged = errorForUnprivilegedUser(path);
        // A negative result means no unprivileged user is available here.
        if (unprivileged < 0)
            QSKIP("running as root and cannot drop to an unprivileged user");
        QCOMPARE(NamesFileError(unprivileged), error);
    } else {
        QCOMPARE(got, error);
        // What could not be read replaces the old names with none.
        QCOMPARE(state.importedText().value_or(QString()),
                 error == NamesFileError::None ? text : QString());
        // The name count must match a split of the stored text, so names and text stay in step,
        // including zero names after a failure.
        QCOMPARE(state.nameCount(),
                 quorava::splitNames(state.importedText().value_or(QString())).count());
    }
    // Nothing was written: the path names what it named before.
    if (setup == StrangeFile::Nothing || setup == StrangeFile::Deleted)
        QVERIFY(!QFileInfo::exists(path));
    // The import must leave a folder a folder.
    if (setup == StrangeFile::Folder)
        QVERIFY(QFileInfo(path).isDir());
    // The file keeps its size, so the import did not write to it.
    if (setup == StrangeFile::Bytes)
        QCOMPARE(QFileInfo(path).size(), bytes.size());
}

// procfs files say they are empty yet have content: the read goes on to the end.
void TestNamesFile::readsFilesThatReportNoSize()
{
    const QString path = u"/proc/self/status"_s;
    // Only a file that reports size 0 exercises this case.
    if (QFileInfo(path).size() != 0)
        QSKIP("no procfs file reporting size 0 here");
    // A read limited to the reported size would stop at zero bytes; finding "Pid:" shows the read
    // went on to the real end.
    const quorava::LoadedNames loaded = quorava::loadNamesFile(path);
    QCOMPARE(loaded.error, NamesFileError::None);
    QVERIFY(loaded.text.contains(u"Pid:"_s));
}

// Each row pairs an error with the sentence that must follow the path.
void TestNamesFile::describesEachError_data()
{
    QTest::addColumn<NamesFileError>("error");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << NamesFileError::Missing << u"文件不存在。"_s;
    QTest::newRow("no permission") << NamesFileError::NoPermission << u"没有读取这个文件的权限。"_s;
    QTest::newRow("folder") << NamesFileError::IsDirectory << u"这是一个文件夹，不是文件。"_s;
    QTest::newRow("not a regular file")
        << NamesFileError::NotRegularFile
        << u"这不是普通文件（可能是管道、设备或套接字），不能读取。"_s;
    QTest::newRow("too large") << NamesFileError::TooLarge
                               << u"文件太大（超过 1024 兆字节），不能作为名单读取。"_s;
    QTest::newRow("read failed") << NamesFileError::ReadFailed << u"读取时出错。"_s;
}

// Every error here gets the same frame around its reason; only None and NoFileChosen differ, as
// tested below.
void TestNamesFile::describesEachError()
{
    QFETCH(NamesFileError, error);
    QFETCH(QString, reason);

    // The path as the system writes it: with backslashes on Windows.
    const QString path = u"/home/老师/名单 1.txt"_s;
    // The message is a fixed prefix, the native path in Chinese quotation marks, a full-width
    // colon and the reason.
    QCOMPARE(quorava::describeNamesFileError(path, error),
             u"无法读取名单文件“"_s + QDir::toNativeSeparators(path) + u"”："_s + reason);
    // A teacher reads only Chinese: no system wording in English around the path.
    QVERIFY2(!reason.contains(QRegularExpression(u"[A-Za-z]"_s)), qPrintable(reason));
}

void TestNamesFile::describesNothingWithoutError()
{
    // None gives an empty string, so a caller has nothing to show; NoFileChosen gets a sentence
    // without a path, since there is none.
    QVERIFY(quorava::describeNamesFileError(u"/x.txt"_s, NamesFileError::None).isEmpty());
    QCOMPARE(quorava::describeNamesFileError({}, NamesFileError::NoFileChosen),
             u"没有选择名单文件。"_s);
}

// Each row gives the setup, the file's bytes, the expected error and the names in order.
void TestNamesFile::loadsThroughTheWholePipeline_data()
{
    QTest::addColumn<StrangeFile>("setup");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<NamesFileError>("error");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("names file") << StrangeFile::Bytes << kNames << NamesFileError::None
                                << QStringList{u"张三"_s, u"李四"_s};
    QTest::newRow("empty file") << StrangeFile::Bytes << QByteArray() << NamesFileError::None
                                << QStringList();
    QTest::newRow("missing") << StrangeFile::Nothing << QByteArray() << NamesFileError::Missing
                             << QStringList();
    QTest::newRow("FIFO") << StrangeFile::Fifo << QByteArray() << NamesFileError::NotRegularFile
                          << QStringList();
    QTest::newRow("no file chosen")
        << StrangeFile::NoPath << QByteArray() << NamesFileError::NoFileChosen << QStringList();
}

// Unlike importNamesFile, loadNamesFile touches no program state: it returns the error, the text
// and the names together.
void TestNamesFile::loadsThroughTheWholePipeline()
{
    QFETCH(StrangeFile, setup);
    QFETCH(QByteArray, bytes);
    QFETCH(NamesFileError, error);
    QFETCH(QStringList, names);

    if (const char *why = strangeFileUnavailable(setup))
        QSKIP(why);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::optional<QString> made = makeStrangeFile(dir, setup, bytes);
    QVERIFY2(made, "the file could not be made");
    const QString path = *made;
    const quorava::LoadedNames loaded =
        returning(path, [path] { return quorava::loadNamesFile(path); });
    QCOMPARE(loaded.error, error);
    QStringList got;
    // Name positions run from 1 to count().
    for (qsizetype p = 1; p <= loaded.names.count(); ++p)
        got.append(loaded.names.displayName(p));
    QCOMPARE(got, names);
    // The name list carries exactly the text that was loaded.
    QCOMPARE(loaded.names.text(), loaded.text);
    // Only the names row has names; its GBK bytes must come out as this text, with CR LF kept.
    if (!names.isEmpty())
        QCOMPARE(loaded.text, u"张三\r\n李四\r\n"_s);
}

// Files of many pieces, read piece by piece by the import, give the text their whole bytes do.
void TestNamesFile::loadsLargeFilesAsTheirWholeBytesDecode_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QByteArray gbk;
    QByteArray utf8;
    QString text;
    // Thirty thousand lines give files of a few hundred kilobytes, long enough that the import
    // must read them in many pieces.
    for (int i = 0; i < 30'000; ++i) {
        // Line ends of every kind, a blank line now and then, a bad byte in a few names.
        const QByteArray end = i % 3 == 0 ? "\r\n"_ba : i % 3 == 1 ? "\n"_ba : "\r"_ba;
        gbk += "\xD5\xC5"_ba + QByteArray::number(i) + (i % 1000 == 7 ? "\xFF"_ba : ""_ba) + end;
        utf8 += "\xE5\xBC\xA0"_ba + QByteArray::number(i) + (i % 500 == 0 ? "\n"_ba : ""_ba) + end;
        // Here every line ends in CR LF; this text is used only to build the UTF-16 file.
        text += u"张"_s + QString::number(i) + u"\r\n"_s;
    }
    // The little-endian mark comes first, then each code unit low byte first.
    QByteArray utf16le = "\xFF\xFE"_ba;
    for (QChar c : std::as_const(text)) {
        utf16le.append(char(c.unicode() & 0xFF));
        utf16le.append(char(c.unicode() >> 8));
    }

    QTest::newRow("GBK") << gbk;
    // The file ends in the middle of a character, so the last piece holds an unfinished sequence.
    QTest::newRow("GBK ending in a lone lead byte") << gbk + "\x81"_ba;
    // The text must end at the zero byte, even though a second copy follows in later pieces.
    QTest::newRow("GBK with a zero byte far in") << gbk + "\0"_ba + gbk;
    QTest::newRow("UTF-8") << utf8;
    QTest::newRow("UTF-8 with a mark") << "\xEF\xBB\xBF"_ba + utf8;
    // The one invalid byte comes only in the last piece, yet it decides how every earlier piece is
    // read.
    QTest::newRow("UTF-8 with one bad byte at the very end") << utf8 + "\xE5"_ba;
    // The stray last byte leaves half a code unit at the end of the file.
    QTest::newRow("UTF-16 LE, odd length") << utf16le + "A"_ba;
    // A zero code unit far into the file must end the text there.
    QTest::newRow("UTF-16 LE with U+0000 far in") << utf16le + "\0\0"_ba + utf16le;
}

void TestNamesFile::loadsLargeFilesAsTheirWholeBytesDecode()
{
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"names.txt"_s);
    QVERIFY(writeFile(path, bytes));

    const quorava::LoadedNames loaded = quorava::loadNamesFile(path);
    QCOMPARE(loaded.error, NamesFileError::None);
    // The reference is one decoding of the whole array at once.
    const QString whole = quorava::decodeNamesText(bytes);
    // Guards against both sides being empty, which would match without proving anything.
    QVERIFY(!whole.isEmpty());
    QVERIFY2(loaded.text == whole, "the piece-wise text differs from the whole decoding");
    // The names must also agree in number with a split of the reference text.
    QCOMPARE(loaded.names.count(), quorava::splitNames(whole).count());
}

QTEST_GUILESS_MAIN(TestNamesFile)
#include "test_names_file.moc"
