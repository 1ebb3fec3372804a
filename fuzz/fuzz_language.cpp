// A language text loaded from a string, against a reading of the text by the target itself:
// the lines split at the first of CR LF, LF CR, CR and LF that the text holds; the first line
// the language name when the recognition list holds it; each line holding "LanguageStrings("
// and ")=" sets the slot its index names to the text between its first two double quotes, with
// "<CR>" a line end, and every other slot keeps its text. An index outside 0 to 1000 ends the
// reading in its one report and leaves the texts and the language in force. Without lines the
// chooser is shown.

#include "FuzzTarget.h"

#include "core/TextHelpers.h"
#include "core/TextTable.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageTable.h"
#include "i18n/LanguageUi.h"

#include <memory>

using namespace kvr;
using namespace kvr::fuzz;

namespace {

constexpr QStringView kEntryMarker = u"LanguageStrings(";

/// Shows nothing and declines the update, noting whether the chooser was asked for.
class QuietLanguageUi final : public i18n::LanguageUi {
public:
    void showChooser() override { chooserShown = true; }
    bool askUpdate(const i18n::UpdateQuestion&) override { return false; }
    void applyInterface() override {}
    bool chooserShown = false;
};

QList<QStringView> linesOf(QStringView text) {
    for (QStringView separator : {u"\r\n", u"\n\r", u"\r", u"\n"}) {
        if (!text.contains(separator))
            continue;
        QList<QStringView> lines;
        qsizetype from = 0;
        for (qsizetype at; (at = text.indexOf(separator, from)) >= 0; from = at + separator.size())
            lines.append(text.sliced(from, at - from));
        lines.append(text.sliced(from));
        return lines;
    }
    return {};
}

/// The number at the start of the text after the line's first marker, up to a second marker.
qint64 indexOf(QStringView line) {
    QStringView rest =
        line.sliced(line.indexOf(kEntryMarker, 0, Qt::CaseInsensitive) + kEntryMarker.size());
    const qsizetype next = rest.indexOf(kEntryMarker, 0, Qt::CaseInsensitive);
    if (next >= 0)
        rest.truncate(next);
    return ValInt(rest);
}

QString entryText(QStringView line) {
    const qsizetype open = line.indexOf(u'"');
    if (open < 0)
        return {};
    const qsizetype close = line.indexOf(u'"', open + 1);
    QString text =
        (close < 0 ? line.sliced(open + 1) : line.sliced(open + 1, close - open - 1)).toString();
    return text.replace(QStringLiteral("<CR>"), EndOfLine(), Qt::CaseInsensitive);
}

/// The table as the built-in texts fill it, slots 603 to 1000 empty.
const QStringList& builtInTable() {
    static const QStringList table = *languageTable().LanguageStrings();
    return table;
}

} // namespace

KVR_FUZZ_TARGET(fuzz_language) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList expected = builtInTable();
    languageTable().setLanguageStrings(expected);
    languageTable().AktuelleSprache = QStringLiteral("before");
    const auto ui = std::make_shared<QuietLanguageUi>();
    i18n::setLanguageUi(ui);
    VariablenUndMethoden::LoadLanguageProperties(QString(), text);
    i18n::setLanguageUi(nullptr);

    const QList<QStringView> lines = linesOf(text);
    require(ui->chooserShown == lines.isEmpty(), "the chooser shown other than for no lines");
    QString language = QStringLiteral("before");
    bool outside = false;
    if (!lines.isEmpty()) {
        const QStringView name = lines.first();
        language = !name.isEmpty() && i18n::recognitionList().contains(name, Qt::CaseInsensitive)
                       ? name.toString()
                       : QString();
        for (QStringView line : lines) {
            if (!line.contains(kEntryMarker, Qt::CaseInsensitive) || !line.contains(u")="))
                continue;
            const qint64 index = indexOf(line);
            if (index < 0 || index >= kTextTableSize) {
                outside = true;
                break;
            }
            expected[qsizetype(index)] = entryText(line);
        }
    }
    if (outside) {
        require(acceptReports(1, "lies outside 0 to 1000"),
                "an index outside the table without its one report");
        // The failed load leaves the texts and the language in force.
        language = QStringLiteral("before");
        expected = builtInTable();
    }
    require(languageTable().AktuelleSprache == language, "another language name was stored");
    const TextTable table = languageTable().LanguageStrings();
    require(table->size() == kTextTableSize, "the text table lost its size");
    for (qsizetype slot = 0; slot < kTextTableSize; ++slot)
        require(table->at(slot) == expected.at(slot), "a slot holds other than its entry line");
    VariablenUndMethoden::LanguageStringsBelegen();
}
