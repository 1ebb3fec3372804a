/*
 * Runs CheckIndividualRecord over one INDI record and compares its messages, in order, with
 * compact strings such as 211[SEX]@3. Most tests are tables that share four columns and one run()
 * method, which builds a checker for the row's grammar and addendum release. Subclasses of
 * GEDCOMStrukturen make sub-checks return 0, throw or stop the run, to show that the record ends
 * there while earlier messages stay. The last tests go through corpus files. The folder for the
 * error report is set once, before the other slots, because the exception tests read the log back.
 */
#include "IndividualHarness.h"
#include "KvrTest.h"
#include "RunLog.h"

#include "core/Folders.h"
#include "core/TextHelpers.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <stdexcept>

using namespace kvr;
using namespace kvr::test;

namespace {

/// A checker whose named sub-check fails: it returns 0 without a message, as a check does
/// after its failure has gone to the error report.
class FailingSubCheck : public GEDCOMStrukturen {
public:
    using GEDCOMStrukturen::GEDCOMStrukturen;
    // Names the one sub-check to fail. While it is empty, the overrides hand their arguments on to
    // the base class.
    QString failing;

    qint64 fail(const QString& name, qint64 result) { return failing == name ? 0 : result; }

    qint64 CheckPersonalNameStructure(qint64 level, qint64 index, const QString& c) override {
        return failing == u"name" ? 0
                                  : GEDCOMStrukturen::CheckPersonalNameStructure(level, index, c);
    }
    qint64 CheckIndividualEventStructure(qint64 level, qint64 index, const QString& c) override {
        if (failing != u"event")
            return GEDCOMStrukturen::CheckIndividualEventStructure(level, index, c);
        // The flag says that the line was an event. Together with it, 0 means a failed check;
        // without it, the walk would take the 0 as "not an event" and offer the line to the next
        // check.
        EventRecognised = true;
        return 0;
    }
    qint64 CheckIndividualAttributeStructure(qint64 level, qint64 index,
                                             const QString& c) override {
        if (failing != u"attribute")
            return GEDCOMStrukturen::CheckIndividualAttributeStructure(level, index, c);
        // Needed for the same reason as the event flag: an attribute that failed must not travel
        // on to the ordinance check and the fallback.
        AttributeRecognised = true;
        return 0;
    }
    qint64 CheckLDSIndividualOrdinance(qint64 level, qint64 index, const QString& c) override {
        if (failing != u"ordinance")
            return GEDCOMStrukturen::CheckLDSIndividualOrdinance(level, index, c);
        OrdinanceRecognised = true;
        return 0;
    }
    qint64 CheckChildToFamilyLinkStructure(qint64 level, qint64 index, const QString& c) override {
        return failing == u"child"
                   ? 0
                   : GEDCOMStrukturen::CheckChildToFamilyLinkStructure(level, index, c);
    }
    qint64 CheckSouseToFamilyLinkStructure(qint64 level, qint64 index, const QString& c) override {
        return failing == u"spouse"
                   ? 0
                   : GEDCOMStrukturen::CheckSouseToFamilyLinkStructure(level, index, c);
    }
    qint64 CheckAssociationStructure(qint64 level, qint64 index, const QString& c) override {
        return failing == u"association"
                   ? 0
                   : GEDCOMStrukturen::CheckAssociationStructure(level, index, c);
    }
    qint64 CheckChangeDateStructure(qint64 level, qint64 index, const QString& c) override {
        return failing == u"change" ? 0
                                    : GEDCOMStrukturen::CheckChangeDateStructure(level, index, c);
    }
    qint64 CheckNoteStructure(qint64 level, qint64 index, const QString& c) override {
        return failing == u"note" ? 0 : GEDCOMStrukturen::CheckNoteStructure(level, index, c);
    }
    qint64 CheckSourceCitationStructure(qint64 level, qint64 index, const QString& c,
                                        bool reportUnknownTags) override {
        return failing == u"citation" ? 0
                                      : GEDCOMStrukturen::CheckSourceCitationStructure(
                                            level, index, c, reportUnknownTags);
    }
    qint64 CheckMultimediaLink(qint64 level, qint64 index, const QString& c) override {
        return failing == u"link" ? 0 : GEDCOMStrukturen::CheckMultimediaLink(level, index, c);
    }
    // Gets the tags that no structure takes, and also lines below REFN, so two rows of the failure
    // table use this key.
    qint64 CheckForIndividualTag(qint64 level, qint64 index, const QString& c) override {
        return failing == u"fallback" ? 0
                                      : GEDCOMStrukturen::CheckForIndividualTag(level, index, c);
    }
};

/// A checker that requests the stop at its first note structure and counts the note
/// structures it is asked to check.
class StoppingAtNote : public GEDCOMStrukturen {
public:
    // The unnamed token is there only to fit the constructor call of the harness. It is ignored,
    // and the base class gets the token of this class's own source.
    StoppingAtNote(QStringList lines, CheckSettings settings, std::shared_ptr<MessageSink> sink,
                   std::stop_token)
        : GEDCOMStrukturen(std::move(lines), settings, std::move(sink), source.get_token()) {}
    qint64 CheckNoteStructure(qint64 level, qint64 index, const QString& c) override {
        // Counts before the request, so the note that triggers the stop is included.
        ++notes;
        source.request_stop();
        return GEDCOMStrukturen::CheckNoteStructure(level, index, c);
    }
    // Static because the base class is built before any ordinary member, and its constructor
    // already needs the token. A requested stop is final and shared by all objects of the class,
    // so a second checker of this type would start out stopped.
    static inline std::stop_source source;
    int notes = 0;
};

// Makes the exception arise in the middle of the record walk itself, where ThrowingSubChecks
// serves the tests of the single routines.
class ThrowingFallback : public GEDCOMStrukturen {
public:
    using GEDCOMStrukturen::GEDCOMStrukturen;
    qint64 CheckForIndividualTag(qint64, qint64, const QString&) override {
        throw std::runtime_error("fallback failed");
    }
};

/// A checker whose fallback, note and leaf-line checks throw.
class ThrowingSubChecks : public GEDCOMStrukturen {
public:
    using GEDCOMStrukturen::GEDCOMStrukturen;
    qint64 CheckForIndividualTag(qint64, qint64, const QString&) override {
        throw std::runtime_error("fallback failed");
    }
    qint64 CheckNoteStructure(qint64, qint64, const QString&) override {
        throw std::runtime_error("note failed");
    }
    qint64 CheckNoSubStructure(const QString&, qint64, const QString&, qint64) override {
        throw std::runtime_error("leaf failed");
    }
};

/// The line number of a compact message ("181[DATE]@5" gives 5), or 0 without one.
qint64 lineOf(const QString& compact) {
    // Searches from the end because the quoted tag in the brackets may itself contain an @.
    const qsizetype at = compact.lastIndexOf(u'@');
    // The 0 for a message without a line passes the corpus test "not beyond the last line".
    return at < 0 ? 0 : compact.mid(at + 1).toLongLong();
}

/// The messages of the record at index that the individual record checks add themselves.
QStringList ownMessages(const QStringList& messages) {
    // Numbers that are not in this list, such as 181 for a misplaced standard tag, are dropped by
    // the filter.
    static const QList<int> own{160, 164, 165, 166, 167, 168, 179, 182, 191, 197, 198, 201,
                                204, 208, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219,
                                225, 226, 231, 232, 234, 235, 236, 237, 248, 249, 266, 276,
                                277, 337, 338, 339, 422, 509, 513, 537, 541, 577, 578, 582};
    QStringList out;
    for (const QString& message : messages) {
        // Cuts off a prefix before the number is read: "HEADREC:535[]@8" becomes "535[]@8" and
        // then 535. A message without a colon stays whole. The prefix is removed for the
        // comparison only; the list returned holds the messages unchanged.
        const QString text = message.section(u':', -1);
        if (own.contains(text.section(u'[', 0, 0).toInt()))
            out.append(message);
    }
    return out;
}

const QString k290 = QStringLiteral("290[<VAR1>]:");

} // namespace

// The folder member lives as long as the test object, so the error report stays readable in every
// slot and is deleted at the end.
class CheckIndividualRecordTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

    // QFETCH in run() finds these columns by name and type, so the two methods must change
    // together. Both are plain private methods and not slots, or Qt Test would run them as tests.
    void addColumns() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("expected");
    }
    void run() {
        QFETCH(QString, fixture);
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        const QStringList lines = fixtureLines(fixture);
        // A new checker for each row keeps the messages and the once-only counts of one fixture
        // out of the next.
        CheckHarness h(lines, {gedcom551, release});
        QCOMPARE(checkRecord(h, lines), expected);
    }

private slots:
    // Qt Test calls this slot by its name before all others.
    void initTestCase() { Folders::setRoot(folders.path()); }

    void recordWalk_data() {
        addColumns();
        QTest::newRow("record followed by the next record")
            << "0 @I1@ INDI\n0 @I2@ INDI\n1 SEX Q" << true << 0 << QStringList{};
        QTest::newRow("last record of the file")
            << "0 @I1@ INDI\n1 SEX M" << true << 0 << QStringList{};
        // The level jumps from 0 to 2. Such lines belong to no level-1 entry, so neither DATE nor
        // ZZZZ gives a message, and the walk picks up again at the next level-1 line.
        QTest::newRow("deeper line right below the record line is passed over")
            << "0 @I1@ INDI\n2 DATE nonsense\n3 ZZZZ\n1 SEX Q" << true << 0
            << QStringList{"208[]@4"};
        QTest::newRow("a stray text counts for no line and ends no record")
            << "0 @I1@ INDI\n1 SEX M\nX SEX Q\n1 SEX Q" << true << 0
            << QStringList{"211[SEX]@4", "208[]@4"};
        QTest::newRow("tags compare ignoring case")
            << "0 @I1@ INDI\n1 sex Q\n1 resn private" << true << 0
            << QStringList{"208[]@2", "179[]@3"};
        // A line is offered to the event, attribute and ordinance checks before the fallback sees
        // it. The fallback takes the user tag together with the DATE below it, so that DATE is not
        // reported as misplaced.
        QTest::newRow("event, attribute and ordinance are taken, a user tag falls back")
            << "0 @I1@ INDI\n1 BIRT\n1 OCCU Bauer\n1 BAPL\n1 _MY-TAG\n2 DATE x" << true << 0
            << QStringList{"579[_MY-TAG]@5"};
        QTest::newRow("tags no offer takes, by grammar")
            << "0 @I1@ INDI\n1 DATE 1900\n1 ZZZZ\n1 EMAIL a@b" << true << 0
            << QStringList{"181[DATE]@2", "195[ZZZZ]@3", "181[EMAIL]@4"};
        // The same lines as in the row before, under the older grammar. EMAIL is known but
        // misplaced in 5.5.1 and gives 181; in 5.5 it is unknown and gives 493, as does ZZZZ,
        // which 5.5.1 reports as 195.
        QTest::newRow("tags no offer takes in 5.5")
            << "0 @I1@ INDI\n1 DATE 1900\n1 ZZZZ\n1 EMAIL a@b\n1 FACT x" << false << 0
            << QStringList{"181[DATE]@2", "493[ZZZZ]@3", "493[EMAIL]@4", "493[FACT]@5"};
        QTest::newRow("an empty tag reaches the fallback")
            << "0 @I1@ INDI\n1  x\n1" << true << 0 << QStringList{"195[]@2", "195[]@3"};
        QTest::newRow("a misplaced standard tag takes its sub-tree with it")
            << "0 @I1@ INDI\n1 DATE 1900\n2 SEX Q\n1 SEX Q" << true << 0
            << QStringList{"181[DATE]@2", "208[]@4"};
        // The note and the multimedia pointer lack their closing @, so each check leaves a message
        // that proves it was called. The citation is well formed and stays silent.
        QTest::newRow("note, citation and multimedia link go to their checks")
            << "0 @I1@ INDI\n1 NOTE @N1\n1 SOUR @S1@\n1 OBJE @O1" << true << 0
            << QStringList{"246[]@2", "241[]@4"};
        QTest::newRow("association")
            << "0 @I1@ INDI\n1 ASSO @I2@\n2 NOTE x" << true << 0 << QStringList{"158[]@2"};
    }
    void recordWalk() { run(); }

    void onceOnly_data() {
        addColumns();
        QTest::newRow("second SEX")
            << "0 @I1@ INDI\n1 SEX M\n1 SEX F" << true << 0 << QStringList{"211[SEX]@3"};
        QTest::newRow("second SEX spelled Sex")
            << "0 @I1@ INDI\n1 SEX M\n1 Sex F" << true << 0 << QStringList{"211[Sex]@3"};
        // Repetition and value are judged separately, and the repetition is reported first. A
        // repeated tag must not cause its value to be skipped.
        QTest::newRow("second SEX is still tested")
            << "0 @I1@ INDI\n1 SEX M\n1 SEX Q" << true << 0 << QStringList{"211[SEX]@3", "208[]@3"};
        // Each line after the first is reported, not just the second. "open" is no permitted value
        // and adds 179.
        QTest::newRow("third RESN, each tested")
            << "0 @I1@ INDI\n1 RESN locked\n1 RESN privacy\n1 RESN open" << true << 0
            << QStringList{"211[RESN]@3", "211[RESN]@4", "179[]@4"};
        // Each tag has its own count. Messages follow the order of the lines, so RIN comes first
        // although RFN was opened first.
        QTest::newRow("RFN, AFN and RIN")
            << "0 @I1@ INDI\n1 RFN 1\n1 AFN 1\n1 RIN 1\n1 RIN 2\n1 AFN 2\n1 RFN 2" << true << 0
            << QStringList{"211[RIN]@5", "211[AFN]@6", "211[RFN]@7"};
        QTest::newRow("second CHAN is still checked")
            << "0 @I1@ INDI\n1 CHAN\n2 DATE 1 JAN 2000\n1 CHAN" << true << 0
            << QStringList{"211[CHAN]@4", "163[]@4"};
        QTest::newRow("NAME, FAMC and NOTE may repeat")
            << "0 @I1@ INDI\n1 NAME A /B/\n1 NAME C /D/\n1 FAMC @F1@\n1 FAMC @F2@\n1 NOTE a\n1 "
               "NOTE b"
            << true << 0 << QStringList{};
    }
    void onceOnly() { run(); }

    void valueRules_data() {
        addColumns();
        const QString head = QStringLiteral("0 @I1@ INDI\n");
        QTest::newRow("SEX m") << head + "1 SEX m" << true << 0 << QStringList{};
        QTest::newRow("SEX U") << head + "1 SEX U" << false << 0 << QStringList{};
        QTest::newRow("SEX Q") << head + "1 SEX Q" << false << 2 << QStringList{"208[]@2"};
        // The blank counts as part of the value here, whereas a SUBM pointer with a trailing blank
        // passes further down.
        QTest::newRow("SEX with a trailing blank")
            << head + "1 SEX M " << true << 0 << QStringList{"208[]@2"};
        QTest::newRow("SEX separator") << head + "1 SEX #" << true << 0 << QStringList{"208[]@2"};
        // M#F passes, while a lone # and an empty value are refused. A stricter comparison of the
        // value would change this expected result.
        QTest::newRow("SEX joined entries") << head + "1 SEX M#F" << true << 0 << QStringList{};
        QTest::newRow("SEX empty") << head + "1 SEX" << true << 0 << QStringList{"208[]@2"};
        QTest::newRow("SEX X without the addendum")
            << head + "1 SEX X" << true << 0 << QStringList{"208[]@2"};
        QTest::newRow("SEX X with release 1") << head + "1 SEX X" << true << 1 << QStringList{};
        // X depends on the addendum release alone; the 5.5 grammar does not forbid it.
        QTest::newRow("SEX X with release 2 in 5.5")
            << head + "1 SEX X" << false << 2 << QStringList{};
        QTest::newRow("RESN lock") << head + "1 RESN lock" << true << 0 << QStringList{};
        QTest::newRow("RESN LOCKED") << head + "1 RESN LOCKED" << true << 0 << QStringList{};
        QTest::newRow("RESN private")
            << head + "1 RESN private" << true << 0 << QStringList{"179[]@2"};
        QTest::newRow("RESN separator") << head + "1 RESN #" << true << 0 << QStringList{"179[]@2"};
        QTest::newRow("RESN empty") << head + "1 RESN" << true << 0 << QStringList{"179[]@2"};
        // Only a value that begins with @ is judged as a pointer, and it then needs its closing @.
        // Plain text such as U1 is accepted as it stands.
        QTest::newRow("SUBM pointer without its closing @")
            << head + "1 SUBM @U1" << true << 0 << QStringList{"191[]@2"};
        QTest::newRow("SUBM pointer with a trailing blank")
            << head + "1 SUBM @U1@ " << true << 0 << QStringList{};
        QTest::newRow("SUBM plain text") << head + "1 SUBM U1" << true << 0 << QStringList{};
        QTest::newRow("ALIA plain text")
            << head + "1 ALIA Hans Meier" << true << 0 << QStringList{};
        // ANCI and desi show one message number in use for several tags, so the tag is quoted, in
        // the spelling of the file.
        QTest::newRow("ANCI pointer without its closing @")
            << head + "1 ANCI @U1" << true << 0 << QStringList{"210[ANCI]@2"};
        QTest::newRow("desi in lower case")
            << head + "1 desi @U1 x" << true << 0 << QStringList{"210[desi]@2"};
        // One blank separates tag and value, and the second belongs to the value. The value
        // therefore does not begin with @ and passes as plain text.
        QTest::newRow("ALIA value that begins with a blank")
            << head + "1 ALIA  @I1" << true << 0 << QStringList{};
        QTest::newRow("_UID with the addendum")
            << head + "1 _UID 1234" << true << 1 << QStringList{"_UID:551[]@2"};
        QTest::newRow("_UID without the addendum is a user tag")
            << head + "1 _UID 1234" << true << 0 << QStringList{};
    }
    void valueRules() { run(); }

    void nameRules_data() {
        addColumns();
        const QString head = QStringLiteral("0 @I1@ INDI\n");
        QTest::newRow("plain name") << head + "1 NAME Hans /Meier/" << true << 0 << QStringList{};
        // Two slashes enclose the surname, so a third gives 578. The name still has text, so 577
        // does not join it.
        QTest::newRow("three slashes")
            << head + "1 NAME Hans /Meier/ von/" << true << 0 << QStringList{"578[]@2"};
        QTest::newRow("two slashes only")
            << head + "1 NAME //" << true << 0 << QStringList{"577[]@2"};
        // Slashes and blanks count as no name: once they are taken away, nothing is left.
        QTest::newRow("slashes and blanks")
            << head + "1 NAME  / /  " << true << 0 << QStringList{"577[]@2"};
        QTest::newRow("no name text") << head + "1 NAME" << true << 0 << QStringList{"577[]@2"};
        // Text behind the third slash does not count as a name, so Hans does not prevent 577.
        QTest::newRow("given name behind a third slash")
            << head + "1 NAME ///Hans" << true << 0 << QStringList{"578[]@2", "577[]@2"};
        // Guards against a loop over the slashes that never ends or that reports each one: 500 of
        // them still give one 578 and one 577.
        QTest::newRow("many slashes end") << head + "1 NAME " + QString(500, u'/') << true << 0
                                          << QStringList{"578[]@2", "577[]@2"};
        QTest::newRow("surname only") << head + "1 NAME /Meier/" << true << 0 << QStringList{};
    }
    void nameRules() { run(); }

    void callName_data() {
        addColumns();
        const QString head = QStringLiteral("0 @I1@ INDI\n1 NAME Friedrich Wilhelm /Meier/\n");
        QTest::newRow("call name in neither part")
            << head + "2 _RUFNAME Fritz\n2 SURN Meier\n1 SEX M" << true << 1
            << QStringList{"541[]@4"};
        // Being part of a given name is enough: Wil is found in Wilhelm.
        QTest::newRow("call name part of a given name")
            << head + "2 _RUFNAME Wil\n1 SEX M" << true << 1 << QStringList{};
        QTest::newRow("call name in capitals")
            << head + "2 _RUFNAME WILHELM" << true << 2 << QStringList{};
        QTest::newRow("call name found only in GIVN")
            << head + "2 _RUFNAME Fritz\n2 GIVN Fritz Wilhelm" << true << 1 << QStringList{};
        QTest::newRow("GIVN before the call name keeps the call name in the block")
            << head + "2 GIVN Fritz\n2 _RUFNAME Fritz" << true << 1 << QStringList{};
        // Meier occurs in the name, but between the slashes, and that part is left out of the
        // comparison.
        QTest::newRow("surname does not count as given name")
            << head + "2 _RUFNAME Meier" << true << 1 << QStringList{"541[]@3"};
        QTest::newRow("without the addendum")
            << head + "2 _RUFNAME Fritz" << true << 0 << QStringList{};
        // The comparison needs both the 5.5.1 grammar and an addendum release; either one alone
        // gives no message.
        QTest::newRow("in 5.5 the call name is not recorded")
            << head + "2 _RUFNAME Fritz" << false << 1 << QStringList{};
        QTest::newRow("NAME structure ending the file names its last line")
            << head + "2 _RUFNAME Fritz" << true << 1 << QStringList{"541[]@3"};
        QTest::newRow("after the messages of the structure")
            << head + "2 _RUFNAME Fritz\n2 _RUFNAME Otto\n1 SEX M" << true << 1
            << QStringList{"237[_RUFNAME]@4", "541[]@4"};
        // The second NAME has no call name. If Fritz were carried over from the first, it would be
        // compared with Otto and give 541.
        QTest::newRow("each NAME starts afresh")
            << head + "2 _RUFNAME Fritz\n2 GIVN Fritz\n1 NAME Otto /Meier/" << true << 1
            << QStringList{};
        // The reverse case: Fritz in the GIVN of the first NAME must not excuse the call name of
        // the second.
        QTest::newRow("GIVN of an earlier NAME does not count")
            << "0 @I1@ INDI\n1 NAME Hans /A/\n2 GIVN Fritz\n1 NAME Otto /B/\n2 _RUFNAME Fritz"
            << true << 1 << QStringList{"541[]@5"};
    }
    void callName() { run(); }

    void referenceNumbers_data() {
        addColumns();
        const QString head = QStringLiteral("0 @I1@ INDI\n");
        QTest::newRow("two TYPE lines")
            << head + "1 REFN 1\n2 TYPE a\n2 TYPE b" << true << 0 << QStringList{"212[]@4"};
        QTest::newRow("a second REFN starts a new count")
            << head + "1 REFN 1\n2 TYPE a\n1 REFN 2\n2 TYPE b" << true << 0 << QStringList{};
        // The walk has to go on with the line right after REFN. Passing over it would lose the 201
        // for BIRT.
        QTest::newRow("REFN without sub-lines then an event")
            << head + "1 REFN 1\n1 BIRT Y" << false << 0 << QStringList{"201[BIRT]@3"};
        QTest::newRow("user tag and TYPE below REFN")
            << head + "1 REFN 1\n2 _X-Y a\n3 DATE b\n2 TYPE t\n2 TYPE u" << true << 0
            << QStringList{"579[_X-Y]@3", "212[]@6"};
        // TYPE x lies below the misplaced DATE and is not counted, so TYPE t is still the first.
        QTest::newRow("standard tag below REFN") << head + "1 REFN 1\n2 DATE b\n3 TYPE x\n2 TYPE t"
                                                 << true << 0 << QStringList{"181[DATE]@3"};
        QTest::newRow("lines below a TYPE of REFN are reported once")
            << head + "1 REFN 1\n2 TYPE a\n3 TYPE b\n4 ZZZZ\n2 TYPE c" << true << 0
            << QStringList{"561[TYPE]@3", "212[]@6"};
        QTest::newRow("REFN ending the file")
            << head + "1 REFN 1\n2 TYPE a\n2 TYPE b" << true << 0 << QStringList{"212[]@4"};
    }
    void referenceNumbers() { run(); }

    void failedSubCheckEndsTheRecord_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("line");
        const QList<std::pair<const char*, const char*>> cases{
            {"name", "1 NAME A /B/"},
            {"event", "1 BIRT"},
            {"attribute", "1 OCCU x"},
            {"ordinance", "1 BAPL"},
            {"child", "1 FAMC @F1@"},
            {"spouse", "1 FAMS @F1@"},
            {"association", "1 ASSO @I2@"},
            {"change", "1 CHAN"},
            {"note", "1 NOTE x"},
            {"citation", "1 SOUR x"},
            {"link", "1 OBJE @O1@"},
            {"fallback", "1 ZZZZ"},
            {"fallback", "1 REFN 1\n2 DATE x"},
        };
        // The row name contains the fixture line because the key "fallback" occurs twice. The
        // temporary byte array lives until the end of the whole statement, so its pointer stays
        // valid while addRow formats the name.
        for (const auto& [failing, line] : cases)
            QTest::addRow("%s: %s", failing, QByteArray(line).replace('\n', " / ").constData())
                << QString::fromLatin1(failing) << QString::fromLatin1(line);
    }
    void failedSubCheckEndsTheRecord() {
        QFETCH(QString, failing);
        QFETCH(QString, line);
        // The two SEX lines are the probe: a walk that went on would give 208 for both and 211 for
        // the second.
        const QStringList lines = fixtureLines("0 @I1@ INDI\n" + line + "\n1 SEX Q\n1 SEX Q");
        CheckHarness<FailingSubCheck> h(lines);
        h.checker.failing = failing;
        QCOMPARE(checkRecord(h, lines), QStringList{});
    }

    void stopEndsTheWalk() {
        const QStringList lines =
            fixtureLines("0 @I1@ INDI\n1 NOTE a\n1 SEX Q\n1 NOTE b\n1 NOTE c");
        CheckHarness<StoppingAtNote> h(lines);
        QCOMPARE(checkRecord(h, lines), QStringList{});
        QCOMPARE(h.checker.notes, 1);
    }

    void exceptionGoesToTheErrorReport() {
        const QStringList lines = fixtureLines("0 @I1@ INDI\n1 SEX Q\n1 REFN 1\n2 DATE x\n1 SEX Q");
        CheckHarness<ThrowingFallback> h(lines);
        QCOMPARE(checkRecord(h, lines), QStringList{"208[]@2"});
        QVERIFY(logHolds(QStringLiteral("GEDCOMStrukturen/CheckIndividualRecord")));
    }

    // The row name doubles as the label that the log must hold, so it has to match the routine's
    // label letter for letter.
    void exceptionLabels_data() {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("lines");
        // This row calls CheckIndividualEventDetail directly, yet the failure is expected under
        // the label of CheckIndividualEventStructure.
        QTest::newRow("CheckIndividualEventStructure") << "event detail"
                                                       << "1 ADOP\n2 FAMC @F1@\n3 ZZZZ";
        QTest::newRow("CheckIndividualAttributeStructure") << "attribute"
                                                           << "1 DSCR x\n2 CONT y";
        QTest::newRow("CheckPersonalNameStructure") << "name"
                                                    << "1 NAME x\n2 ZZZZ";
        QTest::newRow("CheckLDSIndividualOrdinance") << "ordinance"
                                                     << "1 BAPL\n2 ZZZZ";
        QTest::newRow("CheckChildToFamilyLinkStructure") << "child"
                                                         << "1 FAMC @F1@\n2 ZZZZ";
        QTest::newRow("CheckSouseToFamilyLinkStructure") << "spouse"
                                                         << "1 FAMS @F1@\n2 ZZZZ";
    }
    // A failure inside a routine goes to the error report under the routine's label, and the
    // routine gives 0.
    void exceptionLabels() {
        QFETCH(QString, routine);
        QFETCH(QString, lines);
        CheckHarness<ThrowingSubChecks> h(QStringLiteral("0 @I1@ INDI\n") + lines);
        GEDCOMStrukturen& c = h.checker;
        // Index 1 is the second line of the fixture, at level 1. The attribute and ordinance
        // routines are given the level above that line, 0, while the others get the line's own
        // level.
        const qint64 result =
            routine == u"event detail" ? c.CheckIndividualEventDetail(1, 1, kContext, "ADOP")
            : routine == u"attribute"  ? c.CheckIndividualAttributeStructure(0, 1, kContext)
            : routine == u"name"       ? c.CheckPersonalNameStructure(1, 1, kContext)
            : routine == u"ordinance"  ? c.CheckLDSIndividualOrdinance(0, 1, kContext)
            : routine == u"child"      ? c.CheckChildToFamilyLinkStructure(1, 1, kContext)
                                       : c.CheckSouseToFamilyLinkStructure(1, 1, kContext);
        QCOMPARE(result, 0);
        QVERIFY(logHolds(QStringLiteral("GEDCOMStrukturen/") + QTest::currentDataTag()));
    }

    // Only the first checker runs. If the two fields were shared between objects, the second would
    // show Otto and Fritz as well, and checkers working side by side would mix their names.
    void stateBelongsToEachChecker() {
        const QStringList lines =
            fixtureLines("0 @I1@ INDI\n1 NAME Hans /A/\n2 _RUFNAME Otto\n2 GIVN Fritz");
        CheckHarness first(lines, {true, 1});
        CheckHarness second(lines, {true, 1});
        first.checker.CheckIndividualRecord(0, 0, kContext);
        QCOMPARE(first.checker.LastRufname, QStringLiteral("Otto"));
        QCOMPARE(first.checker.LastGivn, QStringLiteral("Fritz"));
        QVERIFY(second.checker.LastRufname.isEmpty());
        QVERIFY(second.checker.LastGivn.isEmpty());
    }

    // The records of the comprehensive 5.5.1 sample: only the contact lines directly below
    // the third individual are out of place.
    void comprehensiveSample() {
        KVR_REQUIRE_CORPUS();
        const QStringList lines = corpusLines(QStringLiteral("gedcom-5.5.1/comprehensive.ged"));
        QVERIFY(!lines.isEmpty());
        // One checker serves the whole file, so its messages pile up over the records and the
        // comparison at the end covers them together.
        CheckHarness h(lines, {true, 0});
        for (const qint64 record : individualRecords(lines))
            h.checker.CheckIndividualRecord(0, record, individualContext(lines, record));
        // The extra parentheses keep the comma inside the list from splitting the macro's
        // arguments.
        QCOMPARE(compactMessages(h.messages()), (QStringList{"181[EMAIL]@120", "181[WWW]@121"}));
    }

    void tortureTest_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("death with Y in 5.5") << "@PERSON5@" << QStringList{"201[DEAT]@1070"};
        QTest::newRow("multimedia links and death with Y")
            << "@I10@" << QStringList{"201[DEAT]@298"};
        QTest::newRow("restricted record") << "@PERSON3@" << QStringList{};
        QTest::newRow("record with every tag")
            << "@PERSON1@" << QStringList{"513[]@779", "213[CONL]@785", "513[]@787", "513[]@789"};
    }
    // Records of the 5.5 torture test, reduced to the messages of the individual checks.
    void tortureTest() {
        QFETCH(QString, record);
        QFETCH(QStringList, expected);
        const QStringList lines =
            corpusLines(QStringLiteral("gedcom-5.5/torture-test/TGC551LF.ged"));
        // Stays at -1 when no record carries the pointer, which the check after the loop turns
        // into a failure instead of an access outside the list.
        qint64 index = -1;
        for (const qint64 candidate : individualRecords(lines))
            if (NthField(lines[candidate], u" ", 2) == record)
                index = candidate;
        QVERIFY(index >= 0);
        CheckHarness h(lines, {false, 0});
        // These records also draw messages from other checks. The filter leaves only those of the
        // individual checks, so the expected lists stay short.
        QCOMPARE(ownMessages(checkRecord(h, lines, index)), expected);
    }

    // Every individual record of every corpus file ends, under every grammar and release,
    // and no message names a line beyond the file.
    void everyCorpusRecordEnds() {
        KVR_REQUIRE_CORPUS();
        QDirIterator files(corpusPath(QString()), {QStringLiteral("*.ged")}, QDir::Files,
                           QDirIterator::Subdirectories);
        // Guards against an empty pass: with no files or no INDI records the loops would verify
        // nothing and still succeed.
        int checked = 0;
        while (files.hasNext()) {
            const QString path = files.next();
            const QString relative = QDir(corpusPath(QString())).relativeFilePath(path);
            const QStringList lines = corpusLines(relative);
            for (const CheckSettings settings :
                 {CheckSettings{false, 0}, CheckSettings{true, 0}, CheckSettings{true, 2}}) {
                // Built anew for each setting, so a message can be traced to one grammar and
                // release.
                CheckHarness h(lines, settings);
                for (const qint64 record : individualRecords(lines)) {
                    h.checker.CheckIndividualRecord(0, record, individualContext(lines, record));
                    ++checked;
                }
                // Line numbers count from 1, so a number equal to the size of the list still names
                // the last line. The failure text gives the file and the message, since a single
                // test covers the whole corpus.
                for (const QString& message : h.compact())
                    QVERIFY2(lineOf(message) <= lines.size(),
                             qPrintable(relative + QStringLiteral(": ") + message));
            }
        }
        QVERIFY(checked > 0);
    }
};

KVR_TEST(CheckIndividualRecordTest)
#include "CheckIndividualRecordTest.moc"
