#include "KvrTest.h"

#include "analysis/run/AnalysisRun.h"
#include "analysis/run/RunInputOf.h"
#include "core/ErrorKinds.h"
#include "gedcom/Document.h"
#include "gedcom/GedcomLines.h"
#include "gedcom/TextEncodings.h"

#include <QSignalSpy>

using kvr::Document;

namespace {

enum class Edit { ReplaceLine, ReplaceLines, ReplaceSet, Insert, Remove };

const QStringList kLines{"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME A /B/", "0 TRLR"};

void apply(Document& document, Edit edit, qsizetype first, qsizetype count,
           const QStringList& texts) {
    switch (edit) {
    case Edit::ReplaceLine:
        document.replaceLine(first, texts.value(0));
        break;
    case Edit::ReplaceLines:
        document.replaceLines(first, count, texts);
        break;
    case Edit::ReplaceSet: {
        // The lines from first, count apart.
        QList<qsizetype> indexes;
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

/// The announced ranges as "first,removed,inserted".
QStringList announced(const QSignalSpy& spy) {
    QStringList out;
    for (const QList<QVariant>& call : spy)
        out.append(QStringLiteral("%1,%2,%3")
                       .arg(call.at(0).toLongLong())
                       .arg(call.at(1).toLongLong())
                       .arg(call.at(2).toLongLong()));
    return out;
}

} // namespace

class DocumentTest : public QObject {
    Q_OBJECT
private slots:
    void freshDocumentHoldsNothing() {
        const Document document;
        QCOMPARE(document.lineCount(), 0);
        QVERIFY(document.lines().isEmpty());
        QVERIFY(document.Zeilenende().isEmpty());
        QVERIFY(!document.ZeilenSindDatei());
        QVERIFY(!document.ContentsChanged());
        QCOMPARE(document.Personendaten().size(), 1);
        QVERIFY(document.Personendaten().first().isEmpty());
    }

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
        QTest::newRow("insert past the end") << int(Edit::Insert) << qsizetype(6) << qsizetype(0);
        QTest::newRow("set past the last") << int(Edit::ReplaceSet) << qsizetype(5) << qsizetype(1);
        QTest::newRow("set out of order") << int(Edit::ReplaceSet) << qsizetype(3) << qsizetype(-2);
        QTest::newRow("negative count") << int(Edit::Remove) << qsizetype(2) << qsizetype(-1);
        QTest::newRow("huge count")
            << int(Edit::Remove) << qsizetype(1) << std::numeric_limits<qsizetype>::max();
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
        QCOMPARE(document.lines(), kLines);
        QVERIFY(!document.ContentsChanged());
        QCOMPARE(replaced.count(), 0);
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
        QVERIFY(document.Dateiname().isEmpty());
        QCOMPARE(document.Kodierung(), QStringLiteral("ANSEL"));

        document.setContentsChanged(true);
        document.setFile({"0 HEAD", "0 TRLR"}, kvr::kEncodingUtf8, QStringLiteral("/x/y.ged"));
        QCOMPARE(reset.count(), 2);
        QVERIFY(!document.ContentsChanged());
        QVERIFY(document.ZeilenSindDatei());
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
        QCOMPARE(document.DictionaryINDIZeile().value(u"@I1@ INDI", -1), 1);
    }

    void snapshotEncoding_data() {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<bool>("utf8");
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
        document.reindex();
        QCOMPARE(input.lines, kLines);
        QCOMPARE(run->GEDCOMzeilen, kLines);
        QCOMPARE(input.DictionaryINDIZeile.value(u"@I1@ INDI", -1), 2);
        QCOMPARE(input.DictionaryFAMZeile.count(), 0);
    }
    void textAsLoadedKeepsTheBlankLinesPlaces_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("textLines");
        QTest::newRow("no blank line") << QByteArray("0 HEAD\r\n1 X\r\n0 TRLR")
                                       << "0 HEAD\n1 X\n0 TRLR" << QList<qint64>{0, 1, 2};
        QTest::newRow("blank lines inside")
            << QByteArray("0 HEAD\r\n\r\n1 X\r\n \r\n\t\r\n0 TRLR") << "0 HEAD\n\n1 X\n\n\n0 TRLR"
            << QList<qint64>{0, 2, 5};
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
        document.setLines(kvr::LineStore(QStringList{"0 HEAD"}));
        QVERIFY(!document.hasDateiinhalt());
    }
};

KVR_TEST(DocumentTest)
#include "DocumentTest.moc"
