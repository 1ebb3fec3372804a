#include "i18n/LanguageFile.h"

#include "core/ErrorReport.h"
#include "core/Exceptions.h"
#include "core/FileBytes.h"
#include "core/Folders.h"
#include "core/Notice.h"
#include "core/SafeFileWrite.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/TextTable.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/GermanTexts.h"
#include "i18n/Languages.h"
#include "i18n/LanguageTable.h"
#include "i18n/LanguageUi.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <optional>

namespace kvr::i18n {

namespace {

constexpr QStringView kEntryMarker = u"LanguageStrings(";
constexpr QStringView kEntryEnd = u")=";
constexpr QStringView kDateMarker = u"LanguageDate: ";

QList<QStringView> splitAt(QStringView text, QStringView separator) {
    QList<QStringView> lines;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(separator, from);
        if (at < 0)
            break;
        lines.append(text.sliced(from, at - from));
        from = at + separator.size();
    }
    lines.append(text.sliced(from));
    return lines;
}

/// The text of an entry line: between the first and the second double quote, the rest of the
/// line after a lone quote, empty without one.
QStringView entryText(QStringView line) {
    const qsizetype open = line.indexOf(u'"');
    if (open < 0)
        return {};
    const qsizetype close = line.indexOf(u'"', open + 1);
    if (close < 0)
        return line.sliced(open + 1);
    return line.sliced(open + 1, close - open - 1);
}

/// The index of an entry line: the number at the start of the text after its first marker.
qint64 entryIndex(QStringView line) {
    return ValInt(NthFieldView(line, kEntryMarker, 2));
}

} // namespace

QList<QStringView> splitLanguageText(QStringView text) {
    for (QStringView separator : {u"\r\n", u"\n\r", u"\r", u"\n"}) {
        if (text.contains(separator))
            return splitAt(text, QStringView(separator));
    }
    return {};
}

QString decodeLanguageFile(const QByteArray& bytes) {
    QString content = QString::fromUtf8(bytes);
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    return content;
}

QList<QStringView> splitLanguageFile(QStringView content) {
    QList<QStringView> lines;
    if (content.isEmpty())
        return lines;
    qsizetype from = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const QChar c = content[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(content.sliced(from, i - from));
        if (c == u'\r' && i + 1 < content.size() && content[i + 1] == u'\n')
            ++i;
        from = i + 1;
    }
    lines.append(content.sliced(from));
    return lines;
}

namespace {

/// The order of the names in the recognition list.
constexpr auto kRecognitionOrder = std::to_array<QStringView>({
    u"Deutsch",
    u"P\u0443\u0441\u0441\u043A\u0438\u0439",
    u"English",
    u"Polski",
    u"Nederlands",
    u"Italiano",
    u"Portugu\u00EAs",
    u"Espa\u00F1ol",
    u"Fran\u00E7ais",
    u"T\u00FCrk",
});
static_assert(namesEveryLanguageOnce(kRecognitionOrder),
              "the recognition order names every language once");

} // namespace

QStringView recognitionList() {
    static const QString list = [] {
        QStringList names;
        for (QStringView name : kRecognitionOrder)
            names.append(name.toString());
        return names.join(u',');
    }();
    return list;
}

QString recogniseLanguage(QStringView firstLine) {
    if (firstLine.isEmpty() || InStr(recognitionList(), firstLine) == 0)
        return QString();
    return firstLine.toString();
}

qint64 languageDateNumber(QStringView dateValue) {
    return ValInt(dateValue);
}

namespace {

const QString kLoadLabel = QStringLiteral("VariablenUndMethoden/LoadLanguageProperties");
const QString kSaveLabel = QStringLiteral("Sprachwahl/SprachdateiSichern");

/// Reads language texts into the text table. The entry lines fill a copy of the table, which
/// is published once they have been read, so readers on other threads never see a
/// half-written table.
class LanguageLoader {
public:
    /// Recognises the name, reads the entries and, when mayAskUpdate, runs the date test and
    /// the update.
    void load(const QList<QStringView>& lines, bool mayAskUpdate) {
        auto& state = kvr::languageTable();
        state.AktuelleSprache = recogniseLanguage(lines.first());
        const qint64 date = languageDateNumber(readEntries(lines));
        if (!mayAskUpdate || date >= languageDateNumber(builtInDate()))
            return;
        if (!hasEmbeddedLanguage(state.AktuelleSprache))
            return;
        if (!languageUi()->askUpdate(question()))
            return;
        update();
    }

private:
    static QString builtInDate() { return ReplaceAll(kBuiltInLanguageDate.toString(), u"-", u""); }

    /// Reads the entry and date lines into a copy of the table and publishes it; returns the
    /// date value of the last date line ("" without one).
    QString readEntries(const QList<QStringView>& lines) {
        working = *kvr::languageTable().LanguageStrings();
        working->resize(kTextTableSize);
        const QString lineEnd = EndOfLine();
        QString dateValue;
        for (QStringView line : lines) {
            if (InStr(line, kEntryMarker) > 0 && InStr(line, kEntryEnd) > 0) {
                const qint64 index = entryIndex(line);
                if (index < 0 || index >= kTextTableSize)
                    throw OutOfBoundsException(
                        QStringLiteral("LanguageStrings index %1 lies outside 0 to %2")
                            .arg(index)
                            .arg(kTextTableSize - 1));
                (*working)[qsizetype(index)] =
                    ReplaceAll(entryText(line).toString(), u"<CR>", lineEnd);
            } else if (InStr(line, kDateMarker) > 0) {
                dateValue = ReplaceAll(Replace(line.toString(), kDateMarker, u""), u"-", u"");
            }
        }
        publish();
        return dateValue;
    }

    void publish() {
        kvr::languageTable().setLanguageStrings(std::move(*working));
        working.reset();
    }

    static UpdateQuestion question() {
        const auto table = kvr::languageTable().LanguageStrings();
        return {textAt(table, entry::kUpdate), textAt(table, entry::kCancel),
                textAt(table, entry::kNewerLanguageFile),
                textAt(table, entry::kUpdateLanguageFileHint)};
    }

    /// Replaces the outdated text by the program's own: German back into entries 0 to
    /// kGermanTextCount - 1,
    /// the embedded text saved and then read, so slots it leaves out read German.
    void update() {
        VariablenUndMethoden::LanguageStringsBelegen();
        const QString text = embeddedLanguageText(kvr::languageTable().AktuelleSprache);
        VariablenUndMethoden::SprachdateiSichern(text);
        const QList<QStringView> lines = splitLanguageText(text);
        if (!lines.isEmpty())
            load(lines, false);
    }

    std::optional<QStringList> working;
};

/// The language files whose write was refused and told: a read of one that is refused too, as a
/// start does after the chooser, tells nothing more.
QStringList& toldRefusals() {
    static QStringList told;
    return told;
}

/// Tells failure, the refusal of the language file at path, unless a refused write of it was
/// told already; a write's refusal is remembered.
void tellRefusal(const QString& path, const QString& failure, bool write) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (toldRefusals().contains(absolute))
        return;
    if (write)
        toldRefusals().append(absolute);
    VariablenUndMethoden::Hinweis(failure);
}

/// Writes "language.txt" to the first place that takes it: the program's preferences folder
/// (created when missing), else the program's folder. Throws when a place took the file but
/// could not write it; when no place can be opened, the first place's reason is told. A
/// "language.txt" that is no regular file is left as it is and named with its reason, and no
/// other place is written: a start reads the program's folder first.
void writeLanguageFile(const QByteArray& bytes) {
    QStringList folders;
    if (!Folders::path(Folders::Kind::Preferences).isEmpty()) {
        // Where it cannot be made (a file in its place), the write tells why.
        const QString kvr = Folders::preferencesKvr();
        QDir().mkpath(kvr);
        folders.append(kvr);
    }
    const QString program = Folders::path(Folders::Kind::Program);
    if (!program.isEmpty())
        folders.append(program);
    std::optional<std::pair<QString, QString>> refused;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(kLanguageFileName.toString());
        const FileWriteResult written = writeFileSafely(path, bytes);
        if (written.ok())
            return;
        if (written.notRegular) {
            tellRefusal(path, written.failure, true);
            return;
        }
        if (written.failedStep != FileWriteStep::Open)
            throw IOException(written.failure);
        if (!refused)
            refused.emplace(path, written.failure);
    }
    if (refused)
        tellRefusal(refused->first, refused->second, true);
}

} // namespace

} // namespace kvr::i18n

namespace VariablenUndMethoden {

using namespace kvr::i18n;

bool LoadLanguageProperties(const QString& filePath, const QString& text) {
    auto& state = kvr::languageTable();
    const kvr::TextTable previous = state.LanguageStrings();
    const QString previousLanguage = state.AktuelleSprache;
    LanguageLoader loader;
    try {
        QString content;
        QList<QStringView> lines;
        if (!filePath.isEmpty() && QFileInfo::exists(filePath)) {
            QByteArray bytes;
            if (const kvr::FileReadResult read = kvr::readRegularFile(filePath, bytes);
                !read.ok()) {
                // A file that cannot be read is named with its reason; the texts in force stay.
                tellRefusal(filePath, read.failure, false);
                return false;
            }
            content = decodeLanguageFile(bytes);
            lines = splitLanguageFile(content);
        } else {
            lines = splitLanguageText(text);
        }
        if (lines.isEmpty())
            languageUi()->showChooser();
        else
            loader.load(lines, true);
        languageUi()->applyInterface();
        return true;
    } catch (...) {
        // The texts in force stay.
        state.setLanguageStrings(*previous);
        state.AktuelleSprache = previousLanguage;
        kvr::reportCurrentException(kLoadLabel);
        return false;
    }
}

void SprachdateiSichern(const QString& text) {
    try {
        kvr::i18n::writeLanguageFile(text.toUtf8());
    } catch (...) {
        kvr::reportCurrentException(kSaveLabel);
    }
}

} // namespace VariablenUndMethoden
