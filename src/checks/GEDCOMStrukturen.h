#pragma once

#include "checks/AtMostOnce.h"
#include "checks/StructureWalker.h"
#include "checks/VersionWarning.h"
#include "gedcom/GrammarTags.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <stop_token>

namespace kvr {

/// The settings of one analysis run that the structure checks read.
struct CheckSettings {
    /// True: check against GEDCOM 5.5.1; false: against GEDCOM 5.5.
    bool GEDCOM551 = false;
    /// Release of the GEDCOM-L addendum in force: 0 none, 1 R1, 2 R2.
    qint64 GEDCOM_L_Release = 0;
};

} // namespace kvr

/// The structure checks of one analysis run: a checker, named after the GEDCOM structures it
/// checks; it holds none of them. It runs on StructureWalker (lines, walks, messages, stop and
/// failure) and adds the rules and the run's settings.
///
/// Structure checks take the level and index of the line that opens their structure and the
/// context (the source of their messages) and return the index of the last line of the
/// structure: an index past the last line when the lines run out, 0 after a failure that has
/// gone to the error report. Value checks answer whether a value is valid and report nothing.
class GEDCOMStrukturen : public kvr::StructureWalker {
public:
    GEDCOMStrukturen(kvr::LineStore lines, kvr::CheckSettings settings,
                     std::shared_ptr<kvr::MessageSink> sink, std::stop_token stop = {});
    /// A checker on the lines of a filled table, which it shares and reads instead of parsing
    /// each line it visits.
    GEDCOMStrukturen(std::shared_ptr<const kvr::LineOutline> table, kvr::CheckSettings settings,
                     std::shared_ptr<kvr::MessageSink> sink, std::stop_token stop = {});
    /// A checker on the lines a run's walkers share.
    GEDCOMStrukturen(kvr::WalkLines walk, kvr::CheckSettings settings,
                     std::shared_ptr<kvr::MessageSink> sink, std::stop_token stop = {});
    virtual ~GEDCOMStrukturen();
    GEDCOMStrukturen(const GEDCOMStrukturen&) = delete;
    GEDCOMStrukturen& operator=(const GEDCOMStrukturen&) = delete;

    /// The grammar in force: GEDCOM 5.5.1 when true, GEDCOM 5.5 otherwise.
    const bool GEDCOM551;
    /// The GEDCOM-L release in force (0 none, 1 R1, 2 R2).
    const qint64 GEDCOM_L_Release;

    /// The tags of GEDCOM 5.5.1 and of GEDCOM 5.5, joined by "#".
    static constexpr QStringView TagList551 = kvr::kGrammarTags551;
    static constexpr QStringView TagList55 = kvr::kGrammarTags55;

    // ---- Unknown and misplaced tags ----------------------------------------------------------

    /// Reports a tag that the caller does not take and passes over the lines below it; level
    /// is the level at which the caller met the line.
    virtual qint64 CheckForIndividualTag(qint64 level, qint64 index, const QString& context);

    // ---- Leaf lines and record identifiers ---------------------------------------------------

    /// Passes over the deeper lines below the leaf line at index (at level), named tag: the
    /// first line one level below it reports the leaf once; a level jump passes unreported.
    virtual qint64 CheckNoSubStructure(const QString& context, qint64 level, const QString& tag,
                                       qint64 index);
    /// The lines below a leaf that its walk took alone, by the rule of CheckNoSubStructure,
    /// except that a user tag passes with its own lines unreported.
    qint64 CheckBelowLeaf(qint64 leafLevel, qint64 leaf, const QString& context) override;
    /// Tests the length and checksum of a GEDCOM-L record identifier.
    void UIDCheck(const QString& uid, qint64 index);

    // ---- Note structure ----------------------------------------------------------------------

    virtual qint64 CheckNoteStructure(qint64 level, qint64 index, const QString& context);

    // ---- Change date, exact dates and times --------------------------------------------------

    virtual qint64 CheckChangeDateStructure(qint64 level, qint64 index, const QString& context);
    bool CheckDateExact(const QString& value);
    bool CheckTimeValue(const QString& value);

    // ---- Date values -------------------------------------------------------------------------

    bool CheckDateValue(const QString& value);
    /// One date with an optional calendar escape.
    bool CheckDate(const QString& date);
    /// One date of the calendar that the calendar tag ("#DGREGORIAN", …) names.
    bool CheckDate(const QString& date, const QString& calendar);
    bool CheckDatePeriod(const QString& value);
    bool CheckDateRange(const QString& value);
    bool CheckDateAproximated(const QString& value);
    bool CheckDateINT(const QString& value);

    // ---- Ages --------------------------------------------------------------------------------

    bool CheckAgeAtEvent(const QString& value);

    // ---- Source citations, source and repository records --------------------------------------

    /// The source citation whose SOUR line stands at index, in its pointer form (the value
    /// begins with "@") or its text form. reportUnknownTags false passes over the lines at
    /// level + 1 whose tags the citation does not take, with the lines below them, without a
    /// message.
    virtual qint64 CheckSourceCitationStructure(qint64 level, qint64 index, const QString& context,
                                                bool reportUnknownTags);
    /// The repository citation whose REPO line below a source record stands at index.
    virtual qint64 CheckSourceRepositoryCitation(qint64 level, qint64 index,
                                                 const QString& context);
    /// The lines of the source record whose record line stands at index.
    void CheckSourceRecord(qint64 level, qint64 index, const QString& context);
    /// The lines of the repository record whose record line stands at index.
    void CheckRepositoryRecord(qint64 level, qint64 index, const QString& context);

    // ---- Event details, addresses, associations and multimedia links -------------------------

    /// Checks the detail lines of an event at level + 1, starting with the line at index (the
    /// first detail line, not the event line); returns index - 1 when that line is no detail
    /// line. isIndividual, isFamily and eventTag ("BIRT", "CHR", "ADOP", "FACT", "IDNO" or
    /// empty, compared ignoring case) choose the rules of the caller's form of the detail.
    virtual qint64 CheckEventDetail(qint64 level, qint64 index, const QString& context,
                                    bool isIndividual, bool isFamily, const QString& eventTag);
    virtual qint64 CheckAdressStructure(qint64 level, qint64 index, const QString& context);
    virtual qint64 CheckAssociationStructure(qint64 level, qint64 index, const QString& context);
    virtual qint64 CheckMultimediaLink(qint64 level, qint64 index, const QString& context);
    /// A NOTE, SOUR or OBJE line at index (at level) checked as a note structure, source
    /// citation or multimedia link: the last line it consumed. Nothing for another tag.
    std::optional<qint64> CheckNoteSourceOrMedia(qint64 level, qint64 index, const QString& context,
                                                 QStringView tag);

    // ---- Places, map coordinates and location records ----------------------------------------

    /// The message set of the map check: that of a place structure or of a location record.
    enum class MapMessages { Place, Location };

    /// The PLAC line at index and its lines at level + 1 (level is the PLAC line's level).
    virtual qint64 CheckPlaceStructure(qint64 level, qint64 index, const QString& context);
    /// The LATI, LONG and other lines below the MAP line at mapIndex. level and structureIndex
    /// are the level and index of the enclosing structure's first line (the PLAC line or the
    /// record line), which numbers the missing-coordinate messages. latiCount and longCount
    /// are the enclosing structure's counts: read and raised, never reset here. Returns the
    /// last line of the MAP group, or 0 when a sub-check failed. Exceptions go to the caller.
    qint64 CheckMapStructure(qint64 level, qint64 mapIndex, qint64 structureIndex,
                             const QString& context, kvr::AtMostOnce& latiCount,
                             kvr::AtMostOnce& longCount, MapMessages messages);
    /// A GEDCOM-L location record: the record line at index and its lines.
    virtual void Check_LOCRecord(qint64 level, qint64 index, const QString& context);
    /// The sub-structures of a location record below the _LOC link, _DMGD or _AIDN line at
    /// index; level is the record's level. Each returns the last line of its sub-structure
    /// (never past the last line), or 0 when a sub-check failed. Exceptions go to the caller.
    qint64 CheckLocationLink(qint64 level, qint64 index, const QString& context);
    qint64 CheckDemographicData(qint64 level, qint64 index, const QString& context);
    qint64 CheckAdditionalId(qint64 level, qint64 index, const QString& context);

    // ---- Note and multimedia records ---------------------------------------------------------

    /// The lines of the note record whose record line stands at index.
    void CheckNoteRecord(qint64 level, qint64 index, const QString& context);
    /// The lines of the multimedia record whose record line stands at index, by GEDCOM 5.5.1.
    void CheckObjeRecord(qint64 level, qint64 index, const QString& context);
    /// The lines of the multimedia record whose record line stands at index, by GEDCOM 5.5.
    void CheckObjeRecord_5_5(qint64 level, qint64 index, const QString& context);
    /// The embedded multimedia link of GEDCOM 5.5: the OBJE line at index and its lines at
    /// level + 1. Returns the last line of the link (never past the last line), the OBJE line
    /// when none belongs to it, or 0 when a sub-check failed.
    virtual qint64 CheckMultimediaRecord_5_5(qint64 level, qint64 index, const QString& context);

    // ---- Header record -----------------------------------------------------------------------

    /// Checks the header record: its level-1 lines, character set, GEDCOM version and form,
    /// date, source system and schema, then the missing entries. The driver runs it first.
    void CheckHeader();
    /// Passes over the lines at level + 1 that follow the _SCHEMA line at index, silently.
    virtual qint64 CheckSchemaStructure(qint64 level, qint64 index);
    /// Before a run: reads the GEDCOM version the header declares, shows or hides the results
    /// window's version warning and tells the user of a version the checks do not support.
    void CheckHeaderKurz();
    /// The version warning that CheckHeaderKurz sets; without one it sets nothing.
    void setVersionWarning(kvr::VersionWarning* warning) { versionWarning = warning; }

    // ---- Individual records ------------------------------------------------------------------

    /// Checks the individual record whose level-0 line is at index: its level-1 lines, each
    /// through its own check or offered to the event, attribute and ordinance checks in turn.
    void CheckIndividualRecord(qint64 level, qint64 index, const QString& context);
    /// Takes the line at index below the record at level when it opens an individual event
    /// (sets EventRecognised); returns index for another tag, index - 1 at another level.
    virtual qint64 CheckIndividualEventStructure(qint64 level, qint64 index,
                                                 const QString& context);
    /// Checks the lines below the event or attribute line at index (at level): AGE, _GODP and
    /// FAMC as long as they come first, then the rest through CheckEventDetail.
    virtual qint64 CheckIndividualEventDetail(qint64 level, qint64 index, const QString& context,
                                              const QString& eventTag);
    /// Takes the line at index below the record at level when it is an individual attribute
    /// (sets AttributeRecognised); returns index for another tag, index - 1 at another level.
    virtual qint64 CheckIndividualAttributeStructure(qint64 level, qint64 index,
                                                     const QString& context);
    /// Checks the lines below the NAME line at index (at level): each piece may stand once
    /// among them, in any order, and once below each variation. Records the call name in
    /// LastRufname and the first GIVN of the name or of its last variation in LastGivn.
    virtual qint64 CheckPersonalNameStructure(qint64 level, qint64 index, const QString& context);
    /// Takes the line at index below the record at level when it opens an LDS ordinance (sets
    /// OrdinanceRecognised); returns index for another tag, index - 1 for a line not below.
    virtual qint64 CheckLDSIndividualOrdinance(qint64 level, qint64 index, const QString& context);
    /// The FAMC link of an individual at index (at level) with its PEDI, STAT and NOTE lines.
    virtual qint64 CheckChildToFamilyLinkStructure(qint64 level, qint64 index,
                                                   const QString& context);
    /// The FAMS link of an individual at index (at level) with its NOTE lines.
    virtual qint64 CheckSouseToFamilyLinkStructure(qint64 level, qint64 index,
                                                   const QString& context);

    /// Whether the last offer of a level-1 line was taken as an event, an attribute or an
    /// ordinance; the record check clears each before its offer.
    bool EventRecognised = false;
    bool AttributeRecognised = false;
    bool OrdinanceRecognised = false;
    /// The given names and the call name of the last NAME structure checked.
    QString LastGivn;
    QString LastRufname;

    // ---- Family records, submission and submitter records ------------------------------------

    /// The lines of the family record whose record line stands at index.
    void CheckFamRecord(qint64 level, qint64 index, const QString& context);
    /// A level + 1 line of a family record that the record check does not take: a family event
    /// with its detail, or any other tag to the fallback. Returns index - 1 for a line at
    /// another level.
    virtual qint64 CheckFamilyEventStructure(qint64 level, qint64 index, const QString& context);
    /// The detail lines below the family event line at index (level is the event line's
    /// level): leading HUSB and WIFE lines with their AGE lines, then the event detail.
    virtual qint64 CheckFamilyEventDetail(qint64 level, qint64 index, const QString& context);
    /// The GEDCOM-L family status: the _STAT line at index and its lines at level + 1.
    virtual qint64 CheckStatusStrukture(qint64 level, qint64 index, const QString& context);
    /// The lines of the submission record whose record line stands at index.
    void CheckSubmissionRecord(qint64 level, qint64 index, const QString& context);
    /// The lines of the submitter record whose record line stands at index.
    void CheckSubmitterRecord(qint64 level, qint64 index, const QString& context);

protected:
    // ---- Note and multimedia records ---------------------------------------------------------

    /// The family record's "only once" text of entry with its first "<FAM_RECORD>" replaced by
    /// record (such as "<NOTE_RECORD>"); the built-in German entry when the entry in force
    /// holds no "<FAM_RECORD>".
    QString recordOnceText(qsizetype entry, QStringView record) const;
    /// The lines at level + 2 below the REFN line at index of a record: each TYPE after the
    /// first gets the "only once" text of entry::kFamReferenceTypeRepeated for
    /// record, other tags go to
    /// CheckForIndividualTag. Returns the last line consumed, or kWalkFailed when a sub-check
    /// failed.
    qint64 checkReferenceTypes(qint64 level, qint64 index, const QString& context,
                               QStringView record);

private:
    /// The rule of a leaf line at leaf (at leafLevel), named tag: the deeper lines after it
    /// are passed over. A line one level below it that takeChild(line) takes is the leaf's
    /// own: takeChild returns the last line it consumed, or nothing for a line it does not
    /// take. The first line one level below that it does not take reports the leaf once,
    /// unless userTagsPass and its tag is a user tag; a level jump passes unreported. Returns
    /// the last line passed over, the index after the last line when the lines run out, or
    /// takeChild's result when that lies before the line it was given (it failed and has
    /// reported). Exceptions go to the caller.
    template <typename TakeChild>
    qint64 passBelowLeaf(qint64 leafLevel, qint64 leaf, const QString& context, QStringView tag,
                         bool userTagsPass, TakeChild&& takeChild) {
        bool reported = false;
        qint64 i = leaf;
        while (true) {
            const qint64 next = i + 1;
            if (next > lastIndex())
                return next;
            const qint64 nextLevel = levelAt(next);
            if (nextLevel <= leafLevel)
                return i;
            if (stopRequested())
                return pastEnd();
            // One level below: leafLevel + 1 cannot overflow, nextLevel being above it, while
            // their difference can (a line of the greatest level below a negative one).
            if (nextLevel == leafLevel + 1) {
                if (const std::optional<qint64> taken = takeChild(next)) {
                    if (*taken < next)
                        return *taken;
                    i = *taken;
                    continue;
                }
                if (!reported && !(userTagsPass && tagAt(next).startsWith(u'_'))) {
                    reportBelowLeaf(context, leaf, tag);
                    reported = true;
                }
            }
            i = next;
        }
    }
    /// Reports that the leaf line at leaf, named tag, allows no sub-structure.
    void reportBelowLeaf(const QString& context, qint64 leaf, QStringView tag);

    // ---- Places, map coordinates and location records ----------------------------------------

    struct LocationSubStructure;
    qint64 checkLocationSubStructure(qint64 level, qint64 index, const QString& context,
                                     const LocationSubStructure& rules);
    /// The rules of one LATI or LONG line at index whose tag is tag.
    void checkCoordinate(qint64 index, QStringView tag, bool latitude, const QString& context);

    // ---- Header record -----------------------------------------------------------------------

    /// The state of one CheckHeader call and its branches.
    struct HeaderWalk;
    kvr::VersionWarning* versionWarning = nullptr;
};
