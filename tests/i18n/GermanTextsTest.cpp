/*
 * Checks the German texts built into the program, as germanText() returns them, and holds the
 * markers of the translations against them. Some tests pin single entries by number; others scan
 * the numbers below kGermanTextCount and compare those found with a fixed set, so an unexpected
 * entry shows up as well as a missing one. Entry numbers are therefore part of what is tested, and
 * a text inserted in the middle would upset many rows. Umlauts occur in two forms, as one
 * character or as a vowel with a combining mark, and the tests keep track of which entries use the
 * second.
 */
#include "KvrTest.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/TextTable.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/GermanTexts.h"
#include "i18n/Languages.h"
#include "i18n/LanguageTable.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

using kvr::i18n::germanText;
using kvr::i18n::kGermanTextCount;

namespace {

// Entries that write their umlauts as a vowel followed by U+0308. entrySets() demands that these
// and no others hold that mark, and umlautForms() that they hold no one-character umlaut besides.
// If an entry changes its form, this list has to change with it.
const QSet<int> kDecomposed{433, 434, 435, 438, 439, 440, 442, 443, 444, 445, 446,
                            447, 448, 449, 451, 452, 453, 455, 460, 461, 462, 465};

// Returns the numbers of the entries that pass the test; if none does, the set is empty, which
// some rows of entrySets() expect.
QSet<int> entriesWhere(const std::function<bool(const QString&)>& test) {
    QSet<int> found;
    for (int n = 0; n < kGermanTextCount; ++n)
        if (test(germanText(n)))
            found.insert(n);
    return found;
}

/// The entry texts of a language text by number, as its lines "LanguageStrings(N)="…"" give them.
QMap<int, QString> entryTexts(const QString& languageText) {
    // The pattern takes the text up to the last quote of the line, so quotes inside an entry are
    // accepted here. Header lines and other lines without this form are passed over.
    static const QRegularExpression entryLine(
        QStringLiteral("^LanguageStrings\\((\\d+)\\)=\"(.*)\"$"));
    // If a number comes twice, the later text replaces the earlier one. A missing number leaves a
    // gap, which the caller has to look for with contains().
    QMap<int, QString> entries;
    for (const QString& line : languageText.split(u'\n')) {
        const QRegularExpressionMatch match = entryLine.match(line);
        if (match.hasMatch())
            entries.insert(match.captured(1).toInt(), match.captured(2));
    }
    return entries;
}

// Both ends belong to the set, so range(366, 374) holds nine numbers. With last below first the
// set is empty.
QSet<int> range(int first, int last) {
    QSet<int> set;
    for (int n = first; n <= last; ++n)
        set.insert(n);
    return set;
}

} // namespace

class GermanTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fillsEntriesAndLeavesHigherSlots() {
        auto& state = kvr::languageTable();
        // Slot 5 lies among the German entries and has to be overwritten; slot 700 lies above them
        // and has to survive.
        QStringList table(kvr::kTextTableSize);
        table[5] = QStringLiteral("five");
        table[700] = QStringLiteral("seven hundred");
        state.setLanguageStrings(table);
        VariablenUndMethoden::LanguageStringsBelegen();
        const auto loaded = state.LanguageStrings();
        QCOMPARE(loaded->size(), kvr::kTextTableSize);
        for (int n = 0; n < kGermanTextCount; ++n)
            QVERIFY2(!loaded->at(n).isEmpty(), qPrintable(QString::number(n)));
        // QString treats a null and an empty string as equal, so it makes no difference which of
        // the two an untouched slot holds.
        for (qsizetype n = kGermanTextCount; n < kvr::kTextTableSize; ++n)
            QCOMPARE(loaded->at(n), n == 700 ? QStringLiteral("seven hundred") : QString());
        QCOMPARE(loaded->at(5), germanText(5));
        QCOMPARE(state.LanguageString(1001), QString());
    }

    void exactTexts_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("text");
        // The two blanks before Record belong to the text and may not be tidied into one.
        QTest::newRow("two blanks") << 0 << QStringLiteral("Springe zu  Record");
        QTest::newRow("closing message")
            << 62 << QStringLiteral("Analyse mit <VAR1> Hinweisen abgeschlossen.");
        QTest::newRow("last, no full stop")
            << 602
            << QStringLiteral("Die Zeile enthält ein unzulässiges Tabulatorzeichen "
                              "(ASCII-Wert: 9)");
        // U+FEFF is written as an escape because it cannot be seen in an editor. By the byte-order
        // mark row of entrySets(), 26 is the one entry that holds it.
        QTest::newRow("invisible mark and backslashes")
            << 26
            << QStringLiteral("Die Zeichen \uFEFF( ) [ ] ^ $ . * + ? { } | \\ haben eine "
                              "besondere Bedeutung. Wenn Sie eines dieser Zeichen suchen "
                              "wollen, so müssen Sie diesem einen Backslash \\ voranstellen.");
        QTest::newRow("support address")
            << 43
            << QStringLiteral(
                   "Bitte schicken Sie die Daten an den Entwickler: <" KVR_SUPPORT_ADDRESS ">");
        QTest::newRow("thanks") << 389 << QStringLiteral("Mein Dank geht an N. N.");
        QTest::newRow("record label") << 373 << QStringLiteral("Fehler in INDI-Record ");
        QTest::newRow("leading blank")
            << 522
            << QStringLiteral(" an Position <VAR1> in der Fehlerbehandlung! Bitte unbedingt "
                              "die Nummer des Fehlers an den Entwickler melden!");
        QTest::newRow("entry recording date")
            << 515 << QStringLiteral("Die Angabe zu <ENTRY_RECORDING_DATE> ist unzulässig.");
        // This is the year of the built-in text. The German language text written out for the user
        // ends this entry with a different one.
        QTest::newRow("standard years")
            << 429
            << QStringLiteral("Analyse nach GEDCOM-Standard 5.5 (veröffentlicht 1995). Aktuell "
                              "ist GEDCOM 5.5.1 (veröffentlicht 2019).");
        QTest::newRow("update action") << 563 << QStringLiteral("Aktualisieren");
        QTest::newRow("articles")
            << 573
            << QStringLiteral("Alle Zeilen mit dem Kennzeichen '<VAR1>' aus der GEDCOM-Datei "
                              "entfernen (inkl. Unterstruktur)");
        QTest::newRow("count in place") << 649 << QStringLiteral("<VAR1> Datei konvertieren");
        QTest::newRow("precomposed umlaut")
            << 565
            << QStringLiteral("Wenn Sie keine Änderungen an der Sprachdatei vorgenommen haben, "
                              "sollten Sie die Sprachdatei aktualisieren.");
    }
    void exactTexts() {
        QFETCH(int, entry);
        QFETCH(QString, text);
        QCOMPARE(germanText(entry), text);
    }

    void entrySets_data() {
        QTest::addColumn<QSet<int>>("found");
        QTest::addColumn<QSet<int>>("expected");
        // The scan runs here, while the rows are being built; entrySets() then merely compares two
        // sets. This row expects ten numbers: 366 to 374, and 496.
        QTest::newRow("end with a blank")
            << entriesWhere([](const QString& t) { return t.endsWith(u' '); })
            << (range(366, 374) | QSet<int>{496});
        QTest::newRow("begin with a blank")
            << entriesWhere([](const QString& t) { return t.startsWith(u' '); }) << QSet<int>{522};
        // Seventeen plain numbers joined with five entries that have names in the code. A new text
        // with a second value has to be added to one of the two groups.
        QTest::newRow("second value")
            << entriesWhere([](const QString& t) { return t.contains(QStringLiteral("<VAR2>")); })
            << (QSet<int>{218, 219, 363, 364, 365, 423, 474, 475, 484, 580, 607, 609, 610, 617, 620,
                          625, 627} |
                QSet<int>{int(kvr::entry::kAnalysisStoppedNotesLeftOut),
                          int(kvr::entry::kShowAllGaveUp), int(kvr::entry::kShowAllStoppedNotice),
                          int(kvr::entry::kAnalysisStoppedOneErrorLeftOut),
                          int(kvr::entry::kAnalysisStoppedOneNoteLeftOut)});
        QTest::newRow("line breaks")
            << entriesWhere([](const QString& t) { return t.contains(QStringLiteral("<CR>")); })
            << QSet<int>{390, 420, 433, 434, 442, 443, 499};
        QTest::newRow("combining diaeresis")
            << entriesWhere([](const QString& t) { return t.contains(QChar(0x0308)); })
            << kDecomposed;
        QTest::newRow("byte-order mark")
            << entriesWhere([](const QString& t) { return t.contains(QChar(0xFEFF)); })
            << QSet<int>{26};
        QTest::newRow("empty") << entriesWhere([](const QString& t) { return t.isEmpty(); })
                               << QSet<int>{};
        // Any of these would break the layout of a language file, where an entry takes one line
        // and its text stands between double quotes.
        QTest::newRow("line end, tab or double quote") << entriesWhere([](const QString& t) {
            return t.contains(u'\r') || t.contains(u'\n') || t.contains(u'\t') || t.contains(u'"');
        }) << QSet<int>{};
        // 444 repeats the text of 439, so a change to one has to be made in the other as well.
        QTest::newRow("identical to entry 439")
            << entriesWhere([](const QString& t) { return t == germanText(439); })
            << QSet<int>{439, 444};
    }
    void entrySets() {
        QFETCH(QSet<int>, found);
        QFETCH(QSet<int>, expected);
        QCOMPARE(found, expected);
    }

    void markersOfTheGermanTexts() {
        for (int n = 0; n < kGermanTextCount; ++n) {
            const QString text = germanText(n);
            // VAR1 comes at most once and VAR2 no more often than VAR1. An entry thus has neither,
            // VAR1 alone, or one of both, and VAR2 never stands without VAR1.
            const qsizetype first = text.count(QStringLiteral("<VAR1>"));
            QVERIFY2(first <= 1, qPrintable(QString::number(n)));
            QVERIFY2(text.count(QStringLiteral("<VAR2>")) <= first, qPrintable(QString::number(n)));
        }
    }

    void translationsKeepTheGermanMarkers_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : kvr::i18n::embeddedLanguageNames()) {
            // German is the yardstick and gets no row of its own. This relies on German standing
            // first in kLanguages; with another language there, that one would go unchecked.
            if (name != kvr::i18n::kLanguages[0].name)
                QTest::newRow(qPrintable(name)) << name;
        }
    }
    void translationsKeepTheGermanMarkers() {
        QFETCH(QString, name);
        const QMap<int, QString> entries = entryTexts(kvr::i18n::embeddedLanguageText(name));
        for (int n = 0; n < kGermanTextCount; ++n) {
            // Asked first, because reading a missing key from this map gives an empty string,
            // which would pass for German entries that have no markers.
            QVERIFY2(entries.contains(n), qPrintable(QString::number(n)));
            // Counts are compared, not positions. A translation may move VAR1 to where its grammar
            // needs it, but must have it as often as German does.
            for (QStringView marker : {u"<VAR1>", u"<VAR2>", u"<CR>"})
                QVERIFY2(entries[n].count(marker) == germanText(n).count(marker),
                         qPrintable(QStringLiteral("%1 %2").arg(n).arg(marker)));
        }
    }

    void umlautForms() {
        // These six have to remain one-character umlauts in the source. Written as vowel and mark,
        // the string would contain plain a, o and u, and almost any text would count as
        // precomposed.
        static const QString umlauts = QStringLiteral("äöüÄÖÜ");
        for (int n = 0; n < kGermanTextCount; ++n) {
            const QString text = germanText(n);
            const bool precomposed =
                std::any_of(text.begin(), text.end(), [](QChar c) { return umlauts.contains(c); });
            // The two forms may not mix within an entry of kDecomposed; for the other entries a
            // one-character umlaut is fine.
            QVERIFY2(!(kDecomposed.contains(n) && precomposed), qPrintable(QString::number(n)));
            // Every combining mark follows a vowel it turns into an umlaut.
            for (qsizetype i = text.indexOf(QChar(0x0308)); i >= 0;
                 i = text.indexOf(QChar(0x0308), i + 1))
                QVERIFY2(i > 0 && QStringLiteral("aouAOU").contains(text[i - 1]),
                         qPrintable(QString::number(n)));
        }
    }

    void lineBreaks_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QList<int>>("emptyLines");
        QTest::newRow("welcome text") << 420 << 3 << QList<int>{2};
        QTest::newRow("GEDCOM-L text") << 499 << 9 << QList<int>{2, 6, 8};
        QTest::newRow("thanks") << 390 << 3 << QList<int>{};
        QTest::newRow("family record") << 433 << 3 << QList<int>{};
        QTest::newRow("character set") << 442 << 2 << QList<int>{};
        QTest::newRow("receiving system") << 443 << 3 << QList<int>{};
    }
    void lineBreaks() {
        QFETCH(int, entry);
        QFETCH(int, lines);
        QFETCH(QList<int>, emptyLines);
        const QString eol = kvr::EndOfLine();
        const QString shown = kvr::ReplaceAll(germanText(entry), u"<CR>", eol);
        // There is one break fewer than there are lines: entry 499 with its nine lines must give
        // eight.
        QCOMPARE(shown.count(eol), lines - 1);
        QVERIFY(!shown.contains(QStringLiteral("<CR>")));
        const QStringList parts = shown.split(eol);
        // Has to come before the loop: a failed QCOMPARE leaves the function, so the index below
        // stays within the list.
        QCOMPARE(parts.size(), lines);
        for (int i = 1; i <= lines; ++i)
            QCOMPARE(parts[i - 1].isEmpty(), emptyLines.contains(i));
    }

    void gedcomLinks() {
        // Pieces are counted from 0 and empty ones keep their place. In entry 499 pieces 1, 5 and
        // 7 are empty, which makes 3 the line with the mailing list and 8 the last.
        const QStringList lines = germanText(499).split(QStringLiteral("<CR>"));
        QVERIFY(lines[3].startsWith(QStringLiteral("Mailingliste https://")));
        QVERIFY(lines[6].contains(QStringLiteral(" unter https://")));
        QVERIFY(lines[6].endsWith(QStringLiteral(" dokumentiert.")));
        QVERIFY(lines[8].endsWith(QStringLiteral("(Stand 2021):")));
    }

    void longTexts_data() {
        QTest::addColumn<int>("entry");
        // A rough size, not an exact one; longTexts() allows a margin around it.
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("opening");
        QTest::newRow("376") << 376 << 392
                             << QStringLiteral("Individuelle Kennzeichen sind in GEDCOM erlaubt "
                                               "und beginnen mit einem Unterstrich.");
        QTest::newRow("433") << 433 << 616
                             << QStringLiteral("Der Familien-Datensatz wird dazu benutzt, "
                                               "kirchliche und standesamtliche Ehen "
                                               "aufzuzeichnen, sowie Paare, die durch gemeinsame "
                                               "Elternschaft entstehen.");
        QTest::newRow("434") << 434 << 1330
                             << QStringLiteral("Der Personendatensatz (INDIVIDUAL_RECORD) ist eine "
                                               "Sammlung von bekannten oder ermittelten Fakten zu "
                                               "einer Person.");
        QTest::newRow("435") << 435 << 398
                             << QStringLiteral("Eine Referenz auf eine Multimediadatei wurde zur "
                                               "Struktur hinzugefügt.");
        QTest::newRow("437") << 437 << 970
                             << QStringLiteral(
                                    "Das Quell-Archiv-Zitat (SOURCE_REPOSITORY_CITATION) "
                                    "wird innerhalb des Quell-Datensatzes benutzt, um "
                                    "auf den Namen und die Adresse des Besitzers des "
                                    "Quelldokumentes hinzuweisen.");
        QTest::newRow("439") << 439 << 406
                             << QStringLiteral("Der Verfasser-Datensatz (SUBMITTER_RECORD) "
                                               "identifiziert eine Person oder Organisation, die "
                                               "die Informationen der GEDCOM-Übermittlung "
                                               "zusammengetragen hat.");
        QTest::newRow("440") << 440 << 513
                             << QStringLiteral("Das sendende System nutzt einen "
                                               "\u201EEinreichungs-Datensatz\u201C, um dem "
                                               "empfangenden System Instruktionen und "
                                               "Informationen zu übermitteln.");
        QTest::newRow("442") << 442 << 684
                             << QStringLiteral("[ ANSEL | UTF-8 | UNICODE | ASCII ] (Zeichensatz) "
                                               "Ein kodierter Wert, der den Zeichensatz enthält, "
                                               "der für die Interpretation dieser Daten benutzt "
                                               "wird.");
        QTest::newRow("443") << 443 << 372
                             << QStringLiteral("(Name des empfangenden Systems) Der Name des "
                                               "Systems, welches die GEDCOM-Datei verarbeiten "
                                               "soll.");
        QTest::newRow("444") << 444 << 406
                             << QStringLiteral("Der Verfasser-Datensatz (SUBMITTER_RECORD) "
                                               "identifiziert eine Person oder Organisation");
        QTest::newRow("452") << 452 << 832
                             << QStringLiteral("(Ortshierarchie) Dies zeigt die gesetzliche "
                                               "Gebietsstruktur (Gemeinde, Kreis, Bundesland "
                                               "etc.), in einer Reihe von der niedrigsten zur "
                                               "höchsten Gerichtsbarkeit.");
        QTest::newRow("499") << 499 << 645
                             << QStringLiteral("GEDCOM-L ist der Zusammenschluss von Entwicklern "
                                               "namhafter Genealogieprogramme, die sich um die "
                                               "Weiterentwicklung von GEDCOM bemühen.<CR><CR>In "
                                               "der dazu angelegten<CR>Mailingliste ");
    }
    void longTexts() {
        QFETCH(int, entry);
        QFETCH(int, length);
        QFETCH(QString, opening);
        const QString text = germanText(entry);
        // Counts code points of the text as stored, so an umlaut written with a combining mark
        // counts as two. The margin is ten per cent either way: with a length of 392, counts from
        // 353 to 431 pass.
        const qsizetype codePoints = text.toUcs4().size();
        QVERIFY2(codePoints >= length * 0.9 && codePoints <= length * 1.1,
                 qPrintable(QString::number(codePoints)));
        // The openings use one-character umlauts, so the text is composed before comparing.
        // Without this an entry of kDecomposed such as 435, whose opening has an umlaut in its
        // last word, would not match.
        QVERIFY(text.normalized(QString::NormalizationForm_C).startsWith(opening));
    }

    // A word cut short takes a hyphen, a quote the German marks.
    void typographicMarks() {
        // U+2013 is the en dash, which must not take the place of the hyphen checked on the next
        // line.
        QCOMPARE(germanText(437).count(QChar(0x2013)), 0);
        QVERIFY(germanText(437).contains(QStringLiteral("Archivnamen und -anschriften")));
        // German quotes open low with U+201E and close with U+201C, the character that opens a
        // quote in English.
        QVERIFY(germanText(453).contains(QStringLiteral("\u201EVor- und Nachfahren von\u201C")));
    }
};

KVR_TEST(GermanTextsTest)
#include "GermanTextsTest.moc"
