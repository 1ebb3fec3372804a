#include "views/PersonRelatives.h"

#include "core/TextHelpers.h"
#include "gedcom/GedcomLine.h"

#include <optional>

namespace kvr {

namespace {

/// The cross-reference of a pointer line, with its "@" signs.
QString referenceOf(QStringView line) {
    const QStringView reference = NthFieldView(line, u"@", 2);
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
    for (qint64 i = familyLine + 1; i < sources.lines.size(); ++i) {
        const std::optional<qint64> level = sources.levelAt(i);
        if (level == 0)
            return;
        if (level == 1)
            visit(sources.lineAt(i));
    }
}

} // namespace

std::optional<QString> RelativeNames::entryFor(QStringView pointerLine) {
    const QString reference = referenceOf(pointerLine);
    auto known = entries_.find(reference);
    if (known == entries_.end())
        known = entries_.emplace(reference, readEntry(reference)).first;
    return known->second;
}

std::optional<QString> RelativeNames::readEntry(const QString& reference) const {
    const qint64 record =
        PersonSources::recordLine(sources_.persons, QString(reference + QStringLiteral(" INDI")));
    if (record < 0)
        return std::nullopt;
    for (qint64 i = record + 1; i < sources_.lines.size(); ++i) {
        const QStringView line = sources_.lineAt(i);
        if (const std::optional<QStringView> name = lineValue(line, 1, u"NAME"))
            return QStringLiteral("(") + reference + QStringLiteral(") ") + name->toString();
        if (sources_.levelAt(i) == 0)
            break;
    }
    return std::nullopt;
}

FamilyParents parentsIn(RelativeNames& names, qint64 familyLine) {
    FamilyParents parents;
    forEachFamilyLine(names.sources(), familyLine, [&](QStringView line) {
        QString* label = isLine(line, 1, u"HUSB")   ? &parents.father
                         : isLine(line, 1, u"WIFE") ? &parents.mother
                                                    : nullptr;
        if (!label)
            return;
        if (std::optional<QString> entry = names.entryFor(line))
            *label = QStringLiteral(" ") + *entry;
    });
    return parents;
}

FamilyMembers membersOf(RelativeNames& names, qint64 familyLine, QStringView shownReference) {
    FamilyMembers members;
    forEachFamilyLine(names.sources(), familyLine, [&](QStringView line) {
        QStringList* list = nullptr;
        if (isLine(line, 1, u"CHIL"))
            list = &members.children;
        else if (isLine(line, 1, u"HUSB") || isLine(line, 1, u"WIFE"))
            list = EqualsNoCase(referenceOf(line), shownReference) ? nullptr : &members.partners;
        if (!list)
            return;
        if (std::optional<QString> entry = names.entryFor(line))
            list->append(*entry);
    });
    return members;
}

} // namespace kvr
