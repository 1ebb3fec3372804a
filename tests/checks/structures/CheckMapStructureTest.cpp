/*
 * Tests the check of a MAP group with its latitude and longitude. One set of rows feeds single
 * coordinate values through the two structures that hold a MAP, a place and a location record, and
 * expects the same messages from both. The other calls the MAP check directly with counters owned
 * by the caller and pins the result, the counters and the messages about repeated or missing
 * coordinates. Those messages have different numbers for places and locations, so the expected
 * lists use placeholders that are filled in for each message set.
 */
#include "CheckHarness.h"
#include "KvrTest.h"

using namespace kvr;
using namespace kvr::test;

namespace {

using MapMessages = GEDCOMStrukturen::MapMessages;

/// Compact messages; a note is marked "note:".
QStringList withNotes(const QStringList& messages) {
    QStringList out;
    for (const QString& message : messages) {
        // The kind of a message is its second field; the short form leaves it out, so it is put in
        // front here.
        const bool note = message.section(kMessageSeparator, 1, 1) == u"Hinweis";
        out.append((note ? QStringLiteral("note:") : QString()) + compactMessage(message));
    }
    return out;
}

/// The expected messages of a message set: "REP", "NOLATI" and "NOLONG" stand for the
/// repeated, missing-latitude and missing-longitude entries of the set.
QStringList forSet(QStringList expected, MapMessages set) {
    // For example "REP[LATI]@4" becomes "238[LATI]@4" for a place and "149[LATI]@4" for a
    // location. The list is taken by value because its entries are changed in place.
    const bool place = set == MapMessages::Place;
    for (QString& message : expected) {
        message.replace(QStringLiteral("REP["), place ? QStringLiteral("238[") : "149[");
        message.replace(QStringLiteral("NOLATI"), place ? QStringLiteral("280[]") : "285[]");
        message.replace(QStringLiteral("NOLONG"), place ? QStringLiteral("281[]") : "286[]");
    }
    return expected;
}

/// A count of an enclosing structure that has counted lines lines before the MAP.
AtMostOnce countedBefore(int lines) {
    // Each call to repeats() counts one line, so calling it beforehand puts the counter in the
    // state an earlier MAP would have left.
    AtMostOnce count;
    for (int i = 0; i < lines; ++i)
        count.repeats();
    return count;
}

} // namespace

class CheckMapStructureTest : public QObject {
    Q_OBJECT
private slots:
    void coordinateValues_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* tag, const char* rest,
                            const QStringList& expected) {
            QTest::newRow(name) << QString(tag) << QString(rest) << expected;
        };
        row("latitude with six decimals", "LATI", " N52.123456", {});
        row("longitude with four decimals", "LONG", " E123.1234", {});
        // Six decimals pass and a seventh brings 490, which is a note and not an error.
        row("seven decimals", "LATI", " N52.1234567", {"note:490[LATI]"});
        row("seven decimals of a longitude", "long", " W1.1234567", {"note:490[long]"});
        row("lower-case letters", "LATI", " s52.5", {});
        row("lower-case west", "LONG", " w12.5", {});
        row("letter at the end", "LATI", " 52.5N", {"488[LATI]"});
        // Letter, bounds and decimals are judged independently, so one value can collect all three
        // messages.
        row("letter at the end, then bounds and decimals", "LATI", " 91.1234567N",
            {"488[LATI]", "489[]", "note:490[LATI]"});
        // Taking out the N leaves 91, which is over 90. The 488 comes from the value not starting
        // with its letter.
        row("letter inside the degrees is removed", "LATI", " 9N1", {"488[LATI]", "489[]"});
        row("both letters are removed", "LATI", " NS45", {});
        row("longitude letter on a latitude", "LATI", " E10", {"488[LATI]"});
        // N is not removed from a longitude, so no number can be read at the start and 200 brings
        // no bounds message.
        row("latitude letter on a longitude hides the degrees", "LONG", " N200", {"488[LONG]"});
        // Only the whole degrees are compared with the limit, so 90.999999 passes while 91 does
        // not; a longitude of 180.5 passes for the same reason.
        row("latitude of 90 with decimals", "LATI", " N90.999999", {});
        row("latitude of 91", "LATI", " S91", {"489[]"});
        row("longitude of 180 with decimals", "LONG", " E180.5", {});
        row("longitude of 181", "LONG", " W181", {"491[]"});
        // The bounds are tested upwards only, so -91 brings no message, while a plus sign is read
        // as part of the number.
        row("minus sign after the letter", "LATI", " N-91", {});
        row("plus sign after the letter", "LONG", " E+181", {"491[]"});
        // A number too large for an integer still has to count as out of bounds.
        row("huge degrees", "LATI", " N99999999999999999999999999", {"489[]"});
        // Only a point starts the decimals, so the seven digits after the comma are not counted,
        // and the degrees end at the comma.
        row("comma hides the decimals", "LATI", " N52,1234567", {});
        row("comma in the degrees", "LONG", " E181,5", {"491[]"});
        // The decimals are the part between the first and second point, here seven digits.
        row("decimals end at a second point", "LATI", " N5.1234567.1", {"note:490[LATI]"});
        row("decimals trimmed", "LATI", " N5. 123456 ", {});
        row("blank after the letter", "LATI", " N 45.5", {});
        row("no value", "LATI", "", {"488[LATI]"});
        row("blank value", "LONG", "  ", {"488[LONG]"});
        row("no letter and no digits", "LONG", " x.y", {"488[LONG]"});
        row("letter only", "LATI", " N", {});
    }
    void coordinateValues() {
        // The same coordinate at line 4 of a place and of a location record.
        QFETCH(QString, tag);
        QFETCH(QString, rest);
        QFETCH(QStringList, expected);
        const bool latitude = tag.compare(u"LATI", Qt::CaseInsensitive) == 0;
        // The other coordinate is valid, so neither a missing entry nor a second value message can
        // mix with the one under test.
        const QString other = latitude ? QStringLiteral("LONG E1") : QStringLiteral("LATI N1");
        for (QString& message : expected)
            message += QStringLiteral("@4");

        CheckHarness place(
            QStringList{"1 BIRT", "2 PLAC x", "3 MAP", "4 " + tag + rest, "4 " + other, "2 DATE"},
            {true, 0});
        // MAP and its two coordinates end at index 4, right before the DATE line.
        QCOMPARE(place.checker.CheckPlaceStructure(2, 1, kContext), qint64(4));
        QCOMPARE(withNotes(place.messages()), expected);

        CheckHarness location(QStringList{"0 @L1@ _LOC", "1 NAME n", "1 MAP", "2 " + tag + rest,
                                          "2 " + other, "0 TRLR"},
                              {false, 1});
        location.checker.Check_LOCRecord(0, 0, kContext);
        QCOMPARE(withNotes(location.messages()), expected);
    }

    void mapGroups_data() {
        QTest::addColumn<QString>("below");
        QTest::addColumn<int>("latiBefore");
        QTest::addColumn<int>("longBefore");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("latiAfter");
        QTest::addColumn<int>("longAfter");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* below, int latiBefore, int longBefore,
                            int result, int latiAfter, int longAfter, const QStringList& expected) {
            QTest::newRow(name) << QString(below) << latiBefore << longBefore << result << latiAfter
                                << longAfter << expected;
        };
        row("no group lines", "\n2 DATE", 0, 0, 1, 0, 0, {"NOLATI@1", "NOLONG@1"});
        row("MAP at the end of the file", "", 0, 0, 2, 0, 0, {"NOLATI@1", "NOLONG@1"});
        row("LONG before LATI", "\n4 LONG E1\n4 LATI N1\n2 DATE", 0, 0, 3, 1, 1, {});
        row("only LATI", "\n4 LATI N1\n2 DATE", 0, 0, 2, 1, 0, {"NOLONG@1"});
        // The value "bad" would get 488 if it were examined; a repeated coordinate brings the
        // repeat message alone.
        row("two LATI, the second not examined", "\n4 LATI N1\n4 LATI bad\n4 LONG E1", 0, 0, 5, 2,
            1, {"REP[LATI]@4"});
        row("lower-case repeated tag", "\n4 lati N1\n4 Long E1\n4 lati N2\n2 DATE", 0, 0, 4, 2, 1,
            {"REP[lati]@5"});
        // The counters come in at 1, so even the first LATI and LONG of this MAP are repeats and
        // both end at 2.
        row("counts of an earlier MAP go on", "\n4 LATI N1\n4 LONG E1\n2 DATE", 1, 1, 3, 2, 2,
            {"REP[LATI]@3", "REP[LONG]@4"});
        // A coordinate is missing only if its counter is still zero at the end, so one seen in an
        // earlier MAP is enough.
        row("counts of an earlier MAP suppress the missing entries", "\n2 DATE", 1, 1, 1, 1, 1, {});
        // The LATI below _X belongs to the user tag: it is neither examined nor counted, and the
        // counter ends at 1.
        row("user tag with sub-lines", "\n4 _X\n5 LATI bad\n4 LATI N1\n4 LONG E1\n2 DATE", 0, 0, 5,
            1, 1, {});
        row("misplaced tag passes its sub-tree", "\n4 NOTE x\n5 LATI y\n4 LATI N1\n4 LONG E1", 0, 0,
            6, 1, 1, {"181[NOTE]@3"});
        // The deeper line is reported once, at LATI, and the LONG after it is still counted.
        row("a line below LATI ends the group", "\n4 LATI N1\n5 X\n4 LONG E1", 0, 0, 5, 1, 1,
            {"561[LATI]@3"});
    }
    void mapGroups() {
        QFETCH(QString, below);
        QFETCH(int, latiBefore);
        QFETCH(int, longBefore);
        QFETCH(int, result);
        QFETCH(int, latiAfter);
        QFETCH(int, longAfter);
        QFETCH(QStringList, expected);
        // Both message sets run over the same lines; harness and counters are built anew each
        // time, so nothing carries over.
        for (const MapMessages set : {MapMessages::Place, MapMessages::Location}) {
            CheckHarness h("2 PLAC x\n3 MAP" + below, {true, 0});
            AtMostOnce latiCount = countedBefore(latiBefore);
            AtMostOnce longCount = countedBefore(longBefore);
            QCOMPARE(h.checker.CheckMapStructure(2, 1, 0, kContext, latiCount, longCount, set),
                     qint64(result));
            QCOMPARE(h.compact(), forSet(expected, set));
            // The check changes the caller's counters by reference, so the values afterwards are
            // part of its result.
            QCOMPARE(latiCount.count(), qint64(latiAfter));
            QCOMPARE(longCount.count(), qint64(longAfter));
        }
    }
};

KVR_TEST(CheckMapStructureTest)
#include "CheckMapStructureTest.moc"
