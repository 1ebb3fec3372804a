/*
 * Checks which background a list row gets from its record type, its level and the settings.
 * Colours are filled with values that name their own source, so a painted colour can be turned
 * back into the array and level it was read from. The row types are worked out from top to bottom,
 * because a row below a record takes its type from the row above; the type and the level then go
 * to rowBackground.
 */
#include "KvrTest.h"

#include "app/mainlist/RowColours.h"
#include "app/mainlist/TreeRows.h"
#include "gedcom/LineOutline.h"
#include "preferences/RecordTypeColours.h"
#include "preferences/Settings.h"

#include <memory>

using namespace kvr;

namespace {

/// Colours that name their array and level: red is the array's number, green the level.
void fillColours(Settings& state) {
    // The position in this list becomes the red value, so the order must stay that of the names in
    // describe.
    LevelColours Settings::*const arrays[] = {
        &Settings::FarbeHEAD, &Settings::FarbeFAM,  &Settings::FarbeINDI, &Settings::FarbeOBJE,
        &Settings::FarbeNOTE, &Settings::FarbeREPO, &Settings::FarbeSOUR, &Settings::FarbeSUBM,
        &Settings::FarbeSUBN, &Settings::Farbe_LOC};
    // Blue is 7 everywhere as a mark of these colours. FarbeINDI is number 2, so its element 3
    // becomes red 2, green 3, blue 7 and is described as "INDI:3".
    for (int a = 0; a < 10; ++a)
        for (int level = 0; level < 6; ++level)
            (state.*arrays[a])[std::size_t(level)] = Rgba{a, level, 7};
}

/// "INDI:2" for element 2 of FarbeINDI, "white" for white; "_" appended for the rule.
QString describe(const RowBackground& background) {
    // Indexed by the red value. The check on blue and the limit of 10 below keep a colour from
    // elsewhere from reading past the end.
    static const char* const names[] = {"HEAD", "FAM",  "INDI", "OBJE", "NOTE",
                                        "REPO", "SOUR", "SUBM", "SUBN", "_LOC"};
    QString text;
    if (background.colour == Rgba{255, 255, 255})
        text = QStringLiteral("white");
    else if (background.colour.blue == 7 && background.colour.red < 10)
        text = QLatin1String(names[background.colour.red]) + u':' +
               QString::number(background.colour.green);
    else
        text = QStringLiteral("other");
    return background.rule ? text + u'_' : text;
}

/// Types of consecutive rows, as the list keeps them.
QList<RowType> typesOf(const LineOutline& rows) {
    // The list built so far supplies the type of the row above. The first row has none and passes
    // nullopt, which also avoids calling last() on an empty list.
    QList<RowType> types;
    for (qsizetype r = 0; r < rows.size(); ++r)
        types.append(rowTypeBelow(
            rows, r, types.isEmpty() ? std::nullopt : std::optional<RowType>(types.last())));
    return types;
}

} // namespace

class RowColoursTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The enum values travel as int, so the enum needs no registration with Qt's meta types.
    void recordType_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::newRow("individual") << "0 @I12@ INDI" << int(RowType::INDI);
        QTest::newRow("small letters") << "0 @I12@ indi" << int(RowType::INDI);
        QTest::newRow("note with text") << "0 @N1@ NOTE some text" << int(RowType::NOTE);
        QTest::newRow("location") << "0 @L1@ _LOC" << int(RowType::LOC);
        QTest::newRow("header") << "0 HEAD" << int(RowType::HEAD);
        QTest::newRow("header in small letters") << "0 head" << int(RowType::HEAD);
        QTest::newRow("trailer") << "0 TRLR" << int(RowType::Other);
        QTest::newRow("unknown type") << "0 @X1@ _PLAC" << int(RowType::Other);
        // The second blank makes the field after the identifier empty, so INDI is not seen as the
        // type.
        QTest::newRow("double blank hides the type") << "0 @I1@  INDI" << int(RowType::Other);
        QTest::newRow("plain text") << "Ziehen Sie eine GEDCOM-Datei" << int(RowType::Other);
    }
    void recordType() {
        QFETCH(QString, text);
        QFETCH(int, type);
        QCOMPARE(int(recordRowType(*LineOutline::of({text}), 0)), type);
    }

    // The expected text has one word for each row, joined by blanks, in the form that describe
    // gives.
    void background_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("levelZeroOnly");
        QTest::addColumn<QString>("expected");
        const QStringList person{"0 @I1@ INDI", "1 BIRT", "2 DATE 1900", "3 X",
                                 "4 Y",         "5 Z",    "6 TOO DEEP",  "1 SEX M"};
        // An array has elements for levels 0 to 5, so the level-6 row is white. The SEX row after
        // it is coloured again: a row that is too deep does not end the record.
        QTest::newRow("individual by level")
            << person << false << "INDI:0_ INDI:1 INDI:2 INDI:3 INDI:4 INDI:5 white INDI:1";
        QTest::newRow("level 0 only")
            << person << true << "INDI:0_ white white white white white white white";
        QTest::newRow("header shades") << QStringList{"0 HEAD", "1 CHAR UTF-8", "2 VERS 5.5"}
                                       << false << "HEAD:0_ HEAD:1 HEAD:2";
        QTest::newRow("trailer is white with the rule")
            << QStringList{"0 TRLR"} << false << "white_";
        // An unknown type still starts a record: its level-0 row has the rule, and the row below
        // it has none. Compare the rows without any record above, further down, which are all
        // ruled.
        QTest::newRow("unknown record and its rows")
            << QStringList{"0 @X1@ _FOO", "1 BAR"} << false << "white_ white";
        // A negative level must not be used as an index, so that row is white. It still passes the
        // type on, and HUSB gets the family's colour for level 1.
        QTest::newRow("negative level")
            << QStringList{"0 @F1@ FAM", "-1 X", "1 HUSB @I1@"} << false << "FAM:0_ white FAM:1";
        QTest::newRow("no record row above")
            << QStringList{"1 NAME A", "2 GIVN A"} << false << "white_ white_";
        QTest::newRow("a level-0 row starts a new record")
            << QStringList{"0 @S1@ SOUR", "1 TITL T", "0 @R1@ REPO", "1 NAME R"} << false
            << "SOUR:0_ SOUR:1 REPO:0_ REPO:1";
        QTest::newRow("welcome text")
            << QStringList{"Ziehen Sie", "", "Alternativ"} << false << "white_ white_ white_";
    }
    void background() {
        QFETCH(QStringList, rows);
        QFETCH(bool, levelZeroOnly);
        QFETCH(QString, expected);
        // This changes the settings shared by the whole process, and nothing here puts them back.
        // It must come before rowBackground reads them.
        editSettings(fillColours);
        const Settings& state = settings();
        const std::shared_ptr<const LineOutline> outline = LineOutline::of(rows);
        // All types are found in one pass from the first row, as no row below a record can be
        // judged alone.
        const QList<RowType> types = typesOf(*outline);
        QStringList out;
        for (qsizetype r = 0; r < rows.size(); ++r)
            out.append(
                describe(rowBackground(rowLevel(*outline, r), types.at(r), levelZeroOnly, state)));
        QCOMPARE(out.join(u' '), expected);
    }

    // The rows come from the table of coloured types itself, so a type added there is tested
    // without a change here. HEAD is written without an identifier, the others as in "0 @X1@
    // INDI".
    void everyColouredTypeHasItsOwnArray_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("entry");
        const std::span<const RecordTypeColour> types = recordTypeColours();
        for (std::size_t entry = 0; entry < types.size(); ++entry) {
            const QString type = types[entry].type.toString();
            QTest::newRow(qPrintable(type))
                << (type == u"HEAD" ? QStringLiteral("0 HEAD") : "0 @X1@ " + type) << int(entry);
        }
    }
    void everyColouredTypeHasItsOwnArray() {
        QFETCH(QString, row);
        QFETCH(int, entry);
        // Every array its own colours, so a row painted from another type's array shows.
        const auto state = std::make_unique<Settings>();
        const std::span<const RecordTypeColour> types = recordTypeColours();
        // Red is the entry's number and blue 9 marks a filled colour. If two entries pointed to
        // the same array, the later fill would overwrite the earlier, and the earlier entry's row
        // would fail.
        for (std::size_t e = 0; e < types.size(); ++e)
            ((*state).*types[e].colours).fill(Rgba{int(e), 0, 9});
        const std::shared_ptr<const LineOutline> outline = LineOutline::of({row});
        const RowBackground background =
            rowBackground(rowLevel(*outline, 0), recordRowType(*outline, 0), false, *state);
        // Tested first because white has blue 255: a type that rowBackground does not colour fails
        // here, one painted from another type's array fails at red.
        QCOMPARE(background.colour.blue, 9);
        QCOMPARE(background.colour.red, entry);
    }
};

KVR_TEST(RowColoursTest)
#include "RowColoursTest.moc"
