#include "AnonymiseOptionsOf.h"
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
const QStringList kOptionSets{"all every", "given",   "surname",   "given surname",
                              "note",      "contact", "date every"};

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
                    {"", "0 HEAD", "1 SOUR Gramps", "0 @SUBM@ SUBM", "1 NAME John William /Smith/",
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
};

KVR_TEST(AnonymisedBrokenLinesTest)
#include "AnonymisedBrokenLinesTest.moc"
