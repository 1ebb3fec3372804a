/*
 * Checks that buildCopies multiplies a GEDCOM file with its pointers intact, that copiesForSize
 * finds a number of copies for a target size, and that bench stages report the expected text.
 * parse turns a source and its copies into facts that can be compared, so the corpus test needs no
 * stored output, while the small tests compare whole results byte by byte. The stage tests look a
 * stage up by name in stages() and run it on a document made by indexed.
 */
#include "KvrTest.h"

#include "BenchStages.h"
#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "GedcomCopies.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

using namespace kvr::bench;

namespace {

/// A document of lines, indexed as kvr-bench has it before its stages.
std::unique_ptr<kvr::Document> indexed(const QStringList& lines) {
    auto document = std::make_unique<kvr::Document>();
    document->setLines(lines);
    document->reindex();
    return document;
}

struct Parsed {
    QStringList lines;
    QSet<QString> identifiers;
    QStringList duplicates;
    QStringList dangling;
    QHash<QString, int> recordTypes;
};

/// The records and pointers of a generated file.
Parsed parse(const QByteArray& bytes) {
    Parsed parsed;
    parsed.lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (parsed.lines.last().isEmpty())
        parsed.lines.removeLast();
    // Group 1 includes the blank after the identifier, which trimmed() removes below: "0 @I7@
    // INDI" gives "@I7@" and INDI, "0 HEAD" an empty identifier and HEAD.
    static const QRegularExpression record(QStringLiteral("^\\x{FEFF}?0 (@[^@]+@ )?(\\S+)"));
    // The value must be one pointer and nothing else, so "1 NOTE mail @I7@" does not match. A "#"
    // after the first at sign marks a calendar escape such as "@#DJULIAN@".
    static const QRegularExpression pointer(QStringLiteral("^[1-9][0-9]? \\S+ (@[^@#][^@]*@)$"));
    QStringList pointers;
    for (const QString& line : std::as_const(parsed.lines)) {
        if (const auto match = record.match(line); match.hasMatch()) {
            ++parsed.recordTypes[match.captured(2)];
            const QString id = match.captured(1).trimmed();
            if (id.isEmpty())
                continue;
            if (parsed.identifiers.contains(id))
                parsed.duplicates.append(id);
            parsed.identifiers.insert(id);
        } else if (const auto match = pointer.match(line); match.hasMatch()) {
            pointers.append(match.captured(1));
        }
    }
    // Pointers are resolved after the loop because one may come before its record, as the SUBM
    // pointer in the header does.
    for (const QString& target : std::as_const(pointers))
        if (!parsed.identifiers.contains(target))
            parsed.dangling.append(target);
    return parsed;
}

QByteArray readCorpus() {
    QFile file(kvr::test::corpusPath(QStringLiteral("gedcom-5.5/pres2020.ged")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class GedcomCopiesTest : public QObject {
    Q_OBJECT
private slots:
    void twoCopiesOfTheCorpusFile() {
        KVR_REQUIRE_CORPUS();
        const QByteArray source = readCorpus();
        QVERIFY(!source.isEmpty());
        const Parsed original = parse(source);
        const Parsed copied = parse(buildCopies(source, 2));

        QCOMPARE(copied.duplicates, QStringList());
        QCOMPARE(copied.dangling, original.dangling);
        QCOMPARE(copied.dangling, QStringList());
        QCOMPARE(copied.recordTypes.value(QStringLiteral("HEAD")), 1);
        QCOMPARE(copied.recordTypes.value(QStringLiteral("SUBM")), 1);
        QCOMPARE(copied.recordTypes.value(QStringLiteral("TRLR")), 1);
        // The literal count also tests parse: if its pattern matched nothing, a comparison of two
        // parsed counts, like the one for FAM, would still hold as 0 = 2 * 0.
        QCOMPARE(copied.recordTypes.value(QStringLiteral("INDI")), 2 * 2322);
        QCOMPARE(copied.recordTypes.value(QStringLiteral("FAM")),
                 2 * original.recordTypes.value(QStringLiteral("FAM")));
        QCOMPARE(copied.lines.last(), QStringLiteral("0 TRLR"));
        // The submitter record stays single and the other identifiers double: n identifiers become
        // 2 * (n - 1) + 1.
        QCOMPARE(copied.identifiers.size(), 2 * original.identifiers.size() - 1);
        // Text with "@" stays as it was.
        const QString mail = QStringLiteral("2 CONT eMail: stobbepe@yahoo.com");
        QCOMPARE(copied.lines.count(mail), original.lines.count(mail));
    }

    void onlyPointersChange() {
        // The highest number is 12 and the second copy adds 100, so I7 becomes I107 and F12
        // becomes F112. The submitter and the pointers to it stay, as do the note text and the
        // date escape. The record after TRLR is dropped.
        const QByteArray source = "0 HEAD\r\n1 SUBM @U1@\r\n0 @U1@ SUBM\r\n1 NAME A\r\n"
                                  "0 @I7@ INDI\r\n1 FAMS @F12@\r\n1 NOTE mail a@b.org @I7@\r\n"
                                  "1 BIRT\r\n2 DATE @#DJULIAN@\r\n1 SUBM @U1@\r\n"
                                  "0 @F12@ FAM\r\n1 HUSB @I7@\r\n0 TRLR\r\n0 @X1@ INDI\r\n";
        const QByteArray expected = "0 HEAD\r\n1 SUBM @U1@\r\n0 @U1@ SUBM\r\n1 NAME A\r\n"
                                    "0 @I7@ INDI\r\n1 FAMS @F12@\r\n1 NOTE mail a@b.org @I7@\r\n"
                                    "1 BIRT\r\n2 DATE @#DJULIAN@\r\n1 SUBM @U1@\r\n"
                                    "0 @F12@ FAM\r\n1 HUSB @I7@\r\n"
                                    "0 @I107@ INDI\r\n1 FAMS @F112@\r\n1 NOTE mail a@b.org @I7@\r\n"
                                    "1 BIRT\r\n2 DATE @#DJULIAN@\r\n1 SUBM @U1@\r\n"
                                    "0 @F112@ FAM\r\n1 HUSB @I107@\r\n0 TRLR\r\n";
        QCOMPARE(buildCopies(source, 2), expected);
    }

    void missingTrailerIsAdded() {
        // With 1 as the highest number the second copy adds 10, so N1 becomes N11.
        QCOMPARE(buildCopies("0 HEAD\n0 @N1@ NOTE x\n", 2),
                 QByteArray("0 HEAD\n0 @N1@ NOTE x\n0 @N11@ NOTE x\n0 TRLR\n"));
    }

    void copiesForATargetSize() {
        KVR_REQUIRE_CORPUS();
        const QByteArray source = readCorpus();
        const qint64 copies = copiesForSize(source, 10 * source.size());
        // Ten copies are not exactly ten times the size: header, submitter and trailer come once,
        // while shifted identifiers can be longer. The result still has to reach the target.
        QVERIFY(copies >= 9 && copies <= 11);
        QVERIFY(buildCopies(source, copies).size() >= 10 * source.size());
        QCOMPARE(copiesForSize(source, 1), qint64(1));
    }

    void fileModelStages() {
        const auto document = indexed({QStringLiteral("0 HEAD"), QStringLiteral("0 @I1@ INDI"),
                                       QStringLiteral("0 @F1@ FAM"), QStringLiteral("0 TRLR")});
        // stages() has to refer to the same sequence on each call, since the iterators compared
        // here and below come from separate calls.
        auto stage = [](const char* name) {
            return std::find_if(stages().begin(), stages().end(), [name](const Stage& stage) {
                return QLatin1String(stage.name) == QLatin1String(name);
            });
        };
        QVERIFY(stage("reindex") != stages().end());
        QCOMPARE(stage("reindex")->run(*document),
                 QStringLiteral("1 persons, FAM (1), INDI (1), OBJE (0), NOTE (0), REPO (0), "
                                "SOUR (0), SUBM (0), SUBN (0), _LOC (0)"));
        QVERIFY(stage("save") != stages().end());
        // Byte-order mark, the four lines, the inserted CHAR line and five line ends.
        const qsizetype bytes = 3 + 33 + 12 + 5 * kvr::EndOfLine().size();
        QCOMPARE(stage("save")->run(*document), QStringLiteral("%1 bytes").arg(bytes));
    }

    void sortKeyStageCountsDates() {
        // Only the tag DATE counts: DATEX is another tag, and in the last line DATE is text of a
        // NOTE. "12 MAR" counts as a date but has no year.
        const auto document =
            indexed({QStringLiteral("0 @I1@ INDI"), QStringLiteral("2 DATE 12 MAR 1850"),
                     QStringLiteral("2 DATE 12 MAR"), QStringLiteral("2 DATEX 1850"),
                     QStringLiteral("1 NOTE DATE 1850")});
        const auto found = std::find_if(stages().begin(), stages().end(), [](const Stage& stage) {
            return QLatin1String(stage.name) == QLatin1String("sortkey");
        });
        QVERIFY(found != stages().end());
        QCOMPARE(found->run(*document), QStringLiteral("2 dates, 1 without a year"));
    }
};

KVR_TEST(GedcomCopiesTest)
#include "GedcomCopiesTest.moc"
