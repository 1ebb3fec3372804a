#include "KvrTest.h"

#include "BrokenFileOracle.h"

#include "analysis/HeadlessAnalysis.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>

using namespace kvr;
using namespace kvr::fuzz;

namespace {

QStringList fixtureLines() {
    QFile file(test::dataPath(QStringLiteral("broken-lines-oracle.ged")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture missing");
    return decodeGedcomBytes(file.readAll()).lines.toStringList();
}

/// The program's findings, each file read once under each grammar: most breaks mend to the file
/// they broke.
QList<Message> findingsOnce(const QStringList& lines, bool gedcom551, qint64 release) {
    static QHash<QString, QList<Message>> read;
    const QString key =
        QString::number(int(gedcom551)) + QString::number(release) + u'\n' + lines.join(u'\n');
    const auto known = read.constFind(key);
    if (known != read.cend())
        return known.value();
    if (read.size() > 64)
        read.clear();
    return read.insert(key, programFindings(lines, gedcom551, release)).value();
}

/// What differs between file and the file mended, under both grammars and in the index; empty
/// when nothing.
QString differences(const BrokenFile& file, const FindingsReader& findings = findingsOnce,
                    const IndexReader& index = programIndex) {
    QString found = findingsDiffer(file, true, 2, findings);
    if (!found.isEmpty())
        return QStringLiteral("findings under 5.5.1: ") + found;
    found = findingsDiffer(file, false, 0, findings);
    if (!found.isEmpty())
        return QStringLiteral("findings under 5.5: ") + found;
    found = indexDiffers(file, index);
    return found.isEmpty() ? found : QStringLiteral("index: ") + found;
}

/// Collects the broken files that do not read as mended, and tells the first few.
class Failures {
public:
    void check(const QString& where, const BrokenFile& file) {
        ++checked_;
        const QString found = differences(file);
        if (found.isEmpty())
            return;
        if (failed_++ < 3)
            shown_.append(where + describe(file) + QStringLiteral(" — ") + found);
    }
    qsizetype checked() const { return checked_; }
    bool none() const { return failed_ == 0; }
    QString text() const {
        return QStringLiteral("%1 of %2 broken files differ from their mended file:\n")
                   .arg(failed_)
                   .arg(checked_) +
               shown_.join(u'\n');
    }

private:
    qsizetype checked_ = 0;
    qsizetype failed_ = 0;
    QStringList shown_;
};

/// Ways of reading wrongly that the oracle must see: a reader of the findings or of the index
/// that goes wrong on the broken file only.
enum class WrongReader {
    DropsAMendedFinding,
    DropsTheBrokenLinesFinding,
    AddsAFinding,
    ReadsTheBrokenLineAsText,
    IndexReadsTheBrokenLineADeeper,
    IndexDropsAnEntry,
};

/// The broken file with its broken lines made texts of the line above: a reading that takes a
/// mistyped line for a text.
QStringList readAsText(const BrokenFile& file) {
    QStringList lines = file.broken;
    for (const BrokenLine& broken : file.brokenLines)
        lines[broken.line].prepend(u'x');
    return lines;
}

/// The broken file with its broken lines written as their mended lines one level deeper: a
/// reading that takes a mistyped line's level from the line below it, where the shown level
/// holds.
QStringList readADeeper(const BrokenFile& file) {
    QStringList lines = file.broken;
    for (const BrokenLine& broken : file.brokenLines) {
        const QString mended = file.mended.at(file.mendedLine.at(broken.line));
        const qsizetype blank = mended.indexOf(u' ');
        lines[broken.line] =
            QString::number(mended.first(blank).toInt() + 1) + mended.sliced(blank);
    }
    return lines;
}

} // namespace

// A file broken as people break them reads as the file mended: its findings are the mended
// file's plus one on each broken line, and its index and person summaries are the mended file's.
// The oracle writes the mended file itself, and it is tested itself with readers that go wrong.
class BrokenFileOracleTest : public QObject {
    Q_OBJECT
private slots:
    // Each form, at every line of a small file it fits, one line broken at a time.
    void everyFormAtEveryLine_data() {
        QTest::addColumn<int>("breakage");
        QTest::addColumn<int>("form");
        for (const Breakage breakage : allBreakages())
            for (int form = 0; form < formCount(breakage); ++form)
                QTest::addRow("%s, form %d (%s)", qPrintable(nameOf(breakage)), form,
                              qPrintable(formText(breakage, form)))
                    << int(breakage) << form;
    }
    void everyFormAtEveryLine() {
        QFETCH(int, breakage);
        QFETCH(int, form);
        const QStringList lines = fixtureLines();
        Failures failures;
        for (qsizetype index = 0; index < lines.size(); ++index) {
            const BrokenFile file = breakOne(lines, index, Breakage(breakage), form);
            if (!file.brokenLines.isEmpty())
                failures.check(QString(), file);
        }
        // The fixture holds a place for every form.
        QVERIFY(failures.checked() > 0);
        QVERIFY2(failures.none(), qPrintable(failures.text()));
    }

    // Corpus files broken at seeded places, a fixed number of breaks of one kind in each, the
    // same places on every run.
    void corpusFilesBrokenAtRandom_data() {
        QTest::addColumn<int>("breakage");
        for (const Breakage breakage : allBreakages())
            QTest::addRow("%s", qPrintable(nameOf(breakage))) << int(breakage);
    }
    void corpusFilesBrokenAtRandom() {
        KVR_REQUIRE_CORPUS();
        QFETCH(int, breakage);
        const QStringList paths = test::corpusGedcomFiles();
        QVERIFY(!paths.isEmpty());
        // A few files spread over the corpus, other ones for each breakage.
        constexpr qsizetype kFiles = 6;
        const qsizetype step = std::max<qsizetype>(1, paths.size() / kFiles);
        Failures failures;
        for (qsizetype k = breakage % step; k < paths.size(); k += step) {
            QFile file(test::corpusPath(paths.at(k)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            if (bytes.size() > 4 * 1024 * 1024)
                continue;
            const BrokenFile broken = breakAtRandom(decodeGedcomBytes(bytes).lines.toStringList(),
                                                    quint64(k + 1), 3, {Breakage(breakage)});
            if (!broken.brokenLines.isEmpty())
                failures.check(paths.at(k) + QStringLiteral(": "), broken);
        }
        QVERIFY2(failures.none(), qPrintable(failures.text()));
    }

    // A mistyped CHAR line whose value is a NUL keeps both of the mended line's CHAR findings.
    void mistypedCharLineHoldingANul() {
        const QStringList lines{QStringLiteral("0 HEAD"),
                                QStringLiteral("1 GEDC"),
                                QStringLiteral("2 VERS 5.5.1"),
                                QStringLiteral("2 FORM LINEAGE-LINKED"),
                                QStringLiteral("1 CHAR ") + QChar(0),
                                QStringLiteral("0 TRLR")};
        const BrokenFile file = breakOne(lines, 4, Breakage::MistypedLevel, 0);
        QCOMPARE(file.brokenLines.size(), 1);
        const QString found = differences(file);
        QVERIFY2(found.isEmpty(), qPrintable(describe(file) + QStringLiteral(" — ") + found));
    }

    // The header is the first HEAD record: a second one further down changes nothing the first
    // header's lines and the header checks find.
    void theHeaderIsTheFirstHead() {
        const QStringList lines = fixtureLines();
        QStringList twoHeads = lines;
        const qsizetype second = lines.indexOf(QStringLiteral("0 @U1@ SUBM"));
        QVERIFY(second > 0);
        twoHeads.insert(second, QStringLiteral("0 HEAD"));
        twoHeads.insert(second + 1, QStringLiteral("1 NOTE ein zweiter Kopf"));
        for (const bool gedcom551 : {true, false}) {
            const auto ofTheHeader = [&](const QStringList& file) {
                QStringList findings;
                for (const Message& message : programFindings(file, gedcom551, 2))
                    if (message.line <= second)
                        findings.append(QString::number(message.line) + u' ' + message.text);
                findings.sort();
                return findings.join(u'\n');
            };
            QCOMPARE(ofTheHeader(twoHeads), ofTheHeader(lines));
        }
    }

    // The oracle sees a reader that goes wrong on the broken file: its comparison names what is
    // missing and what is extra.
    void wrongReadersAreCaught_data() {
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QString>("named");
        QTest::newRow("a finding of the mended file dropped")
            << int(WrongReader::DropsAMendedFinding) << QStringLiteral("missing: ");
        QTest::newRow("the broken line's own finding dropped")
            << int(WrongReader::DropsTheBrokenLinesFinding)
            << QStringLiteral("has 0 findings of its own");
        QTest::newRow("a finding added")
            << int(WrongReader::AddsAFinding) << QStringLiteral("extra: ");
        QTest::newRow("the broken line read as a text")
            << int(WrongReader::ReadsTheBrokenLineAsText) << QStringLiteral("findings under");
        QTest::newRow("index: the broken line read a level deeper")
            << int(WrongReader::IndexReadsTheBrokenLineADeeper) << QStringLiteral("index: ");
        QTest::newRow("index: an entry dropped")
            << int(WrongReader::IndexDropsAnEntry) << QStringLiteral("index: ");
    }
    void wrongReadersAreCaught() {
        QFETCH(int, wrong);
        QFETCH(QString, named);
        // "l NAME Karl /Meier/" over "2 GIVN Karl": a break every reading reads back.
        const QStringList lines = fixtureLines();
        const BrokenFile file =
            breakOne(lines, lines.indexOf(QStringLiteral("1 NAME Karl /Meier/")),
                     Breakage::MistypedLevel, 0);
        QCOMPARE(file.brokenLines.size(), 1);
        const QString readRight = differences(file);
        QVERIFY2(readRight.isEmpty(), qPrintable(readRight));
        const qint64 brokenLine = file.brokenLines.front().line + 1;
        QString dropped;
        const FindingsReader findings = [&](const QStringList& read, bool gedcom551,
                                            qint64 release) {
            const bool broken = read == file.broken;
            QList<Message> found = programFindings(
                broken && WrongReader(wrong) == WrongReader::ReadsTheBrokenLineAsText
                    ? readAsText(file)
                    : read,
                gedcom551, release);
            if (!broken)
                return found;
            switch (WrongReader(wrong)) {
            case WrongReader::DropsAMendedFinding:
                for (qsizetype i = 0; i < found.size(); ++i)
                    if (found.at(i).line != brokenLine) {
                        dropped = found.takeAt(i).text;
                        break;
                    }
                break;
            case WrongReader::DropsTheBrokenLinesFinding:
                found.removeIf([&](const Message& message) { return message.line == brokenLine; });
                break;
            case WrongReader::AddsAFinding:
                found.append(found.front());
                found.back().line = brokenLine + 1;
                break;
            default:
                break;
            }
            return found;
        };
        const IndexReader index = [&](const QStringList& read, const QList<qsizetype>& mendedLine) {
            const bool broken = read == file.broken;
            if (broken && WrongReader(wrong) == WrongReader::IndexReadsTheBrokenLineADeeper)
                return programIndex(readADeeper(file), mendedLine);
            QStringList entries = programIndex(read, mendedLine);
            if (broken && WrongReader(wrong) == WrongReader::IndexDropsAnEntry)
                entries.removeLast();
            return entries;
        };
        const QString found = differences(file, findings, index);
        QVERIFY2(found.contains(named), qPrintable(found));
        QVERIFY2(found.contains(dropped), qPrintable(found));
    }
};

KVR_TEST(BrokenFileOracleTest)

#include "BrokenFileOracleTest.moc"
