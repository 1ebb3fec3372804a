#include "KvrTest.h"

#include "GedcomTestHelpers.h"

#include "gedcom/LineOutline.h"
#include "gedcom/RecordIndex.h"
#include "gedcom/Utf8Save.h"

using namespace kvr;
using kvr::test::linesOf;

namespace {

/// The lines as the mended file reads them: each mistyped level written right, each text joined
/// to the line it belongs to.
LineStore mendedLines(const LineStore& lines) {
    const std::shared_ptr<const LineOutline> outline = LineOutline::of(lines);
    QStringList mended;
    for (qsizetype i = 0; i < outline->size(); ++i) {
        if (outline->hasLevel(i))
            mended.append(outline->mendedText(i));
        else if (outline->owner(i) < 0)
            mended.append(outline->line(i).toString());
    }
    return mended;
}

/// What the index holds apart from line numbers: every dictionary key in order, the persons'
/// texts, the captions and the row kinds.
QStringList indexContents(const RecordIndex& index) {
    QStringList out;
    for (int k = 0; k < kRecordTypeCount; ++k)
        out.append(index.ordinals[std::size_t(k)].keys().join(u','));
    for (const Datensatz& person : index.Personendaten) {
        QStringList fields;
        for (int field = 0; field < Datensatz::kFieldCount; ++field)
            fields.append(person.text(Datensatz::Field(field)).toString());
        out.append(fields.join(u'|'));
    }
    for (const QString& caption : index.captions)
        out.append(caption);
    QString rows;
    for (const TopRow& row : index.rows)
        rows += row.folder ? u'+' : u'.';
    out.append(rows);
    return out;
}

/// The header's CHAR line and the line a save puts in its place, as texts.
QString charLineOf(const LineStore& lines) {
    const CharLineSearch search = FindCharLine(lines);
    return search.charLine < 0 ? QStringLiteral("-") : lines.at(search.charLine).toString();
}

} // namespace

// A file with a broken line is indexed as the file mended: a mistyped level read as the line it
// stands for, a wrapped text joined to its line. Each row puts one broken form into a small file
// whose persons, families and header every form touches.
class MendedIndexTest : public QObject {
    Q_OBJECT
private slots:
    void brokenFileIndexesAsMended_data() {
        QTest::addColumn<QString>("text");
        const QString head = QStringLiteral("0 HEAD\n1 SOUR X\n1 NOTE Der Hof hatte\n");
        const QString tail = QStringLiteral(
            "0 @I1@ INDI\n1 NAME Karl /Meier/\n1 SEX M\n1 BIRT\n2 DATE 1 JAN 1900\n"
            "2 PLAC Bonn\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n0 @S1@ SOUR\n1 TITL T\n0 TRLR");
        const auto row = [&](const char* name, const QString& header, const QString& records) {
            QTest::newRow(name) << head + header + "1 CHAR ANSEL\n" + records + tail;
        };
        row("a wrapped note '0,5 Morgen Land'", "0,5 Morgen Land\n", "");
        for (const char* wrapped :
             {"0-3 Jahre", "0) siehe oben", "0% Anteil", "0\" breit", "0x", "1) Ehe", "2-3 Kinder",
              "12er", "1@", "1. Ehe", "I WAS BORN IN", "I. WELTKRIEG"})
            QTest::newRow(qPrintable(QStringLiteral("wrapped text '%1'").arg(wrapped)))
                << head + "1 CHAR ANSEL\n" +
                       QString(tail).replace("1 SEX M\n", "1 SEX M\n" + QString(wrapped) + "\n");
        row("l BIRT with its date and a cited source", "",
            "0 @I2@ INDI\nl BIRT\n2 DATE 2 FEB 1902\n3 SOUR @S1@\n");
        row("O for a record's level", "", "O @I2@ INDI\n1 NAME Eva /Kern/\n1 FAMS @F1@\n");
        row("a full-width zero for a submitter", "1 SUBM @U1@\n",
            QString::fromUtf8("\xEF\xBC\x90 @U1@ SUBM\n1 NAME N\n"));
        row("-1 for the source of the header", "-1 SOUR P\n2 NAME N\n2 VERS 1\n", "");
        row("l NOTE with its continuation", "l NOTE x\n2 CONT y\n", "");
        row("1.5 BIRT", "", "0 @I2@ INDI\n1.5 BIRT\n2 DATE 3 MAR 1903\n");
        row("0.5 for a person's record", "", "0.5 @I2@ INDI\n1 NAME Ida /Berg/\n");
        QTest::newRow("O HEAD on the first line") << "O HEAD\n1 SOUR X\n1 CHAR ANSEL\n" + tail;
        QTest::newRow("a name wrapped onto a line of its own")
            << head + "1 CHAR ANSEL\n" +
                   QString(tail).replace("1 NAME Karl /Meier/\n",
                                         "1 NAME Karl\nFriedrich /Meier/\n");
    }
    void brokenFileIndexesAsMended() {
        QFETCH(QString, text);
        LineStore broken = linesOf(text);
        LineStore mended = mendedLines(broken);
        QVERIFY(broken.size() > mended.size() || broken.toStringList() != mended.toStringList());
        const RecordIndex brokenIndex = BuildRecordIndex(broken);
        const RecordIndex mendedIndex = BuildRecordIndex(mended);
        QCOMPARE(indexContents(brokenIndex), indexContents(mendedIndex));
        QCOMPARE(charLineOf(broken), charLineOf(mended));
        QCOMPARE(Utf8SaveBytes(broken, u"\n").count("1 CHAR UTF-8"), 1);
    }
};

KVR_TEST(MendedIndexTest)
#include "MendedIndexTest.moc"
