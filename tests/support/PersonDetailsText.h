#pragma once

#include "gedcom/Document.h"
#include "views/PersonNotes.h"
#include "views/PersonRecordScan.h"
#include "views/PersonView.h"

#include <QStringList>

namespace kvr::test {

/// What the person details show of each person of document, one text a person: the name, every
/// field of the summary as the record scan completes it, the parents, the partners, the children
/// and the notes under their headings. It holds no line index, so the details of a file with
/// lines put in compare with those of the file as it reads mended.
inline QStringList personDetailsOf(const Document& document) {
    const PersonSources sources = personSourcesOf(document);
    const NoteHeadings headings = {QStringLiteral("Person:"), QStringLiteral("Geburt:"),
                                   QStringLiteral("Taufe:"), QStringLiteral("Tod:"),
                                   QStringLiteral("Bestattung:")};
    QStringList details;
    for (qsizetype n = 1; n < document.Personendaten().size(); ++n) {
        const PersonScan scan = scanPerson(sources, document.Personendaten().at(n));
        QStringList fields{nameOf(*document.outline(), scan.person)};
        for (int field = 0; field < Datensatz::kFieldCount; ++field)
            fields.append(scan.person.text(Datensatz::Field(field)).toString());
        fields << scan.father << scan.mother << scan.partners.join(u',') << scan.children.join(u',')
               << composeNotes(scan.person, headings).text;
        details.append(fields.join(u'|'));
    }
    return details;
}

} // namespace kvr::test
