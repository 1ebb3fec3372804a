/*
 * Pins down the check of the detail lines below an event, which combines its own counts and value
 * tests with sub-checks for places, addresses, notes, citations, links and associations. Most
 * slots share runDetail: a row names the kind of record, event tag, version, release and fixture,
 * and the result and ordered messages are compared. Some messages appear during the walk, others
 * only after it, once it is known whether ADDR or TYPE occurred. Later slots replace sub-checks to
 * show that a failure ends the detail with 0, and further ones cover a stopped run, the real
 * German texts and a sample file.
 */
#include "CheckHarness.h"
#include "KvrTest.h"
#include "RunLog.h"

#include "core/Folders.h"
#include "i18n/GermanTexts.h"
#include "LineFormReading.h"

#include <QTemporaryDir>

#include <stdexcept>

using namespace kvr;
using namespace kvr::test;

namespace {

/// The arguments of one caller of the event detail check.
struct Caller {
    // Both flags may be false, as for _LOC. They decide where AGE, HUSB and WIFE are accepted and
    // whether a missing TYPE is reported.
    bool isIndividual;
    bool isFamily;
};

// Maps the form column to the two flags. Any text other than FAM or _LOC counts as an individual,
// so a misspelt form in a row would run silently as INDI.
Caller callerOf(const QString& form) {
    if (form == u"FAM")
        return {false, true};
    if (form == u"_LOC")
        return {false, false};
    return {true, false};
}

/// Compact messages, each prefixed with its source when that is not the harness context.
QStringList withSources(const QStringList& messages) {
    // Keeps the rows short: the usual source is dropped and a different one stays visible in
    // front. A message from a bad FAMC pointer thus becomes 290[<VAR1>]:337[]@2, while an ordinary
    // one is just 181[FAMC]@2.
    QStringList out;
    for (const QString& message : messages) {
        const QString source = message.section(kMessageSeparator, 0, 0);
        const QString compact = compactMessage(message);
        out.append(source == kContext ? compact : source + u':' + compact);
    }
    return out;
}

/// A checker whose named sub-check fails: it returns 0 without a message, as a check does
/// after its failure has gone to the error report.
class FailingSubCheck : public GEDCOMStrukturen {
public:
    using GEDCOMStrukturen::GEDCOMStrukturen;
    // Names the one sub-check that is to fail and must be set before the run. A text matching none
    // of the names compared below leaves every sub-check real.
    QString failing;

    // The base version is called with its class name in front; a plain call would come back to
    // this override and never end.
    qint64 CheckForIndividualTag(qint64 level, qint64 index, const QString& context) override {
        return failing == u"fallback"
                   ? 0
                   : GEDCOMStrukturen::CheckForIndividualTag(level, index, context);
    }
    qint64 CheckPlaceStructure(qint64 level, qint64 index, const QString& context) override {
        return failing == u"place" ? 0
                                   : GEDCOMStrukturen::CheckPlaceStructure(level, index, context);
    }
    qint64 CheckAdressStructure(qint64 level, qint64 index, const QString& context) override {
        return failing == u"address"
                   ? 0
                   : GEDCOMStrukturen::CheckAdressStructure(level, index, context);
    }
    qint64 CheckAssociationStructure(qint64 level, qint64 index, const QString& context) override {
        return failing == u"association"
                   ? 0
                   : GEDCOMStrukturen::CheckAssociationStructure(level, index, context);
    }
    qint64 CheckNoteStructure(qint64 level, qint64 index, const QString& context) override {
        return failing == u"note" ? 0 : GEDCOMStrukturen::CheckNoteStructure(level, index, context);
    }
    qint64 CheckSourceCitationStructure(qint64 level, qint64 index, const QString& context,
                                        bool reportUnknownTags) override {
        return failing == u"citation" ? 0
                                      : GEDCOMStrukturen::CheckSourceCitationStructure(
                                            level, index, context, reportUnknownTags);
    }
    qint64 CheckMultimediaLink(qint64 level, qint64 index, const QString& context) override {
        return failing == u"link" ? 0
                                  : GEDCOMStrukturen::CheckMultimediaLink(level, index, context);
    }
};

/// A checker whose fallback throws.
class ThrowingFallback : public GEDCOMStrukturen {
public:
    using GEDCOMStrukturen::GEDCOMStrukturen;
    // Unlike FailingSubCheck, which imitates the outcome of a failure, this one lets an exception
    // rise into CheckEventDetail, so that its own error handling is run.
    qint64 CheckForIndividualTag(qint64, qint64, const QString&) override {
        throw std::runtime_error("fallback failed");
    }
};

// Has to run before the first row of a data slot. The order and types of the columns must match
// the values streamed in row and the names fetched in runDetail.
void addColumns() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("eventTag");
    QTest::addColumn<bool>("gedcom551");
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("expected");
}

/// One detail, run on the line after the event line (index 1) at level 1.
void row(const char* name, const QString& form, const QString& eventTag, bool gedcom551,
         int release, const QString& fixture, int result, const QStringList& expected) {
    // The values are streamed by position, so a new column needs the same place here as in
    // addColumns.
    QTest::newRow(name) << form << eventTag << gedcom551 << release << fixture << result
                        << expected;
}

// Pointer messages carry text 290 as their source in place of the record context, and its
// placeholder stays unfilled. With the real texts the source reads "Fehlerhafter Verweis", as
// germanTexts shows.
const QString kBadReference = QStringLiteral("290[<VAR1>]:");

} // namespace

class CheckEventDetailTest : public QObject {
    Q_OBJECT

    void runDetail() {
        QFETCH(QString, form);
        QFETCH(QString, eventTag);
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QString, fixture);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        CheckHarness h(fixture, {gedcom551, release});
        const Caller caller = callerOf(form);
        // The first argument is the level of the event line, the second the index of the first
        // line after it. This differs from the address, association and change date checks, which
        // start at the structure's own line. An event without details therefore returns 0 here,
        // one less than the index passed.
        QCOMPARE(h.checker.CheckEventDetail(1, 1, kContext, caller.isIndividual, caller.isFamily,
                                            eventTag),
                 qint64(result));
        QCOMPARE(withSources(h.messages()), expected);
    }

private slots:
    void familyPointer_data() {
        addColumns();
        const QString bad = kBadReference;
        row("BIRT, pointer", "INDI", "BIRT", true, 0, "1 BIRT\n2 FAMC @F1@\n1 NAME", 1, {});
        row("BIRT, pointer without opening @", "INDI", "BIRT", true, 0,
            "1 BIRT\n2 FAMC F1@\n1 NAME", 1, {bad + "338[]@2"});
        row("BIRT, pointer without closing @", "INDI", "BIRT", false, 0,
            "1 BIRT\n2 FAMC @F1\n1 NAME", 1, {bad + "339[]@2"});
        row("BIRT, pointer without @", "INDI", "BIRT", true, 0, "1 BIRT\n2 FAMC F1\n1 NAME", 1,
            {bad + "337[]@2"});
        row("BIRT, FAMC without a value", "INDI", "BIRT", true, 0, "1 BIRT\n2 FAMC\n1 NAME", 1,
            {bad + "337[]@2"});
        // A blank inside the pointer gives the same 339 as a missing closing @, even though the
        // line does end in one.
        row("BIRT, pointer with a blank inside", "INDI", "BIRT", true, 0,
            "1 BIRT\n2 FAMC @F 1@\n1 NAME", 1, {bad + "339[]@2"});
        row("BIRT, second FAMC", "INDI", "BIRT", true, 0,
            "1 BIRT\n2 FAMC @F1@\n2 FAMC F2\n2 FAMC @F3@\n1 NAME", 3,
            {bad + "337[]@3", "422[BIRT]@3", "422[BIRT]@4"});
        // BIRT is recognised in any letter case, but the message repeats the event tag exactly as
        // the caller passed it.
        row("event tag shown as passed", "INDI", "birt", true, 0,
            "1 BIRT\n2 famc @F1@\n2 FAMC @F2@", 3, {"422[birt]@3"});
        row("CHR, second FAMC", "INDI", "CHR", true, 0, "1 CHR\n2 FAMC @F1@\n2 FAMC @F2@", 3,
            {"422[CHR]@3"});
        row("BIRT, a line below FAMC is reported", "INDI", "BIRT", true, 0,
            "1 BIRT\n2 FAMC @F1@\n3 ADOP BOTH\n2 TYPE x", 4, {"561[FAMC]@2"});
        // Where FAMC is not allowed, its whole sub-tree is passed over: neither the bad pointer F1
        // nor the bad ADOP value adds a message to the single 181.
        row("DEAT, FAMC is not allowed", "INDI", "DEAT", true, 0,
            "1 DEAT\n2 FAMC F1\n3 ADOP x\n2 TYPE x\n1 NAME", 3, {"181[FAMC]@2"});
        row("empty event tag, FAMC is not allowed", "INDI", "", false, 0,
            "1 EVEN\n2 FAMC @F1@\n1 NAME", 1, {"181[FAMC]@2"});
        row("ADOP, accepted", "INDI", "ADOP", true, 0,
            "1 ADOP\n2 FAMC @F1@\n3 ADOP BOTH\n2 DATE 1900\n1 NAME", 3, {});
        row("ADOP, value in small letters", "INDI", "ADOP", true, 0,
            "1 ADOP\n2 FAMC @F1@\n3 ADOP wife\n1 NAME", 2, {});
        // HUSB is accepted between two refused values. The last ADOP has no value and is refused
        // like MOTHER, so empty does not pass here, unlike an empty DATE or AGE.
        row("ADOP, value outside the list", "INDI", "ADOP", true, 0,
            "1 ADOP\n2 FAMC @F1@\n3 ADOP MOTHER\n3 ADOP HUSB\n3 ADOP\n1 NAME", 4,
            {"204[]@3", "204[]@5"});
        row("ADOP, pointer test and repeat", "INDI", "ADOP", true, 0,
            "1 ADOP\n2 FAMC F1\n3 ADOP BOTH\n2 FAMC @F2@\n1 NAME", 3,
            {bad + "337[]@2", "422[ADOP]@4"});
        row("ADOP, other tag below FAMC goes alone", "INDI", "ADOP", true, 0,
            "1 ADOP\n2 FAMC @F1@\n3 NOTE x\n3 ADOP MOTHER\n4 X\n2 TYPE t\n1 NAME", 5,
            {"181[NOTE]@3", "204[]@4", "561[ADOP]@4"});
        row("ADOP, runs to the end of the file", "INDI", "ADOP", true, 0,
            "1 ADOP\n2 FAMC @F1@\n3 ADOP BOTH", 4, {});
    }
    void familyPointer() { runDetail(); }

    void dates_data() {
        addColumns();
        // One fixture is used for four settings, so only version and release can explain the
        // difference: TIME below DATE is accepted with release 1 in both versions.
        const QString time = "1 BIRT\n2 DATE 1900\n3 TIME 12:00\n2 PLAC x\n1 NAME";
        row("TIME below DATE, R1", "INDI", "", true, 1, time, 3, {});
        row("TIME below DATE, without addendum", "INDI", "", true, 0, time, 3, {"181[TIME]@3"});
        row("TIME below DATE, R2", "INDI", "", true, 2, time, 3, {"181[TIME]@3"});
        row("TIME below DATE in 5.5, R1", "INDI", "", false, 1, time, 3, {});
        row("every line below DATE is examined", "INDI", "", true, 1,
            "1 BIRT\n2 DATE 1900\n3 TIME 12:00\n3 TIME 13:00\n2 PLAC x", 6, {});
        // _X passes the fallback silently and TIME is still examined, so a user tag does not end
        // the walk below DATE. The line at level 4 goes with its parent.
        row("each line below DATE goes to the fallback alone", "INDI", "", true, 0,
            "1 BIRT\n2 DATE 1900\n3 _X\n3 TIME y\n4 Z\n2 PLAC x\n1 NAME", 5, {"181[TIME]@4"});
        row("DATE at the end of the file", "INDI", "", true, 0, "1 BIRT\n2 DATE 1900", 3, {});
        row("bad value, then repeat", "INDI", "", true, 0,
            "1 BIRT\n2 DATE foo\n2 DATE 1900\n2 DATE bar\n1 NAME", 3,
            {"512[]@2", "170[]@3", "512[]@4", "170[]@4"});
        row("DATE without a blank after the tag", "INDI", "", true, 0, "1 BIRT\n2 DATE\n1 NAME", 1,
            {});
        row("DATE with a blank after the tag", "FAM", "", true, 0, "1 MARR\n2 DATE \n1 NAME", 1,
            {});
        row("DATE in small letters", "_LOC", "", true, 0, "1 EVEN\n2 date ABT 1900\n1 NAME", 1, {});
        // The value is everything behind the first DATE, which makes "1900 DATE 1901" invalid.
        // Cutting at the last occurrence of the tag would leave just 1901.
        row("DATE value after a second DATE", "INDI", "", true, 0,
            "1 BIRT\n2 DATE 1900 DATE 1901\n1 NAME", 1, {"512[]@2"});
    }
    void dates() { runDetail(); }

    void contactWithoutAddress_data() {
        addColumns();
        row("two PHON without ADDR", "INDI", "", true, 0,
            "1 RESI\n2 PHON 1\n2 PHON 2\n2 TYPE x\n1 NAME", 3, {"536[PHON]@4"});
        row("two PHON without ADDR in 5.5", "FAM", "", false, 0,
            "1 RESI\n2 PHON 1\n2 PHON 2\n1 NAME", 2, {"536[PHON]@3"});
        row("PHON with R1", "INDI", "", true, 1, "1 RESI\n2 PHON 1\n1 NAME", 1, {});
        row("PHON with R2", "INDI", "", true, 2, "1 RESI\n2 PHON 1\n1 NAME", 1, {});
        row("PHON with one empty ADDR", "INDI", "", true, 0, "1 RESI\n2 ADDR\n2 PHON 1\n1 NAME", 2,
            {"536[PHON]@3"});
        row("PHON with one ADDR of blanks", "INDI", "", true, 0,
            "1 RESI\n2 ADDR   \n2 PHON 1\n1 NAME", 2, {"536[PHON]@3"});
        // The text of the CONT line does not count as an address value; what matters is the value
        // on the ADDR line itself.
        row("PHON with an ADDR holding only CONT", "INDI", "", true, 0,
            "1 RESI\n2 ADDR\n3 CONT Main Street\n2 PHON 1\n1 NAME", 3, {"536[PHON]@4"});
        row("PHON with one ADDR", "INDI", "", true, 0,
            "1 RESI\n2 PHON 1\n2 ADDR Main Street\n1 NAME", 2, {});
        // The value itself begins with the letters of the tag. It must survive the search for the
        // tag, or the address would look empty and draw 536.
        row("PHON with an ADDR value holding the tag", "INDI", "", true, 0,
            "1 RESI\n2 ADDR Addressweg 5\n2 PHON 1\n1 NAME", 2, {});
        // The message needs either no ADDR or exactly one without a value. Two empty ones pass,
        // since the count alone then settles it.
        row("PHON with two empty ADDR", "INDI", "", true, 0,
            "1 RESI\n2 ADDR\n2 ADDR\n2 PHON 1\n1 NAME", 3, {});
        row("PHON after ADDR with a value, then an empty ADDR", "INDI", "", true, 0,
            "1 RESI\n2 ADDR Main Street\n2 ADDR\n2 PHON 1\n1 NAME", 3, {});
        // The fixture lists the tags in reverse, so the expected order can only come from the
        // closing step and not from the file.
        row("closing order PHON, EMAIL, FAX, WWW", "INDI", "", true, 0,
            "1 RESI\n2 WWW w\n2 FAX f\n2 EMAIL e\n2 PHON p\n1 NAME", 4,
            {"536[PHON]@5", "536[EMAIL]@5", "536[FAX]@5", "536[WWW]@5"});
        row("EMAIL and WWW with one empty ADDR", "_LOC", "", true, 0,
            "1 EVEN\n2 ADDR\n2 EMAIL e\n2 WWW w\n1 NAME", 3, {"536[EMAIL]@4", "536[WWW]@4"});
        // In 5.5 these three tags are refused at once with 493 and take no part in the closing
        // step, which leaves PHON as the sole 536.
        row("EMAIL, FAX and WWW in 5.5", "INDI", "", false, 0,
            "1 RESI\n2 EMAIL e\n2 FAX f\n2 WWW w\n2 PHON p\n1 NAME", 4,
            {"493[EMAIL]@2", "493[FAX]@3", "493[WWW]@4", "536[PHON]@5"});
        // Three are allowed, and each further EMAIL is reported on its own line with the tag as
        // written. Small and capital letters share one count.
        row("fourth EMAIL", "INDI", "", true, 0,
            "1 RESI\n2 ADDR x\n2 EMAIL a\n2 EMAIL b\n2 email c\n2 email d\n2 EMAIL e\n1 NAME", 6,
            {"239[email]@6", "239[EMAIL]@7"});
        // Release 1 keeps the closing 536 messages away, so only the limits of three show.
        row("fourth PHON, FAX and WWW", "INDI", "", true, 1,
            "1 RESI\n2 PHON\n2 PHON\n2 PHON\n2 PHON\n2 FAX\n2 FAX\n2 FAX\n2 Fax\n2 WWW\n2 WWW\n"
            "2 WWW\n2 WWW\n1 NAME",
            12, {"239[PHON]@5", "239[Fax]@9", "239[WWW]@13"});
        row("a line below PHON is reported", "INDI", "", true, 0,
            "1 RESI\n2 PHON 1\n3 NOTE x\n2 ADDR y", 5, {"561[PHON]@2"});
    }
    void contactWithoutAddress() { runDetail(); }

    void countsAndValues_data() {
        addColumns();
        row("TYPE, AGNC, CAUS repeated", "INDI", "", true, 0,
            "1 EVEN\n2 TYPE a\n2 AGNC b\n2 CAUS c\n2 TYPE d\n2 AGNC e\n2 CAUS f\n2 CAUS g\n1 NAME",
            7, {"169[]@5", "175[]@6", "177[]@7", "177[]@8"});
        row("RELI repeated in 5.5.1", "INDI", "", true, 0, "1 EVEN\n2 RELI a\n2 RELI b\n1 NAME", 2,
            {"176[]@3"});
        // A tag refused for the version is not counted either, hence 181 twice and no 176.
        row("RELI in 5.5", "INDI", "", false, 0, "1 EVEN\n2 RELI a\n2 RELI b\n1 NAME", 2,
            {"181[RELI]@2", "181[RELI]@3"});
        // A piece of a keyword is enough: lock passes as a part of locked, while secret and a
        // missing value draw 179.
        row("RESN keywords and fragments", "INDI", "", true, 0, "1 EVEN\n2 RESN lock\n1 NAME", 1,
            {});
        row("RESN in capitals", "INDI", "", false, 0, "1 EVEN\n2 RESN PRIVACY\n1 NAME", 1, {});
        row("RESN with another word", "INDI", "", true, 0, "1 EVEN\n2 RESN secret\n1 NAME", 1,
            {"179[]@2"});
        row("RESN without a value", "INDI", "", true, 0, "1 EVEN\n2 RESN\n1 NAME", 1, {"179[]@2"});
        // Here the repeat comes before the value message, the opposite of DATE and AGE.
        row("RESN repeat first, then value", "INDI", "", true, 0,
            "1 EVEN\n2 RESN locked\n2 RESN secret\n1 NAME", 2, {"178[]@3", "179[]@3"});
        row("AGE in 5.5.1, bad value then repeat", "INDI", "", true, 0,
            "1 DEAT\n2 AGE 10y\n2 AGE xx\n1 NAME", 2, {"168[]    (xx)@3", "180[]@3"});
        row("AGE in 5.5.1, empty value passes", "INDI", "", true, 0, "1 DEAT\n2 AGE\n1 NAME", 1,
            {});
        // In 5.5 the value of an AGE directly below the event is not tested, so xx passes and only
        // the repeat is reported. In 5.5.1 the same value draws 168.
        row("AGE in 5.5 counted, not tested", "INDI", "", false, 0,
            "1 DEAT\n2 AGE xx\n2 AGE yy\n1 NAME", 2, {"180[]@3"});
        row("AGE in 5.5 in a family event", "FAM", "", false, 0,
            "1 MARR\n2 AGE xx\n2 AGE yy\n1 NAME", 2, {"180[]@3"});
        row("AGE in 5.5.1 in a family event", "FAM", "", true, 0,
            "1 MARR\n2 AGE 10y\n2 age xx\n1 NAME", 2, {"181[AGE]@2", "181[age]@3"});
        row("AGE in 5.5.1 in a location event", "_LOC", "", true, 2,
            "1 EVEN\n2 AGE 10y\n3 NOTE x\n2 TYPE t", 4, {"181[AGE]@2"});
        row("ASSO without addendum", "INDI", "", true, 0,
            "1 EVEN\n2 ASSO @I1@\n3 RELA x\n2 TYPE t\n1 NAME", 3, {"181[ASSO]@2"});
        row("ASSO with R1", "INDI", "", false, 1,
            "1 EVEN\n2 ASSO @I1@\n3 TYPE INDI\n2 TYPE t\n1 NAME", 3, {"158[]@2"});
        row("_WITN with R1", "INDI", "", true, 1, "1 EVEN\n2 _WITN a\n3 X\n2 _WITN b\n1 NAME", 3,
            {});
        // Release 2 allows one _WITN and reports a second with 581; release 1 accepts both lines
        // and also the line below the first.
        row("_WITN with R2", "INDI", "", true, 2, "1 EVEN\n2 _WITN a\n2 _WITN b\n1 NAME", 2,
            {"581[]@3"});
        row("a line below _WITN is reported", "INDI", "", true, 2,
            "1 EVEN\n2 _WITN a\n3 NOTE b\n2 TYPE c", 4, {"561[_WITN]@2"});
        row("a line below CAUS is reported", "INDI", "", true, 0,
            "1 EVEN\n2 CAUS a\n3 NOTE b\n2 CAUS c", 4, {"561[CAUS]@2", "177[]@4"});
        row("NOTE, SOUR, OBJE and PLAC go to their checks", "INDI", "", true, 0,
            "1 EVEN\n2 NOTE @N1\n3 CONT x\n2 SOUR @S1@\n3 PAGE 1\n2 OBJE @O1\n3 _PRIM N\n2 PLAC "
            "p\n3 FORM f\n1 NAME",
            8, {"246[]@2", "181[CONT]@3", "241[]@6", "540[]@6"});
        // Both tags reach the fallback but differ there: ZZZZ draws 195 along with its sub-tree,
        // and the user tag _MY-TAG draws 579, although _X passes in other rows.
        row("unknown tags", "INDI", "", true, 0, "1 EVEN\n2 ZZZZ\n3 TYPE x\n2 _MY-TAG\n1 NAME", 3,
            {"195[ZZZZ]@2", "579[_MY-TAG]@4"});
    }
    void countsAndValues() { runDetail(); }

    void partners_data() {
        addColumns();
        // Ages below a partner are not counted: WIFE has two without a message, and only the bad
        // value below HUSB is reported.
        row("ages below HUSB and WIFE", "FAM", "", true, 0,
            "1 MARR\n2 HUSB\n3 AGE 30y\n3 AGE xx\n2 WIFE\n3 AGE 25y\n3 AGE 26y\n2 TYPE t\n1 NAME",
            7, {"168[]    (xx)@4"});
        // This differs from an AGE directly below the event, whose value is left untested in 5.5.
        row("ages below HUSB in 5.5 are tested", "FAM", "", false, 0,
            "1 MARR\n2 HUSB\n3 AGE xx\n1 NAME", 2, {"168[]    (xx)@3"});
        row("user tag below HUSB passes alone", "FAM", "", true, 0,
            "1 MARR\n2 HUSB\n3 _X\n3 AGE xx\n4 Y\n2 WIFE\n3 AGE yy\n1 NAME", 6,
            {"168[]    (xx)@4", "561[AGE]@4", "168[]    (yy)@7"});
        row("NOTE below WIFE goes alone", "FAM", "", true, 0,
            "1 MARR\n2 WIFE\n3 NOTE n\n3 AGE xx\n1 NAME", 3, {"181[NOTE]@3", "168[]    (xx)@4"});
        row("HUSB outside a family", "INDI", "", true, 0,
            "1 EVEN\n2 HUSB\n3 AGE xx\n2 TYPE t\n1 NAME", 3, {"181[HUSB]@2"});
        row("HUSB running to the end of the file", "FAM", "", true, 0, "1 MARR\n2 HUSB\n3 AGE 30y",
            4, {});
        // Only lines exactly one level below HUSB are examined. AGE at level 4 is skipped, so its
        // bad value xx goes unreported.
        row("a level jump below HUSB is passed over", "FAM", "", true, 0,
            "1 MARR\n2 HUSB\n4 AGE xx\n2 TYPE t", 4, {});
    }
    void partners() { runDetail(); }

    void typeRequired_data() {
        addColumns();
        // The message needs an individual, the tag IDNO or FACT, release 1 or 2, and no TYPE in
        // the detail. The rows below remove one condition at a time.
        row("IDNO without TYPE, R1", "INDI", "IDNO", true, 1, "1 IDNO 1\n2 DATE 1900\n1 NAME", 1,
            {"539[IDNO]@2"});
        // With no detail line to point at, the message falls back to the event line itself.
        row("FACT without TYPE, R2, empty detail", "INDI", "FACT", true, 2, "1 FACT x\n1 NAME", 0,
            {"539[FACT]@1"});
        row("event tag shown as passed", "INDI", "idno", false, 2, "1 IDNO 1\n2 NOTE n\n1 NAME", 1,
            {"539[idno]@2"});
        row("IDNO with TYPE", "INDI", "IDNO", true, 1, "1 IDNO 1\n2 TYPE t\n1 NAME", 1, {});
        row("IDNO without addendum", "INDI", "IDNO", true, 0, "1 IDNO 1\n1 NAME", 0, {});
        row("family event", "FAM", "FACT", true, 1, "1 FACT 1\n1 NAME", 0, {});
        row("other attribute", "INDI", "", true, 1, "1 OCCU 1\n1 NAME", 0, {});
        row("TYPE twice", "INDI", "FACT", true, 1, "1 FACT x\n2 TYPE a\n2 TYPE b\n1 NAME", 2,
            {"169[]@3"});
    }
    void typeRequired() { runDetail(); }

    void endOfTheFile_data() {
        addColumns();
        row("cut off inside a note", "INDI", "", true, 0, "1 RESI\n2 PHON 1\n2 NOTE x", 4,
            {"536[PHON]@3"});
        row("cut off inside a citation", "INDI", "IDNO", true, 1, "1 IDNO 1\n2 SOUR @S1@\n3 PAGE 1",
            4, {"539[IDNO]@3"});
        row("cut off after a leaf line", "INDI", "", true, 0, "1 RESI\n2 PHON 1", 2,
            {"536[PHON]@2"});
        row("cut off inside an embedded link", "INDI", "", true, 0,
            "1 RESI\n2 PHON 1\n2 OBJE\n3 FILE f\n4 FORM jpg", 8, {"536[PHON]@5"});
        row("no detail line", "INDI", "", true, 0, "1 RESI\n1 NAME", 0, {});
        // The index passed equals the line count here, yet the closing step still runs and reports
        // the missing TYPE.
        row("no line after the event", "INDI", "FACT", true, 1, "1 FACT x", 1, {"539[FACT]@1"});
    }
    void endOfTheFile() { runDetail(); }

    // Index 5 in a two-line fixture comes back unchanged and no closing message is added, in
    // contrast to an index that lies exactly at the line count.
    void indexPastTheEnd() {
        CheckHarness h(QStringLiteral("1 BIRT\n2 PHON 1"));
        QCOMPARE(h.checker.CheckEventDetail(1, 5, kContext, true, false, QString()), qint64(5));
        QCOMPARE(h.compact(), QStringList{});
    }

    void failedSubCheckEndsTheDetail_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("release");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expected");
        // Without the failure each detail would end in a closing message for PHON, or in a
        // message of the association check.
        const auto add = [](const char* name, const char* failing, int release, const char* fixture,
                            const QStringList& expected) {
            // Version, flags and event tag are fixed in the test slot, so a row only names the
            // failing check, release, fixture and the messages that remain.
            QTest::newRow(name) << failing << release << fixture << expected;
        };
        add("place", "place", 0, "1 RESI\n2 PHON 1\n2 PLAC x\n2 PHON 2\n1 NAME", {});
        add("address", "address", 0, "1 RESI\n2 PHON 1\n2 ADDR\n1 NAME", {});
        add("note", "note", 0, "1 RESI\n2 PHON 1\n2 NOTE x\n1 NAME", {});
        add("citation", "citation", 0, "1 RESI\n2 PHON 1\n2 SOUR @S1@\n1 NAME", {});
        add("link", "link", 0, "1 RESI\n2 PHON 1\n2 OBJE @O1@\n1 NAME", {});
        add("association", "association", 1, "1 RESI\n2 ASSO @I1@\n2 PHON 1\n1 NAME", {});
        add("fallback", "fallback", 0, "1 RESI\n2 PHON 1\n2 ZZZZ\n2 PHON 2\n1 NAME", {});
        // The 512 for the bad date was added before the fallback failed and must stay. Only what
        // would have followed is lost, including the closing message for PHON.
        add("fallback below DATE", "fallback", 0,
            "1 RESI\n2 PHON 1\n2 DATE x\n3 ZZZZ\n2 PHON 2\n1 NAME", {"512[]@3"});
        add("fallback below HUSB", "fallback", 0,
            "1 RESI\n2 PHON 1\n2 HUSB\n3 ZZZZ\n2 PHON 2\n1 NAME", {});
        add("fallback below FAMC of ADOP", "fallback", 0,
            "1 RESI\n2 PHON 1\n2 FAMC x\n3 ZZZZ\n2 PHON 2\n1 NAME", {kBadReference + "337[]@3"});
    }
    void failedSubCheckEndsTheDetail() {
        QFETCH(QString, failing);
        QFETCH(int, release);
        QFETCH(QString, fixture);
        QFETCH(QStringList, expected);
        {
            // Runs the fixture with the real checks first and demands some message. Without this,
            // a fixture that never reports anything would let the empty expectations below pass
            // for no reason.
            CheckHarness h(fixture, {true, release});
            // Both flags are true and the tag is ADOP, a mix no single record has, so that HUSB
            // and the lines below FAMC are reached with one set of arguments.
            h.checker.CheckEventDetail(1, 1, kContext, true, true, QStringLiteral("ADOP"));
            QVERIFY(!h.messages().isEmpty());
        }
        CheckHarness<FailingSubCheck> h(fixture, {true, release});
        h.checker.failing = failing;
        // A sub-check here starts at index 1 or later and returns at least that index when it
        // succeeds, so 0 can stand for failure. The detail passes the 0 on to its own caller.
        QCOMPARE(h.checker.CheckEventDetail(1, 1, kContext, true, true, QStringLiteral("ADOP")),
                 qint64(0));
        QCOMPARE(withSources(h.messages()), expected);
    }

    void failureGoesToTheErrorReport() {
        QTemporaryDir dir;
        // The root must point to the temporary folder before the check runs, because the failure
        // is written to a report there, which logHolds then searches. It is set back at the end so
        // that later tests do not use a deleted folder.
        Folders::setRoot(dir.path());
        CheckHarness<ThrowingFallback> h(QStringLiteral("1 RESI\n2 DATE x\n2 ZZZZ\n2 PHON 1"));
        QCOMPARE(h.checker.CheckEventDetail(1, 1, kContext, true, false, QString()), qint64(0));
        // The date message precedes the exception and is kept. PHON comes after it and gets no
        // closing message.
        QCOMPARE(h.compact(), QStringList{"512[]@2"});
        QVERIFY(logHolds(QStringLiteral("GEDCOMStrukturen/CheckEventDetail")));
        Folders::setRoot(QString());
    }

    void stoppedRunAddsNothing() {
        std::stop_source source;
        // The stop is requested before the checker exists, so the run is stopped from its first
        // line on.
        source.request_stop();
        CheckHarness h(QStringLiteral("1 RESI\n2 PHON 1\n2 DATE x\n1 NAME"), {true, 0},
                       source.get_token());
        // Only a lower bound is required, since the place where a stopped walk ends is not fixed.
        // Without the stop the fixture would give 512 for the date and 536 for PHON.
        QVERIFY(h.checker.CheckEventDetail(1, 1, kContext, true, false, QString()) >= 2);
        QCOMPARE(h.compact(), QStringList{});
    }

    void germanTexts() {
        // The list is created at full size first, as writeGermanTexts receives it by reference to
        // fill in. The finished table is then shared read-only with the sink.
        QStringList table(kTextTableSize);
        i18n::writeGermanTexts(table);
        auto sink = std::make_shared<MessageSink>(std::make_shared<const QStringList>(table));
        GEDCOMStrukturen checker(fixtureLines("1 BIRT\n2 AGE 3 x\n2 FAMC F1@\n2 PHON 1\n1 NAME"),
                                 {true, 0}, sink);
        QCOMPARE(checker.CheckEventDetail(1, 1, QStringLiteral("INDI @I1@"), true, false,
                                          QStringLiteral("BIRT")),
                 qint64(3));
        // Compares whole messages instead of the compact form, which covers the separators, the
        // source, the severity and the filled-in placeholders. The PHON message comes last because
        // it belongs to the closing step.
        QCOMPARE(sink->fetchFrom(0),
                 QStringList({
                     "INDI @I1@|#|Fehler|#|(Zeile 2) Der hinter AGE angegebene Text ist "
                     "unzulässig.    (3 x)",
                     "Fehlerhafter Verweis|#|Fehler|#|(Zeile 3) Verweise müssen mit einem "
                     "@-Zeichen beginnen.",
                     "INDI @I1@|#|Fehler|#|(Zeile 4) In der <ADDRESS_STRUCTURE> ist die Angabe "
                     "'PHON' nur zulässig, wenn eine ADDRESS_LINE (ADDR) angegeben ist.",
                 }));
    }

    void wellFormedEventsOfTheCorpus_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        QTest::newRow("comprehensive 5.5.1") << "gedcom-5.5.1/comprehensive.ged";
    }
    void wellFormedEventsOfTheCorpus() {
        QFETCH(QString, file);
        const QStringList lines = corpusLines(file);
        QVERIFY(!lines.isEmpty());
        CheckHarness h(lines, {true, 0});
        static const QStringList individual{"BIRT", "DEAT", "RESI", "OCCU", "EDUC"};
        bool inFamily = false;
        int events = 0;
        for (qint64 i = 0; i < lines.size(); ++i) {
            const qint64 level = kvr::test::levelOfLine(lines[i]);
            const QString tag = kvr::test::tagOfLine(lines[i]).toString();
            // The record kind is taken from the latest level 0 line and holds until the next one,
            // so it must be updated before the filter below uses it.
            if (level == 0)
                inFamily = lines[i].endsWith(u" FAM");
            // MARR counts only inside a family record; the tags in the list are taken wherever
            // they stand at level 1.
            if (level != 1 || !(individual.contains(tag) || (inFamily && tag == u"MARR")))
                continue;
            ++events;
            // Only BIRT is passed by name, since it is the one tag in this selection whose detail
            // may hold FAMC. For the others an empty tag is enough.
            const QString eventTag = tag == u"BIRT" ? tag : QString();
            const qint64 end =
                h.checker.CheckEventDetail(1, i + 1, kContext, !inFamily, inFamily, eventTag);
            // An event without details returns its own index i, so nothing smaller is acceptable;
            // a failed check would show up here as 0.
            QVERIFY(end >= i);
            // The detail must stop right before a line of level 0 or 1, or at the end of the file.
            // The size is tested first because the result may lie beyond the last line.
            QVERIFY(end + 1 >= lines.size() || kvr::test::levelOfLine(lines[end + 1]) <= 1);
        }
        // Guards against an empty pass: if the filter matched nothing, the comparison below would
        // succeed without a single check having run.
        QVERIFY(events >= 2);
        // One harness serves all events, so this single comparison covers the messages of the
        // whole file.
        QCOMPARE(h.compact(), QStringList{});
    }
};

KVR_TEST(CheckEventDetailTest)
#include "CheckEventDetailTest.moc"
