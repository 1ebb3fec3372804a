#include "AnonymiseOptionsOf.h"
#include "KvrTest.h"

#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "gedcom/FileLoad.h"
#include "gedcom/Utf8Save.h"
#include "tools/Anonymiser.h"

#include <QRegularExpression>
#include <QSet>

#include <array>

using namespace kvr;

namespace {

/// What a user who ticks an option expects gone: per option word the tags whose values it
/// names, "TAG<A,B" for a tag directly below a line tagged A or B or a record of type A or B,
/// "TAG+" for a text continued by its CONT and CONC lines.
struct Kinds {
    const char* option;
    const char* tags;
};
constexpr std::array<Kinds, 7> kKinds{{
    {"given", "NAME ROMN FONE _AKA TRAN<NAME _MARNM NPFX GIVN NICK SPFX NSFX _RUFNAME _GODP _WITN "
              "_NAME _NAMS ALIA TITL<INDI PHRASE<ASSO,ALIA,HUSB,WIFE,CHIL _SORT<ADDR"},
    {"surname", "NAME ROMN FONE _AKA TRAN<NAME _MARNM SURN REFN _GODP _WITN _NAME _NAMS ALIA "
                "TITL<INDI PHRASE<ASSO,ALIA,HUSB,WIFE,CHIL _SORT<ADDR"},
    {"date", "DATE SDATE _DATE _RDATE _CDATE PHRASE<DATE,SDATE"},
    {"note", "NOTE+ SNOTE+ TRAN+<NOTE,SNOTE SOUR+ TEXT+ _TEXT+ _SUBQ+ _BIBL+ _FOOT+ AUTH+ "
             "PUBL+ ABBR+ _ABBR+ PAGE+ TITL+<SOUR,OBJE,FILE VALUE+<FIELD EVEN+<INDI,FAM "
             "FACT+<INDI,FAM DSCR+ CAUS+ HEAL+ _TODO+ DESC+<_TODO DATA+<_TODO"},
    {"occu", "OCCU"},
    {"file", "FILE<OBJE TRAN<FILE _SOUND<OBJE FAMF<SUBN"},
    {"contact", "EMAIL _EMAIL _JABBERID _SKYPEID PHON FAX WWW _URL _WEB ADDR+ ADR1 ADR2 ADR3 "
                "CITY STAE POST CTRY _NAME _SORT<ADDR NAME<SUBM SSN IDNO AFN RFN EXID FSID _FSFTID "
                "_LINK COPR+"},
}};

/// What every option keeps, in the same form: values that are codes, places and their parts,
/// the header's description of the file and of its program.
const QStringList kKept =
    QStringLiteral(
        "PLAC FONE<PLAC ROMN<PLAC TRAN<PLAC ABBR<PLAC LATI<MAP LONG<MAP FORM TYPE _TYPE VERS CHAR "
        "LANG MIME SEX PEDI _FREL _MREL ADOP<FAMC QUAY RESN ROLE RELA MEDI STAT TEMP AGE TIME NCHI "
        "NMR NO EVEN<DATA,SOUR RIN UID _UID TAG<SCHMA HEIGHT<CROP WIDTH<CROP TOP<CROP LEFT<CROP "
        "ANCE<SUBN DESC<SUBN ORDI<SUBN SOUR<HEAD DEST<HEAD _ADDENDUM")
        .split(u' ');

/// Tags whose value is a whole name with the surname between slashes.
const QSet<QString> kNameForms{"NAME", "ROMN", "FONE", "_AKA", "TRAN", "_MARNM"};

/// The words of the placeholders, which the result holds wherever a value was replaced.
const QString kPlaceholders = QStringLiteral(
    "Jacky Doe prefix suffix reference 28 JUL 1914 FROM date phrase Lorem ipsum dolor "
    "sit amet consetetur sadipscing elitr sed diam nonumy eirmod tempor invidunt ut labore et "
    "author title page publication occupation picture jpg anonym ged anonymous example org "
    "https www 49 123 456789 Example Street 1 City State Country 12345 identity number copyright "
    "sound wav");

QSet<QString> wordsOf(QStringView text) {
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    QSet<QString> words;
    for (const QRegularExpressionMatch& match : word.globalMatch(text))
        words.insert(match.captured().toLower());
    return words;
}

/// A line as the check reads it.
struct Line {
    int level = -1;
    QString tag;
    /// For a record line, its type; else empty.
    QString type;
    QString value;
};

Line lineOf(const QString& text) {
    Line line;
    // A line with leading blanks has no level for the anonymisation either.
    const QString trimmed = text.startsWith(u' ') ? QString() : text.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    bool number = false;
    line.level = trimmed.left(blank).toInt(&number);
    if (!number || blank < 0)
        return Line{};
    QString rest = trimmed.mid(blank + 1);
    if (rest.startsWith(u'@')) {
        const qsizetype end = rest.indexOf(u' ');
        line.tag = rest.left(end);
        rest = end < 0 ? QString() : rest.mid(end + 1);
        const qsizetype typeEnd = rest.indexOf(u' ');
        line.type = rest.left(typeEnd).toUpper();
        line.value = typeEnd < 0 ? QString() : rest.mid(typeEnd + 1);
        return line;
    }
    const qsizetype end = rest.indexOf(u' ');
    line.tag = rest.left(end).toUpper();
    line.value = end < 0 ? QString() : rest.mid(end + 1).trimmed();
    return line;
}

/// The value of a line, the whole line when it has no level.
QString valueOf(const QString& text) {
    const Line line = lineOf(text);
    return line.level < 0 ? text : line.value;
}

bool isPointer(const QString& value) {
    return value.startsWith(u'@') && value.endsWith(u'@') && value.size() > 1;
}

/// The last run of four digits of a date, 0 for none; the ISO form leads with its year.
int yearOf(const QString& date) {
    if (date.endsWith(QLatin1String("BC"), Qt::CaseInsensitive) ||
        date.endsWith(QLatin1String("B.C."), Qt::CaseInsensitive))
        return 0;
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-\\d"));
    static const QRegularExpression year(QStringLiteral("(?<!\\d)(\\d{4})(?!\\d)"));
    if (const QRegularExpressionMatch match = iso.match(date); match.hasMatch())
        return match.captured(1).toInt();
    int found = 0;
    for (const QRegularExpressionMatch& match : year.globalMatch(date))
        found = match.captured(1).toInt();
    return found;
}

/// Whether a kind of kKept ("TAG" or "TAG<A,B") names the line below parent.
bool keptKind(const Line& line, const Line& parent) {
    for (const QString& kind : kKept) {
        const QStringList parts = kind.split(u'<');
        if (parts.first() != line.tag)
            continue;
        if (parts.size() == 1 || parts.at(1).split(u',').contains(parent.tag) ||
            parts.at(1).split(u',').contains(parent.type))
            return true;
    }
    return false;
}

/// Per line of a file, whether it holds a value that every option keeps: a line of kKept, the
/// program's name and maker below the header's SOUR, a pointer, a flag, a record line without a
/// note's text, a line without level or tag, and a CONT or CONC line continuing a kept value.
QList<bool> keptLines(const QStringList& lines) {
    QList<bool> kept(lines.size(), true);
    std::array<Line, 100> parents;
    std::array<bool, 100> keptValue{};
    bool inHeader = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line line = lineOf(lines.at(i));
        if (line.level < 0 || line.level >= 99 || line.tag.isEmpty())
            continue;
        if (line.level == 0)
            inHeader = line.tag == u"HEAD";
        const Line parent = line.level > 0 ? parents.at(line.level - 1) : Line{};
        const bool parentKept = line.level > 0 && keptValue.at(line.level - 1);
        parents.at(line.level) = line;
        const bool continuation = line.tag == u"CONT" || line.tag == u"CONC";
        const bool programLine = inHeader && parent.tag == u"SOUR" && line.level == 2 &&
                                 (line.tag == u"NAME" || line.tag == u"CORP");
        const bool pointer = line.value.startsWith(u'@') && !line.value.startsWith(u"@#") &&
                             !line.value.startsWith(u"@@");
        const bool flag = line.value.compare(u"Y", Qt::CaseInsensitive) == 0;
        const bool named =
            continuation ? parentKept : keptKind(line, parent) || programLine || pointer || flag;
        keptValue.at(line.level) = named;
        const bool record = line.level == 0 && line.type != u"NOTE" && line.type != u"SNOTE";
        kept[i] = named || record;
    }
    return kept;
}

/// The chosen text of each line of a file, the words each line keeps by right (the part of a
/// name no option chose) and the words of the file outside chosen texts, for one option set.
struct Chosen {
    QStringList texts;
    QList<QSet<QString>> lineKept;
    QSet<QString> keptWords;
};

Chosen chosenTexts(const QStringList& lines, const QString& optionWords) {
    const AnonymiseOptions options = test::optionsOf(optionWords);
    QMap<QString, QList<QStringList>> kinds;
    for (const Kinds& entry : kKinds) {
        const QString option = QLatin1String(entry.option);
        const bool on =
            (option == u"given" && options.givenNames) ||
            (option == u"surname" && options.surnames) || (option == u"date" && options.dates) ||
            (option == u"note" && options.notes) || (option == u"occu" && options.occupations) ||
            (option == u"file" && options.fileNames) || (option == u"contact" && options.contacts);
        if (!on)
            continue;
        for (const QString& kind : QString::fromLatin1(entry.tags).split(u' '))
            kinds[option].append(kind.split(u'<'));
    }
    const QList<bool> keeps = keptLines(lines);
    Chosen chosen;
    chosen.texts.resize(lines.size());
    chosen.lineKept.resize(lines.size());
    std::array<Line, 100> parents;
    std::array<bool, 100> continued{};
    std::array<bool, 100> chosenDate{};
    bool inHeader = true;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const Line line = lineOf(lines.at(i));
        if (line.level < 0 || line.level >= 99) {
            chosen.keptWords.unite(wordsOf(lines.at(i)));
            continue;
        }
        if (line.level == 0)
            inHeader = line.tag == u"HEAD";
        const Line parent = line.level > 0 ? parents.at(line.level - 1) : Line{};
        const bool parentContinued = line.level > 0 && continued.at(line.level - 1);
        parents.at(line.level) = line;
        continued.at(line.level) = false;
        chosenDate.at(line.level) = false;
        QStringList parts;
        QStringList kept;
        bool givenChosen = false;
        bool surnameChosen = false;
        if ((line.tag == u"CONT" || line.tag == u"CONC") && parentContinued) {
            parts.append(line.value);
        }
        const QString tag = line.type.isEmpty() ? line.tag : line.type;
        // What every option keeps is of no chosen kind.
        for (auto option = kinds.cbegin(); option != kinds.cend() && !keeps.at(i); ++option) {
            for (const QStringList& kind : option.value()) {
                QString kindTag = kind.first();
                const bool continues = kindTag.endsWith(u'+');
                if (continues)
                    kindTag.chop(1);
                if (tag != kindTag || isPointer(line.value))
                    continue;
                if (kind.size() > 1) {
                    const QStringList below = kind.at(1).split(u',');
                    if (!below.contains(parent.tag) && !below.contains(parent.type))
                        continue;
                }
                // A record line holds a text only as a note; the header's names are programs'.
                if (!line.type.isEmpty() && tag != u"NOTE" && tag != u"SNOTE")
                    continue;
                if (inHeader && tag == u"NAME")
                    continue;
                if (inHeader && tag != u"COPR" && option.key() == u"contact")
                    continue;
                if (!inHeader && tag == u"COPR")
                    continue;
                if (tag == u"SOUR" && inHeader)
                    continue;
                continued.at(line.level) = continued.at(line.level) || continues;
                const QString& value = line.value;
                if (option.key() == u"date") {
                    const bool phrase = tag == u"PHRASE";
                    const bool taken = options.everyDate ||
                                       (phrase ? line.level > 0 && chosenDate.at(line.level - 1)
                                               : yearOf(value) > options.afterYear.toInt());
                    chosenDate.at(line.level) = !phrase && taken;
                    if (taken)
                        parts.append(value);
                } else if (kNameForms.contains(tag) &&
                           (option.key() == u"given" || option.key() == u"surname")) {
                    (option.key() == u"given" ? givenChosen : surnameChosen) = true;
                } else {
                    parts.append(value);
                }
            }
        }
        if (givenChosen || surnameChosen) {
            // The part of a whole name that no option chose stays; a _MARNM without slashes is
            // a surname.
            const bool slash = line.value.contains(u'/');
            QString given =
                slash ? line.value.section(u'/', 0, 0) + u' ' + line.value.section(u'/', 2)
                      : line.value;
            QString surname = slash ? line.value.section(u'/', 1, 1) : QString();
            if (tag == u"_MARNM" && !slash)
                std::swap(given, surname);
            (givenChosen ? parts : kept).append(given);
            (surnameChosen ? parts : kept).append(surname);
        }
        chosen.lineKept[i] = wordsOf(kept.join(u' '));
        if (parts.isEmpty())
            chosen.keptWords.unite(wordsOf(lines.at(i)));
        chosen.keptWords.unite(chosen.lineKept.at(i));
        chosen.texts[i] = parts.join(u' ');
    }
    return chosen;
}

} // namespace

/// Every corpus file anonymised under each option and all of them: no word of a value of a
/// chosen kind is left, neither on its line nor anywhere else in the saved text, but for words
/// the file holds elsewhere in values of no chosen kind and the placeholders' words.
class CorpusAnonymisationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noChosenValueIsLeft_data() {
        KVR_REQUIRE_CORPUS();
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("options");
        for (const QString& file : test::corpusGedcomFiles()) {
            for (const char* options : {"given", "surname", "date every", "date year=1920", "note",
                                        "occu", "file", "contact", "all every"})
                QTest::newRow(qPrintable(file + QStringLiteral(", ") + QLatin1String(options)))
                    << file << QString::fromLatin1(options);
        }
    }
    void noChosenValueIsLeft() {
        QFETCH(QString, file);
        QFETCH(QString, options);
        LoadProgress progress;
        LoadedFile loaded = LoadGedcomFile(test::corpusPath(file), {}, progress);
        Document document;
        document.setLines(std::move(loaded.lines));
        const QStringList before =
            QString::fromUtf8(Utf8SaveBytes(document.lines(), u"\n")).split(u'\n');
        const Chosen chosen = chosenTexts(before, options);
        anonymise(document, test::optionsOf(options));
        const QStringList after =
            QString::fromUtf8(Utf8SaveBytes(document.lines(), u"\n")).split(u'\n');
        QCOMPARE(after.size(), before.size());
        const QSet<QString> placeholders = wordsOf(kPlaceholders);
        QSet<QString> hidden;
        for (qsizetype i = 1; i < before.size(); ++i) {
            const QSet<QString> words = wordsOf(chosen.texts.at(i)) - placeholders;
            const QSet<QString> left =
                (words & wordsOf(valueOf(after.at(i)))) - chosen.lineKept.at(i);
            QVERIFY2(
                left.isEmpty(),
                qPrintable(
                    QStringLiteral("line %1: %2 -> %3").arg(i + 1).arg(before.at(i), after.at(i))));
            hidden.unite(words);
        }
        // With every option every value is hidden but those every option keeps, whatever its tag.
        if (options == u"all every") {
            const QList<bool> kept = keptLines(before);
            for (qsizetype i = 1; i < before.size(); ++i) {
                if (kept.at(i))
                    continue;
                QSet<QString> left = wordsOf(valueOf(before.at(i))) & wordsOf(valueOf(after.at(i)));
                left -= placeholders;
                left.removeIf([](const QString& word) { return word.size() < 3; });
                QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("line %1: %2 -> %3")
                                                        .arg(i + 1)
                                                        .arg(before.at(i), after.at(i))));
            }
        }
        hidden -= chosen.keptWords;
        // Words of three characters and more, elsewhere in the result.
        for (qsizetype i = 1; i < after.size(); ++i) {
            for (const QString& word : wordsOf(valueOf(after.at(i)))) {
                QVERIFY2(word.size() < 3 || !hidden.contains(word),
                         qPrintable(QStringLiteral("line %1: %2 in %3 (was %4)")
                                        .arg(i + 1)
                                        .arg(word, after.at(i), before.at(i))));
            }
        }
    }
};

KVR_TEST(CorpusAnonymisationTest)
#include "CorpusAnonymisationTest.moc"
