#include "KvrTest.h"
#include "PersonDetailsText.h"
#include "TestFiles.h"

#include "gedcom/Document.h"
#include "gedcom/LineOutline.h"

#include <memory>

using namespace kvr;

namespace {

/// The lines of the fixture: a person with places, an occupation, notes, parents, a partner and
/// a child, the families and a NOTE record.
QStringList fixtureLines() {
    QStringList lines =
        QString::fromUtf8(
            test::readBytes(test::dataPath(QStringLiteral("views/person-details.ged"))))
            .split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::unique_ptr<Document> documentOf(const QStringList& lines) {
    auto document = std::make_unique<Document>();
    document->setLines(LineStore(lines));
    document->reindex();
    return document;
}

/// The lines as the file reads mended: each mistyped level written right, each text joined on
/// to the line above it.
QStringList mendedOf(const QStringList& lines) {
    return LineOutline::of(LineStore(lines))->mendedLines();
}

} // namespace

// The person details read a file as it reads mended: a mistyped level as the level it stands
// for, with the lines below it; a text as a part of the line above it, which ends no record, no
// event and no note. So a broken file shows what the file mended shows.
class PersonDetailsBrokenLinesTest : public QObject {
    Q_OBJECT
private slots:
    // What the comparison stands on: the details of the file as it is.
    void unbrokenDetails() {
        const QStringList details = test::personDetailsOf(*documentOf(fixtureLines()));
        QCOMPARE(details.size(), 5);
        QCOMPARE(details.first(),
                 QStringLiteral("Karl /Meier/|Wohnte in der\nHauptstrasse 5 bei Familie Schulz|"
                                "Bankdirektor|||Ostfriedhof||1 JAN 1900|Essen|M|@I1@|"
                                "Meier|rk|Starb im\nKrankenhaus|2 FEB 1970|Bochum|||St. Paul||"
                                "Karl | (@I2@) Otto /Meier/| (@I3@) Anna /Schulz/|"
                                "(@I4@) Berta /Kurz/|(@I5@) Hans /Meier/|Person:\nWohnte in der\n"
                                "Hauptstrasse 5 bei Familie Schulz\nTod:\nStarb im\nKrankenhaus"));
        QVERIFY(details.at(3).contains(u"Eine Notiz\nmit zwei Zeilen"));
    }

    void mendedDetails_data() {
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("text");
        const QStringList places = {
            "1 NAME Karl /Meier/", // the first line the scan reads
            "2 DATE 1 JAN 1900",   // in the birth, before its place
            "2 PLAC St. Paul",     // in the christening, before its religion
            "1 NOTE Wohnte in der",
            "2 CONT Hauptstrasse 5",
            "2 NOTE Starb im",
            "2 PLAC Ostfriedhof", // before the parent and own family lines
            "1 FAMC @F1@",
            "0 @I4@ INDI",            // a partner's record before its name
            "0 @N1@ NOTE Eine Notiz", // a NOTE record before its continuation
            "0 @F1@ FAM",             // the parent family before the father
            "1 WIFE @I3@",
            "0 @F2@ FAM", // the own family before the partner and the child
            "1 WIFE @I4@"};
        // Texts, each a part of the line above it.
        const QList<std::pair<const char*, QString>> texts = {
            {"wrapped note", QStringLiteral("Hauptstrasse 5 bei Familie Meier")},
            {"one word", QStringLiteral("Ambassador")},
            {"year", QStringLiteral("1900 MEIER wohnte in Essen")},
            {"number with a comma", QStringLiteral("0,5 Morgen Land")},
            {"number with a dash", QStringLiteral("0-3 Jahre")},
            {"number with a bracket", QStringLiteral("1) Ehe")},
            {"all-caps text", QStringLiteral("I WAS BORN IN ESSEN")},
            {"all-caps ordinal", QStringLiteral("I. WELTKRIEG")},
            {"empty line", QString()}};
        // Mistyped levels, alone and with the lines below them.
        const QList<std::pair<const char*, QString>> mistyped = {
            {"level -1", QStringLiteral("-1 SOUR")},
            {"full-width level", QString::fromUtf8("\xEF\xBC\x91 SEX F")},
            {"letter l with sub-lines", QStringLiteral("l BIRT\n2 DATE 1 JAN 1900\n2 PLAC Bonn")},
            {"letter l for an event", QStringLiteral("l EVEN\n2 PLAC Bonn")},
            {"letter l for a note", QStringLiteral("l NOTE x\n2 CONT y")},
            {"decimal level with a place", QStringLiteral("1.5 DEAT\n2 PLAC Bonn")}};
        for (const QString& after : places) {
            // A text right after a record line that ends with its type joins the record line,
            // which the record index reads, not the details.
            const bool recordType = after.startsWith(u"0 @") && after.count(u' ') == 2;
            for (const auto& [name, text] : texts)
                if (!recordType)
                    QTest::addRow("%s after %s", name, qPrintable(after)) << after << text;
            for (const auto& [name, text] : mistyped)
                QTest::addRow("%s after %s", name, qPrintable(after)) << after << text;
        }
    }
    void mendedDetails() {
        QFETCH(QString, after);
        QFETCH(QString, text);
        QStringList lines = fixtureLines();
        const qsizetype at = lines.indexOf(after) + 1;
        QVERIFY(at > 0);
        lines.insert(at, text);
        const QStringList broken = lines.join(u'\n').split(u'\n');
        QCOMPARE(test::personDetailsOf(*documentOf(broken)),
                 test::personDetailsOf(*documentOf(mendedOf(broken))));
    }
};

KVR_TEST(PersonDetailsBrokenLinesTest)
#include "PersonDetailsBrokenLinesTest.moc"
