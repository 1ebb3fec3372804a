#include "KvrTest.h"

#include "BrokenFileOracle.h"

#include "analysis/HeadlessAnalysis.h"

#include <QDirIterator>
#include <QFile>

using namespace kvr;
using namespace kvr::fuzz;

namespace {

QStringList fixtureLines() {
    QFile file(test::dataPath(QStringLiteral("broken-lines-oracle.ged")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture missing");
    return decodeGedcomBytes(file.readAll()).lines.toStringList();
}

/// What differs between file and the file mended, under both grammars; empty when nothing.
QString differences(const BrokenFile& file) {
    QString found = findingsDiffer(file, true, 2);
    if (found.isEmpty())
        found = findingsDiffer(file, false, 0);
    if (found.isEmpty())
        found = indexDiffers(file);
    return found;
}

QString brokenText(const BrokenFile& file) {
    QStringList broken;
    for (const qsizetype line : file.brokenLines)
        broken.append(QString::number(line + 1) + QStringLiteral(": ") + file.broken.at(line));
    return broken.join(QStringLiteral(", "));
}

} // namespace

// A file broken as people break them reads as the file mended: its findings are the mended
// file's plus one on each broken line, and its index and person summaries are the mended file's.
class BrokenFileOracleTest : public QObject {
    Q_OBJECT
private slots:
    // Each form, at every line of a small file it fits, one line broken at a time.
    void everyFormAtEveryLine_data() {
        QTest::addColumn<int>("breakage");
        QTest::addColumn<int>("form");
        for (int form = 0; form < formCount(Breakage::MistypedLevel); ++form)
            QTest::addRow("mistyped level, form %d", form) << int(Breakage::MistypedLevel) << form;
        for (int form = 0; form < formCount(Breakage::WrappedValue); ++form)
            QTest::addRow("wrapped value, form %d", form) << int(Breakage::WrappedValue) << form;
    }
    void everyFormAtEveryLine() {
        QFETCH(int, breakage);
        QFETCH(int, form);
        const QStringList lines = fixtureLines();
        qsizetype broken = 0;
        for (qsizetype index = 0; index < lines.size(); ++index) {
            const BrokenFile file = breakOne(lines, index, Breakage(breakage), form);
            if (file.brokenLines.isEmpty())
                continue;
            ++broken;
            const QString found = differences(file);
            QVERIFY2(found.isEmpty(), qPrintable(brokenText(file) + QStringLiteral(" — ") + found));
        }
        QVERIFY(broken > 0);
    }

    // Corpus files broken at random places, the same places on every run.
    void corpusFilesBrokenAtRandom() {
        KVR_REQUIRE_CORPUS();
        QStringList paths;
        QDirIterator it(test::corpusPath(QString()), {QStringLiteral("*.ged")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths.append(it.next());
        paths.sort();
        QVERIFY(!paths.isEmpty());
        // A fixed number of files spread over the corpus.
        constexpr qsizetype kFiles = 16;
        const qsizetype step = std::max<qsizetype>(1, paths.size() / kFiles);
        for (qsizetype k = 0; k < paths.size(); k += step) {
            QFile file(paths.at(k));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            if (bytes.size() > 4 * 1024 * 1024)
                continue;
            const BrokenFile broken =
                breakAtRandom(decodeGedcomBytes(bytes).lines.toStringList(), quint64(k + 1), 12);
            if (broken.brokenLines.isEmpty())
                continue;
            const QString found = differences(broken);
            QVERIFY2(found.isEmpty(),
                     qPrintable(paths.at(k) + QStringLiteral(": ") + brokenText(broken) +
                                QStringLiteral(" — ") + found));
        }
    }
};

KVR_TEST(BrokenFileOracleTest)

#include "BrokenFileOracleTest.moc"
