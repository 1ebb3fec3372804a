/*
 * Checks the context menus of the notes and results lists and the work behind their commands:
 * hiding rows by tag, picking rows for a repair of all, removing trailing blanks from a document
 * and building the clipboard text. Most rows are made from messages by notesRow and resultsRow,
 * then handed to the tested function, in many cases with a text table. Expected captions are
 * largely read through de(), so they follow a change of wording. One rule runs through the cases:
 * line and repair belong to the row's own data and are not read back from its comment. A line of
 * -1 means there is none.
 */
#include "KvrTest.h"

#include "analysis/results/ResultListMenus.h"
#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "i18n/GermanTexts.h"

#include <memory>

using namespace kvr;

namespace {

// Makes a new table on each call. Cases that need the unchanged table use german(), which builds
// it once and hands out a reference.
TextTable germanTable() {
    QStringList table(kTextTableSize);
    i18n::writeGermanTexts(table);
    return std::make_shared<const QStringList>(std::move(table));
}

/// The German table with a few entries replaced.
TextTable changedTable(const QList<std::pair<qsizetype, QString>>& changes) {
    // Works on a copy, because a TextTable is shared and its list is const; the table kept by
    // german() stays as it is for the other tests. Entries not named in changes keep their German
    // text. Assigning by index does not grow the list, so an entry has to lie below
    // kTextTableSize.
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
    // The cases put this into messages that have line -1. There it is mere text and must not be
    // taken for the row's line.
    return QStringLiteral("(Zeile ") + QString::number(n) + QStringLiteral(") ") + text;
}

QString actionName(ResultMenuAction action) {
    // There is no default branch, so a compiler that checks switches over enums can report an
    // action without a name. Such an action would get an empty name here and fail the comparison
    // of the described items.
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
    // One string per item lets a single list comparison cover action, caption, number and order of
    // the items.
    QStringList out;
    for (const ResultMenuItem& item : items)
        out.append(actionName(item.action) + QStringLiteral(": ") + item.caption);
    return out;
}

QString entryItem(const QString& action, qsizetype entry) {
    return action + QStringLiteral(": ") + de(entry);
}

/// A results row as the pump makes it from a message.
ResultRow result(qint64 line, const QString& text, Repair repair = Repair::None,
                 Severity severity = Severity::Error, const QString& source = u"INDI"_qs) {
    // With a line, the comment gets the line part in front of the text, such as "(Zeile 12) ";
    // with -1 it does not. The defaults describe an error without a repair, so a case that expects
    // repair items has to name the repair, whatever its text says.
    SharedTextBlocks blocks;
    return resultsRow({source, severity, line, text, MessageKind::Finding, repair}, german(),
                      blocks);
}

/// A notes row as the pump makes it from a message.
ResultRow note(const QString& source, qint64 line, const QString& text) {
    SharedTextBlocks blocks;
    return notesRow({source, Severity::Note, line, text}, german(), blocks);
}

/// A results row that a repair has marked corrected.
ResultRow corrected(ResultRow row) {
    // The row comes in by value, so the caller's one is unchanged. Flag and result cell are set
    // together, and the comment keeps the finding; the expected rows of the blank removal are
    // built this way too.
    row.corrected = true;
    row[ColumnResult] = de(68);
    return row;
}

/// The comments of the rows a keep-mask keeps.
QStringList keptComments(const std::vector<ResultRow>& rows, const std::vector<bool>& keep) {
    QStringList out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // at() makes a mask shorter than the rows throw instead of being read past its end.
        if (keep.at(i))
            out.append(rows[i][ColumnComment]);
    }
    return out;
}

} // namespace

using Rows = std::vector<ResultRow>;
// Makes both types known to Qt's meta type system, through which addColumn and QFETCH carry them.
// The macro has to stand outside any namespace, hence its place after the unnamed one.
Q_DECLARE_METATYPE(ResultRow)
Q_DECLARE_METATYPE(Rows)

class ResultListMenusTest : public QObject {
    Q_OBJECT

private slots:
    void notesMenu_data() {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<ResultRow>("row");
        QTest::addColumn<QStringList>("items");

        // These two items close the menu in each case, even without a selected row. Jump and hide
        // tag come before them when the row allows it.
        const QStringList tail{entryItem(u"hide GEDCOM-L"_qs, 500), entryItem(u"copy"_qs, 69)};
        // Hide tag needs a check equal to entry 288, case ignored, and a word starting with '_' in
        // the comment; "Quelle" below has such a word and still gets no item. Jump depends on the
        // line alone.
        QTest::newRow("individual tag with line")
            << true << note(de(288), 12, u"2 _RUFNAME Anna"_qs)
            << QStringList{u"jump: Springe zu Zeile 12"_qs,
                           u"hide tag: Alle Zeilen mit Kennzeichen '_RUFNAME' entfernen"_qs} +
                   tail;
        QTest::newRow("check name in other case")
            << true << note(de(288).toUpper(), -1, u"1 _UID 7"_qs)
            << QStringList{u"hide tag: Alle Zeilen mit Kennzeichen '_UID' entfernen"_qs} + tail;
        QTest::newRow("other check without line")
            << true << note(u"Quelle"_qs, -1, u"2 _RUFNAME x"_qs) << tail;
        QTest::newRow("other check with line")
            << true << note(u"Quelle"_qs, 1, u"text"_qs)
            << QStringList{u"jump: Springe zu Zeile 1"_qs} + tail;
        QTest::newRow("line part in the text of a note without line")
            << true << note(u"Quelle"_qs, -1, atLine(5, u"text"_qs)) << tail;
        QTest::newRow("no selection") << false << ResultRow() << tail;
    }

    void notesMenu() {
        QFETCH(bool, selected);
        QFETCH(ResultRow, row);
        QFETCH(QStringList, items);
        // No selection is passed as a null pointer; the default row in the table merely fills its
        // column.
        QCOMPARE(described(NotesMenuItems(selected ? &row : nullptr, german())), items);
    }

    void resultsMenu_data() {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<ResultRow>("row");
        QTest::addColumn<QStringList>("items");

        const QString jump12 = u"jump: Springe zu Zeile 12"_qs;
        const QString copy = entryItem(u"copy"_qs, 69);
        const QStringList ages{entryItem(u"age"_qs, 502), entryItem(u"all ages"_qs, 503)};
        const QStringList dates{entryItem(u"date"_qs, 74), entryItem(u"all dates"_qs, 75)};
        QTest::newRow("AGE finding") << true << result(12, de(168), Repair::Age)
                                     << QStringList{jump12} + ages + QStringList{copy};
        // The exact, value and period repairs all lead to the same two date items. The first
        // element is spelled std::pair because the type cannot be deduced from bare braces. The
        // entry number goes into the test name, so a failure tells which text it was.
        for (const auto& [entry, repair] : {std::pair{160, Repair::DateExact},
                                            {512, Repair::DateValue},
                                            {513, Repair::DateValue},
                                            {514, Repair::DateExact},
                                            {515, Repair::DateValue},
                                            {516, Repair::DatePeriod}})
            QTest::addRow("date finding %d", entry)
                << true << result(12, de(entry), repair)
                << QStringList{jump12} + dates + QStringList{copy};
        // The comment joins the texts used for a blank finding and a date finding, but the message
        // says Age, so the age items appear.
        QTest::newRow("the message's repair decides, not its text")
            << true << result(12, de(567) + u' ' + de(512), Repair::Age)
            << QStringList{jump12} + ages + QStringList{copy};
        QTest::newRow("a repair text without repair offers none")
            << true << result(12, de(168)) << QStringList{jump12, copy};
        // A note still offers its repair in the menu, including the one for everywhere, although
        // TakesRepairOfAll leaves note rows out.
        QTest::newRow("blank finding")
            << true << result(12, de(567), Repair::TrailingBlanks, Severity::Note)
            << QStringList{jump12, entryItem(u"blanks"_qs, 571),
                           entryItem(u"blanks everywhere"_qs, 572), copy};
        // Being corrected takes the repair items away but not the jump, since the row keeps its
        // line.
        QTest::newRow("corrected row") << true << corrected(result(12, de(512), Repair::DateValue))
                                       << QStringList{jump12, copy};
        QTest::newRow("OK row") << true << plainRow(de(22), de(552)) << QStringList{copy};
        // Jump and repair are decided separately: without a line the jump goes and the age items
        // stay.
        QTest::newRow("no line") << true << result(-1, de(168), Repair::Age)
                                 << ages + QStringList{copy};
        QTest::newRow("line part in the text of a finding without line")
            << true << result(-1, atLine(5, de(168)), Repair::Age) << ages + QStringList{copy};
        QTest::newRow("no selection") << false << ResultRow() << QStringList{copy};
    }

    void resultsMenu() {
        QFETCH(bool, selected);
        QFETCH(ResultRow, row);
        QFETCH(QStringList, items);
        QCOMPARE(described(ResultsMenuItems(selected ? &row : nullptr, german())), items);
    }

    void languageInForce() {
        const TextTable english = changedTable({{67, u"Line"_qs},
                                                {69, u"Copy"_qs},
                                                {73, u"Jump to line "_qs},
                                                {168, u"The text given after AGE is invalid."_qs},
                                                {502, u"Correct AGE value"_qs},
                                                {503, u"Correct all AGE values"_qs}});
        SharedTextBlocks blocks;
        const ResultRow row = resultsRow({u"INDI"_qs, Severity::Error, 12, textAt(english, 168),
                                          MessageKind::Finding, Repair::Age},
                                         english, blocks);
        QCOMPARE(row[ColumnComment], u"(Line 12) The text given after AGE is invalid."_qs);
        // The jump caption is entry 73, one blank and the line number. The entry used here ends in
        // a blank itself, so two blanks before 12 are expected.
        QCOMPARE(described(ResultsMenuItems(&row, english)),
                 (QStringList{u"jump: Jump to line  12"_qs, u"age: Correct AGE value"_qs,
                              u"all ages: Correct all AGE values"_qs, u"copy: Copy"_qs}));
    }

    void emptyTextsOfferNothing() {
        // A language file with empty texts puts no tag item on every note, and rows keep their
        // lines without a line word.
        QList<std::pair<qsizetype, QString>> emptied;
        for (qsizetype entry : {160, 168, 512, 513, 514, 515, 516, 567, 68, 288})
            emptied.append({entry, QString()});
        const TextTable texts = changedTable(emptied);
        const ResultRow finding = result(3, u"anything"_qs);
        QCOMPARE(described(ResultsMenuItems(&finding, texts)),
                 (QStringList{u"jump: Springe zu Zeile 3"_qs, entryItem(u"copy"_qs, 69)}));
        // The empty check equals the emptied entry 288. If that counted as a match, the menu would
        // offer to hide _UID, so an empty entry has to match nothing.
        const ResultRow other = note(QString(), -1, u"1 _UID x"_qs);
        QCOMPARE(described(NotesMenuItems(&other, texts)),
                 (QStringList{entryItem(u"hide GEDCOM-L"_qs, 500), entryItem(u"copy"_qs, 69)}));
        for (RowRepair repair : {RowRepair::Date, RowRepair::Age, RowRepair::TrailingBlanks})
            QVERIFY(!TakesRepairOfAll(finding, repair));
        const TextTable noLineWord = changedTable({{67, QString()}});
        SharedTextBlocks blocks;
        const ResultRow bare = resultsRow(
            {u"INDI"_qs, Severity::Error, 4, u"x"_qs, MessageKind::Finding, Repair::None},
            noLineWord, blocks);
        QCOMPARE(bare[ColumnComment], u"( 4) x"_qs);
        QCOMPARE(described(ResultsMenuItems(&bare, noLineWord)),
                 (QStringList{u"jump: Springe zu Zeile 4"_qs, entryItem(u"copy"_qs, 69)}));
        // With an empty line word the copied comment keeps its line part; with the German word it
        // would be cut.
        QCOMPARE(ClipboardText({bare}, noLineWord), de(63) + u"\tINDI\t( 4) x"_qs);
    }

    // IndividualTagOfRow wants entry 288 as the check and takes the first word starting with '_'.
    // SecondWordOfRow ignores the check and takes the second word whatever it starts with, which
    // is why "1 NOTE x" gives NOTE for one and nothing for the other.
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
        // Words are split at single blanks: "1  _UID" yields "1", an empty word and "_UID", so the
        // second word is empty.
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
        const ResultRow row = note(check, 7, comment);
        QCOMPARE(IndividualTagOfRow(row, german()), tag);
        QCOMPARE(SecondWordOfRow(row), secondWord);
    }

    void hideTag() {
        // The second word is compared as a whole, case ignored and whatever the check. That hides
        // "1 _UID 1" and "2 _uid 2", while _UIDX is another word and "_UID at start" has "at" in
        // second place.
        const Rows rows{note(de(288), 4, u"1 _UID 1"_qs), note(u"Quelle"_qs, 9, u"2 _uid 2"_qs),
                        note(de(288), 5, u"1 _UIDX 3"_qs), note(de(288), 6, u"_UID at start"_qs),
                        note(u"Quelle"_qs, -1, QString())};
        QCOMPARE(keptComments(rows, RowsKeptWithoutTag(rows, u"_UID")),
                 (QStringList{u"1 _UIDX 3"_qs, u"_UID at start"_qs, QString()}));
        // An empty tag hides nothing, not even the last row, whose second word is empty as well.
        QCOMPARE(keptComments(rows, RowsKeptWithoutTag(rows, u"")).size(), 5);
    }

    void hideGedcomLTags_data() {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("hidden");

        // Words shorter than a hidden tag but contained in it go too: "_NAM" as part of "_NAME",
        // "POST" as part of "_POST", and the bare "_". A longer word such as "_UIDS" stays, and
        // case does not matter.
        for (const char* tag :
             {"_POST", "_FPOST", "_NAME", "_UID", "_rufname", "_STAT", "_NAM", "POST", "_"})
            QTest::addRow("%s hidden", tag) << u"1 "_qs + QLatin1String(tag) + u" x"_qs << true;
        for (const char* tag : {"_SCHEMA", "_PRIM", "_ADDENDUM", "_UIDS", "NOTE"})
            QTest::addRow("%s kept", tag) << u"1 "_qs + QLatin1String(tag) + u" x"_qs << false;
        // An empty word is part of any text, so it needs its own exception from the matching of
        // parts; otherwise rows without a second word would vanish.
        QTest::newRow("empty second word kept") << u"1  _UID"_qs << false;
        QTest::newRow("empty comment kept") << QString() << false;
    }

    void hideGedcomLTags() {
        QFETCH(QString, comment);
        QFETCH(bool, hidden);
        // The braces matter: they make a list holding one value, while parentheses would take the
        // bool as a size.
        QCOMPARE(RowsKeptWithoutGedcomLTags({note(de(288), 3, comment)}),
                 std::vector<bool>{!hidden});
    }

    void repairOfAll_data() {
        QTest::addColumn<ResultRow>("row");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<bool>("ages");
        QTest::addColumn<bool>("blanks");

        QTest::newRow("date error")
            << result(2, de(514), Repair::DateExact) << true << false << false;
        QTest::newRow("AGE error") << result(2, de(168), Repair::Age) << false << true << false;
        QTest::newRow("blank error")
            << result(2, de(567), Repair::TrailingBlanks) << false << false << true;
        // The text also names trailing blanks, but a row takes part just in the repair its message
        // carries, here the date one.
        QTest::newRow("one repair per finding")
            << result(2, de(516) + u' ' + de(567), Repair::DatePeriod) << true << false << false;
        QTest::newRow("corrected")
            << corrected(result(2, de(514), Repair::DateExact)) << false << false << false;
        // Same finding as the blank error above but with the severity of a note, and that alone
        // keeps it out of the repair of all.
        QTest::newRow("note") << result(2, de(567), Repair::TrailingBlanks, Severity::Note) << false
                              << false << false;
        QTest::newRow("no repair") << result(2, de(567)) << false << false << false;
    }

    void repairOfAll() {
        QFETCH(ResultRow, row);
        QFETCH(bool, dates);
        QFETCH(bool, ages);
        QFETCH(bool, blanks);
        QCOMPARE(TakesRepairOfAll(row, RowRepair::Date), dates);
        QCOMPARE(TakesRepairOfAll(row, RowRepair::Age), ages);
        QCOMPARE(TakesRepairOfAll(row, RowRepair::TrailingBlanks), blanks);
        // Asking for no repair must be false even for the row whose finding has none, where
        // comparing the two values would call them equal.
        QVERIFY(!TakesRepairOfAll(row, RowRepair::None));
    }

    void blanksOfAllRows_data() {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<Rows>("shown");
        QTest::addColumn<qint64>("lastLine");

        const QString blank = de(567);
        // Has to match the lines that blanksOfAllRows() puts into the document, as it is the
        // expected content when nothing is changed.
        const QStringList before{u"0 HEAD"_qs, u"1 NOTE alte Kirche "_qs, u"2 CONC Berlin"_qs,
                                 u"1 NAME x  "_qs, u"0 TRLR \t"_qs};
        const auto blanks = [&](qint64 line, Severity severity = Severity::Error) {
            return result(line, blank, Repair::TrailingBlanks, severity);
        };
        QTest::newRow("error rows last to first")
            << Rows{result(1, u"x"_qs), blanks(2), blanks(4, Severity::Note), blanks(5)}
            << QStringList{u"0 HEAD"_qs, u"1 NOTE alte Kirch"_qs, u"2 CONC e Berlin"_qs,
                           u"1 NAME x  "_qs, u"0 TRLR"_qs}
            << Rows{result(1, u"x"_qs), corrected(blanks(2)), blanks(4, Severity::Note),
                    corrected(blanks(5))}
            << qint64(1);
        QTest::newRow("no row qualifies")
            << Rows{corrected(blanks(4))} << before << Rows{corrected(blanks(4))} << qint64(-1);
        // The second row to be handled finds its line already without blanks and still comes back
        // corrected.
        QTest::newRow("same line twice")
            << Rows{blanks(4), blanks(4)}
            << QStringList{u"0 HEAD"_qs, u"1 NOTE alte Kirche "_qs, u"2 CONC Berlin"_qs,
                           u"1 NAME x"_qs, u"0 TRLR \t"_qs}
            << Rows{corrected(blanks(4)), corrected(blanks(4))} << qint64(3);
    }

    // The rows handled come back corrected, their comments as they were; the others are not
    // among them.
    void blanksOfAllRows() {
        QFETCH(Rows, rows);
        QFETCH(QStringList, lines);
        QFETCH(Rows, shown);
        QFETCH(qint64, lastLine);
        kvr::Document file;
        file.setLines({u"0 HEAD"_qs, u"1 NOTE alte Kirche "_qs, u"2 CONC Berlin"_qs,
                       u"1 NAME x  "_qs, u"0 TRLR \t"_qs});
        const BlankRemoval removal = RemoveTrailingBlanksOfRows(file, rows, german());
        QCOMPARE(file.lines(), lines);
        // The result lists just the changed rows with their indexes, so they are laid over a copy
        // of the input. A row wrongly left out stays uncorrected in the copy and fails the
        // comparison.
        Rows after = rows;
        for (const auto& [i, row] : removal.corrected)
            after.at(std::size_t(i)) = row;
        QCOMPARE(after, shown);
        QCOMPARE(removal.lastLine, lastLine);
    }

    void blanksOfAllRowsOutsideTheFile_data() {
        QTest::addColumn<qint64>("line");
        QTest::newRow("past the last line") << qint64(3);
        QTest::newRow("no line") << qint64(-1);
    }

    void blanksOfAllRowsOutsideTheFile() {
        // Checked before any change: the good row after the bad one keeps its line too.
        QFETCH(qint64, line);
        const QStringList before{u"0 HEAD "_qs, u"0 TRLR"_qs};
        kvr::Document file;
        file.setLines(before);
        const Rows rows{result(line, de(567), Repair::TrailingBlanks),
                        result(1, de(567), Repair::TrailingBlanks)};
        QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                                 RemoveTrailingBlanksOfRows(file, rows, german()));
        QCOMPARE(file.lines(), before);
    }

    void lineIndex_data() {
        QTest::addColumn<ResultRow>("row");
        QTest::addColumn<qint64>("index");

        QTest::newRow("result of line 1") << result(1, u"x"_qs) << qint64(0);
        QTest::newRow("result of line 12") << result(12, u"x"_qs) << qint64(11);
        QTest::newRow("note of line 12") << note(u"N"_qs, 12, u"x"_qs) << qint64(11);
        QTest::newRow("none") << result(-1, u"x"_qs) << qint64(-1);
        QTest::newRow("line part in the text of a finding without line")
            << result(-1, atLine(5, u"x"_qs)) << qint64(-1);
        QTest::newRow("OK row") << plainRow(de(22), de(552)) << qint64(-1);
    }

    void lineIndex() {
        QFETCH(ResultRow, row);
        QFETCH(qint64, index);
        QCOMPARE(LineIndexOfRow(row), index);
    }

    void clipboard_data() {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("lines");

        const auto error = [](qint64 line, const QString& text) {
            return result(line, text, Repair::None, Severity::Error, u"A"_qs);
        };
        // A copied row is result, check and comment, parted by tabs, with the line part cut from
        // the comment. plainRow leaves the check empty, hence the two tabs in a row before
        // "dritte".
        QTest::newRow("three rows")
            << Rows{error(12, u"erste"_qs), note(u"B"_qs, -1, u"zweite"_qs),
                    plainRow(u"OK"_qs, u"dritte"_qs)}
            << QStringList{u"Fehler\tA\terste"_qs, u"Hinweis\tB\tzweite"_qs, u"OK\t\tdritte"_qs};
        // The first ") " ends the line part, so the later one in "x) y" is kept.
        QTest::newRow("line part in other case")
            << Rows{error(-1, u"(ZEILE 3) x) y"_qs)} << QStringList{u"Fehler\tA\tx) y"_qs};
        QTest::newRow("\") \" further on copied whole")
            << Rows{error(-1, u"a (Zeile 3) b"_qs), note(u"B"_qs, -1, u"x) y"_qs)}
            << QStringList{u"Fehler\tA\ta (Zeile 3) b"_qs, u"Hinweis\tB\tx) y"_qs};
        QTest::newRow("line part without \") \"")
            << Rows{error(-1, u"(Zeile 3)x"_qs)} << QStringList{u"Fehler\tA\t(Zeile 3)x"_qs};
        // The blanks are trimmed before the line part is looked for. That leaves "(Zeile 3)"
        // without the closing ") ", so it is kept; cutting first would copy an empty comment.
        QTest::newRow("bare line part")
            << Rows{error(3, u"  "_qs)} << QStringList{u"Fehler\tA\t(Zeile 3)"_qs};
        QTest::newRow("empty cells")
            << Rows{plainRow(QString(), QString())} << QStringList{u"\t\t"_qs};
    }

    void clipboard() {
        QFETCH(Rows, rows);
        QFETCH(QStringList, lines);
        const QString text = ClipboardText(rows, german());
        QCOMPARE(text, lines.join(EndOfLine()));
        // Line ends stand between rows and not after the last one, so three rows have two.
        QCOMPARE(text.count(EndOfLine()), lines.size() - 1);
        QVERIFY(!text.endsWith(EndOfLine()));
    }

    // Tested apart from the table, because the count of line ends above would be compared with -1
    // for an empty list.
    void clipboardOfEmptyList() { QCOMPARE(ClipboardText({}, german()), QString()); }
};
KVR_TEST(ResultListMenusTest)
#include "ResultListMenusTest.moc"
