/*
 * Checks how a result list looks: cell backgrounds, comments as shown, text colour on a highlight,
 * comment column width and row order. Qt Test calls a test slot once per row added by the slot of
 * the same name ending in _data, and QFETCH reads the values by column name. Expected values are
 * literals, and the texts come from a small constant table built here, which is the one thing the
 * cases share.
 */
#include "KvrTest.h"

#include "analysis/results/ResultListLook.h"
#include "analysis/results/ResultListMenus.h"
#include "core/TextEntries.h"

#include <memory>
#include <vector>

using namespace kvr;

namespace {

// Built on the first call and kept for the whole run, since callers get a reference. Entries not
// set here stay null strings, so a case that needs another text has to set its entry first.
const TextTable& listTexts() {
    static const TextTable table = [] {
        QStringList texts(kTextTableSize);
        texts[22] = QStringLiteral("OK");
        texts[66] = QStringLiteral("Hinweis");
        texts[67] = QStringLiteral("Zeile");
        texts[68] = QStringLiteral("korrigiert");
        return std::make_shared<const QStringList>(texts);
    }();
    return table;
}

/// A row written "check|result|line|comment".
ResultRow rowOf(const QString& cells) {
    // value() gives an empty string for a part that is not there, so a short row still fills four
    // cells. A comment cannot contain '|': what follows it would be a fifth part and be dropped.
    const QStringList parts = cells.split(u'|');
    ResultRow row;
    row.cells = {parts.value(0), parts.value(1), parts.value(2), parts.value(3)};
    return row;
}

// Packs the channels as 0xRRGGBB, so the table can state a colour as one number: 255, 176, 48
// gives 0xFFB030.
unsigned hexOf(Rgba colour) {
    return unsigned(colour.red) << 16 | unsigned(colour.green) << 8 | unsigned(colour.blue);
}

} // namespace

class ResultListLookTest : public QObject {
    Q_OBJECT

private slots:
    // Column 1 takes its colour from the result text, case ignored; columns 0, 2 and 3 show plain
    // stripes whatever the result. Rows count from 0, so row 0 is even and gets the first shade of
    // a pair. The u suffix is needed because Qt Test checks a value's type against its column.
    void backgrounds_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<unsigned>("colour");

        QTest::newRow("OK even") << "OK" << 1 << 0 << 0x00C000u;
        QTest::newRow("ok in small letters, odd") << "ok" << 1 << 1 << 0x00B000u;
        QTest::newRow("empty result") << "" << 1 << 2 << 0x00C000u;
        QTest::newRow("corrected") << "korrigiert" << 1 << 4 << 0x00C000u;
        QTest::newRow("corrected in capitals, odd") << "KORRIGIERT" << 1 << 3 << 0x00B000u;
        QTest::newRow("note") << "Hinweis" << 1 << 0 << 0xFFB030u;
        QTest::newRow("note in other case, odd") << "hINWEIS" << 1 << 1 << 0xFFA020u;
        QTest::newRow("error") << "Fehler" << 1 << 0 << 0xFF8080u;
        QTest::newRow("cancelled run, odd") << "--" << 1 << 1 << 0xFF6060u;
        // Case is ignored but blanks are not: " OK" matches no known text and gets the red that
        // "Fehler" and "--" get.
        QTest::newRow("OK with a blank is another result") << " OK" << 1 << 0 << 0xFF8080u;
        QTest::newRow("check column of an error") << "Fehler" << 0 << 0 << 0xD2FFF3u;
        QTest::newRow("line column of OK, odd") << "OK" << 2 << 1 << 0xD2EDF5u;
        QTest::newRow("comment column of a note") << "Hinweis" << 3 << 6 << 0xD2FFF3u;
    }

    void backgrounds() {
        QFETCH(QString, result);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(unsigned, colour);
        QCOMPARE(hexOf(ResultCellBackground(result, column, row, listTexts())), colour);
    }

    // CommentWithoutLinePart cuts a leading "(Zeile ...) " and leaves the rest alone; ShownComment
    // also trims. For "(Zeile 3)   x y  " the cut takes one blank after the bracket, leaving "  x
    // y  ", and trimming gives "x y".
    void shownComments_data() {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("withoutLinePart");
        QTest::addColumn<QString>("shown");

        QTest::newRow("line 12") << "(Zeile 12) Datum falsch"
                                 << "Datum falsch"
                                 << "Datum falsch";
        QTest::newRow("blanks around the text") << "(Zeile 3)   x y  "
                                                << "  x y  "
                                                << "x y";
        QTest::newRow("line word in other case") << "(zeile 3) x"
                                                 << "x"
                                                 << "x";
        QTest::newRow("only the first ') ' ends the part") << "(Zeile 3) a) b"
                                                           << "a) b"
                                                           << "a) b";
        QTest::newRow("') ' further on, no line part") << "Wert (a) b"
                                                       << "Wert (a) b"
                                                       << "Wert (a) b";
        // The line part is looked for before trimming, so a leading blank keeps it in the shown
        // text.
        QTest::newRow("line part not at the start") << " (Zeile 3) x"
                                                    << " (Zeile 3) x"
                                                    << "(Zeile 3) x";
        QTest::newRow("other word") << "(Zeilen 3) x"
                                    << "(Zeilen 3) x"
                                    << "(Zeilen 3) x";
        QTest::newRow("line part without a blank after it") << "(Zeile 12)"
                                                            << "(Zeile 12)"
                                                            << "(Zeile 12)";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void shownComments() {
        QFETCH(QString, comment);
        QFETCH(QString, withoutLinePart);
        QFETCH(QString, shown);
        QCOMPARE(CommentWithoutLinePart(comment, listTexts()), withoutLinePart);
        QCOMPARE(ShownComment(comment, listTexts()), shown);
    }

    void textOnHighlight_data() {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<bool>("black");

        // The plain sum of the channels decides, and black text starts at 377: 126+125+125 is 376
        // and stays below, 127+125+125 reaches it. Dark blue adds up to 328.
        QTest::newRow("sum 376") << 126 << 125 << 125 << false;
        QTest::newRow("sum 377") << 127 << 125 << 125 << true;
        QTest::newRow("sum 377, other spread") << 255 << 122 << 0 << true;
        QTest::newRow("black highlight") << 0 << 0 << 0 << false;
        QTest::newRow("white highlight") << 255 << 255 << 255 << true;
        QTest::newRow("dark blue") << 48 << 80 << 200 << false;
    }

    void textOnHighlight() {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(bool, black);
        QCOMPARE(BlackTextOnHighlight({red, green, blue}), black);
    }

    // A text wider than its column asks for its own width plus 20, so 301 in 300 gives 321. An
    // equal or smaller width asks for nothing, which the test turns from an empty optional into
    // -1.
    void widening_data() {
        QTest::addColumn<int>("textWidth");
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<int>("widened");

        QTest::newRow("as wide as the column keeps it") << 300 << 300 << -1;
        QTest::newRow("one pixel wider") << 301 << 300 << 321;
        QTest::newRow("narrower") << 120 << 300 << -1;
        QTest::newRow("column without width") << 1 << 0 << 21;
        QTest::newRow("user narrowed below an earlier comment") << 400 << 150 << 420;
    }

    void widening() {
        QFETCH(int, textWidth);
        QFETCH(int, columnWidth);
        QFETCH(int, widened);
        QCOMPARE(WidenedCommentWidth(textWidth, columnWidth).value_or(-1), widened);
    }

    void sorting_data() {
        QTest::addColumn<bool>("notes");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("order");

        // By number, 1, 9, 10 gives d, b, a; compared as text, 10 would come before 9. The empty
        // line of c reads as 0 and leads.
        const QStringList lines{"a|Fehler|10|(Zeile 10) t", "b|Fehler|9|(Zeile 9) t", "c|OK||E552",
                                "d|Fehler|1|(Zeile 1) t"};
        QTest::newRow("lines by number, empty first") << false << lines << 2 << false << "cdba";
        QTest::newRow("lines descending") << false << lines << 2 << true << "abdc";
        QTest::newRow("text that is no number reads 0")
            << true << QStringList{"a|Hinweis|x|t", "b|Hinweis|2|t", "c|Hinweis||t"} << 2 << false
            << "acb";

        const QStringList comments{"a|Fehler|5|(Zeile 5) b", "b|korrigiert|1|(Zeile 1) a",
                                   "c|OK||Analyse ohne Fehler", "d|Fehler|2|(Zeile 2) A"};
        // OK rows lead, then the result text decides, then the comment without its line part: c,
        // the Fehler rows d ("A") and a ("b"), and last b.
        QTest::newRow("OK first, then by result and comment")
            << false << comments << 3 << false << "cdab";
        QTest::newRow("by comment descending") << false << comments << 3 << true << "badc";
        QTest::newRow("ok in small letters also first")
            << false << QStringList{"a|Fehler||a", "b|ok||z"} << 3 << false << "ba";
        QTest::newRow("equal keys keep their order whatever their lines")
            << false << QStringList{"a|Fehler|9|(Zeile 9)  same", "b|Fehler|1|(Zeile 1) same"} << 3
            << false << "ab";
        // Descending order cannot be made by reversing the ascending one: the equal rows a and b
        // would then come out as "ba".
        QTest::newRow("equal keys keep their order descending too")
            << false << QStringList{"a|Fehler|9|(Zeile 9) same", "b|Fehler|1|(Zeile 1) same"} << 3
            << true << "ab";
        QTest::newRow("notes comments go by their text only")
            << true << QStringList{"a|OK||b", "b|Fehler||a"} << 3 << false << "ba";
        QTest::newRow("results comments go by result first")
            << false << QStringList{"a|OK||b", "b|Fehler||a"} << 3 << false << "ab";
        QTest::newRow("check column by text, case ignored")
            << true << QStringList{"b|x||", "A|x||", "c|x||"} << 0 << false << "Abc";
        QTest::newRow("result column by text")
            << false << QStringList{"a|korrigiert||", "b|Fehler||", "c|--||"} << 1 << false
            << "cba";
    }

    void sorting() {
        QFETCH(bool, notes);
        QFETCH(QStringList, rows);
        QFETCH(int, column);
        QFETCH(bool, descending);
        QFETCH(QString, order);
        std::vector<ResultRow> table;
        for (const QString& row : rows)
            table.push_back(rowOf(row));
        const ResultList list = notes ? ResultList::Notes : ResultList::Results;
        QString checks;
        // The function returns indexes into table instead of moving rows. A row left out or listed
        // twice shows up as a wrong string.
        for (const int index : SortedRowOrder(table, column, descending, list, listTexts()))
            checks += table.at(std::size_t(index))[ColumnCheck];
        QCOMPARE(checks, order);
    }
};

KVR_TEST(ResultListLookTest)
#include "ResultListLookTest.moc"
