/*
 * Checks that a Document which carries its outline and record index along through line
 * replacements ends up with the same answers as one read afresh. Both structures are turned into
 * lists of strings by answersOf() and contentsOf(), and compareWithAfresh() sets the document's
 * lists against those built anew from its current lines. The edits come as short strings that
 * applyEdit() parses, from a table of chosen cases, from seeded random choices and from a file
 * large enough for many blocks. open() has to read the index first, so that there is something for
 * the edits to carry along.
 */
#include "KvrTest.h"

#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/Document.h"
#include "gedcom/LineOutline.h"
#include "gedcom/RecordIndex.h"

#include <QRandomGenerator>

using namespace kvr;

namespace {

/// A header, a note record with a wrapped text, two persons with a mistyped, a wrapped and a
/// stray line, a family, a source and the trailer.
const QStringList kFile{"0 HEAD",
                        "1 SOUR Prog",
                        "2 VERS 1.0",
                        "1 CHAR UTF-8",
                        "0 @N1@ NOTE Anfang der Notiz",
                        "1 CONT zweite Zeile",
                        "weiter im Text",
                        "I NOTE THAT ALL IS WELL",
                        "0 @I1@ INDI",
                        "1 NAME Anna /Berg/",
                        "1 SEX F",
                        "l BIRT",
                        "2 DATE 1 JAN 1900",
                        "2 PLAC Essen",
                        "an der Ruhr",
                        "1 FAMS @F1@",
                        "verirrte Zeile",
                        "0 @I2@ INDI",
                        "1NAME Otto /Berg/",
                        "1 SEX M",
                        "1 FAMS @F1@",
                        "0 @F1@ FAM",
                        "1 HUSB @I2@",
                        "1 WIFE @I1@",
                        "1 MARR",
                        "2 DATE 1920",
                        "0 @S1@ SOUR",
                        "1 TITL Kirchenbuch",
                        "0 TRLR"};

// Tells a null view from an empty one, so that a field that is absent and a field that is present
// but empty do not compare as equal.
QString shown(QStringView text) {
    return text.isNull() ? QStringLiteral("<null>") : text.toString();
}

/// Every answer of the outline, one line of text per line of the file, and its totals.
QStringList answersOf(const LineOutline& outline) {
    QStringList out;
    for (qsizetype i = 0; i < outline.size(); ++i) {
        // G is a proper line and M a mistyped one. A line that is neither is plain text: S when it
        // is stray, T otherwise.
        const QChar kind = outline.kind(i) == LineKind::Gedcom     ? u'G'
                           : outline.kind(i) == LineKind::Mistyped ? u'M'
                           : outline.isStray(i)                    ? u'S'
                                                                   : u'T';
        out.append(QStringList{
            QString::number(i), kind, QString::number(outline.level(i)), shown(outline.tag(i)),
            shown(outline.rest(i)), shown(outline.value(i)), shown(outline.xref(i)),
            shown(outline.ownTag(i)), shown(outline.levelField(i)), shown(outline.thirdField(i)),
            QString::number(outline.owner(i)), QString::number(outline.recordLine(i)),
            QString::number(outline.isRecordLine(i)), QString::number(outline.lastWrapOf(i)),
            QString::number(outline.gedcomLineFrom(i)), QString::number(outline.isMended(i)),
            outline.mendedText(i)}
                       .join(u'|'));
    }
    QStringList texts;
    for (const qint64 text : outline.textLines())
        texts.append(QString::number(text));
    // The totals form one last entry, so the list is one longer than the file has lines.
    out.append(QStringLiteral("header %1 trailer %2 texts %3 (%4) mistyped %5")
                   .arg(outline.headerLine())
                   .arg(outline.trailerLine())
                   .arg(outline.textLineCount())
                   .arg(texts.join(u','))
                   .arg(outline.mistypedLineCount()));
    return out;
}

/// Everything the index holds: rows, dictionaries, counts, captions and every summary.
QStringList contentsOf(const RecordIndex& index) {
    QStringList out;
    QStringList rows;
    // A dot after the line number marks a row that is not a folder.
    for (const TopRow& row : index.rows)
        rows.append(QString::number(row.line) + (row.folder ? "" : "."));
    out.append(rows.join(u' '));
    for (std::size_t k = 0; k < std::size_t(kRecordTypeCount); ++k) {
        QStringList entries;
        // Each entry reads key=ordinal@line. The line is looked up in the second dictionary under
        // the same key, so the two are checked against each other as well as against the fresh
        // index.
        for (qsizetype at = 0; at < index.ordinals[k].count(); ++at)
            entries.append(QStringLiteral("%1=%2@%3")
                               .arg(index.ordinals[k].keyAt(at))
                               .arg(index.ordinals[k].valueAt(at))
                               .arg(index.lineIndexes[k].value(index.ordinals[k].keyView(at))));
        out.append(index.captions[k] + (index.enabled[k] ? " on " : " off ") +
                   QString::number(index.recordLines[k]) + u':' + entries.join(u','));
    }
    for (const Datensatz& person : index.Personendaten) {
        QStringList fields{QString::number(person.recordLine), QString::number(person.GEDCOMzeile)};
        for (int field = 0; field < Datensatz::kFieldCount; ++field)
            fields.append(person.text(Datensatz::Field(field)).toString());
        out.append(fields.join(u'|'));
    }
    out.append(QStringLiteral("trailer %1 scale %2/%3 aborted %4")
                   .arg(index.trailer)
                   .arg(index.progress.maximum)
                   .arg(index.progress.divisor)
                   .arg(index.aborted));
    return out;
}

/// A document of lines with its outline and index read.
void open(Document& document, const QStringList& lines) {
    document.setFile(LineStore(lines), kEncodingUtf8, QStringLiteral("family.ged"));
    // Called for its effect: the outline and the index are made now, so the first edit already has
    // a predecessor to start from.
    document.Tabellen();
}

/// The document's outline and index are those made afresh of its lines.
void compareWithAfresh(const Document& document, const char* step) {
    const std::shared_ptr<const LineOutline> afresh = outlineOf(document.lines());
    // The outline must describe the current lines and not those before the edit.
    QVERIFY2(document.outline()->lines() == document.lines(), step);
    const QStringList answers = answersOf(*document.outline());
    const QStringList expected = answersOf(*afresh);
    // Compares entry by entry up to the shorter list, so that a failure names the first line that
    // differs; the sizes are compared afterwards.
    for (qsizetype i = 0; i < std::min(answers.size(), expected.size()); ++i)
        QVERIFY2(answers.at(i) == expected.at(i),
                 qPrintable(
                     QStringLiteral("%1: %2 against %3").arg(step, answers.at(i), expected.at(i))));
    QCOMPARE(answers.size(), expected.size());
    // The index must rest on the very outline the document hands out, not merely on one with equal
    // answers.
    QVERIFY2(document.Tabellen().outline == document.outline(), step);
    const QStringList contents = contentsOf(document.Tabellen());
    const QStringList fresh = contentsOf(indexOf(afresh));
    for (qsizetype i = 0; i < std::min(contents.size(), fresh.size()); ++i)
        QVERIFY2(
            contents.at(i) == fresh.at(i),
            qPrintable(QStringLiteral("%1: %2 against %3").arg(step, contents.at(i), fresh.at(i))));
    QCOMPARE(contents.size(), fresh.size());
}

/// Edits as "LINE TEXT", each made alone, or several in one batch when joined by "&".
using Edits = QStringList;

void applyEdit(Document& document, const QString& edit) {
    const QStringList parts = edit.split(u'&');
    std::optional<Document::EditBatch> batch;
    // A batch is opened only for several parts. It ends when the function returns, so the caller
    // finds the edits merged and announced.
    if (parts.size() > 1)
        batch.emplace(document);
    for (const QString& part : parts) {
        const qsizetype blank = part.indexOf(u' ');
        const qsizetype line = part.first(blank < 0 ? part.size() : blank).toLongLong();
        document.replaceLine(line, blank < 0 ? QString() : part.sliced(blank + 1));
    }
}

} // namespace

Q_DECLARE_METATYPE(Edits)

/// An edit of lines is followed by the outline and the index of the edited lines, made from
/// those before it: every answer of both is that of the outline and the index made afresh of
/// the lines, and a copy taken before the edit keeps its answers.
class EditFollowTest : public QObject {
    Q_OBJECT
private slots:
    // Line numbers are indexes into kFile. Many rows pick an edit that also changes the answers
    // for lines it does not touch, since those are what a partial update can miss. Rows with
    // several edits apply them in turn to the same document.
    void editsAreReadAsAfresh_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<Edits>("edits");
        const auto row = [](const char* name, const Edits& edits) {
            QTest::newRow(name) << kFile << edits;
        };
        row("a value", {"9 1 NAME Anna /Lind/"});
        row("a value of a deep line", {"13 2 PLAC Bochum"});
        row("a level", {"13 3 PLAC Bochum"});
        row("a level of a person's line", {"10 2 SEX F"});
        row("a tag", {"10 1 OCCU Lehrerin"});
        row("a tag that makes a stray line a wrapped rest", {"15 1 OCCU Bauer"});
        row("a tag that makes a wrapped rest a stray line", {"13 2 DATE 1900"});
        row("a record line made", {"13 0 @I3@ INDI"});
        // Without its record line the second person ceases to exist, and the lines up to the
        // family at 21 fall to the person before.
        row("a record line unmade", {"17 1 @I2@ INDI"});
        row("a record's key", {"17 0 @I9@ INDI"});
        // Both persons now carry @I1@, which shows how the dictionaries treat a key that occurs
        // twice.
        row("a record's key repeated", {"17 0 @I1@ INDI"});
        row("a record's type", {"26 0 @S1@ REPO"});
        // The letter O stands where the zero should be, as the small l stands for a one in the
        // rows on mistyped lines.
        row("a record line made mistyped", {"17 O @I2@ INDI"});
        row("a line made a text and back", {"10 SEX F", "10 1 SEX F"});
        row("a line made mistyped", {"19 l SEX M"});
        row("a mistyped line mended", {"11 1 BIRT", "18 1 NAME Otto /Berg/"});
        row("a mistyped line made a text", {"11 l BIRTH"});
        row("next to a stray line", {"15 1 FAMS @F2@", "16 1 NOTE gefunden"});
        row("next to a wrapped rest", {"14 2 SOUR @S1@", "13 2 PLAC Bochum"});
        row("inside a wrapped note", {"5 1 CONC zweite", "7 2 DATE 1 JAN 1900", "6 text"});
        row("a text before the first record", {"0 frei", "0 0 HEAD"});
        row("the header's value", {"0 0 HEAD ", "0 HEAD"});
        row("the header moved to a later one", {"26 0 HEAD", "0 kein Kopf", "0 0 HEAD"});
        row("the header unmade", {"0 x", "1 1 SOUR @S1@"});
        row("the trailer's value", {"28 0 TRLR x"});
        row("the trailer unmade and made", {"28 1 TRLR", "28 0 TRLR"});
        row("an early trailer", {"21 0 TRLR", "28 x", "28 0 TRLR"});
        row("lines of one batch", {"9 1 NAME X /Y/&19 l SEX M&17 0 @I7@ INDI&13 0 @N2@ NOTE"});
        // Each line is broken and put right again within the batch, so the lines end as they began
        // although a range was collected.
        row("a batch that makes and unmakes", {"10 SEX F&10 1 SEX F&28 1 TRLR&28 0 TRLR"});
    }
    void editsAreReadAsAfresh() {
        QFETCH(QStringList, lines);
        QFETCH(Edits, edits);
        Document document;
        open(document, lines);
        for (const QString& edit : edits) {
            // Holds on to the old outline and, below, a copy of the old index. The edit must build
            // new ones and leave these as they are, because other readers may still be using them.
            const std::shared_ptr<const LineOutline> before = document.outline();
            const QStringList answersBefore = answersOf(*before);
            const RecordIndex indexBefore = document.Tabellen();
            const QStringList contentsBefore = contentsOf(indexBefore);
            applyEdit(document, edit);
            compareWithAfresh(document, qPrintable(edit));
            // What read the lines before keeps reading them as they were.
            QCOMPARE(answersOf(*before), answersBefore);
            QCOMPARE(contentsOf(indexBefore), contentsBefore);
        }
    }

    // Edits at random lines with lines of every form, alone and in batches, from several seeds.
    void randomEditsAreReadAsAfresh() {
        // Besides ordinary lines these include mistyped levels, missing blanks, plain text,
        // further headers and trailers, and keys that kFile already has, so that repeated keys
        // come up often.
        const QStringList forms{
            "0 @I5@ INDI",      "1 NAME X /Y/", "2 DATE 1900",     "l BIRT",
            "I NOTE THAT",      "ein Text",     "0 TRLR",          "0 HEAD",
            "1 CONT weiter",    "1NAME Z /Q/",  "O @F3@ FAM",      "2 PLAC Ort",
            "1 FAMS @F1@",      "3 NOTE tief",  "1 SOUR @S1@",     "HEAD",
            "0 @N2@ NOTE Text", "+1 SEX M",     "1 SEX M",         "0@I6@ INDI",
            "1 BIRT",           "0 @I1@ INDI",  "2 CONC mehr",     "1 SOUR Prog",
            "1 TEXT frei",      "2 CONT fort",  "1 NOTE",          "0HEAD",
            "0 TRLR\x1a",       "O @I1@ INDI",  "I WILL",          "l DATE 1 JAN 1900",
            "1 CHIL @I1@",      "0 @N1@ NOTE",  "O DATE SOMETIME", "1 HEAD"};
        // Fixed seeds give the same edits in each run, so a failure can be repeated from the seed
        // and step in its message.
        for (quint32 seed = 1; seed <= 8; ++seed) {
            QRandomGenerator random(seed);
            Document document;
            open(document, kFile);
            for (int step = 0; step < 400; ++step) {
                // About one step in four makes three edits in one batch, which may hit the same
                // line more than once. The edits pile up in the same document over the 400 steps,
                // while the number of lines stays the same.
                const int edits = random.bounded(4) == 0 ? 3 : 1;
                QStringList parts;
                for (int k = 0; k < edits; ++k)
                    parts.append(QString::number(random.bounded(int(kFile.size()))) + u' ' +
                                 forms.at(random.bounded(int(forms.size()))));
                const QString edit = parts.join(u'&');
                applyEdit(document, edit);
                compareWithAfresh(
                    document,
                    qPrintable(
                        QStringLiteral("seed %1 step %2: %3").arg(seed).arg(step).arg(edit)));
                // A failed check returns only from compareWithAfresh, so the loop has to ask for
                // it; otherwise it would go on through the remaining steps.
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // Edits in a file of many blocks, at their edges, keep the blocks of the other lines shared.
    void editsAtTheEdgesOfBlocks() {
        QStringList lines{"0 HEAD", "1 CHAR UTF-8"};
        for (int i = 0; lines.size() < 140000; ++i)
            lines << QStringLiteral("0 @I%1@ INDI").arg(i)
                  << QStringLiteral("1 NAME A%1 /B/").arg(i) << QStringLiteral("1 BIRT")
                  << QStringLiteral("2 DATE %1").arg(1800 + i % 200) << QStringLiteral("2 PLAC Ort")
                  << QStringLiteral("weiter");
        lines << QStringLiteral("0 TRLR");
        Document document;
        open(document, lines);
        for (const QString& edit :
             {QStringLiteral("65535 0 @X1@ INDI"), QStringLiteral("65536 l NAME C /D/"),
              QStringLiteral("65537 text"),
              QStringLiteral("131071 1 NAME E /F/&131072 2 DATE 1900"),
              QStringLiteral("65535 1 BIRT")}) {
            // The edit's outline is made from the one before, not built anew.
            int builds = 0;
            // Set after open(), so that the first build is not counted.
            setOutlineBuildProbe([&builds](const LineStore&) { ++builds; });
            applyEdit(document, edit);
            // Asks for the index while the probe is still in place, so that a build put off until
            // it is needed would be counted too.
            document.Tabellen();
            // Removed before the check below, whose fresh outline is a build of its own, and
            // before the counter it refers to goes out of scope.
            setOutlineBuildProbe({});
            QCOMPARE(builds, 0);
            compareWithAfresh(document, qPrintable(edit));
        }
    }
};

KVR_TEST(EditFollowTest)
#include "EditFollowTest.moc"
