/*
 * Converts real corpus files in UTF-16 and ANSEL through GEDCOMdateiLaden and checks that the
 * UTF-8 copy holds the same lines as DecodeGedcomLines yields for the original bytes. Both line
 * lists go through comparable() first, since the CHAR line, the note and blank lines may differ
 * between them. The last check rereads the source to show that converting left it unchanged.
 */
#include "KvrTest.h"

#include "ConversionFixture.h"

#include "gedcom/decoding/Utf8Decoder.h"
#include "gedcom/GedcomLines.h"
#include "i18n/GermanTexts.h"
#include "tools/ConversionReading.h"
#include "tools/ConversionWriting.h"

using namespace kvr;

namespace {

/// Lines without the CHAR line, the conversion note (a line of its own or its header note's
/// continuation) and blank lines, which the opening of a file drops.
QStringList comparable(const QStringList& lines) {
    QStringList kept;
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1String("1 CHAR")) &&
            line != kConversionNoteLine && line != kConversionNoteContinuation)
            kept.append(line);
    }
    return kept;
}

} // namespace

class ConversionCorpusTest : public QObject {
    Q_OBJECT
private slots:
    void init() { VariablenUndMethoden::LanguageStringsBelegen(); }

    void copiesKeepTheOpenedLines_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("lineEnd");
        // An empty lineEnd means that the row makes no claim about the line end, so the test skips
        // that comparison.
        QTest::newRow("UTF-16BE") << "encoding/utf16be.ged" << QString();
        QTest::newRow("UTF-16LE") << "encoding/utf16le.ged" << QString();
        QTest::newRow("ANSEL with CR") << "gedcom-5.5/torture-test/TGC55C.ged"
                                       << "\r";
    }
    void copiesKeepTheOpenedLines() {
        QFETCH(QString, relative);
        QFETCH(QString, lineEnd);
        test::ConversionFixture fixture;
        const QByteArray original = test::ConversionFixture::bytesOf(test::corpusPath(relative));
        QVERIFY(!original.isEmpty());
        const QString file = fixture.putSource(QStringLiteral("x.ged"), original);
        ConversionOptions options;
        // With skipAnsel on, an ANSEL file gets no copy, and the torture-test row would fail at
        // outcome.saved.
        options.skipAnsel = false;

        const FileOutcome outcome =
            GEDCOMdateiLaden(file, fixture.folders(), options, fixture.hooks());

        QVERIFY2(outcome.saved, qPrintable(fixture.protocol->join(u'\n')));
        if (!lineEnd.isEmpty())
            QCOMPARE(outcome.lineEnd, lineEnd);
        // Splitting at the reported line end also ties the copy to it: other separators would
        // leave lines joined or with stray characters.
        const QString copy = decodeUtf8Lossless(fixture.copy(QStringLiteral("x_UTF-8.ged")));
        const QStringList copyLines = copy.split(outcome.lineEnd);
        QVERIFY(copyLines.contains(kCharUtf8Line));
        const VariablenUndMethoden::GedcomLines opened =
            VariablenUndMethoden::DecodeGedcomLines(original, {}, false);
        QVERIFY(opened.decoding.settled);
        QCOMPARE(comparable(copyLines), comparable(opened.lines.toStringList()));
        QCOMPARE(test::ConversionFixture::bytesOf(file), original);
    }
};

KVR_TEST(ConversionCorpusTest)
#include "ConversionCorpusTest.moc"
