/*
 * Builds the fixed program list once and hands out the same list after that: makePrograms writes
 * each heading and lets addPrograms append the numbered rows below it.
 */
#include "help/GedcomLPrograms.h"

#include <algorithm>
#include <initializer_list>

namespace kvr::help {

namespace {

/// "Program A07", "Author A07" (none for the numbers in noAuthor) and "example.org/program-a07".
void addPrograms(QList<ProgramRow>& rows, QChar series, int count,
                 std::initializer_list<int> noAuthor) {
    for (int number = 1; number <= count; ++number) {
        // Pads the number to two digits: 7 in series A gives A07, 22 gives A22.
        const QString code = series + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
        const bool authorless =
            std::find(noAuthor.begin(), noAuthor.end(), number) != noAuthor.end();
        // A row without an author keeps its link, so isSectionHeading() stays false for it.
        rows.append({QStringLiteral("Program ") + code,
                     authorless ? QString() : QStringLiteral("Author ") + code,
                     QStringLiteral("example.org/program-") + code.toLower()});
    }
}

QList<ProgramRow> makePrograms() {
    QList<ProgramRow> rows;
    rows.append({QStringLiteral("Acquisition programs:"), {}, {}});
    addPrograms(rows, u'A', 22, {6, 13, 20});
    rows.append({QStringLiteral("Programs without own data acquisition:"), {}, {}});
    addPrograms(rows, u'B', 5, {4});
    return rows;
}

} // namespace

const QList<ProgramRow>& gedcomLPrograms() {
    static const QList<ProgramRow> rows = makePrograms();
    return rows;
}

} // namespace kvr::help
