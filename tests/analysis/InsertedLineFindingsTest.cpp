#include "KvrTest.h"
#include "RunFixture.h"

#include "checks/CheckLine.h"
#include "core/Folders.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "i18n/GermanTexts.h"
#include "LineFormReading.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace kvr;
using namespace kvr::test;

namespace {

/// What the grammar says of a line one level below a line of the fixture.
enum class Below {
    /// The line takes none: its tag is reported once as taking no sub-structure; a user tag
    /// passes.
    Leaf,
    /// Like Leaf, and a user tag too is reported.
    Closed,
    /// The line takes lines of its own: a tag it does not take is reported at its line.
    Structure,
    /// Like Structure, and a line at any depth below it counts as one of its own lines (the
    /// header's GEDC).
    AnyDepth,
};

enum class TagKind { Standard, Unknown, User };

const QString kStandardTag = QStringLiteral("CHIL");
const QString kUnknownTag = QStringLiteral("ZZZZ");
const QString kUserTag = QStringLiteral("_ZZZ");

QStringList fixture() {
    QFile in(dataPath(QStringLiteral("findings/inserted-lines.ged")));
    if (!in.open(QIODevice::ReadOnly))
        qFatal("fixture missing: inserted-lines.ged");
    return QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

/// The findings of a whole run with the built-in texts, each as "(Zeile N) text", the closing
/// message left out.
QStringList findingsOf(const QStringList& lines, bool gedcom551, qint64 release) {
    const QByteArray bytes = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    auto run = runToEnd(germanRunInput(bytes, gedcom551, release), RunChecks::standard());
    QStringList messages = messagesOf(*run);
    if (!messages.isEmpty())
        messages.removeLast();
    for (QString& message : messages)
        message = message.section(kMessageSeparator, 2);
    return messages;
}

/// The findings with every line number above after raised by one.
QStringList shifted(const QStringList& findings, int after) {
    static const QRegularExpression number(QStringLiteral("^\\(Zeile (\\d+)\\)"));
    QStringList result;
    for (const QString& finding : findings) {
        const QRegularExpressionMatch match = number.match(finding);
        const int line = match.hasMatch() ? match.captured(1).toInt() : 0;
        result.append(line > after ? QStringLiteral("(Zeile %1)").arg(line + 1) +
                                         finding.sliced(match.capturedLength())
                                   : finding);
    }
    return result;
}

/// The items of from that remain after taking away one of each item of taken.
QStringList without(QStringList from, const QStringList& taken) {
    for (const QString& item : taken)
        from.removeOne(item);
    return from;
}

QString finding(int line, qsizetype entry, const QString& var1 = QString(),
                const QString& var2 = QString()) {
    static const QStringList texts = [] {
        QStringList table(kTextTableSize);
        i18n::writeGermanTexts(table);
        return table;
    }();
    return QStringLiteral("(Zeile %1) ").arg(line) + FillVars(texts[entry], var1, var2);
}

/// The findings that line, inserted as line number inserted below the line at number base
/// (its tag baseTag), depth levels below it, must bring.
QStringList expectedFor(Below below, int base, const QString& baseTag, int inserted, int depth,
                        TagKind kind, const QString& line, bool gedcom551) {
    const QString tag = line.section(QLatin1Char(' '), 1, 1);
    QStringList expected;
    // Every user tag outside the addendum's is noted, wherever it stands.
    if (kind == TagKind::User)
        expected.append(QStringLiteral("(Zeile %1) %2").arg(inserted).arg(line));
    if (depth > 1)
        expected.append(finding(inserted, entry::kLevelJump));
    const bool below1 = depth == 1 || below == Below::AnyDepth;
    if (!below1 || (kind == TagKind::User && below != Below::Closed)) {
        // Nothing more: a jump is the line check's alone, and a user tag passes.
    } else if (below == Below::Leaf || below == Below::Closed) {
        expected.append(finding(base, entry::kTagAllowsNoSubstructure, baseTag));
    } else if (kind == TagKind::Standard) {
        expected.append(finding(inserted, entry::kTagNotAllowedHere, tag));
    } else {
        expected.append(finding(
            inserted, gedcom551 ? entry::kTagNotAllowedIn551 : entry::kTagNotAllowedIn55, tag));
    }
    return expected;
}

QString tagOfKind(TagKind kind) {
    return kind == TagKind::Standard  ? kStandardTag
           : kind == TagKind::Unknown ? kUnknownTag
                                      : kUserTag;
}

} // namespace

Q_DECLARE_METATYPE(Below)

// One line inserted into a valid file, one, two or three levels below one of its lines, with a
// standard, an unknown or a user tag: the findings of the file without it stay as they were,
// and the inserted line brings its own finding once (a level jump, a line below a leaf or a tag
// out of place), whatever follows it. So do two lines, a level jump and then a line one level
// below the same line: the jump hides nothing below it.
class InsertedLineFindingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir folders;

private slots:
    void initTestCase() {
        QVERIFY(folders.isValid());
        Folders::setRoot(folders.path());
    }

    void insertedLine_data() {
        QTest::addColumn<int>("base");
        QTest::addColumn<Below>("below");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("release");
        const QStringList lines = fixture();
        // By line of the fixture, from the header to the last line of the individual.
        const Below kinds[] = {
            Below::Structure, // 0 HEAD
            Below::Structure, // 1 SOUR Prog
            Below::Leaf,      // 2 VERS 1.0
            Below::Leaf,      // 2 NAME Program
            Below::Leaf,      // 1 SUBM @U1@
            Below::Leaf,      // 1 DEST Y
            Below::AnyDepth,  // 1 GEDC
            Below::AnyDepth,  // 2 VERS 5.5.1
            Below::AnyDepth,  // 2 FORM LINEAGE-LINKED
            Below::Structure, // 1 CHAR UTF-8
            Below::Leaf,      // 1 LANG German
            Below::Structure, // 0 @U1@ SUBM
            Below::Leaf,      // 1 NAME Kalvora team
            Below::Structure, // 0 @I1@ INDI
            Below::Structure, // 1 NAME Ann /Doe/
            Below::Leaf,      // 2 GIVN Ann
            Below::Leaf,      // 2 SURN Doe
            Below::Leaf,      // 1 SEX F
            Below::Structure, // 1 BIRT
            Below::Structure, // 2 DATE 1 JAN 1900
            Below::Leaf,      // 2 AGE 25y
            Below::Leaf,      // 2 CAUS Illness
            Below::Structure, // 2 PLAC Berlin
            Below::Structure, // 2 SOUR @S1@
            Below::Leaf,      // 3 PAGE 12
            Below::Structure, // 3 NOTE A note
            Below::Closed,    // 4 CONT on two lines
            Below::Structure, // 1 FAMC @F1@
            Below::Leaf,      // 2 PEDI birth
            Below::Leaf,      // 1 OBJE @O1@
        };
        for (int base = 0; base < int(std::size(kinds)); ++base)
            for (const bool gedcom551 : {false, true})
                for (const int release : {0, 2})
                    QTest::addRow("after line %d (%s), GEDCOM %s, GEDCOM-L %d", base + 1,
                                  qPrintable(lines[base]), gedcom551 ? "5.5.1" : "5.5", release)
                        << base << kinds[base] << gedcom551 << release;
    }
    void insertedLine() {
        QFETCH(int, base);
        QFETCH(Below, below);
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        const QStringList lines = fixture();
        const qint64 baseLevel = kvr::test::levelOfLine(lines[base]);
        const QString baseTag = kvr::test::tagOfLine(lines[base]).toString();
        const QStringList before = shifted(findingsOf(lines, gedcom551, release), base + 1);
        const auto compare = [&](const QStringList& inserted, const QStringList& unchanged,
                                 QStringList expected) {
            QStringList changed = lines;
            for (qsizetype k = 0; k < inserted.size(); ++k)
                changed.insert(base + 1 + k, inserted[k]);
            const QStringList after = findingsOf(changed, gedcom551, release);
            const QString what = inserted.join(QLatin1String(" / "));
            const QStringList lost = without(unchanged, after);
            QVERIFY2(lost.isEmpty(), qPrintable(what + ": lost " + lost.join(QLatin1String("; "))));
            QStringList added = without(after, unchanged);
            added.sort();
            expected.sort();
            QVERIFY2(added == expected,
                     qPrintable(what + ": got " + added.join(QLatin1String("; ")) + " instead of " +
                                expected.join(QLatin1String("; "))));
        };
        const int baseLine = base + 1;
        for (const int depth : {1, 2, 3}) {
            for (const TagKind kind : {TagKind::Standard, TagKind::Unknown, TagKind::User}) {
                const QString line =
                    QStringLiteral("%1 %2 x").arg(baseLevel + depth).arg(tagOfKind(kind));
                compare({line}, before,
                        expectedFor(below, baseLine, baseTag, baseLine + 1, depth, kind, line,
                                    gedcom551));
                if (QTest::currentTestFailed())
                    return;
            }
        }
        // The header's GEDC takes a line at any depth as its own, the lines deeper than its own
        // level below it: a jump there takes the next line with it.
        if (below == Below::AnyDepth && baseLevel > 1)
            return;
        const QString jump = QStringLiteral("%1 %2 x").arg(baseLevel + 3).arg(kStandardTag);
        const QStringList jumpFindings = expectedFor(below, baseLine, baseTag, baseLine + 1, 3,
                                                     TagKind::Standard, jump, gedcom551);
        for (const TagKind kind : {TagKind::Standard, TagKind::Unknown, TagKind::User}) {
            const QString line = QStringLiteral("%1 %2 x").arg(baseLevel + 1).arg(tagOfKind(kind));
            compare({jump, line}, shifted(before, baseLine + 1),
                    jumpFindings + expectedFor(below, baseLine, baseTag, baseLine + 2, 1, kind,
                                               line, gedcom551));
            if (QTest::currentTestFailed())
                return;
        }
    }
};

KVR_TEST(InsertedLineFindingsTest)
#include "InsertedLineFindingsTest.moc"
