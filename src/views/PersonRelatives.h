#pragma once

#include "views/PersonSources.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kvr {

/// The entry that names the person a HUSB, WIFE or CHIL line points to: "(" + cross-reference
/// with its "@" signs + ") " + the value of the person's first "1 NAME " line, slashes kept.
/// Nothing when the person's record is missing or has no "1 NAME " line before its end.
std::optional<QString> relativeEntry(const PersonSources& sources, QStringView pointerLine);

/// The parents a family record gives: the entries of its last husband and last wife that have
/// a name, each with a blank in front; empty where none is given.
struct FamilyParents {
    QString father;
    QString mother;
};
FamilyParents parentsIn(const PersonSources& sources, qint64 familyLine);

/// The partners and children a family record gives, in the order of its lines. A HUSB or WIFE
/// line that points to the shown person (shownReference, "@I1@") is passed over; a child line
/// is not.
struct FamilyMembers {
    QStringList partners;
    QStringList children;
};
FamilyMembers membersOf(const PersonSources& sources, qint64 familyLine,
                        QStringView shownReference);

} // namespace kvr
