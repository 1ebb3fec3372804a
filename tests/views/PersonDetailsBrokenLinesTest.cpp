#include "KvrTest.h"
#include "PersonDetailsText.h"
#include "TestFiles.h"

#include "gedcom/Document.h"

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

} // namespace

// A line without a level number in a person's record, a family's or a NOTE record's is passed
// over by the person details as by every other reader: they show what they show of the file
// without it.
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

    void sameDetails_data() {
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
        const QList<std::pair<const char*, QString>> forms = {
            {"wrapped note", QStringLiteral("Hauptstrasse 5 bei Familie Meier")},
            {"one word", QStringLiteral("Ambassador")},
            {"year", QStringLiteral("1900 MEIER wohnte in Essen")},
            {"level -1", QStringLiteral("-1 SOUR")},
            {"full-width level", QString::fromUtf8("\xEF\xBC\x91 SEX F")},
            {"empty line", QString()}};
        for (const QString& after : places)
            for (const auto& [name, text] : forms)
                QTest::addRow("%s after %s", name, qPrintable(after)) << after << text;
    }
    void sameDetails() {
        QFETCH(QString, after);
        QFETCH(QString, text);
        const QStringList plain = fixtureLines();
        QStringList lines = plain;
        const qsizetype at = lines.indexOf(after) + 1;
        QVERIFY(at > 0);
        lines.insert(at, text);
        QCOMPARE(test::personDetailsOf(*documentOf(lines)),
                 test::personDetailsOf(*documentOf(plain)));
    }
};

KVR_TEST(PersonDetailsBrokenLinesTest)
#include "PersonDetailsBrokenLinesTest.moc"
