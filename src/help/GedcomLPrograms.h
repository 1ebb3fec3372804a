#pragma once

#include <QList>
#include <QString>

namespace kvr::help {

/// One row of the list of programs that take part in GEDCOM-L. A section heading has its text
/// in name and the other cells empty; a program's link is a host with an optional path, without
/// a scheme.
struct ProgramRow {
    QString name;
    QString author;
    QString link;

    bool isSectionHeading() const { return author.isEmpty() && link.isEmpty(); }
};

/// The 29 rows in the order shown: the heading of the acquisition programs, their 22 rows in
/// alphabetical order, the heading of the programs without own data acquisition, their 5 rows.
const QList<ProgramRow>& gedcomLPrograms();

} // namespace kvr::help
