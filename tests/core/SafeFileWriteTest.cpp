/*
 * Checks that a file is replaced either whole or not at all, by writing into temporary folders and
 * then comparing the bytes, the result and the folder's entries. Failures come in three ways: from
 * targets that can't be replaced, from a hook called at the steps of a write, and from limits that
 * make the kernel itself refuse bytes. Because the new bytes go to a temporary file first, many
 * tests also list the folder to show that none was left behind. The hook is shared by the whole
 * process, so a test that sets it must clear it before it ends.
 */
#include "FailingWrites.h"
#include "KvrTest.h"
#include "TestFiles.h"

#include "core/SafeFileWrite.h"
#include "core/SystemErrorText.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif
#ifdef Q_OS_UNIX
#include "WriteTargets.h"

#include <sys/stat.h>
#include <unistd.h>
#endif

// Lets a step stand as a column of test data and be fetched again by its type.
Q_DECLARE_METATYPE(kvr::FileWriteStep)

namespace {

using kvr::FileWriteStep;

// The CRLF line ends make a translation of line ends show up when the file is compared byte for
// byte.
const QByteArray kOld = "0 HEAD\r\n1 CHAR ANSEL\r\n0 TRLR\r\n";

// Lines of 80 bytes with their newline: the newlines stand at 79, 159 and so on, so a size of 100
// gives one full line and 20 bytes without an end.
QByteArray newContent(qsizetype size) {
    QByteArray bytes(size, 'x');
    for (qsizetype i = 79; i < size; i += 80)
        bytes[i] = '\n';
    return bytes;
}

// Expected messages are built with the program's own wording, so the tests don't depend on the
// language or the system's phrases.
QString reason(int error) {
    return kvr::systemErrorText(error);
}

// Hidden and system entries are listed too, since a temporary file may have a dot name and pipes,
// sockets and dangling links count as system entries. The order by name lets the result be
// compared with a fixed list.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

/// A small file system that is full: mounted when the process may, else null.
class FullTmpfs {
public:
    // Mounting usually needs the superuser. If it fails, the object stays usable but unmounted, so
    // callers must ask mounted() before they rely on the small disk.
    FullTmpfs() {
#ifdef Q_OS_LINUX
        if (!place_.isValid() || ::mount("tmpfs", QFile::encodeName(place_.path()).constData(),
                                         "tmpfs", 0, "size=64k") != 0)
            return;
        mounted_ = true;
#endif
    }
    // Unmounts before the member place_ is destroyed, because a folder that is still a mount point
    // can't be removed.
    ~FullTmpfs() {
#ifdef Q_OS_LINUX
        if (mounted_)
            ::umount(QFile::encodeName(place_.path()).constData());
#endif
    }
    bool mounted() const {
        return mounted_;
    }
    QString path() const {
        return place_.path();
    }

    /// Takes every free block with a filler file.
    void fill() const {
        // Call this only when mounted() is true; otherwise the loop would fill the disk that holds
        // the temporary folder. Unbuffered writing takes each block to the kernel at once, so the
        // first refused block ends the loop. At 64 KB that is after 16 blocks of 4096 bytes at
        // most.
        QFile filler(QDir(path()).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) > 0) {
        }
    }

private:
    QTemporaryDir place_;
    bool mounted_ = false;
};

} // namespace

class SafeFileWriteTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writeReplacesTheFileWhole() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("out.ged"));
        // The first text is longer on purpose: writing "new" over it without cutting the file
        // would leave "new content that is longer". An empty string means success.
        QCOMPARE(kvr::WriteFileAtomically(path, "old content that is longer"), QString());
        QCOMPARE(kvr::WriteFileAtomically(path, "new"), QString());
        QCOMPARE(kvr::test::readBytes(path), QByteArray("new"));
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("out.ged")});
    }

    void unwritablePlacesNameThePath_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << QStringLiteral("missing/out.ged");
        QTest::newRow("target is a folder") << QStringLiteral("folder.ged");
    }
    void unwritablePlacesNameThePath() {
        QFETCH(QString, target);
        QTemporaryDir dir;
        // The folder is made in both rows, so one expected listing serves both and also shows that
        // the missing folder was not created.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.ged")));
        const QString path = dir.filePath(target);
        const kvr::FileWriteResult result = kvr::writeFileSafely(path, "x");
        QVERIFY(!result.ok());
        QCOMPARE(result.failedStep, FileWriteStep::Open);
        // The reason before the colon differs between the rows and systems, so only the end of the
        // message is fixed.
        QVERIFY2(result.failure.endsWith(QStringLiteral(": ") + QDir::toNativeSeparators(path)),
                 qPrintable(result.failure));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.ged"))).isDir());
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("folder.ged")});
    }

    // A name at the system's limit leaves no room for a longer temporary name beside it.
    void longestNameIsWritten_data() {
        QTest::addColumn<bool>("withMode");
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false << false;
        QTest::newRow("replaced file") << false << true;
        QTest::newRow("with permission bits, replaced") << true << true;
    }
    void longestNameIsWritten() {
        QFETCH(bool, withMode);
        QFETCH(bool, existing);
        QTemporaryDir dir;
        // 251 letters and the four of ".ged" make 255, the usual limit for one name. A temporary
        // name formed by adding to this one would be refused as too long.
        const QString name = QString(251, u'n') + QStringLiteral(".ged");
        const QString path = dir.filePath(name);
        if (existing)
            QVERIFY(!kvr::test::writeBytes(path, kOld).isEmpty());
        // With attributes given, the bits are set to 0640, while the empty owner and group ask for
        // no change of owner. Without them the writer has to find the bits itself.
        const kvr::FileWriteResult result = kvr::writeFileSafely(
            path, "new",
            withMode ? std::optional(kvr::FileAttributes{0640, {}, {}}) : std::nullopt);
        QVERIFY2(result.ok(), qPrintable(result.failure));
        QCOMPARE(kvr::test::readBytes(path), QByteArray("new"));
        QCOMPARE(entriesOf(dir.path()), QStringList{name});
    }

#ifdef Q_OS_UNIX
    // Without bits given, a file that is replaced keeps its own.
    void replacedFileKeepsItsBits_data() {
        QTest::addColumn<int>("mode");
        // Under the common umask of 022 a new file would get 0644, so neither value can come about
        // by merely creating the file.
        QTest::newRow("private") << 0600;
        QTest::newRow("shared") << 0664;
    }
    void replacedFileKeepsItsBits() {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = kvr::test::writeBytes(dir.filePath(QStringLiteral("x.ged")), kOld);
        const QByteArray name = QFile::encodeName(path);
        // chmod is not subject to the umask, so the old file has exactly the bits of the row
        // before it is replaced.
        QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);
        QVERIFY(kvr::writeFileSafely(path, "new").ok());
        struct stat status {};
        QCOMPARE(::stat(name.constData(), &status), 0);
        // The mask drops the file type: a regular file's 0100600 becomes 0600.
        QCOMPARE(int(status.st_mode & 0777), mode);
        QCOMPARE(kvr::test::readBytes(path), QByteArray("new"));
    }

    // What is no regular file once links are followed is refused and left as it is; a link to
    // a regular file is written through, and a dangling link gives way to the file.
    void onlyRegularFilesAreReplaced_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"device", "pipe", "pipe link", "socket", "folder", "dangling link",
                                 "file link", "file"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void onlyRegularFilesAreReplaced() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.ged"));
        // No value means that the process lacks the right to make this kind, as may happen with a
        // device; the row is then skipped instead of failing.
        const std::optional<kvr::test::WriteTarget> target =
            kvr::test::placeWriteTarget(kind, path, dir.path(), kOld);
        if (!target)
            QSKIP("The process may not make this kind of file.");
        // Two identities are taken, of the node that the target reports and of what stands at the
        // path, because with a link these can be different things. A refusal must leave both
        // unchanged.
        const QByteArray nodeBefore = kvr::test::nodeIdentity(target->node);
        const QByteArray nameBefore = kvr::test::nodeIdentity(path);
        const QStringList entriesBefore = entriesOf(dir.path());
        const kvr::FileWriteResult result = kvr::writeFileSafely(path, "new");
        if (target->refused) {
            QCOMPARE(result.failedStep, FileWriteStep::Open);
            // The second argument tells a folder from the other kinds, which get a different call
            // and so may get a different text.
            QCOMPARE(result.failure, kvr::noRegularFileAt(path, kind == QLatin1String("folder")));
            QVERIFY(result.failure.endsWith(QStringLiteral(": ") + path));
            QCOMPARE(kvr::test::nodeIdentity(target->node), nodeBefore);
            QCOMPARE(kvr::test::nodeIdentity(path), nameBefore);
            QCOMPARE(entriesOf(dir.path()), entriesBefore);
            return;
        }
        QVERIFY2(result.ok(), qPrintable(result.failure));
        QCOMPARE(kvr::test::readBytes(path), QByteArray("new"));
        // Just the link to a regular file is still a link afterwards, as it was written through. A
        // dangling link has been replaced by a regular file.
        QCOMPARE(QFileInfo(path).isSymLink(), kind == QLatin1String("file link"));
        // Following the dangling link would have created a file at this name, so its absence shows
        // that the link itself was replaced.
        if (kind == QLatin1String("dangling link"))
            QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("beside"))));
    }

    // A node swapped in after the first look is refused when the file would replace it.
    void aNodeSwappedInIsNotReplaced() {
        QTemporaryDir dir;
        const QString path = kvr::test::writeBytes(dir.filePath(QStringLiteral("x.ged")), kOld);
        QByteArray swapped;
        // The hook swaps the regular file for a pipe at the commit, when the look at the start has
        // already passed. It returns 0, which injects no error, so the refusal must come from the
        // writer's own second look.
        kvr::setFileWriteFaultForTests([&](FileWriteStep step, const QString&) {
            if (step == FileWriteStep::Commit && QFile::remove(path) &&
                ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0)
                swapped = kvr::test::nodeIdentity(path);
            return 0;
        });
        const auto noFault = qScopeGuard([] { kvr::setFileWriteFaultForTests({}); });
        const kvr::FileWriteResult result = kvr::writeFileSafely(path, "new");
        // Proves that the swap took place; if the remove or mkfifo failed, the checks below would
        // test nothing of the kind.
        QVERIFY(!swapped.isEmpty());
        QCOMPARE(result.failedStep, FileWriteStep::Commit);
        QCOMPARE(result.failure, kvr::noRegularFileAt(path, false));
        QCOMPARE(kvr::test::nodeIdentity(path), swapped);
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("x.ged")});
    }

    // Where the process may, a replaced file keeps its owner and group, and a new one takes
    // those it is given.
    void theOwnerIsKept_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("replaced file") << true;
        QTest::newRow("new file with attributes") << false;
    }
    void theOwnerIsKept() {
        QFETCH(bool, replaced);
        if (::geteuid() != 0)
            QSKIP("Only the superuser may give a file to another user.");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.ged"));
        const QByteArray name = QFile::encodeName(path);
        // An owner other than the superuser running the test: a file that is merely created would
        // belong to user 0 and fail the checks below.
        const unsigned nobody = 65534;
        if (replaced) {
            kvr::test::writeBytes(path, kOld);
            QCOMPARE(::chown(name.constData(), nobody, nobody), 0);
            QCOMPARE(::chmod(name.constData(), 0640), 0);
        }
        // The replaced file is written without attributes, so owner, group and bits can come only
        // from the old file. The new file has no predecessor and must take them from the argument.
        const kvr::FileWriteResult result = kvr::writeFileSafely(
            path, "new",
            replaced ? std::nullopt : std::optional(kvr::FileAttributes{0640, nobody, nobody}));
        QVERIFY2(result.ok(), qPrintable(result.failure));
        struct stat status {};
        QCOMPARE(::stat(name.constData(), &status), 0);
        QCOMPARE(unsigned(status.st_uid), nobody);
        QCOMPARE(unsigned(status.st_gid), nobody);
        QCOMPARE(int(status.st_mode & 0777), 0640);
        QCOMPARE(kvr::test::readBytes(path), QByteArray("new"));
    }
#endif

    // The bytes on disk pass the check before they replace the file; a refusal keeps it.
    void checkSeesTheBytesOnDisk() {
        QTemporaryDir dir;
        const QString path = kvr::test::writeBytes(dir.filePath(QStringLiteral("x.ged")), kOld);
        QByteArray seen;
        // The check returns an empty text to accept and a reason to refuse. The bytes are copied
        // because the view need not stay valid once the check has returned.
        const auto refuse = [&](QByteArrayView onDisk) {
            seen = onDisk.toByteArray();
            return QStringLiteral("refused");
        };
        const kvr::FileWriteResult refused = kvr::writeFileSafely(path, "new", {}, refuse);
        QCOMPARE(seen, QByteArray("new"));
        QCOMPARE(refused.failedStep, FileWriteStep::Check);
        // The check's text becomes the failure as it is, without the path that is added to system
        // errors.
        QCOMPARE(refused.failure, QStringLiteral("refused"));
        QCOMPARE(kvr::test::readBytes(path), kOld);
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("x.ged")});
        // The same write with a check that accepts goes through, so it was the refusal alone that
        // kept the old file above.
        QVERIFY(
            kvr::writeFileSafely(path, "new", {}, [](QByteArrayView) { return QString(); }).ok());
        QCOMPARE(kvr::test::readBytes(path), QByteArray("new"));
    }

    // A failure at any step leaves the old file byte for byte, leaves no temporary file and
    // names the system's reason and the path.
    void failedStepKeepsTheOldFile_data() {
        QTest::addColumn<FileWriteStep>("step");
        QTest::addColumn<int>("error");
        // Each step gets an error of its own kind, except that sync and check share EIO; there the
        // step in the result tells the two apart.
        QTest::newRow("open") << FileWriteStep::Open << EACCES;
        QTest::newRow("write") << FileWriteStep::Write << ENOSPC;
        QTest::newRow("sync") << FileWriteStep::Sync << EIO;
        QTest::newRow("check") << FileWriteStep::Check << EIO;
        QTest::newRow("rename") << FileWriteStep::Commit << EXDEV;
    }
    void failedStepKeepsTheOldFile() {
        QFETCH(FileWriteStep, step);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString path =
            kvr::test::writeBytes(dir.filePath(QStringLiteral("family.ged")), kOld);
        kvr::FileWriteResult result;
        {
            // The fault ends with this block, so that reading the file back and listing the folder
            // run undisturbed. A check that accepts is passed in each row, which gives the check
            // step something to do.
            const kvr::test::InjectedWriteFault fault(step, error);
            result = kvr::writeFileSafely(path, newContent(100), std::nullopt,
                                          [](QByteArrayView) { return QString(); });
        }
        QCOMPARE(result.failedStep, step);
        QCOMPARE(result.failure,
                 reason(error) + QStringLiteral(": ") + QDir::toNativeSeparators(path));
        QCOMPARE(kvr::test::readBytes(path), kOld);
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("family.ged")});
    }

    // The stop, raised as the bytes start to go to the temporary file, ends the write as an end
    // signal does: the old file stays, and no temporary file.
    void stopEndsTheWrite() {
        QTemporaryDir dir;
        const QString path =
            kvr::test::writeBytes(dir.filePath(QStringLiteral("family.ged")), kOld);
        // The flag goes to the writer by address and has to outlive the write. It is raised from
        // the hook at the write step, so the stop arrives at the same point in each run without a
        // second thread.
        std::atomic<bool> stop = false;
        kvr::setFileWriteFaultForTests([&stop](FileWriteStep step, const QString&) {
            if (step == FileWriteStep::Write)
                stop = true;
            // Returning 0 injects nothing: the EINTR expected below stems from the stop flag and
            // not from the hook.
            return 0;
        });
        const auto noFault = qScopeGuard([] { kvr::setFileWriteFaultForTests({}); });
        const kvr::FileWriteResult result =
            kvr::writeFileSafely(path, newContent(100), std::nullopt, {}, {&stop});
        QCOMPARE(result.failedStep, FileWriteStep::Write);
        QCOMPARE(result.systemError, EINTR);
        QCOMPARE(kvr::test::readBytes(path), kOld);
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("family.ged")});
    }

    // The kernel refuses the bytes: a small file past a file-size limit, and a small file on a
    // full file system (where one can be mounted), the cases where a buffered write seemed to
    // succeed and the commit replaced the file with an empty one.
    void refusedBytesKeepTheOldFile_data() {
        QTest::addColumn<qsizetype>("size");
        // Both sizes pass the limit of 1024 bytes. The 3000 bytes are few enough to wait in a
        // write buffer, where the error would show only at a flush, while 300000 also cover a
        // write in larger portions.
        QTest::newRow("small file") << qsizetype(3000);
        QTest::newRow("large file") << qsizetype(300000);
    }
    void refusedBytesKeepTheOldFile() {
        QFETCH(qsizetype, size);
        QTemporaryDir dir;
        const QString path =
            kvr::test::writeBytes(dir.filePath(QStringLiteral("family.ged")), kOld);
        kvr::FileWriteResult result;
        {
            // The limit is lifted at the end of the block, before the results are compared, since
            // output of the test itself could otherwise run into it. The old file of 30 bytes was
            // written before.
            const kvr::test::FileSizeLimit limit(1024);
            result = kvr::writeFileSafely(path, newContent(size));
        }
        QCOMPARE(result.failedStep, FileWriteStep::Write);
        QCOMPARE(result.failure,
                 reason(EFBIG) + QStringLiteral(": ") + QDir::toNativeSeparators(path));
        QCOMPARE(kvr::test::readBytes(path), kOld);
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("family.ged")});

        const FullTmpfs disk;
        if (!disk.mounted())
            return; // the file-size limit above stood for the full disk
        // The old file must be written before fill() takes the last free blocks, or there would be
        // nothing to keep.
        const QString onDisk =
            kvr::test::writeBytes(QDir(disk.path()).filePath(QStringLiteral("family.ged")), kOld);
        disk.fill();
        result = kvr::writeFileSafely(onDisk, newContent(size));
        QCOMPARE(result.failure,
                 reason(ENOSPC) + QStringLiteral(": ") + QDir::toNativeSeparators(onDisk));
        QCOMPARE(kvr::test::readBytes(onDisk), kOld);
        // The parentheses around the list are needed: the preprocessor would otherwise take the
        // comma between its braces for one between macro arguments.
        QCOMPARE(entriesOf(disk.path()),
                 (QStringList{QStringLiteral("family.ged"), QStringLiteral("filler")}));
    }
};

KVR_TEST(SafeFileWriteTest)
#include "SafeFileWriteTest.moc"
