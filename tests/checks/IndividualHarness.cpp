/*
 * Helps tests of individual records to find the record lines, to build the context text of a
 * record and to shorten messages while keeping a foreign source visible.
 */
#include "IndividualHarness.h"

#include "core/TextHelpers.h"
#include "i18n/GermanTexts.h"

namespace kvr::test {

QString individualContext(const QStringList& lines, qint64 index) {
    return i18n::germanText(373) + NthField(lines.at(index), u" ", 2);
}

QStringList compactWithSources(const QStringList& messages, const QString& context) {
    QStringList out;
    for (const QString& message : messages) {
        const QString source = message.section(kMessageSeparator, 0, 0);
        const QString compact = compactMessage(message);
        out.append(source == context ? compact : source + u':' + compact);
    }
    return out;
}

QList<qint64> individualRecords(const QStringList& lines) {
    QList<qint64> records;
    // Fields count from one: "0 @I1@ INDI" has "0" first and the tag third, which matches in
    // either letter case.
    for (qint64 i = 0; i < lines.size(); ++i)
        if (NthFieldView(lines.at(i), u" ", 1) == u"0" &&
            EqualsNoCase(NthFieldView(lines.at(i), u" ", 3), u"INDI"))
            records.append(i);
    return records;
}

} // namespace kvr::test
