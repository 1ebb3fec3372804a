/*
 * Loads sample GEDCOM files through LoadGedcomFile and checks the outcome, how the encoding was
 * found and the exact lines. The encoding question reaches the test as a callback, which replies
 * through the shared loadSignals() object. A row without an answer then sends the same bytes
 * through decodeGedcomBytes and indexedRunInput, which must give the same lines and as many INDI
 * records.
 */
#include "KvrTest.h"

#include "analysis/HeadlessAnalysis.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/FileLoad.h"
#include "gedcom/LoadSignals.h"

#include <QFile>

using kvr::LoadOutcome;
using VariablenUndMethoden::EncodingEnd;

// QTest keeps column values as meta-types, so the enum is declared as one before it can be the
// "end" column.
Q_DECLARE_METATYPE(VariablenUndMethoden::EncodingEnd)

// The encodings and line ends of the files in tests/data, opened as the program opens a file. A
// row with an answer expects the encoding question and answers it.
class FixtureFilesLoadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opened_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<EncodingEnd>("end");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QStringList>("lines");
        // Both UTF-16 rows share this list, so the byte order must leave no trace in the result.
        // The mark itself stays as U+FEFF at the front of the first line.
        const QStringList utf16Lines{u"\uFEFF0 HEAD"_qs,
                                     u"1 GEDC"_qs,
                                     u"2 VERS 5.5.5"_qs,
                                     u"0 @I1@ INDI"_qs,
                                     u"1 NAME Zo\u00EB /\u0141\u00F3d\u017A/"_qs,
                                     u"0 TRLR"_qs};
        // ANSEL writes an accent before its letter; the expected names hold the single composed
        // characters. The lone CR must also split the lines.
        QTest::newRow("ANSEL, CR line ends")
            << "ansel-cr.ged" << QString() << true << EncodingEnd::Keyword << kvr::kEncodingAnsel
            << QStringList{u"0 HEAD"_qs, u"1 CHAR ANSEL"_qs, u"0 @I1@ INDI"_qs,
                           u"1 NAME Ren\u00E9 /\u0141\u00FCbke/"_qs, u"0 TRLR"_qs};
        QTest::newRow("UTF-16 LE without CHAR line")
            << "utf16le-no-char.ged" << QString() << true << EncodingEnd::Mark
            << kvr::kEncodingUtf16 << utf16Lines;
        QTest::newRow("UTF-16 BE without CHAR line")
            << "utf16be-no-char.ged" << QString() << true << EncodingEnd::Mark
            << kvr::kEncodingUtf16 << utf16Lines;
        // Mark and CHAR line agree here, and the mark is what must be reported as deciding.
        QTest::newRow("UTF-8 with byte-order mark")
            << "utf8-bom.ged" << QString() << true << EncodingEnd::Mark << kvr::kEncodingUtf8
            << QStringList{u"\uFEFF0 HEAD"_qs, u"1 CHAR UTF-8"_qs, u"0 @I1@ INDI"_qs,
                           u"1 NAME J\u00FCrgen /\u0141\u00F3d\u017A/"_qs, u"0 TRLR"_qs};
        QTest::newRow("no header")
            << "no-header.ged" << QString() << false << EncodingEnd::Fallback
            << kvr::kEncodingLatin1
            << QStringList{u"0 @I1@ INDI"_qs, u"1 NAME John /Doe/"_qs, u"0 @I2@ INDI"_qs,
                           u"1 NAME Jane /Doe/"_qs, u"0 TRLR"_qs};
    }

    void opened() {
        QFETCH(QString, file);
        QFETCH(QString, answer);
        QFETCH(bool, settled);
        QFETCH(EncodingEnd, end);
        QFETCH(QString, encoding);
        QFETCH(QStringList, lines);
        const QString path = kvr::test::dataPath(file);
        int asked = 0;
        kvr::LoadProgress progress;
        const kvr::LoadedFile loaded = kvr::LoadGedcomFile(
            path,
            [&] {
                // A null answer sets the abort flag in place of a choice, and the count then shows
                // a question that the row did not expect.
                ++asked;
                kvr::loadSignals().GewaehlteKodierung = answer;
                kvr::loadSignals().EncodingAbfrageAbbruch = answer.isNull();
            },
            progress);
        QCOMPARE(int(loaded.outcome), int(LoadOutcome::Loaded));
        // isNull, not isEmpty: an empty string that is not null would count as an answer.
        QCOMPARE(asked, answer.isNull() ? 0 : 1);
        QCOMPARE(loaded.decoding.settled, settled);
        QCOMPARE(loaded.decoding.end, end);
        QCOMPARE(loaded.decoding.encoding, encoding);
        QCOMPARE(loaded.lines, lines);

        // Where the file needs no question, the headless analysis reads it the same way.
        if (!answer.isNull())
            return;
        QFile input(path);
        QVERIFY(input.open(QIODevice::ReadOnly));
        const kvr::RunInput headless =
            kvr::indexedRunInput(kvr::decodeGedcomBytes(input.readAll()));
        QCOMPARE(headless.lines, lines);
        QCOMPARE(headless.DictionaryINDIZeile.count(),
                 loaded.index.lineIndex(kvr::RecordType::INDI).count());
    }
};

KVR_TEST(FixtureFilesLoadTest)
#include "FixtureFilesLoadTest.moc"
