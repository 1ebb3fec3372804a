#include "views/PersonRecordScan.h"

#include "core/TextHelpers.h"
#include "gedcom/Christening.h"
#include "views/PersonNotes.h"
#include "views/PersonRelatives.h"

#include <array>
#include <map>
#include <optional>
#include <unordered_set>

namespace kvr {

namespace {

using Field = Datensatz::Field;

/// The fields of an event block.
struct EventFields {
    Field place;
    Field note;
};

constexpr EventFields kBirth{Field::Geburtsort, Field::GeburtsBemerkung};
constexpr EventFields kChristening{Field::Taufort, Field::TaufBemerkung};
constexpr EventFields kDeath{Field::Sterbeort, Field::SterbeBemerkung};
constexpr EventFields kBurial{Field::Bestattungsort, Field::BestattungsBemerkung};

/// Which christening line line is: a level-1 CHR line, a level-1 CHRA line or neither.
ChristeningLine christeningOf(const MendedLine& line) {
    if (line.is(1, u"CHR"))
        return ChristeningLine::Chr;
    if (line.is(1, u"CHRA"))
        return ChristeningLine::Chra;
    return ChristeningLine::None;
}

/// The texts of a summary, changed one field at a time and made into a summary once.
class SummaryTexts {
public:
    explicit SummaryTexts(const Datensatz& person) : person_(person) {
        for (int k = 0; k < Datensatz::kFieldCount; ++k)
            texts_[std::size_t(k)] = person.text(Field(k)).toString();
    }
    void set(Field field, QString text) { texts_[std::size_t(field)] = std::move(text); }

    Datensatz summary() const {
        Datensatz::Texts views;
        for (std::size_t k = 0; k < views.size(); ++k)
            views[k] = texts_[k];
        Datensatz person(views);
        person.GEDCOMzeile = person_.GEDCOMzeile;
        person.recordLine = person_.recordLine;
        return person;
    }

private:
    const Datensatz& person_;
    std::array<QString, Datensatz::kFieldCount> texts_;
};

class RecordScan {
public:
    RecordScan(const PersonSources& sources, const Datensatz& person)
        : sources_(sources), person_(person), texts_(person), names_(sources) {}

    PersonScan run() {
        PersonScan out;
        recordHasChr_ = hasChrLine();
        for (i_ = person_.recordLine + 1; i_ < sources_.lineCount(); ++i_) {
            const std::optional<qint64> level = sources_.levelAt(i_);
            if (level == 0)
                break;
            if (level == 1)
                readLevelOne(sources_.lineAt(i_), out);
        }
        // Each note line and parent family replaces what an earlier one gave, so only the last
        // of each is read.
        for (const auto& [field, line] : noteLines_)
            texts_.set(field, collectNote(sources_, line, field == Field::Bemerkung ? 1 : 2));
        if (parentFamily_ >= 0) {
            FamilyParents parents = parentsIn(names_, parentFamily_);
            out.father = std::move(parents.father);
            out.mother = std::move(parents.mother);
        }
        out.person = texts_.summary();
        return out;
    }

private:
    /// Whether the record has a CHR line, which decides whether its CHRA lines give the
    /// christening.
    bool hasChrLine() const {
        for (qint64 i = person_.recordLine + 1; i < sources_.lineCount(); ++i) {
            const std::optional<qint64> level = sources_.levelAt(i);
            if (level == 0)
                return false;
            if (level == 1 && christeningOf(sources_.lineAt(i)) == ChristeningLine::Chr)
                return true;
        }
        return false;
    }

    void readLevelOne(const MendedLine& line, PersonScan& out) {
        const ChristeningLine christening = christeningOf(line);
        if (line.is(1, u"BIRT")) {
            readBlock(kBirth, false);
        } else if (christening != ChristeningLine::None) {
            if (givesChristening(christening, recordHasChr_))
                readBlock(kChristening, true);
        } else if (line.is(1, u"DEAT")) {
            readBlock(kDeath, false);
        } else if (line.is(1, u"BURI") || line.is(1, u"CREM")) {
            readBlock(kBurial, false);
        } else if (const std::optional<QStringView> religion = line.valueOf(1, u"RELI")) {
            texts_.set(Field::Religion, Trim(*religion));
        } else if (const std::optional<QStringView> occupation = line.valueOf(1, u"OCCU")) {
            texts_.set(Field::Beruf, Trim(*occupation));
        } else if (const std::optional<QStringView> parents = line.valueOf(1, u"FAMC")) {
            const qint64 family = familyLine(*parents);
            if (family >= 0)
                parentFamily_ = family;
        } else if (const std::optional<QStringView> own = line.valueOf(1, u"FAMS")) {
            const qint64 family = familyLine(*own);
            if (family >= 0 && ownFamilies_.insert(family).second) {
                FamilyMembers members = membersOf(names_, family, person_.Indexnummer());
                out.partners += members.partners;
                out.children += members.children;
            }
        } else if (line.valueOf(1, u"NOTE")) {
            noteLines_[Field::Bemerkung] = i_;
        }
    }

    /// Reads the lines below an event line up to the next line of level 1 or less, which the
    /// record scan then reads; a text among them is a part of the line above it and ends
    /// nothing.
    void readBlock(const EventFields& fields, bool christening) {
        while (i_ + 1 < sources_.lineCount()) {
            const std::optional<qint64> level = sources_.levelAt(i_ + 1);
            if (level && *level <= 1)
                break;
            ++i_;
            if (!level)
                continue;
            const MendedLine line = sources_.lineAt(i_);
            if (const std::optional<QStringView> place = line.valueOf(2, u"PLAC"))
                texts_.set(fields.place, place->toString());
            else if (line.valueOf(2, u"NOTE"))
                noteLines_[fields.note] = i_;
            else if (const std::optional<QStringView> religion = line.valueOf(2, u"RELI");
                     christening && religion)
                texts_.set(Field::Religion, religion->toString());
        }
    }

    qint64 familyLine(QStringView pointer) const {
        return PersonSources::recordLine(sources_.families, pointerKey(pointer, u"FAM"));
    }

    const PersonSources& sources_;
    const Datensatz& person_;
    SummaryTexts texts_;
    RelativeNames names_;
    /// The last note line of each note field.
    std::map<Field, qint64> noteLines_;
    /// The last parent family that exists, by its level-0 line.
    qint64 parentFamily_ = -1;
    /// The level-0 lines of the own families listed: a family named again is listed once, at
    /// its first line.
    std::unordered_set<qint64> ownFamilies_;
    bool recordHasChr_ = false;
    qint64 i_ = 0;
};

} // namespace

PersonScan scanPerson(const PersonSources& sources, const Datensatz& person) {
    return RecordScan(sources, person).run();
}

} // namespace kvr
