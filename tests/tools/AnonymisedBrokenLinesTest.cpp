#include "AnonymiseOptionsOf.h"
#include "BrokenFileOracle.h"
#include "KvrTest.h"

#include "gedcom/Document.h"
#include "gedcom/FileLoad.h"
#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"
#include "tools/Anonymiser.h"

#include <QRandomGenerator>

#include <algorithm>

using namespace kvr;

namespace {

/// The option sets the agreement is checked under.
const QStringList kOptionSets{"all every", "given",   "surname",    "given surname",
                              "note",      "contact", "date every", "surname date year=1920 note"};

/// The option sets the findings are compared under: every box, the window's default boxes, and
/// boxes alone that replace names and contacts.
const QStringList kFindingOptionSets{"all every", "surname date year=1920 note", "given",
                                     "contact"};

QStringList linesOf(const Document& document) {
    QStringList lines;
    for (qsizetype i = 0; i < document.lineCount(); ++i)
        lines.append(QStringView(document.line(i)).toString());
    return lines;
}

QStringList anonymised(const QStringList& lines, const QString& options) {
    Document document;
    document.setLines(lines);
    anonymise(document, test::optionsOf(options));
    return linesOf(document);
}

/// The file as mended: each line the outline reads, its level written right and its texts
/// joined on.
QStringList mended(const QStringList& lines) {
    return LineOutline::of(LineStore(lines))->mendedLines();
}

/// Whether text holds no letter or digit but those a mask writes.
bool isMasked(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return !c.isLetterOrNumber() || c == u'X' || c == u'x' || c == u'0';
    });
}

/// The line at index with its level written right, without the texts after it.
QString ownLineMended(const LineOutline& outline, qsizetype index) {
    const QStringView line = outline.line(index);
    if (!outline.isMistyped(index))
        return line.toString();
    return QString::number(outline.level(index)) + u' ' +
           line.sliced(outline.tag(index).data() - line.data()).toString();
}

/// Anonymising broken agrees with anonymising the file as mended: every line keeps its kind and
/// level; each line read, mended, is the mended file's anonymised line, or, where its value was
/// replaced, it is that line by itself (a line whose tag a text holds as it was) and each text
/// that belongs to it is masked. Returns the
/// anonymised broken lines.
QStringList checkedAgainstMended(const QStringList& broken, const QString& options) {
    const QStringList result = anonymised(broken, options);
    const QStringList expected = anonymised(mended(broken), options);
    const auto before = LineOutline::of(LineStore(broken));
    const auto after = LineOutline::of(LineStore(result));
    [&] { QCOMPARE(result.size(), broken.size()); }();
    qsizetype read = 0;
    for (qsizetype i = 0; i < after->size() && !QTest::currentTestFailed(); ++i) {
        [&] {
            QCOMPARE(after->kind(i), before->kind(i));
            QCOMPARE(after->level(i), before->level(i));
            if (!after->hasLevel(i))
                return;
            const QString& line = expected.at(read++);
            // A text whose masked digits would make it read as a level has "x" for them.
            if (after->mendedText(i) == line ||
                after->mendedText(i).replace(u'0', u'x') == QString(line).replace(u'0', u'x'))
                return;
            // A line without a tag field of its own, whose tag a text holds, keeps its form.
            if (after->tag(i).isNull())
                QCOMPARE(result.at(i), broken.at(i));
            else
                QCOMPARE(ownLineMended(*after, i), line);
            for (qsizetype text = i + 1; text < after->size() && !after->hasLevel(text); ++text)
                QVERIFY2(isMasked(result.at(text)), qPrintable(result.at(text)));
        }();
    }
    if (QTest::currentTestFailed())
        qWarning("under %s:\n%s", qPrintable(options), qPrintable(result.join(u'\n')));
    return result;
}

/// file with its broken and its mended lines anonymised under options; the anonymiser inserts
/// and removes no line, so the broken lines and the lines they read as stay.
fuzz::BrokenFile anonymisedBoth(fuzz::BrokenFile file, const QString& options) {
    file.broken = anonymised(file.broken, options);
    file.mended = anonymised(file.mended, options);
    return file;
}

/// Empty when file, anonymised under each option set, has the findings of its mended file
/// anonymised under it, plus one on each broken line; otherwise what differs under the first
/// set where it does, and the anonymised broken file.
QString findingsAdded(const fuzz::BrokenFile& file) {
    for (const QString& options : kFindingOptionSets) {
        const fuzz::BrokenFile both = anonymisedBoth(file, options);
        const QString differs = fuzz::findingsDiffer(both, true, 2);
        if (!differs.isEmpty())
            return QStringLiteral("under ") + options + QStringLiteral(", ") +
                   fuzz::describe(file) + QStringLiteral(": ") + differs + u'\n' +
                   fuzz::escaped(both.broken.join(u'\n'));
    }
    return {};
}

/// lines as a broken file that the outline reads: the file mended is the outline's, each text
/// and mistyped line is a broken line, and a text reads as the line above it.
fuzz::BrokenFile readBroken(const QStringList& lines) {
    const auto outline = LineOutline::of(LineStore(lines));
    fuzz::BrokenFile file;
    file.broken = lines;
    file.mended = outline->mendedLines();
    qsizetype read = -1;
    for (qsizetype i = 0; i < outline->size(); ++i) {
        read += outline->hasLevel(i) ? 1 : 0;
        file.mendedLine.append(std::max<qsizetype>(read, 0));
        if (outline->isMistyped(i))
            file.brokenLines.append({i, fuzz::Breakage::MistypedLevel});
        else if (!outline->hasLevel(i))
            file.brokenLines.append({i, outline->isStray(i) ? fuzz::Breakage::StrayLine
                                                            : fuzz::Breakage::WrappedValue});
    }
    return file;
}

QStringList loaded(const QString& file) {
    LoadProgress progress;
    LoadedFile load = LoadGedcomFile(file.startsWith(u"edge-cases/") ? test::corpusPath(file)
                                                                     : test::dataPath(file),
                                     {}, progress);
    return load.lines.toStringList();
}

} // namespace

class AnonymisedBrokenLinesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Broken lines inserted into a fixture and a real export: texts after lines of every kind,
    // and mistyped levels with their sub-lines, in each form.
    void brokenFileAgreesWithItsMendedFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("inserted");
        const QString fixture = QStringLiteral("findings/broken-lines.ged");
        const QString corpus = QStringLiteral("edge-cases/gramps-2025-export.ged");
        const struct {
            QString file;
            QStringList after;
        } places[]{{fixture,
                    {"", "0 HEAD", "1 SOUR TESTPROG", "0 @U1@ SUBM",
                     QStringLiteral("1 NAME J\u00fcrgen /M\u00fcller/"), "1 NOTE Wohnte in der",
                     "1 OCCU Bank President,", "2 DATE 31 FEBR 1900", "1 FAMS @F1@"}},
                   {corpus,
                    {"", "0 HEAD", "0 @SUBM@ SUBM", "1 NAME John William /Smith/",
                     "2 PLAC 123 Oak Street, Chicago, Illinois, USA"}}};
        const struct {
            const char* name;
            const char* text;
        } texts[]{{"wrapped text", "Hauptstrasse 5 bei Familie Meierhof"},
                  {"one word", "Ambassador"},
                  {"year", "1900 MEIERHOF wohnte in Karlsruh"},
                  {"number and comma", "0,5 Morgen Ackerland"},
                  {"number and full stop", "1. Ehe mit Karlheinz"},
                  {"number and dash", "0-3 Jahre alt"},
                  {"number and parenthesis", "0) siehe oben"},
                  {"number and colon", "5:4 Siegtreffer"},
                  {"number and slash", "3/4 Hufe Meierhof"},
                  {"capitals", "I WAS BORN IN MEIERHOF"},
                  {"capital and full stop", "I. WELTKRIEG"},
                  {"name", "Friedrich /Meierhof/"}};
        for (const auto& place : places)
            for (const QString& after : place.after)
                for (const auto& text : texts)
                    QTest::addRow("%s after \"%s\" in %s", text.name, qPrintable(after),
                                  qPrintable(place.file))
                        << place.file << after << QString::fromUtf8(text.text);

        const struct {
            const char* name;
            const char* fixtureAfter;
            const char* corpusAfter;
            QStringList lines;
        } heads[]{
            {"level -1 in the header",
             "1 SUBM @U1@",
             "1 SUBM @SUBM@",
             {"-1 SOUR Kirchenbuch", "2 NAME Karlheinz Meierhof", "2 CORP Meierhof Werke"}},
            {"full-width level in the header",
             "1 SUBM @U1@",
             "1 SUBM @SUBM@",
             {"\uFF11 SOUR Kirchenbuch", "2 NAME Karlheinz Meierhof"}},
            {"letter for a level",
             "1 SEX X",
             "1 SEX M",
             {"l BIRT Karlheinz", "2 DATE 1850", "3 SOUR @S1@", "2 NOTE Meierhof"}},
            {"letter for a level with a continuation",
             "1 SEX X",
             "1 SEX M",
             {"l NOTE Karlheinz", "2 CONT Meierhof"}},
            {"decimal level", "1 SEX X", "1 SEX M", {"1.5 BIRT", "2 DATE 1850", "2 PLAC Meierhof"}},
            {"level and full stop", "1 SEX X", "1 SEX M", {"1. OCCU Karlheinz", "Meierhof"}},
            {"letter for a level 0",
             "1 CHAR UTF-8",
             "1 LANG English",
             {"O @I9@ INDI", "1 NAME Karlheinz /Meierhof/", "1 SEX M"}},
            {"decimal level 0",
             "1 CHAR UTF-8",
             "1 LANG English",
             {"0.5 @I9@ INDI", "1 NAME Karlheinz /Meierhof/"}},
            {"full-width level 0",
             "1 NAME Hans /Berg/",
             "1 LANG English",
             {"\uFF10 @U9@ SUBM", "1 NAME Karlheinz Meierhof", "1 ADDR Meierhof 5"}},
            {"mistyped line after a record line",
             "0 @U1@ SUBM",
             "0 @SUBM@ SUBM",
             {"l NAME Karlheinz Meierhof", "l ADDR Meierhof 5"}},
            {"wrapped name",
             "1 SEX X",
             "1 SEX M",
             {"1 NAME Karl", "Friedrich /Meierhof/", "2 NICK Kalle", "der Grosse"}}};
        for (const auto& head : heads) {
            QTest::addRow("%s in %s", head.name, qPrintable(fixture))
                << fixture << QString::fromUtf8(head.fixtureAfter) << head.lines.join(u'\n');
            QTest::addRow("%s in %s", head.name, qPrintable(corpus))
                << corpus << QString::fromUtf8(head.corpusAfter) << head.lines.join(u'\n');
        }
    }
    void brokenFileAgreesWithItsMendedFile() {
        QFETCH(QString, file);
        QFETCH(QString, after);
        QFETCH(QString, inserted);
        if (file.startsWith(u"edge-cases/"))
            KVR_REQUIRE_CORPUS();
        QStringList broken = loaded(file);
        const qsizetype at = after.isEmpty() ? 0 : broken.indexOf(after) + 1;
        QVERIFY2(at > 0 || after.isEmpty(), qPrintable(after));
        const QStringList insertion = inserted.split(u'\n');
        for (qsizetype i = 0; i < insertion.size(); ++i)
            broken.insert(at + i, insertion.at(i));
        for (const QString& options : kOptionSets) {
            const QStringList result = checkedAgainstMended(broken, options);
            if (QTest::currentTestFailed())
                return;
            // A text before the first line is a free text of the notes option.
            if (at == 0 && (options.contains(u"note") || options.contains(u"all")))
                QVERIFY2(isMasked(result.at(0)), qPrintable(result.at(0)));
        }
    }

    // Real files broken at random: a level mistyped in each form, with its sub-lines, and
    // values wrapped onto lines of their own.
    void randomlyBrokenFilesAgree_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("fixture") << "findings/broken-lines.ged";
        QTest::newRow("names") << "anonymise-names.ged";
        QTest::newRow("export") << "edge-cases/gramps-2025-export.ged";
        QTest::newRow("vendor export") << "edge-cases/rootsmagic-2026-export.ged";
    }
    void randomlyBrokenFilesAgree() {
        QFETCH(QString, file);
        if (file.startsWith(u"edge-cases/"))
            KVR_REQUIRE_CORPUS();
        const QStringList lines = loaded(file);
        QVERIFY(!lines.isEmpty());
        const QStringList lookAlikes{"l", "I", "|", "O", "o", "-", "+", ".", ",", "\uFF10"};
        const QStringList starts{"Karl", "0-3", "0)", "0,5", "1.", "MEIERHOF", "1900"};
        QRandomGenerator random(4711);
        for (int round = 0; round < 6 && !QTest::currentTestFailed(); ++round) {
            QStringList broken = lines;
            for (qsizetype i = broken.size() - 1; i > 0; --i) {
                const QString line = broken.at(i);
                const qsizetype blank = line.indexOf(u' ');
                if (blank <= 0 || random.bounded(12) != 0)
                    continue;
                const QString level = line.first(blank);
                const QString form = lookAlikes.at(random.bounded(lookAlikes.size()));
                if (random.bounded(2) == 0 && level.size() == 1) {
                    // A level mistyped: a look-alike for it, or a sign or mark around it.
                    const QString mistyped = form == u"-" || form == u"+"   ? form + level
                                             : form == u"." || form == u"," ? level + form
                                             : level == u"1" && form != u"O" && form != u"o" ? form
                                             : level == u"0" && (form == u"O" || form == u"o")
                                                 ? form
                                                 : level + QStringLiteral(".5");
                    broken[i] = mistyped + line.sliced(blank);
                } else {
                    // The value's last word wrapped onto a line of its own.
                    const qsizetype last = line.lastIndexOf(u' ');
                    if (last <= blank + 1 || last + 1 >= line.size())
                        continue;
                    broken[i] = line.first(last);
                    broken.insert(i + 1, starts.at(random.bounded(starts.size())) + u' ' +
                                             line.sliced(last + 1));
                }
            }
            for (const QString& options : kOptionSets) {
                checkedAgainstMended(broken, options);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // The anonymised broken file adds no finding to its anonymised mended file but the one of
    // each broken line: each form of each break, at two places of a small file where it fits.
    void anonymisedBreaksAddNoFinding_data() {
        QTest::addColumn<int>("breakage");
        QTest::addColumn<int>("form");
        for (const fuzz::Breakage breakage : fuzz::allBreakages())
            for (int form = 0; form < fuzz::formCount(breakage); ++form)
                QTest::addRow("%s, form %d (%s)", qPrintable(fuzz::nameOf(breakage)), form,
                              qPrintable(fuzz::escaped(fuzz::formText(breakage, form))))
                    << int(breakage) << form;
    }
    void anonymisedBreaksAddNoFinding() {
        QFETCH(int, breakage);
        QFETCH(int, form);
        const QStringList lines = loaded(QStringLiteral("broken-lines-oracle.ged"));
        QVERIFY(!lines.isEmpty());
        int places = 0;
        for (const qsizetype from : {qsizetype(0), lines.size() / 2}) {
            for (qsizetype index = from; index < lines.size(); ++index) {
                const fuzz::BrokenFile file =
                    fuzz::breakOne(lines, index, fuzz::Breakage(breakage), form);
                if (file.brokenLines.isEmpty())
                    continue;
                ++places;
                const QString added = findingsAdded(file);
                QVERIFY2(added.isEmpty(), qPrintable(added));
                break;
            }
        }
        QVERIFY(places > 0);
    }

    // The same for real files broken at seeded places by breaks of every kind.
    void anonymisedRandomBreaksAddNoFinding_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("names") << "anonymise-names.ged";
        QTest::newRow("export") << "edge-cases/gramps-2025-export.ged";
        QTest::newRow("vendor export") << "edge-cases/rootsmagic-2026-export.ged";
    }
    void anonymisedRandomBreaksAddNoFinding() {
        QFETCH(QString, file);
        if (file.startsWith(u"edge-cases/"))
            KVR_REQUIRE_CORPUS();
        const QStringList lines = loaded(file);
        QVERIFY(!lines.isEmpty());
        for (quint64 seed = 1; seed <= 4; ++seed) {
            const fuzz::BrokenFile broken = fuzz::breakAtRandom(lines, seed, 8);
            QVERIFY(!broken.brokenLines.isEmpty());
            const QString added = findingsAdded(broken);
            QVERIFY2(added.isEmpty(), qPrintable(added));
        }
    }

    // Lines the breaks above do not write, read as the outline reads them: replaced values
    // wrapped onto one or more lines, stray lines below lines of every kind that holds no text,
    // glued levels and look-alikes before user tags, and TABs after the level or the tag.
    void oddLinesAddNoFinding_data() {
        QTest::addColumn<QString>("lines");
        QTest::newRow("wrapped names")
            << "1 NAME Karl|Friedrich /Meier/|2 GIVN Karl|Friedrich|2 SURN Mei|er|2 NICK Kalle|"
               "der Grosse";
        QTest::newRow("name wrapped twice") << "1 NAME Karl|Friedrich|/Meier/ jr.";
        QTest::newRow("name wrapped at its slash") << "1 NAME Karl /Mei|er/";
        QTest::newRow("wrapped contacts")
            << "1 RESI|2 ADDR Hauptstrasse|5 bei Meier|3 CITY Bad|Godesberg|2 EMAIL karl.meier|"
               "@@example.org|2 PHON 0228|12 34 56|2 WWW https://|example.org/karl";
        QTest::newRow("wrapped titles and occupations")
            << "1 TITL Graf|von Bonn|1 OCCU Bauer|und Winzer|1 SOUR @S1@|2 PAGE Seite|12";
        QTest::newRow("stray lines")
            << "1 SEX M|Anna Berg wohnt Hauptstrasse 5 in Bonn|1 FAMS @F1@|Karl /Meier/|"
               "1 SOUR @S1@|@Karl Meier|1 BIRT|2 DATE 9 SEP 1999|1950 in Bonn|1 DEAT Y|Y Karl";
        QTest::newRow("stray lines in a family")
            << "0 @F2@ FAM|1 HUSB @I1@|Karl Meier|1 CHIL @I1@|0-3 Jahre alt|1 MARR|Anna Berg";
        QTest::newRow("glued levels")
            << "1NAME Karl /Meier/|2GIVN Karl|1BIRT|2DATE 1 JAN 1900|2PLAC Bonn|1NOTE Karl|"
               "wohnte in Bonn";
        QTest::newRow("look-alikes before user tags")
            << "l _UID 4F2A9C1E0B7D|1 FAMC @F1@|2.5 _FREL Natural|1 SOUR @S1@|-2 _LINK "
               "https://example.org/karl";
        QTest::newRow("TABs after the level and the tag")
            << "1\tNOTE\tVermerk Quellenhof|1\tNAME Karl /Meier/|1 NOTE\tKarl Tabulator|"
               "1\tOCCU Bauer|in Bonn";
    }
    void oddLinesAddNoFinding() {
        QFETCH(QString, lines);
        QStringList file =
            QStringLiteral("0 HEAD|1 SOUR KVR_TEST|1 SUBM @U1@|1 GEDC|2 VERS 5.5.1|"
                           "2 FORM LINEAGE-LINKED|1 CHAR UTF-8|0 @U1@ SUBM|1 NAME Kalvora team|"
                           "0 @I1@ INDI|1 NAME Anna /Berg/|1 SEX F|1 FAMS @F1@|%1|"
                           "0 @F1@ FAM|1 WIFE @I1@|0 @S1@ SOUR|1 TITL Kirchenbuch|0 TRLR")
                .arg(lines)
                .split(u'|');
        const fuzz::BrokenFile broken = readBroken(file);
        const QString added = findingsAdded(broken);
        QVERIFY2(added.isEmpty(), qPrintable(added));
    }
};

KVR_TEST(AnonymisedBrokenLinesTest)
#include "AnonymisedBrokenLinesTest.moc"
