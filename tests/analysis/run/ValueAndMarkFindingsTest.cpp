/*
 * Files are taken as bytes, decoded, run through the standard checks and compared by their
 * complete list of messages. The fixtures have fixed expected lists, and some are rewritten with a
 * byte-order mark first. The corpus files already carry a mark, so their result is compared with
 * that of the same bytes after the mark is cut off. findingsOf is the common path for both and
 * drops the closing message, which is no finding.
 */
#include "KvrTest.h"
#include "RunFixture.h"

#include "analysis/HeadlessAnalysis.h"
#include "core/Folders.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {

/// How a fixture's text is written to bytes.
enum class Form { AsWritten, Utf8Mark, Utf16LeMark, Utf16BeMark };

QByteArray fixtureBytes(const QString& file) {
    QFile in(dataPath(QStringLiteral("findings/") + file));
    // A missing fixture ends the program at once, so it cannot pass for an empty file.
    if (!in.open(QIODevice::ReadOnly))
        qFatal("fixture missing: %s", qPrintable(file));
    return in.readAll();
}

QByteArray written(const QByteArray& utf8, Form form) {
    const QString text = QString::fromUtf8(utf8);
    QByteArray bytes;
    switch (form) {
    // The bytes go back untouched, without the detour through QString, which would replace invalid
    // UTF-8.
    case Form::AsWritten:
        return utf8;
    case Form::Utf8Mark:
        return "\xEF\xBB\xBF" + utf8;
    case Form::Utf16LeMark:
    case Form::Utf16BeMark: {
        const bool little = form == Form::Utf16LeMark;
        bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        // The loop takes UTF-16 code units, so a character beyond U+FFFF is written as its two
        // surrogates in their order, as UTF-16 wants it.
        for (const QChar c : text) {
            const char low = char(c.unicode() & 0xFF);
            const char high = char(c.unicode() >> 8);
            // "A", U+0041, becomes 41 00 in little-endian and 00 41 in big-endian order, matching
            // the mark written before.
            bytes += little ? QByteArray{low, high} : QByteArray{high, low};
        }
        return bytes;
    }
    }
    return bytes;
}

/// The messages of a whole run over bytes, the closing message left out.
QStringList findingsOf(const QByteArray& bytes, bool gedcom551) {
    RunInput input = indexedRunInput(decodeGedcomBytes(bytes));
    // The grammar has to be set before the input is moved into the run.
    input.GEDCOM551 = gedcom551;
    auto run = runToEnd(std::move(input), RunChecks::standard());
    QStringList messages = messagesOf(*run);
    // Only a last message that starts like the closing one is removed. If a run ended with
    // something else, that message stays and the comparison shows it.
    if (!messages.isEmpty() && messages.last().startsWith(QStringLiteral("|#||#|Analyse mit")))
        messages.removeLast();
    return messages;
}

} // namespace

// Form is used as a column type, so it is declared to Qt's meta type system. The macro has to
// stand outside any namespace and before the first addColumn<Form>.
Q_DECLARE_METATYPE(Form)

// Findings of whole runs over small files: an event's value is the text behind its tag, however
// often the tag's letters recur in it, and a byte-order mark changes no finding.
class ValueAndMarkFindingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() {
        // Without a valid temporary directory the root would be set to an unusable path, so the
        // test stops here first.
        QVERIFY(folders.isValid());
        Folders::setRoot(folders.path());
    }

    void fixtureFindings_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Form>("form");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<QStringList>("expected");

        // Each arg call fills the lowest marker left: arg(13).arg(198) gives "(Zeile 13) E198".
        const QString indi = QStringLiteral("E373@I1@|#|Fehler|#|(Zeile %1) E%2");
        const QString fam = QStringLiteral("E374@F1@|#|Fehler|#|(Zeile %1) E%2");
        QTest::newRow("event texts holding their tag, 5.5.1")
            << "event-values.ged" << Form::AsWritten << true
            << QStringList{fam.arg(20).arg(198), indi.arg(13).arg(198), indi.arg(14).arg(198),
                           indi.arg(15).arg(198), indi.arg(16).arg(201)};
        QTest::newRow("event texts holding their tag, 5.5")
            << "event-values.ged" << Form::AsWritten << false
            << QStringList{fam.arg(20).arg(198), indi.arg(13).arg(201), indi.arg(14).arg(201),
                           indi.arg(15).arg(201)};

        // Both rows share one list, so the variant with the mark must give exactly the findings of
        // the plain one.
        const QStringList header{
            QStringLiteral("E473|#|Fehler|#|(Zeile 2) E517"),
            QStringLiteral("E473|#|Fehler|#|(Zeile 3) E517"),
        };
        QTest::newRow("header values, no mark")
            << "header-empty-values.ged" << Form::AsWritten << true << header;
        QTest::newRow("header values, UTF-8 mark")
            << "header-empty-values.ged" << Form::Utf8Mark << true << header;
    }
    void fixtureFindings() {
        QFETCH(QString, file);
        QFETCH(Form, form);
        QFETCH(bool, gedcom551);
        QFETCH(QStringList, expected);
        QCOMPARE(findingsOf(written(fixtureBytes(file), form), gedcom551), expected);
    }

    // A corpus file with a mark gives the findings of its bytes without the mark.
    void corpusMarkChangesNothing_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        // The length of the mark to cut off: three bytes, EF BB BF, for UTF-8 and two for either
        // UTF-16 order.
        QTest::addColumn<int>("markBytes");
        QTest::addColumn<bool>("gedcom551");
        for (const bool gedcom551 : {false, true}) {
            const char* const grammar = gedcom551 ? "5.5.1" : "5.5";
            QTest::addRow("UTF-8, %s", grammar) << "encoding/utf8-bom.ged" << 3 << gedcom551;
            QTest::addRow("UTF-16LE, %s", grammar) << "encoding/utf16le.ged" << 2 << gedcom551;
            QTest::addRow("UTF-16BE, %s", grammar) << "encoding/utf16be.ged" << 2 << gedcom551;
        }
    }
    void corpusMarkChangesNothing() {
        QFETCH(QString, file);
        QFETCH(int, markBytes);
        QFETCH(bool, gedcom551);
        QFile in(corpusPath(file));
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        // The list must hold header findings before it is compared, as two empty lists would be
        // equal and prove nothing.
        const QStringList marked = findingsOf(bytes, gedcom551);
        // The header's findings carry its title.
        QVERIFY(!marked.filter(QRegularExpression(QStringLiteral("^E473\\|#\\|"))).isEmpty());
        // Cut at markBytes, a UTF-16 file reaches the decoder without a mark, which then has only
        // the text's own bytes to tell the encoding from.
        QCOMPARE(marked, findingsOf(bytes.mid(markBytes), gedcom551));
    }
};

KVR_TEST(ValueAndMarkFindingsTest)
#include "ValueAndMarkFindingsTest.moc"
