#pragma once

#include "views/PersonSources.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <unordered_map>

namespace kvr {

/// The entries that name the persons HUSB, WIFE and CHIL lines point to: "(" + cross-reference
/// with its "@" signs + ") " + the value of the person's first "1 NAME " line as the file reads
/// mended, slashes kept. Each cross-reference is looked up and its record read once; lines that
/// name it again share its entry.
class RelativeNames {
public:
    explicit RelativeNames(const PersonSources& sources) : sources_(sources) {}

    const PersonSources& sources() const { return sources_; }
    /// The entry for the person pointer (the value of a HUSB, WIFE or CHIL line) points to;
    /// nothing when the person's record is missing or has no "1 NAME " line before its end.
    std::optional<QString> entryFor(QStringView pointer);

private:
    std::optional<QString> readEntry(const QString& reference) const;

    const PersonSources& sources_;
    std::unordered_map<QString, std::optional<QString>> entries_;
};

/// The parents a family record gives: the entries of its last husband and last wife that have
/// a name, each with a blank in front; empty where none is given.
struct FamilyParents {
    QString father;
    QString mother;
};
FamilyParents parentsIn(RelativeNames& names, qint64 familyLine);

/// The partners and children a family record gives, in the order of its lines. A HUSB or WIFE
/// line that points to the shown person (shownReference, "@I1@") is passed over; a child line
/// is not.
struct FamilyMembers {
    QStringList partners;
    QStringList children;
};
FamilyMembers membersOf(RelativeNames& names, qint64 familyLine, QStringView shownReference);

} // namespace kvr
