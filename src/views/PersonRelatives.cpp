/*
 * Turns the pointers in family records into display names of persons. Both family readers walk the
 * record's level-1 lines and ask the same RelativeNames for each entry, so a person met in several
 * families is read from the file once. The family line passed in must be the record's level-0
 * line, since the walk starts right below it.
 */
#include "views/PersonRelatives.h"

#include "core/TextHelpers.h"

#include <optional>

namespace kvr {

namespace {

/// The cross-reference of a pointer, with its "@" signs.
QString referenceOf(QStringView pointer) {
    // From "@I1@" this takes "I1"; with the signs put back, the result serves as cache key, as
    // part of the record key and as the shown text.
    const QStringView reference = NthFieldView(pointer, u"@", 2);
    QString text;
    text.reserve(reference.size() + 2);
    text.append(u'@');
    text.append(reference);
    text.append(u'@');
    return text;
}

/// Calls visit with each level-1 line of the family record at familyLine.
template <typename Visit>
void forEachFamilyLine(const PersonSources& sources, qint64 familyLine, Visit&& visit) {
    for (qint64 i = familyLine + 1; i < sources.lineCount(); ++i) {
        // A line without a level compares unequal to 0 and 1, so it is skipped and does not end
        // the record.
        const std::optional<qint64> level = sources.levelAt(i);
        if (level == 0)
            return;
        if (level == 1)
            visit(sources.lineAt(i));
    }
}

} // namespace

std::optional<QString> RelativeNames::entryFor(QStringView pointer) {
    const QString reference = referenceOf(pointer);
    auto known = entries_.find(reference);
    // A failed lookup is stored too, as an empty optional, so a missing person is not searched for
    // again.
    if (known == entries_.end())
        known = entries_.emplace(reference, readEntry(reference)).first;
    return known->second;
}

std::optional<QString> RelativeNames::readEntry(const QString& reference) const {
    const qint64 record =
        PersonSources::recordLine(sources_.persons, QString(reference + QStringLiteral(" INDI")));
    if (record < 0)
        return std::nullopt;
    for (qint64 i = record + 1; i < sources_.lineCount(); ++i) {
        const MendedLine line = sources_.lineAt(i);
        if (const std::optional<QStringView> name = line.valueOf(1, u"NAME"))
            return QStringLiteral("(") + reference + QStringLiteral(") ") + name->toString();
        // Only a real level-0 line ends the search; a joined text reports level -1 and is passed
        // over.
        if (line.level() == 0)
            break;
    }
    return std::nullopt;
}

FamilyParents parentsIn(RelativeNames& names, qint64 familyLine) {
    FamilyParents parents;
    forEachFamilyLine(names.sources(), familyLine, [&](const MendedLine& line) {
        QString* label = line.is(1, u"HUSB")   ? &parents.father
                         : line.is(1, u"WIFE") ? &parents.mother
                                               : nullptr;
        if (!label)
            return;
        // A later HUSB or WIFE line without an entry leaves the earlier parent in place.
        if (std::optional<QString> entry = names.entryFor(line.value()))
            *label = QStringLiteral(" ") + *entry;
    });
    return parents;
}

FamilyMembers membersOf(RelativeNames& names, qint64 familyLine, QStringView shownReference) {
    FamilyMembers members;
    forEachFamilyLine(names.sources(), familyLine, [&](const MendedLine& line) {
        QStringList* list = nullptr;
        if (line.is(1, u"CHIL"))
            list = &members.children;
        else if (line.is(1, u"HUSB") || line.is(1, u"WIFE"))
            list = EqualsNoCase(referenceOf(line.value()), shownReference) ? nullptr
                                                                           : &members.partners;
        if (!list)
            return;
        if (std::optional<QString> entry = names.entryFor(line.value()))
            list->append(*entry);
    });
    return members;
}

} // namespace kvr
