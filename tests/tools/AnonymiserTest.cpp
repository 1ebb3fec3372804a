#include "CorpusDocument.h"
#include "KvrTest.h"

#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "tools/Anonymiser.h"
#include "tools/LevelParents.h"

#include <QRandomGenerator>

#include <algorithm>
#include <memory>

namespace {

const QString kNote = QStringLiteral("Lorem ipsum dolor sit amet, consetetur sadipscing.");
const QString kMore = QStringLiteral("elitr, sed diam nonumy eirmod tempor invidunt ut labore et");

/// Options from words: given, surname, date, every, note, occu, file, contact, all (every
/// box), and "year=TEXT" for the year text; nothing named is off.
kvr::AnonymiseOptions optionsOf(const QString& words) {
    kvr::AnonymiseOptions options;
    const QStringList chosen = words.split(u' ', Qt::SkipEmptyParts);
    const auto has = [&](const char* word) {
        return chosen.contains(QLatin1String(word)) || chosen.contains(QLatin1String("all"));
    };
    options.givenNames = has("given");
    options.surnames = has("surname");
    options.dates = has("date");
    options.everyDate = chosen.contains(QLatin1String("every"));
    options.notes = has("note");
    options.occupations = has("occu");
    options.fileNames = has("file");
    options.contacts = has("contact");
    for (const QString& word : chosen) {
        if (word.startsWith(u"year="))
            options.afterYear = word.mid(5);
    }
    return options;
}

/// Lines split at "|", with "<note>" and "<more>" for the note placeholders.
QStringList splitLines(const QString& text) {
    QString expanded = text;
    expanded.replace(QStringLiteral("<note>"), kNote).replace(QStringLiteral("<more>"), kMore);
    return expanded.split(u'|');
}

/// The document's lines, read one by one.
QStringList linesOf(const kvr::Document& document) {
    QStringList lines;
    lines.reserve(document.lineCount());
    for (qsizetype i = 0; i < document.lineCount(); ++i)
        lines.append(QStringView(document.line(i)).toString());
    return lines;
}

QStringList anonymised(const QStringList& lines, const kvr::AnonymiseOptions& options) {
    kvr::Document document;
    document.setLines(lines);
    kvr::anonymise(document, options);
    return linesOf(document);
}

QString tagOf(QStringView line) {
    return kvr::NthField(line, u" ", 2).toUpper();
}

} // namespace

class AnonymiserTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replacesTheChosenValues_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("expected");

        // Names.
        const char* name = "0 HEAD|1 NAME Given /Surname/ jr.";
        QTest::newRow("given names") << "given" << name << "0 HEAD|1 NAME Jacky/Surname/";
        QTest::newRow("surnames") << "surname" << name << "0 HEAD|1 NAME Given /Doe/";
        QTest::newRow("both names") << "given surname" << name << "0 HEAD|1 NAME Jacky/Doe/";
        const char* noSlash = "0 HEAD|1 NAME Given Surname";
        QTest::newRow("given names, no slash") << "given" << noSlash << "0 HEAD|1 NAME Jacky//";
        QTest::newRow("surnames, no slash")
            << "surname" << noSlash << "0 HEAD|1 NAME Given Surname/Doe/";
        QTest::newRow("one slash") << "given"
                                   << "0 HEAD|1 NAME Anna /Berg"
                                   << "0 HEAD|1 NAME Jacky/Berg/";
        QTest::newRow("tag in small letters") << "given surname"
                                              << "0 HEAD|1 name Anna /Berg/"
                                              << "0 HEAD|1 NAME Jacky/Doe/";
        QTest::newRow("bare NAME") << "given"
                                   << "0 HEAD|1 NAME"
                                   << "0 HEAD|1 NAME Jacky//";
        const char* pieces =
            "0 HEAD|2 NPFX Dr.|2 GIVN Anna|2 NICK Ann|2 SPFX van|2 NSFX jr.|2 _RUFNAME Anna|"
            "2 SURN Berg";
        QTest::newRow("given-name pieces")
            << "given" << pieces
            << "0 HEAD|2 NPFX prefix.|2 GIVN Jacky|2 NICK Jacky|2 SPFX prefix.|2 NSFX suffix.|"
               "2 _RUFNAME Jay|2 SURN Berg";
        QTest::newRow("surname pieces")
            << "surname" << pieces
            << "0 HEAD|2 NPFX Dr.|2 GIVN Anna|2 NICK Ann|2 SPFX van|2 NSFX jr.|2 _RUFNAME Anna|"
               "2 SURN Doe.";

        // Dates in every-date mode, and the EVEN parent.
        QTest::newRow("every date") << "date every"
                                    << "0 HEAD|1 BIRT|2 DATE BET 1800 AND 1850"
                                    << "0 HEAD|1 BIRT|2 DATE 28 JUL 1914";
        QTest::newRow("under EVEN") << "date every"
                                    << "0 HEAD|2 EVEN BIRT|3 DATE FROM 1820 TO 1850"
                                    << "0 HEAD|2 EVEN BIRT|3 DATE FROM 28 JUL 1914";
        QTest::newRow("EVEN above deeper lines")
            << "date every"
            << "0 HEAD|1 EVEN|2 TYPE x|3 NOTE y|2 DATE 1950"
            << "0 HEAD|1 EVEN|2 TYPE x|3 NOTE y|2 DATE FROM 28 JUL 1914";
        QTest::newRow("EVEN as a sibling") << "date every"
                                           << "0 HEAD|1 EVEN|1 BIRT|2 DATE 1950"
                                           << "0 HEAD|1 EVEN|1 BIRT|2 DATE 28 JUL 1914";
        QTest::newRow("a level-0 DATE has no parent") << "date every"
                                                      << "0 HEAD|0 DATE 1950"
                                                      << "0 HEAD|0 DATE 28 JUL 1914";

        // Dates after a year.
        QTest::newRow("years after 1920")
            << "date year=1920"
            << "0 HEAD|2 DATE 3 MAR 1921|2 DATE ABT 1950|2 DATE FROM 1900 TO 1925|2 DATE 12345"
            << "0 HEAD|2 DATE 28 JUL 1914|2 DATE 28 JUL 1914|2 DATE 28 JUL 1914|"
               "2 DATE 28 JUL 1914";
        const char* yearMode = "0 HEAD|2 DATE 1920|2 DATE 11 FEB 1731/32|2 DATE 44 B.C.|"
                               "2 DATE 2044 BC|2 DATE UNKNOWN|2 DATE|2 DATE 1999 (a guess)x";
        QTest::newRow("years in year mode")
            << "date year=1920" << yearMode
            << "0 HEAD|2 DATE 1920|2 DATE 11 FEB 1731/32|2 DATE 44 B.C.|2 DATE 2044 BC|"
               "2 DATE UNKNOWN|2 DATE|2 DATE 28 JUL 1914";
        QTest::newRow("empty year text")
            << "date year="
            << "0 HEAD|2 DATE 1 JAN 5|2 DATE 0|2 DATE 5 BC|2 DATE ABT"
            << "0 HEAD|2 DATE 28 JUL 1914|2 DATE 0|2 DATE 5 BC|2 DATE ABT";

        // Notes.
        QTest::newRow("note with continuation")
            << "note"
            << "0 HEAD|1 NOTE text|2 CONT more|2 CONC tail|2 SOUR @S1@"
            << "0 HEAD|1 NOTE <note>|2 CONT <more>|2 CONC <more>|2 SOUR @S1@";
        QTest::newRow("note pointer") << "note"
                                      << "0 HEAD|1 NOTE @N12@|2 CONT x"
                                      << "0 HEAD|1 NOTE @N12@|2 CONT x";
        QTest::newRow("note as last line") << "note"
                                           << "0 HEAD|1 NOTE last"
                                           << "0 HEAD|1 NOTE <note>";
        QTest::newRow("continuation only one level down")
            << "note"
            << "0 HEAD|1 NOTE a|3 CONT b|2 CONT c"
            << "0 HEAD|1 NOTE <note>|3 CONT b|2 CONT c";
        QTest::newRow("note record")
            << "note"
            << "0 HEAD|0 @N1@ NOTE text|1 CONT more|1 CONC tail|0 TRLR"
            << "0 HEAD|0 @N1@ NOTE <note>|1 CONT <more>|1 CONC <more>|0 TRLR";
        QTest::newRow("note record without text") << "note"
                                                  << "0 HEAD|0 @N2@ NOTE|1 CONC x"
                                                  << "0 HEAD|0 @N2@ NOTE <note>|1 CONC <more>";

        // Occupations.
        QTest::newRow("occupation") << "occu"
                                    << "0 HEAD|1 OCCU Farmer|2 DATE 1950"
                                    << "0 HEAD|1 OCCU occupation.|2 DATE 1950";

        // Media file names.
        QTest::newRow("FILE under a link with FORM lines between")
            << "file"
            << "0 HEAD|1 OBJE|2 FORM jpg|3 TYPE photo|2 FILE a.png|3 FORM png"
            << "0 HEAD|1 OBJE|2 FORM jpg|3 TYPE photo|2 FILE picture.jpg|3 FORM png";
        QTest::newRow("FILE under a media record") << "file"
                                                   << "0 HEAD|0 @M1@ OBJE|1 FILE b.png"
                                                   << "0 HEAD|0 @M1@ OBJE|1 FILE picture.jpg";
        QTest::newRow("FILE in the header") << "file"
                                            << "0 HEAD|1 FILE family.ged"
                                            << "0 HEAD|1 FILE family.ged";
        QTest::newRow("FILE under another tag") << "file"
                                                << "0 HEAD|1 SOUR x|2 FILE c.png"
                                                << "0 HEAD|1 SOUR x|2 FILE c.png";
        QTest::newRow("bare FILE") << "file"
                                   << "0 HEAD|1 OBJE|2 FILE"
                                   << "0 HEAD|1 OBJE|2 FILE";

        // Contacts.
        QTest::newRow("contacts") << "contact"
                                  << "0 HEAD|1 EMAIL a@b.c|1 PHON 123|1 FAX 456|1 WWW http://x.y"
                                  << "0 HEAD|1 EMAIL anonymous@example.org|1 PHON +49 123 456789|"
                                     "1 FAX +49 123 456789|1 WWW https://www.example.org";

        // The whole set.
        const char* record = "0 HEAD|0 @I1@ INDI|1 NAME A /B/|1 OCCU C|1 BIRT|2 DATE 1950|"
                             "1 NOTE D|1 OBJE|2 FILE e.jpg|1 EMAIL f@g.h|0 TRLR";
        QTest::newRow("no option") << "" << record << record;
        QTest::newRow("line 0 is never read or changed") << "all every"
                                                         << "1 NAME A /B/|1 NAME A /B/"
                                                         << "1 NAME A /B/|1 NAME Jacky/Doe/";
        QTest::newRow("bad lines") << "all every"
                                   << "0 HEAD|NAME|1|1 NAME|  1 NAME Anna||0 TRLR"
                                   << "0 HEAD|NAME|1|1 NAME Jacky/Doe/|  1 NAME Anna||0 TRLR";
    }
    void replacesTheChosenValues() {
        QFETCH(QString, options);
        QFETCH(QString, lines);
        QFETCH(QString, expected);
        QCOMPARE(anonymised(splitLines(lines), optionsOf(options)), splitLines(expected));
    }

    void noLines() {
        kvr::Document document;
        kvr::anonymise(document, optionsOf(QStringLiteral("all every")));
        QCOMPARE(document.lineCount(), 0);
    }

    void levelDigit_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("digit");
        QTest::newRow("level 2") << "2 DATE x" << 2;
        QTest::newRow("level 10 reads as 1") << "10 NOTE x" << 1;
        QTest::newRow("leading blanks") << "  3 CONT" << 3;
        QTest::newRow("no digit") << "X NAME" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void levelDigit() {
        QFETCH(QString, line);
        QFETCH(int, digit);
        QCOMPARE(kvr::levelDigit(line), digit);
    }

    void forwardParentsMatchTheUpwardSearch() {
        QRandomGenerator random(4711);
        for (int round = 0; round < 50; ++round) {
            QList<int> digits(300);
            int digit = 0;
            for (int& d : digits) {
                // Mostly one level down, up or the same, now and then a jump.
                digit = random.bounded(8) == 0 ? random.bounded(10)
                                               : std::clamp(digit + random.bounded(-1, 2), 0, 9);
                d = digit;
            }
            kvr::LevelParents parents;
            for (qsizetype i = 0; i < digits.size(); ++i) {
                qsizetype expected = -1;
                for (qsizetype j = i - 1; j >= 1; --j) {
                    if (digits.at(j) == digits.at(i) - 1) {
                        expected = j;
                        break;
                    }
                }
                QCOMPARE(parents.visit(i, digits.at(i)), expected);
            }
        }
    }

    void corpusFileWithEveryOption() {
        KVR_REQUIRE_CORPUS();
        const std::unique_ptr<kvr::Document> loaded =
            kvr::test::loadCorpusDocument(QStringLiteral("gedcom-5.5/pres2020.ged"));
        kvr::Document& document = *loaded;
        const QStringList before = linesOf(document);
        QVERIFY(before.size() > 1000);
        kvr::anonymise(document, optionsOf(QStringLiteral("all every")));
        QCOMPARE(document.lineCount(), before.size());
        QCOMPARE(linesOf(document).at(0), before.at(0));
        qsizetype names = 0;
        qsizetype dates = 0;
        for (qsizetype i = 1; i < document.lineCount(); ++i) {
            const QString line = QStringView(document.line(i)).toString();
            const QString level = kvr::NthField(line, u" ", 1);
            if (tagOf(line) == u"NAME") {
                QCOMPARE(line, level + QStringLiteral(" NAME Jacky/Doe/"));
                ++names;
            } else if (tagOf(line) == u"DATE") {
                QVERIFY2(line == level + QStringLiteral(" DATE 28 JUL 1914") ||
                             line == level + QStringLiteral(" DATE FROM 28 JUL 1914"),
                         qPrintable(line));
                ++dates;
            }
        }
        QVERIFY(names > 0);
        QVERIFY(dates > 0);
    }

    void tortureFileKeepsItsFirstLine() {
        KVR_REQUIRE_CORPUS();
        const std::unique_ptr<kvr::Document> loaded =
            kvr::test::loadCorpusDocument(QStringLiteral("gedcom-5.5/torture-test/TGC551LF.ged"));
        kvr::Document& document = *loaded;
        const QStringList before = linesOf(document);
        QVERIFY(!before.isEmpty());
        kvr::anonymise(document, optionsOf(QStringLiteral("all every")));
        QCOMPARE(document.lineCount(), before.size());
        const QStringList after = linesOf(document);
        QCOMPARE(after.at(0), before.at(0));
        QVERIFY(after != before);
    }
};

KVR_TEST(AnonymiserTest)
#include "AnonymiserTest.moc"
