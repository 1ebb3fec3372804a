#include "KvrTest.h"

#include "analysis/results/ResultListMenus.h"
#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "i18n/GermanTexts.h"

#include <memory>

using namespace kvr;

namespace {

TextTable germanTable() {
    QStringList table(kTextTableSize);
    i18n::writeGermanTexts(table);
    return std::make_shared<const QStringList>(std::move(table));
}

/// The German table with a few entries replaced.
TextTable changedTable(const QList<std::pair<qsizetype, QString>>& changes) {
    QStringList table = *germanTable();
    for (const auto& [entry, text] : changes)
        table[entry] = text;
    return std::make_shared<const QStringList>(std::move(table));
}

const TextTable& german() {
    static const TextTable table = germanTable();
    return table;
}

QString de(qsizetype entry) {
    return textAt(german(), entry);
}

/// A results comment with the line part for line n.
QString atLine(int n, const QString& text) {
    return QStringLiteral("(Zeile ") + QString::number(n) + QStringLiteral(") ") + text;
}

QString actionName(ResultMenuAction action) {
    switch (action) {
    case ResultMenuAction::Jump:
        return u"jump"_qs;
    case ResultMenuAction::HideTag:
        return u"hide tag"_qs;
    case ResultMenuAction::HideGedcomLTags:
        return u"hide GEDCOM-L"_qs;
    case ResultMenuAction::Copy:
        return u"copy"_qs;
    case ResultMenuAction::RepairDate:
        return u"date"_qs;
    case ResultMenuAction::RepairAllDates:
        return u"all dates"_qs;
    case ResultMenuAction::RepairAge:
        return u"age"_qs;
    case ResultMenuAction::RepairAllAges:
        return u"all ages"_qs;
    case ResultMenuAction::RemoveBlanks:
        return u"blanks"_qs;
    case ResultMenuAction::RemoveBlanksEverywhere:
        return u"blanks everywhere"_qs;
    }
    return QString();
}

/// The items as "action: caption".
QStringList described(const QList<ResultMenuItem>& items) {
    QStringList out;
    for (const ResultMenuItem& item : items)
        out.append(actionName(item.action) + QStringLiteral(": ") + item.caption);
    return out;
}

QString entryItem(const QString& action, qsizetype entry) {
    return action + QStringLiteral(": ") + de(entry);
}

std::vector<ResultRow> rowsFrom(const QList<QStringList>& cells) {
    std::vector<ResultRow> rows;
    for (const QStringList& row : cells)
        rows.push_back({row.value(0), row.value(1), row.value(2), row.value(3)});
    return rows;
}

/// The comments of the rows a keep-mask keeps.
QStringList keptComments(const std::vector<ResultRow>& rows, const std::vector<bool>& keep) {
    QStringList out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (keep.at(i))
            out.append(rows[i][ColumnComment]);
    }
    return out;
}

} // namespace

class ResultListMenusTest : public QObject {
    Q_OBJECT

private slots:
    void notesMenu_data() {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QStringList>("items");

        const QStringList tail{entryItem(u"hide GEDCOM-L"_qs, 500), entryItem(u"copy"_qs, 69)};
        QTest::newRow("individual tag with line")
            << true << QStringList{de(288), u"Hinweis"_qs, u"12"_qs, u"2 _RUFNAME Anna"_qs}
            << QStringList{u"jump: Springe zu Zeile 12"_qs,
                           u"hide tag: Alle Zeilen mit Kennzeichen '_RUFNAME' entfernen"_qs} +
                   tail;
        QTest::newRow("check name in other case")
            << true << QStringList{de(288).toUpper(), u"Hinweis"_qs, QString(), u"1 _UID 7"_qs}
            << QStringList{u"hide tag: Alle Zeilen mit Kennzeichen '_UID' entfernen"_qs} + tail;
        QTest::newRow("other check without line")
            << true << QStringList{u"Quelle"_qs, u"Hinweis"_qs, QString(), u"2 _RUFNAME x"_qs}
            << tail;
        QTest::newRow("other check with line")
            << true << QStringList{u"Quelle"_qs, u"Hinweis"_qs, u"1"_qs, u"text"_qs}
            << QStringList{u"jump: Springe zu Zeile 1"_qs} + tail;
        QTest::newRow("no selection") << false << QStringList() << tail;
    }

    void notesMenu() {
        QFETCH(bool, selected);
        QFETCH(QStringList, row);
        QFETCH(QStringList, items);
        const ResultRow cells{row.value(0), row.value(1), row.value(2), row.value(3)};
        QCOMPARE(described(NotesMenuItems(selected ? &cells : nullptr, german())), items);
    }

    void resultsMenu_data() {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QStringList>("items");

        const QString jump12 = u"jump: Springe zu Zeile 12"_qs;
        const QString copy = entryItem(u"copy"_qs, 69);
        QTest::newRow("AGE text") << true
                                  << QStringList{u"INDI"_qs, de(63), u"12"_qs, atLine(12, de(168))}
                                  << QStringList{jump12, entryItem(u"age"_qs, 502),
                                                 entryItem(u"all ages"_qs, 503), copy};
        for (qsizetype entry : {160, 512, 513, 514, 515, 516})
            QTest::addRow("date text %d", int(entry))
                << true << QStringList{u"INDI"_qs, de(63), u"12"_qs, atLine(12, de(entry))}
                << QStringList{jump12, entryItem(u"date"_qs, 74), entryItem(u"all dates"_qs, 75),
                               copy};
        QTest::newRow("date text before the blank text")
            << true
            << QStringList{u"INDI"_qs, de(63), u"12"_qs, atLine(12, de(567) + u' ' + de(512))}
            << QStringList{jump12, entryItem(u"date"_qs, 74), entryItem(u"all dates"_qs, 75), copy};
        QTest::newRow("AGE text before the blank text")
            << true
            << QStringList{u"INDI"_qs, de(63), u"12"_qs, atLine(12, de(567) + u' ' + de(168))}
            << QStringList{jump12, entryItem(u"age"_qs, 502), entryItem(u"all ages"_qs, 503), copy};
        QTest::newRow("blank text")
            << true << QStringList{u"Zeilen"_qs, u"Hinweis"_qs, u"12"_qs, atLine(12, de(567))}
            << QStringList{jump12, entryItem(u"blanks"_qs, 571),
                           entryItem(u"blanks everywhere"_qs, 572), copy};
        QTest::newRow("texts in other case")
            << true
            << QStringList{u"INDI"_qs, de(63), u"12"_qs,
                           QStringLiteral("(ZEILE 12) ") + de(168).toUpper()}
            << QStringList{jump12, entryItem(u"age"_qs, 502), entryItem(u"all ages"_qs, 503), copy};
        QTest::newRow("corrected row")
            << true << QStringList{u"INDI"_qs, de(68), u"12"_qs, atLine(12, de(512))}
            << QStringList{jump12, copy};
        QTest::newRow("corrected in other case")
            << true << QStringList{u"INDI"_qs, de(68).toUpper(), u"12"_qs, atLine(12, de(168))}
            << QStringList{jump12, copy};
        QTest::newRow("OK row") << true << QStringList{QString(), de(22), QString(), de(552)}
                                << QStringList{copy};
        QTest::newRow("no line part")
            << true << QStringList{u"INDI"_qs, de(63), QString(), de(168)}
            << QStringList{entryItem(u"age"_qs, 502), entryItem(u"all ages"_qs, 503), copy};
        QTest::newRow("no selection") << false << QStringList() << QStringList{copy};
    }

    void resultsMenu() {
        QFETCH(bool, selected);
        QFETCH(QStringList, row);
        QFETCH(QStringList, items);
        const ResultRow cells{row.value(0), row.value(1), row.value(2), row.value(3)};
        QCOMPARE(described(ResultsMenuItems(selected ? &cells : nullptr, german())), items);
    }

    void languageInForce_data() {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QStringList>("items");

        QTest::newRow("English line part")
            << u"(Line 12) The text given after AGE is invalid."_qs
            << QStringList{u"jump: Jump to line  12"_qs, u"age: Correct AGE value"_qs,
                           u"all ages: Correct all AGE values"_qs, u"copy: Copy"_qs};
        QTest::newRow("German line part is no line part")
            << u"(Zeile 12) The text given after AGE is invalid."_qs
            << QStringList{u"age: Correct AGE value"_qs, u"all ages: Correct all AGE values"_qs,
                           u"copy: Copy"_qs};
    }

    void languageInForce() {
        QFETCH(QString, comment);
        QFETCH(QStringList, items);
        const TextTable english = changedTable({{67, u"Line"_qs},
                                                {69, u"Copy"_qs},
                                                {73, u"Jump to line "_qs},
                                                {168, u"The text given after AGE is invalid."_qs},
                                                {502, u"Correct AGE value"_qs},
                                                {503, u"Correct all AGE values"_qs}});
        const ResultRow row{u"INDI"_qs, u"Error"_qs, u"12"_qs, comment};
        QCOMPARE(described(ResultsMenuItems(&row, english)), items);
    }

    void emptyTextsOfferNothing() {
        // A language file with empty message texts must not put repair items on every row.
        QList<std::pair<qsizetype, QString>> emptied;
        for (qsizetype entry : {160, 168, 512, 513, 514, 515, 516, 567, 68, 288})
            emptied.append({entry, QString()});
        const TextTable texts = changedTable(emptied);
        const ResultRow result{QString(), QString(), u"3"_qs, atLine(3, u"anything"_qs)};
        QCOMPARE(described(ResultsMenuItems(&result, texts)),
                 (QStringList{u"jump: Springe zu Zeile 3"_qs, entryItem(u"copy"_qs, 69)}));
        const ResultRow note{QString(), u"Hinweis"_qs, QString(), u"1 _UID x"_qs};
        QCOMPARE(described(NotesMenuItems(&note, texts)),
                 (QStringList{entryItem(u"hide GEDCOM-L"_qs, 500), entryItem(u"copy"_qs, 69)}));
        for (CommentRepair repair :
             {CommentRepair::Date, CommentRepair::Age, CommentRepair::TrailingBlanks})
            QVERIFY(!TakesRepairOfAll({u"INDI"_qs, de(63), u"3"_qs, atLine(3, u"x"_qs)}, repair,
                                      texts));
        const TextTable noLineWord = changedTable({{67, QString()}});
        const ResultRow bare{u"INDI"_qs, de(63), QString(), u"( 4) x"_qs};
        QCOMPARE(described(ResultsMenuItems(&bare, noLineWord)),
                 (QStringList{entryItem(u"copy"_qs, 69)}));
        QCOMPARE(ClipboardText({bare}, noLineWord), de(63) + u"\tINDI\t( 4) x"_qs);
    }

    void rowTag_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("secondWord");

        QTest::newRow("individual tag")
            << de(288) << u"2 _RUFNAME Anna"_qs << u"_RUFNAME"_qs << u"_RUFNAME"_qs;
        QTest::newRow("tag at the end") << de(288) << u"1 _UID"_qs << u"_UID"_qs << u"_UID"_qs;
        QTest::newRow("first _ word counts") << de(288) << u"1 _A x _B"_qs << u"_A"_qs << u"_A"_qs;
        QTest::newRow("no _ word") << de(288) << u"1 NOTE x"_qs << QString() << u"NOTE"_qs;
        QTest::newRow("other check")
            << u"Quelle"_qs << u"2 _RUFNAME Anna"_qs << QString() << u"_RUFNAME"_qs;
        QTest::newRow("two blanks enclose an empty word")
            << u"Quelle"_qs << u"1  _UID"_qs << QString() << QString();
        QTest::newRow("outer blanks trimmed")
            << u"Quelle"_qs << u"  1 _POST x "_qs << QString() << u"_POST"_qs;
        QTest::newRow("one word") << u"Quelle"_qs << u"text"_qs << QString() << QString();
    }

    void rowTag() {
        QFETCH(QString, check);
        QFETCH(QString, comment);
        QFETCH(QString, tag);
        QFETCH(QString, secondWord);
        const ResultRow row{check, u"Hinweis"_qs, QString(), comment};
        QCOMPARE(IndividualTagOfRow(row, german()), tag);
        QCOMPARE(SecondWordOfRow(row), secondWord);
    }

    void hideTag() {
        const auto rows = rowsFrom({{de(288), u"Hinweis"_qs, u"4"_qs, u"1 _UID 1"_qs},
                                    {u"Quelle"_qs, u"Hinweis"_qs, u"9"_qs, u"2 _uid 2"_qs},
                                    {de(288), u"Hinweis"_qs, u"5"_qs, u"1 _UIDX 3"_qs},
                                    {de(288), u"Hinweis"_qs, u"6"_qs, u"_UID at start"_qs},
                                    {u"Quelle"_qs, u"Hinweis"_qs, QString(), QString()}});
        QCOMPARE(keptComments(rows, RowsKeptWithoutTag(rows, u"_UID")),
                 (QStringList{u"1 _UIDX 3"_qs, u"_UID at start"_qs, QString()}));
        QCOMPARE(keptComments(rows, RowsKeptWithoutTag(rows, u"")).size(), 5);
    }

    void hideGedcomLTags_data() {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("hidden");

        for (const char* tag :
             {"_POST", "_FPOST", "_NAME", "_UID", "_rufname", "_STAT", "_NAM", "POST", "_"})
            QTest::addRow("%s hidden", tag) << u"1 "_qs + QLatin1String(tag) + u" x"_qs << true;
        for (const char* tag : {"_SCHEMA", "_PRIM", "_ADDENDUM", "_UIDS", "NOTE"})
            QTest::addRow("%s kept", tag) << u"1 "_qs + QLatin1String(tag) + u" x"_qs << false;
        QTest::newRow("empty second word kept") << u"1  _UID"_qs << false;
        QTest::newRow("empty comment kept") << QString() << false;
    }

    void hideGedcomLTags() {
        QFETCH(QString, comment);
        QFETCH(bool, hidden);
        const auto rows = rowsFrom({{de(288), u"Hinweis"_qs, u"3"_qs, comment}});
        QCOMPARE(RowsKeptWithoutGedcomLTags(rows), std::vector<bool>{!hidden});
    }

    void repairOfAll_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<bool>("ages");
        QTest::addColumn<bool>("blanks");

        QTest::newRow("date error") << de(63) << atLine(2, de(514)) << true << false << false;
        QTest::newRow("error in other case")
            << de(63).toUpper() << atLine(2, de(168)) << false << true << false;
        QTest::newRow("blank error") << de(63) << atLine(2, de(567)) << false << false << true;
        QTest::newRow("date and blank texts")
            << de(63) << atLine(2, de(516) + u' ' + de(567)) << true << false << true;
        QTest::newRow("corrected") << de(68) << atLine(2, de(514)) << false << false << false;
        QTest::newRow("note") << u"Hinweis"_qs << atLine(2, de(567)) << false << false << false;
        QTest::newRow("other text") << de(63) << atLine(2, u"x"_qs) << false << false << false;
    }

    void repairOfAll() {
        QFETCH(QString, result);
        QFETCH(QString, comment);
        QFETCH(bool, dates);
        QFETCH(bool, ages);
        QFETCH(bool, blanks);
        const ResultRow row{u"INDI"_qs, result, u"2"_qs, comment};
        QCOMPARE(TakesRepairOfAll(row, CommentRepair::Date, german()), dates);
        QCOMPARE(TakesRepairOfAll(row, CommentRepair::Age, german()), ages);
        QCOMPARE(TakesRepairOfAll(row, CommentRepair::TrailingBlanks, german()), blanks);
        QVERIFY(!TakesRepairOfAll(row, CommentRepair::None, german()));
    }

    void blanksOfAllRows_data() {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<bool>>("kept");
        QTest::addColumn<qint64>("lastLine");

        const QString blank = de(567);
        const QStringList before{u"0 HEAD"_qs, u"1 NOTE alte Kirche "_qs, u"2 CONC Berlin"_qs,
                                 u"1 NAME x  "_qs, u"0 TRLR \t"_qs};
        QTest::newRow("error rows last to first")
            << QList<QStringList>{{u"A"_qs, de(63), u"1"_qs, atLine(1, u"x"_qs)},
                                  {u"B"_qs, de(63), u"2"_qs, atLine(2, blank)},
                                  {u"C"_qs, u"Hinweis"_qs, u"4"_qs, atLine(4, blank)},
                                  {u"D"_qs, de(63), u"5"_qs, atLine(5, blank)}}
            << QStringList{u"0 HEAD"_qs, u"1 NOTE alte Kirch"_qs, u"2 CONC e Berlin"_qs,
                           u"1 NAME x  "_qs, u"0 TRLR"_qs}
            << QList<bool>{true, false, true, false} << qint64(1);
        QTest::newRow("no row qualifies")
            << QList<QStringList>{{u"A"_qs, de(68), u"4"_qs, atLine(4, blank)}} << before
            << QList<bool>{true} << qint64(-1);
        QTest::newRow("same line twice")
            << QList<QStringList>{{u"A"_qs, de(63), u"4"_qs, atLine(4, blank)},
                                  {u"B"_qs, de(63), u"4"_qs, atLine(4, blank)}}
            << QStringList{u"0 HEAD"_qs, u"1 NOTE alte Kirche "_qs, u"2 CONC Berlin"_qs,
                           u"1 NAME x"_qs, u"0 TRLR \t"_qs}
            << QList<bool>{false, false} << qint64(3);
    }

    void blanksOfAllRows() {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, lines);
        QFETCH(QList<bool>, kept);
        QFETCH(qint64, lastLine);
        kvr::Document file;
        file.setLines({u"0 HEAD"_qs, u"1 NOTE alte Kirche "_qs, u"2 CONC Berlin"_qs,
                       u"1 NAME x  "_qs, u"0 TRLR \t"_qs});
        const BlankRemoval removal = RemoveTrailingBlanksOfRows(file, rowsFrom(rows), german());
        QCOMPARE(file.lines(), lines);
        QCOMPARE(QList<bool>(removal.keep.begin(), removal.keep.end()), kept);
        QCOMPARE(removal.lastLine, lastLine);
    }

    void blanksOfAllRowsOutsideTheFile_data() {
        QTest::addColumn<QString>("comment");
        QTest::newRow("past the last line") << atLine(3, de(567));
        QTest::newRow("no line part") << de(567);
    }

    void blanksOfAllRowsOutsideTheFile() {
        // Checked before any change: the good row after the bad one keeps its line too.
        QFETCH(QString, comment);
        const QStringList before{u"0 HEAD "_qs, u"0 TRLR"_qs};
        kvr::Document file;
        file.setLines(before);
        const auto rows = rowsFrom({{u"A"_qs, de(63), QString(), comment},
                                    {u"B"_qs, de(63), u"1"_qs, atLine(1, de(567))}});
        QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                                 RemoveTrailingBlanksOfRows(file, rows, german()));
        QCOMPARE(file.lines(), before);
    }

    void jumpIndex_data() {
        QTest::addColumn<QString>("lineCell");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<qint64>("notesIndex");
        QTest::addColumn<qint64>("resultsIndex");

        QTest::newRow("line 1") << u"1"_qs << atLine(1, u"x"_qs) << qint64(0) << qint64(0);
        QTest::newRow("line 12") << u"12"_qs << atLine(12, u"x"_qs) << qint64(11) << qint64(11);
        QTest::newRow("number with text")
            << u"7.9x"_qs << u"(Zeile 7.9) x"_qs << qint64(6) << qint64(6);
        QTest::newRow("none") << QString() << u"x"_qs << qint64(-1) << qint64(-1);
    }

    void jumpIndex() {
        QFETCH(QString, lineCell);
        QFETCH(QString, comment);
        QFETCH(qint64, notesIndex);
        QFETCH(qint64, resultsIndex);
        const ResultRow row{u"INDI"_qs, de(63), lineCell, comment};
        QCOMPARE(NotesJumpIndex(row), notesIndex);
        QCOMPARE(ResultsJumpIndex(row, german()), resultsIndex);
    }

    void clipboard_data() {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("three rows")
            << QList<QStringList>{{u"A"_qs, u"Fehler"_qs, u"12"_qs, atLine(12, u"erste"_qs)},
                                  {u"B"_qs, u"Hinweis"_qs, QString(), u"zweite"_qs},
                                  {u"C"_qs, u"OK"_qs, QString(), u"dritte"_qs}}
            << QStringList{u"Fehler\tA\terste"_qs, u"Hinweis\tB\tzweite"_qs, u"OK\tC\tdritte"_qs};
        QTest::newRow("line part in other case")
            << QList<QStringList>{{u"A"_qs, u"Fehler"_qs, u"3"_qs, u"(ZEILE 3) x) y"_qs}}
            << QStringList{u"Fehler\tA\tx) y"_qs};
        QTest::newRow("\") \" further on copied whole")
            << QList<QStringList>{{u"A"_qs, u"Fehler"_qs, QString(), u"a (Zeile 3) b"_qs},
                                  {u"B"_qs, u"Hinweis"_qs, QString(), u"x) y"_qs}}
            << QStringList{u"Fehler\tA\ta (Zeile 3) b"_qs, u"Hinweis\tB\tx) y"_qs};
        QTest::newRow("line part without \") \"")
            << QList<QStringList>{{u"A"_qs, u"Fehler"_qs, QString(), u"(Zeile 3)x"_qs}}
            << QStringList{u"Fehler\tA\t(Zeile 3)x"_qs};
        QTest::newRow("bare line part")
            << QList<QStringList>{{u"A"_qs, u"Fehler"_qs, u"3"_qs, u"(Zeile 3) "_qs}}
            << QStringList{u"Fehler\tA\t"_qs};
        QTest::newRow("empty cells")
            << QList<QStringList>{{QString(), QString(), QString(), QString()}}
            << QStringList{u"\t\t"_qs};
    }

    void clipboard() {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, lines);
        const QString text = ClipboardText(rowsFrom(rows), german());
        QCOMPARE(text, lines.join(EndOfLine()));
        QCOMPARE(text.count(EndOfLine()), lines.size() - 1);
        QVERIFY(!text.endsWith(EndOfLine()));
    }

    void clipboardOfEmptyList() { QCOMPARE(ClipboardText({}, german()), QString()); }
};

KVR_TEST(ResultListMenusTest)
#include "ResultListMenusTest.moc"
