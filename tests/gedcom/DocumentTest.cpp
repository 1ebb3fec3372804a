/*
 * Drives a Document through edits, batches, whole replacements, indexing and snapshots, and checks
 * its lines, its changed flag and the signals it sends. The table-driven tests name an edit as an
 * Edit value with first, count and texts, and apply() turns that into the matching Document call,
 * so valid edits, refused edits and batched edits share one path. A QSignalSpy records each
 * linesReplaced signal and announced() renders it as "first,removed,inserted", the form the
 * expected ranges are written in. Spies are attached after setFile, because filling the document
 * sends a linesReset of its own.
 */
#include "KvrTest.h"

#include "analysis/run/AnalysisRun.h"
#include "analysis/run/RunInputOf.h"
#include "core/ErrorKinds.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/Document.h"
#include "gedcom/GedcomLines.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <new>
#include <vector>

#include <unistd.h>

using kvr::Document;

namespace {

// Tables carry these values as int columns and the tests cast them back, so the enum itself needs
// no metatype.
enum class Edit { ReplaceLine, ReplaceLines, ReplaceSet, Insert, Remove };

// Five lines, indexes 0 to 4. Index 5 is therefore the append position for an insertion and the
// first index out of bounds for a replacement; the ranges expected below are counted from this.
const QStringList kLines{"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME A /B/", "0 TRLR"};

// What count means depends on the edit: the length of the range for ReplaceLines and Remove, the
// distance between indexes for ReplaceSet, and nothing for ReplaceLine and Insert.
void apply(Document& document, Edit edit, qsizetype first, qsizetype count,
           const QStringList& texts) {
    switch (edit) {
    case Edit::ReplaceLine:
        // value(0) yields an empty string for an empty list, where at(0) would assert.
        document.replaceLine(first, texts.value(0));
        break;
    case Edit::ReplaceLines:
        document.replaceLines(first, count, texts);
        break;
    case Edit::ReplaceSet: {
        // The lines from first, count apart.
        QList<qsizetype> indexes;
        // With first 1, count 2 and two texts the indexes are 1 and 3. A negative count gives a
        // descending set, and no texts give an empty set whatever first is.
        for (qsizetype k = 0; k < texts.size(); ++k)
            indexes.append(first + k * count);
        document.replaceLinesAt(indexes, texts);
        break;
    }
    case Edit::Insert:
        document.insertLines(first, texts);
        break;
    case Edit::Remove:
        document.removeLines(first, count);
        break;
    }
}

/// One step of a sequence of edits: an edit, or the opening or closing of an edit batch.
struct Step {
    // For OpenBatch and CloseBatch only the kind is read; the other fields keep their defaults.
    enum Kind { EditLines, OpenBatch, CloseBatch };
    Kind kind = EditLines;
    Edit edit = Edit::ReplaceLine;
    qsizetype first = 0;
    qsizetype count = 0;
    QStringList texts;
};
using Steps = QList<Step>;

// The braces fill Step by position, so the order here must follow the order of its fields.
Step editStep(Edit edit, qsizetype first, qsizetype count, const QStringList& texts = {}) {
    return {Step::EditLines, edit, first, count, texts};
}
Step replaceStep(qsizetype index, const QString& text) {
    return editStep(Edit::ReplaceLine, index, 1, {text});
}
Step batchStep(Step::Kind kind) {
    Step step;
    step.kind = kind;
    return step;
}
const Step kOpen = batchStep(Step::OpenBatch);
const Step kClose = batchStep(Step::CloseBatch);

/// The announced ranges as "first,removed,inserted".
QStringList announced(const QSignalSpy& spy) {
    // QSignalSpy keeps each emission as a list of QVariant in the order of the signal's
    // parameters, hence the access by position.
    QStringList out;
    for (const QList<QVariant>& call : spy)
        out.append(QStringLiteral("%1,%2,%3")
                       .arg(call.at(0).toLongLong())
                       .arg(call.at(1).toLongLong())
                       .arg(call.at(2).toLongLong()));
    return out;
}

} // namespace

// Lets a list of steps travel through a test table by addColumn and QFETCH. The macro specialises
// a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Steps)

class DocumentTest : public QObject {
    Q_OBJECT
private slots:
    // The proposal beside the opened file fits the folder's limit of names (255 bytes here),
    // shortened at its stem by whole characters.
    void nameForChangedLinesFits_data() {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("proposed");
        // An e followed by a combining accent: two code points, three bytes in UTF-8, one
        // character to the reader.
        const QString acute = QStringLiteral("e\u0301");
        QTest::newRow("short name") << "family.ged"
                                    << "family_anonym.ged";
        QTest::newRow("no extension") << "family"
                                      << "family_anonym";
        // 251 + 4 bytes fill the limit. The addition "_anonym" takes 7, so the stem gives up 7
        // letters: 244 + 7 + 4 = 255.
        QTest::newRow("255 bytes")
            << QString(251, u'n') + ".ged" << QString(244, u'n') + "_anonym.ged";
        // 1 + 125 * 2 + 4 = 255 bytes. With 121 letters the proposal has 1 + 242 + 11 = 254 bytes;
        // one letter more would make 256, so a byte is left unused rather than a letter cut in
        // half.
        QTest::newRow("two-byte letters") << "x" + QString(125, u'\u00e4') + ".ged"
                                          << "x" + QString(121, u'\u00e4') + "_anonym.ged";
        // 2 + 83 * 3 + 4 = 255 bytes, and 2 + 80 * 3 + 11 = 253 for the proposal. Two bytes stay
        // free: a bare e would fit there, but it would have lost its accent.
        QTest::newRow("letters with an accent of their own")
            << "ab" + acute.repeated(83) + ".ged"
            << "ab" + acute.repeated(80) + "_anonym.ged";
        QTest::newRow("255 bytes without extension")
            << QString(255, u'n') << QString(248, u'n') + "_anonym";
        // The part after the dot leaves no room for a stem, so the whole name is treated as one:
        // it is shortened at its end and the addition follows, 2 + 246 + 7 = 255 bytes.
        QTest::newRow("extension too long for any stem")
            << "x." + QString(253, u'e') << "x." + QString(246, u'e') + "_anonym";
        // A file anonymised before, its name at the limit, gets a name that is not its own.
        QTest::newRow("anonymised before, 255 bytes")
            << QString(244, u'n') + "_anonym.ged" << QString(243, u'n') + "_anonym.ged";
        // Keeping 244 letters would give a name that differs from the opened one in case only,
        // which is the same file on a file system that ignores case. One letter fewer avoids that.
        QTest::newRow("anonymised before, in capitals")
            << QString(244, u'n') + "_ANONYM.ged" << QString(243, u'n') + "_anonym.ged";
        QTest::newRow("anonymised before, 255 bytes without extension")
            << QString(248, u'n') + "_anonym" << QString(247, u'n') + "_anonym";
        // Cutting the name by 7 bytes and adding "_anonym" would give the opened name again, so
        // one more e goes: 2 + 245 + 7 = 254 bytes.
        QTest::newRow("anonymised before, extension too long for any stem")
            << "x." + QString(246, u'e') + "_anonym"
            << "x." + QString(245, u'e') + "_anonym";
        // With room to spare the addition is simply appended again, which already makes the name a
        // different one.
        QTest::newRow("anonymised before, short name") << "family_anonym.ged"
                                                       << "family_anonym_anonym.ged";
    }
    void nameForChangedLinesFits() {
        QFETCH(QString, opened);
        QFETCH(QString, proposed);
        QTemporaryDir folder;
        // The byte counts of the table hold only for a limit of 255. pathconf returns -1 when it
        // cannot tell, and that skips the test as well.
        if (::pathconf(QFile::encodeName(folder.path()).constData(), _PC_NAME_MAX) != 255)
            QSKIP("The temporary folder's file system has another limit of names.");
        Document document;
        // Only the path is set; the test creates no file of that name. The folder has to exist,
        // since the limit is a property of its file system.
        document.setSaveTarget(folder.filePath(opened));
        QCOMPARE(document.nameForChangedLines(), proposed);
        // Measured in encoded bytes, because the length of a QString counts UTF-16 units and would
        // take a two-byte letter for one.
        QVERIFY(QFile::encodeName(proposed).size() <= 255);
    }

    void freshDocumentHoldsNothing() {
        const Document document;
        QCOMPARE(document.lineCount(), 0);
        QVERIFY(document.lines().isEmpty());
        QVERIFY(document.Zeilenende().isEmpty());
        QVERIFY(!document.ZeilenSindDatei());
        QVERIFY(!document.ContentsChanged());
        // The list of persons starts with an empty entry that belongs to no person, so its size is
        // one more than the number of persons; indexingIsNoEdit gets 2 for a single INDI record.
        QCOMPARE(document.Personendaten().size(), 1);
        QVERIFY(document.Personendaten().first().isEmpty());
    }

    // The range column states the one announcement expected: the first line touched, how many old
    // lines it covers and how many new lines stand in their place.
    void edits_data() {
        QTest::addColumn<int>("edit");
        QTest::addColumn<qsizetype>("first");
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("range");
        QTest::newRow("replace one line")
            << int(Edit::ReplaceLine) << qsizetype(3) << qsizetype(1) << QStringList{"1 NAME C"}
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME C", "0 TRLR"}
            << "3,1,1";
        QTest::newRow("replace a range by as many")
            << int(Edit::ReplaceLines) << qsizetype(0) << qsizetype(2)
            << QStringList{"0 HEAD ", "1 CHAR ANSEL"}
            << QStringList{"0 HEAD ", "1 CHAR ANSEL", "0 @I1@ INDI", "1 NAME A /B/", "0 TRLR"}
            << "0,2,2";
        QTest::newRow("replace a range by more")
            << int(Edit::ReplaceLines) << qsizetype(3) << qsizetype(1)
            << QStringList{"1 NAME A", "1 SEX M"}
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME A", "1 SEX M", "0 TRLR"}
            << "3,1,2";
        QTest::newRow("replace a range by fewer")
            << int(Edit::ReplaceLines) << qsizetype(2) << qsizetype(2) << QStringList{"0 @N1@ NOTE"}
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "0 @N1@ NOTE", "0 TRLR"} << "2,2,1";
        QTest::newRow("replace a set of lines")
            << int(Edit::ReplaceSet) << qsizetype(1) << qsizetype(2)
            << QStringList{"1 CHAR ANSEL", "1 NAME C"}
            << QStringList{"0 HEAD", "1 CHAR ANSEL", "0 @I1@ INDI", "1 NAME C", "0 TRLR"}
            << "1,3,3";
        QTest::newRow("insert at the start")
            << int(Edit::Insert) << qsizetype(0) << qsizetype(0) << QStringList{"x", "y"}
            << QStringList{"x",     "y", "0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME A /B/",
                           "0 TRLR"}
            << "0,0,2";
        // An insertion may stand at the line count itself, one past the last line.
        QTest::newRow("append") << int(Edit::Insert) << qsizetype(5) << qsizetype(0)
                                << QStringList{"z"}
                                << QStringList{"0 HEAD",       "1 CHAR UTF-8", "0 @I1@ INDI",
                                               "1 NAME A /B/", "0 TRLR",       "z"}
                                << "5,0,1";
        QTest::newRow("remove a range")
            << int(Edit::Remove) << qsizetype(2) << qsizetype(2) << QStringList{}
            << QStringList{"0 HEAD", "1 CHAR UTF-8", "0 TRLR"} << "2,2,0";
    }
    void edits() {
        QFETCH(int, edit);
        QFETCH(qsizetype, first);
        QFETCH(qsizetype, count);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, after);
        QFETCH(QString, range);
        Document document;
        document.setFile(kLines, kvr::kEncodingUtf8, QStringLiteral("/tmp/a.ged"));
        // Attached after setFile, so the count of resets starts at zero and a reset sent by the
        // edit itself would show.
        QSignalSpy replaced(&document, &Document::linesReplaced);
        QSignalSpy reset(&document, &Document::linesReset);
        apply(document, Edit(edit), first, count, texts);
        QCOMPARE(document.lines(), after);
        QVERIFY(document.ContentsChanged());
        QCOMPARE(announced(replaced), QStringList{range});
        QCOMPARE(reset.count(), 0);
        // An edit leaves what the lines are: still the file, with its encoding and target.
        QVERIFY(document.ZeilenSindDatei());
        QCOMPARE(document.Kodierung(), kvr::kEncodingUtf8);
        QCOMPARE(document.Dateiname(), QStringLiteral("a.ged"));
    }

    // Each row must make the edit throw. The extreme values are there because a bounds check that
    // computes first + count would overflow and could let them pass.
    void editsOutsideTheLines_data() {
        QTest::addColumn<int>("edit");
        QTest::addColumn<qsizetype>("first");
        QTest::addColumn<qsizetype>("count");
        QTest::newRow("replace before the first")
            << int(Edit::ReplaceLine) << qsizetype(-1) << qsizetype(1);
        QTest::newRow("replace past the last")
            << int(Edit::ReplaceLine) << qsizetype(5) << qsizetype(1);
        QTest::newRow("range past the last")
            << int(Edit::ReplaceLines) << qsizetype(4) << qsizetype(2);
        // Index 5 would still append; 6 is the first position an insertion has to refuse.
        QTest::newRow("insert past the end") << int(Edit::Insert) << qsizetype(6) << qsizetype(0);
        QTest::newRow("set past the last") << int(Edit::ReplaceSet) << qsizetype(5) << qsizetype(1);
        // Gives the indexes 3 and 1. Both lines exist, so it is the descending order alone that
        // must be refused.
        QTest::newRow("set out of order") << int(Edit::ReplaceSet) << qsizetype(3) << qsizetype(-2);
        QTest::newRow("negative count") << int(Edit::Remove) << qsizetype(2) << qsizetype(-1);
        QTest::newRow("huge count")
            << int(Edit::Remove) << qsizetype(1) << std::numeric_limits<qsizetype>::max();
        QTest::newRow("huge first and count")
            << int(Edit::ReplaceLines) << std::numeric_limits<qsizetype>::max()
            << std::numeric_limits<qsizetype>::max();
        QTest::newRow("set to the greatest line")
            << int(Edit::ReplaceSet) << qsizetype(0) << std::numeric_limits<qsizetype>::max();
        QTest::newRow("least first and count")
            << int(Edit::Remove) << std::numeric_limits<qsizetype>::min()
            << std::numeric_limits<qsizetype>::min();
    }
    void editsOutsideTheLines() {
        QFETCH(int, edit);
        QFETCH(qsizetype, first);
        QFETCH(qsizetype, count);
        Document document;
        document.setFile(kLines, QString(), QString());
        QSignalSpy replaced(&document, &Document::linesReplaced);
        QVERIFY_THROWS_EXCEPTION(kvr::OutOfBoundsException,
                                 apply(document, Edit(edit), first, count, {"x", "y"}));
        // A refused edit leaves no trace: the same lines, no changed flag and no announcement.
        QCOMPARE(document.lines(), kLines);
        QVERIFY(!document.ContentsChanged());
        QCOMPARE(replaced.count(), 0);
    }

    // Steps run from left to right, and their indexes refer to the lines as the steps before left
    // them. Inside a batch the edits are merged into one range, counted in old lines for the
    // removed part and in new lines for the inserted part.
    void editBatches_data() {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<bool>("changedBefore");
        QTest::addColumn<QStringList>("ranges");
        QTest::newRow("one edit outside a batch")
            << Steps{replaceStep(3, "1 NAME C")} << false << QStringList{"3,1,1"};
        QTest::newRow("edits outside a batch announce each")
            << Steps{replaceStep(1, "1 CHAR ANSEL"), replaceStep(3, "1 NAME C")} << false
            << QStringList{"1,1,1", "3,1,1"};
        QTest::newRow("line replacements, the later one first")
            << Steps{kOpen, replaceStep(3, "1 NAME C"), replaceStep(1, "1 CHAR ANSEL"), kClose}
            << false << QStringList{"1,3,3"};
        QTest::newRow("a set of lines and a line before it")
            << Steps{kOpen, editStep(Edit::ReplaceSet, 1, 2, {"1 CHAR ANSEL", "1 NAME C"}),
                     replaceStep(0, "0 HEAD "), kClose}
            << false << QStringList{"0,4,4"};
        QTest::newRow("a range by more, then a line before it")
            << Steps{kOpen, editStep(Edit::ReplaceLines, 3, 1, {"1 NAME A", "1 SEX M"}),
                     replaceStep(0, "0 HEAD "), kClose}
            << false << QStringList{"0,4,5"};
        QTest::newRow("an insertion, then a line after it")
            << Steps{kOpen, editStep(Edit::Insert, 0, 0, {"x", "y"}), replaceStep(5, "1 NAME C"),
                     kClose}
            << false << QStringList{"0,4,6"};
        QTest::newRow("a removal, then a line before it")
            << Steps{kOpen, editStep(Edit::Remove, 1, 2), replaceStep(0, "0 HEAD "), kClose}
            << false << QStringList{"0,3,1"};
        QTest::newRow("nested batches announce at the outermost end")
            << Steps{kOpen,  replaceStep(4, "0 TRLR "),     kOpen, replaceStep(1, "1 CHAR ANSEL"),
                     kClose, replaceStep(2, "0 @I2@ INDI"), kClose}
            << false << QStringList{"1,4,4"};
        QTest::newRow("an empty batch") << Steps{kOpen, kClose} << false << QStringList{};
        // A set without indexes is accepted but touches nothing, so neither an announcement nor
        // the changed flag follows.
        QTest::newRow("a set of no lines")
            << Steps{kOpen, editStep(Edit::ReplaceSet, 0, 1), kClose} << false << QStringList{};
        QTest::newRow("lines changed before the batch")
            << Steps{kOpen, replaceStep(2, "0 @I2@ INDI"), kClose} << true << QStringList{"2,1,1"};
        QTest::newRow("a failing edit keeps what came before it")
            << Steps{kOpen, replaceStep(1, "1 CHAR ANSEL"), replaceStep(9, "x"), kClose} << false
            << QStringList{"1,1,1"};
    }
    void editBatches() {
        QFETCH(Steps, steps);
        QFETCH(bool, changedBefore);
        QFETCH(QStringList, ranges);
        Document document;
        document.setFile(kLines, kvr::kEncodingUtf8, QString());
        document.setContentsChanged(changedBefore);
        QSignalSpy replaced(&document, &Document::linesReplaced);
        // The lines after each announcement, to check that its range holds.
        QList<QStringList> linesAnnounced;
        // Reads the lines while the signal is being sent, so the document must already hold the
        // new lines when it announces them.
        connect(&document, &Document::linesReplaced, this,
                [&] { linesAnnounced.append(document.lines().toStringList()); });

        // Batches open and close in different rounds of the loop, so they live on the heap instead
        // of in a scope. The vector serves as a stack: the innermost batch ends first, as nested
        // scopes would have it.
        std::vector<std::unique_ptr<Document::EditBatch>> batches;
        qsizetype announcedBeforeBatch = 0;
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::OpenBatch:
                // Only the outermost batch matters here; an inner one must not move the mark.
                if (batches.empty())
                    announcedBeforeBatch = replaced.count();
                batches.push_back(std::make_unique<Document::EditBatch>(document));
                break;
            case Step::CloseBatch:
                // With one batch left, everything done since it opened must still be unannounced.
                // The check has to come before pop_back, whose destruction of the batch sends the
                // announcement.
                if (batches.size() == 1) {
                    QCOMPARE(replaced.count(), announcedBeforeBatch);
                }
                batches.pop_back();
                break;
            case Step::EditLines:
                // Caught here so that the exception does not end the test, and the steps after a
                // refused edit still run.
                try {
                    apply(document, step.edit, step.first, step.count, step.texts);
                } catch (const kvr::OutOfBoundsException&) {
                }
                break;
            }
        }
        QVERIFY(batches.empty());
        QCOMPARE(announced(replaced), ranges);
        QCOMPARE(document.ContentsChanged(), changedBefore || !ranges.isEmpty());

        // Each announced range, put in place of the lines it covered, gives the lines after it.
        QStringList before = kLines;
        // Replays the announcements as a listener would that keeps its own copy of the lines.
        for (qsizetype k = 0; k < replaced.count(); ++k) {
            const qsizetype first = replaced.at(k).at(0).toLongLong();
            const qsizetype removed = replaced.at(k).at(1).toLongLong();
            const qsizetype inserted = replaced.at(k).at(2).toLongLong();
            const QStringList& after = linesAnnounced.at(k);
            // For the range 0,4,6 this takes nothing from before the range, the six new lines, and
            // the old lines from index 4 on, which is the trailer: seven lines, as many as the
            // document then has.
            QCOMPARE(before.mid(0, first) + after.mid(first, inserted) +
                         before.mid(first + removed),
                     after);
            before = after;
        }
        // Nothing may have changed after the last announcement without being announced.
        QCOMPARE(before, document.lines().toStringList());
    }

    // A batch left by an exception, or discarded, puts back the lines, the changed state and
    // what it collected, and announces nothing of its own; a batch around it keeps its own
    // edits and announces them.
    void failedBatchPutsBack_data() {
        QTest::addColumn<bool>("innerFails");
        // Takes effect only together with innerFails, since it decides whether the exception of
        // the inner batch is passed on.
        QTest::addColumn<bool>("outerFails");
        QTest::addColumn<bool>("discard");
        QTest::addColumn<bool>("changedBefore");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("ranges");
        // The lines when the outer edit survives and all inner edits are undone.
        QStringList outerOnly = kLines;
        outerOnly[4] = QStringLiteral("0 TRLR ");
        QTest::newRow("both batches fail")
            << true << true << false << false << kLines << QStringList{};
        QTest::newRow("both batches fail, lines changed before")
            << true << true << false << true << kLines << QStringList{};
        QTest::newRow("the inner batch is discarded, the outer one holds")
            << false << false << true << false << outerOnly << QStringList{"4,1,1"};
        QTest::newRow("the inner batch fails, the outer one holds")
            << true << false << false << false << outerOnly << QStringList{"4,1,1"};
    }
    void failedBatchPutsBack() {
        QFETCH(bool, innerFails);
        QFETCH(bool, outerFails);
        QFETCH(bool, discard);
        QFETCH(bool, changedBefore);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, ranges);
        Document document;
        document.setFile(kLines, kvr::kEncodingUtf8, QString());
        document.setContentsChanged(changedBefore);
        QSignalSpy replaced(&document, &Document::linesReplaced);
        try {
            // Declared inside the try block, so that the batch has ended, normally or by
            // unwinding, before the checks below.
            Document::EditBatch outer(document);
            document.replaceLine(4, QStringLiteral("0 TRLR "));
            try {
                Document::EditBatch inner(document);
                document.replaceLinesAt({1, 3}, {"1 CHAR ANSEL", "1 NAME C"});
                document.removeLines(0, 1);
                if (discard)
                    inner.discard();
                // Unwinding destroys the inner batch before the handler below runs, so its edits
                // are undone while the outer batch is still open.
                if (innerFails)
                    throw std::bad_alloc();
            } catch (const std::bad_alloc&) {
                if (outerFails)
                    throw;
            }
        } catch (const std::bad_alloc&) {
        }
        QCOMPARE(document.lines().toStringList(), lines);
        // With no range announced, the flag must be back to what it was before the batches,
        // whether set or not.
        QCOMPARE(document.ContentsChanged(), changedBefore || !ranges.isEmpty());
        QCOMPARE(announced(replaced), ranges);
    }

    // Setting all lines is announced by linesReset at once, even within a batch. The replacement
    // collected earlier refers to lines that are gone, so the end of the batch must not announce
    // it or mark the document as changed.
    void replacingEveryLineInsideABatch() {
        Document document;
        document.setFile(kLines, kvr::kEncodingUtf8, QString());
        QSignalSpy replaced(&document, &Document::linesReplaced);
        QSignalSpy reset(&document, &Document::linesReset);
        {
            // Ends with the block, before the checks on what it announced.
            const Document::EditBatch batch(document);
            document.replaceLine(1, QStringLiteral("1 CHAR ANSEL"));
            document.setLines(QStringList{"0 HEAD", "0 TRLR"});
            QCOMPARE(reset.count(), 1);
        }
        QCOMPARE(replaced.count(), 0);
        QVERIFY(!document.ContentsChanged());
    }

    void replacingEverythingResets() {
        Document document;
        document.setFile(kLines, QStringLiteral("ANSEL"), QStringLiteral("/data/family.ged"));
        document.replaceLine(0, QStringLiteral("0 HEAD "));
        QVERIFY(document.ContentsChanged());
        QSignalSpy reset(&document, &Document::linesReset);

        // The welcome text: no file to save, but the last file stays the save target.
        document.setText({"Welcome", "", "text"}, QStringLiteral("\n"));
        QCOMPARE(reset.count(), 1);
        QVERIFY(!document.ContentsChanged());
        QVERIFY(!document.ZeilenSindDatei());
        QCOMPARE(document.Zeilenende(), QStringLiteral("\n"));
        QCOMPARE(document.lineCount(), 3);
        QCOMPARE(document.Datei(), QStringLiteral("/data/family.ged"));
        // Datei keeps the path for saving, while Dateiname is empty as long as the lines shown are
        // not those of a file.
        QVERIFY(document.Dateiname().isEmpty());
        QCOMPARE(document.Kodierung(), QStringLiteral("ANSEL"));

        // Set by hand, so that the next check shows setFile clearing it.
        document.setContentsChanged(true);
        document.setFile({"0 HEAD", "0 TRLR"}, kvr::kEncodingUtf8, QStringLiteral("/x/y.ged"));
        QCOMPARE(reset.count(), 2);
        QVERIFY(!document.ContentsChanged());
        QVERIFY(document.ZeilenSindDatei());
        // setFile is given no line ending, and the one set with the text before stays in force.
        QCOMPARE(document.Zeilenende(), QStringLiteral("\n"));
        QCOMPARE(document.Datei(), QStringLiteral("/x/y.ged"));
        QCOMPARE(document.Dateiname(), QStringLiteral("y.ged"));
        QCOMPARE(document.Kodierung(), kvr::kEncodingUtf8);
    }

    void indexingIsNoEdit() {
        Document document;
        document.setFile({"0 HEAD", "  0 @I1@ INDI", "1 NAME A /B/", "0 TRLR", "  x"}, QString(),
                         QString());
        QSignalSpy replaced(&document, &Document::linesReplaced);
        document.reindex();
        QCOMPARE(document.line(1), QStringLiteral("0 @I1@ INDI"));
        QCOMPARE(document.line(4), QStringLiteral("  x"));
        QVERIFY(!document.ContentsChanged());
        QCOMPARE(replaced.count(), 0);
        QCOMPARE(document.Personendaten().size(), 2);
        // The dictionary is keyed by the record line without its level, and -1 stands for a
        // missing key.
        QCOMPARE(document.lineIndex(kvr::RecordType::INDI).value(u"@I1@ INDI", -1), 1);
    }

    void snapshotEncoding_data() {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<bool>("utf8");
        // An empty encoding name counts as UTF-8 in the snapshot.
        QTest::newRow("left undecoded") << QString() << true;
        QTest::newRow("UTF-8") << kvr::kEncodingUtf8 << true;
        QTest::newRow("ANSEL") << QStringLiteral("ANSEL") << false;
        QTest::newRow("code page") << QStringLiteral("windows-1252") << false;
    }
    void snapshotEncoding() {
        QFETCH(QString, encoding);
        QFETCH(bool, utf8);
        Document document;
        document.setFile(kLines, encoding, QString());
        QCOMPARE(kvr::runInputOf(document).decodedAsUtf8, utf8);
    }

    // Takes a snapshot as a plain input and another inside a run, then alters the document by each
    // kind of change and reindexes it. Both must keep the lines they were made with, and the input
    // its dictionary too.
    void snapshotOutlivesEdits() {
        Document document;
        document.setFile(kLines, kvr::kEncodingUtf8, QString());
        document.reindex();
        const kvr::RunInput input = kvr::runInputOf(document);
        const auto run = kvr::AnalysisRun::create(kvr::runInputOf(document));
        QCOMPARE(input.DictionaryINDIZeile.value(u"@I1@ INDI", -1), 2);

        document.replaceLine(3, QStringLiteral("1 NAME C /D/"));
        document.insertLines(0, {"x"});
        document.removeLines(1, 2);
        document.setText({"Welcome"}, QStringLiteral("\n"));
        // Rebuilds the document's own index from the welcome text, which has no persons. A
        // dictionary shared with the snapshot would lose its entry here.
        document.reindex();
        QCOMPARE(input.lines, kLines);
        QCOMPARE(run->GEDCOMzeilen, kLines);
        QCOMPARE(input.DictionaryINDIZeile.value(u"@I1@ INDI", -1), 2);
        QCOMPARE(input.DictionaryFAMZeile.count(), 0);
    }
    // textLines gives, for each line of the document, its place in the loaded text. The document
    // holds no blank lines, so the two numberings drift apart at each gap.
    void textAsLoadedKeepsTheBlankLinesPlaces_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("textLines");
        QTest::newRow("no blank line") << QByteArray("0 HEAD\r\n1 X\r\n0 TRLR")
                                       << "0 HEAD\n1 X\n0 TRLR" << QList<qint64>{0, 1, 2};
        QTest::newRow("blank lines inside")
            << QByteArray("0 HEAD\r\n\r\n1 X\r\n \r\n\t\r\n0 TRLR") << "0 HEAD\n\n1 X\n\n\n0 TRLR"
            << QList<qint64>{0, 2, 5};
        // Blank lines after the last filled one are dropped instead of kept.
        QTest::newRow("blank lines at the end")
            << QByteArray("0 HEAD\n0 TRLR\n\n\n") << "0 HEAD\n0 TRLR" << QList<qint64>{0, 1};
    }
    void textAsLoadedKeepsTheBlankLinesPlaces() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QList<qint64>, textLines);
        VariablenUndMethoden::GedcomLines decoded =
            VariablenUndMethoden::DecodeGedcomLines(bytes, {}, false);
        Document document;
        document.setFile(decoded.lines, kvr::kEncodingUtf8, QStringLiteral("/tmp/x.ged"));
        document.setLoadedText(decoded.lines, decoded.blankGaps);
        // Edits the document after loading; the text checked next must still show this line as it
        // was loaded.
        document.replaceLine(1, QStringLiteral("1 EDITED"));
        QCOMPARE(document.Dateiinhalt(), text);
        const kvr::LoadedText loaded = document.loadedText();
        const QStringList textLinesAsLoaded = text.split(u'\n');
        QCOMPARE(loaded.lineCount(), textLinesAsLoaded.size());
        for (qsizetype k = 0; k < textLinesAsLoaded.size(); ++k)
            QCOMPARE(loaded.line(k), textLinesAsLoaded.at(k));
        for (qsizetype i = 0; i < textLines.size(); ++i) {
            QCOMPARE(document.textLineOf(i), textLines.at(i));
            QCOMPARE(loaded.line(textLines.at(i)), decoded.lines.at(i));
        }
        // Setting all lines anew drops the loaded text, since its places no longer belong to these
        // lines.
        document.setLines(kvr::LineStore(QStringList{"0 HEAD"}));
        QVERIFY(!document.hasDateiinhalt());
    }
};

// The moc file is included after the class because a Q_OBJECT class defined in a source file has
// no header from which its meta-object code could be built separately.
KVR_TEST(DocumentTest)
#include "DocumentTest.moc"
