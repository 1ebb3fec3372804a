#include "KvrTest.h"

#include "analysis/results/GEDCOMDateConverter.h"
#include "analysis/results/ResultListMenus.h"
#include "analysis/results/ResultRepairs.h"
#include "app/WelcomeText.h"
#include "core/ErrorReport.h"
#include "core/Notice.h"
#include "core/ResourceShortage.h"
#include "core/TextEntries.h"
#include "core/TextSource.h"
#include "gedcom/decoding/TextEncodings.h"
#include "gedcom/Document.h"
#include "i18n/LanguageTable.h"
#include "search/LineReplacement.h"
#include "tools/Anonymiser.h"

#include <QScopeGuard>
#include <QSignalSpy>

#include <new>

using namespace kvr;

namespace {

/// The edits of the lines, each as its command makes it.
enum class Edit {
    ReplaceAll,
    DateRepair,
    AgeRepair,
    AllDatesRepair,
    BlankRemoval,
    Anonymisation,
    CellEdit,
    WelcomeText
};

const QStringList kLines{
    "0 HEAD",        "1 CHAR UTF-8",  "0 @I1@ INDI",       "1 NAME Anna /Adam/",
    "1 BIRT",        "2 DATE 3.1850", "2 AGE 45 Jahre",    "1 NOTE alte Kirche ",
    "2 CONC Berlin", "0 @I2@ INDI",   "1 NAME Bea /Adam/", "1 DEAT",
    "2 DATE 4.1860", "0 TRLR"};

/// The results row the pump makes of a finding at line number n with the text of entry.
ResultRow rowFor(qint64 n, qsizetype entry, Repair repair) {
    SharedTextBlocks blocks;
    return resultsRow({u"INDI"_qs, Severity::Error, n, languageTable().LanguageString(entry),
                       MessageKind::Finding, repair},
                      languageTable().LanguageStrings(), blocks);
}

void runEdit(Edit edit, Document& document) {
    static const GEDCOMDateConverter converter = [] {
        GEDCOMDateConverter made;
        made.SetGEDCOMDateTranslations();
        return made;
    }();
    const CheckSettings settings{true, 0};
    const auto repairedDate = [&](const ResultRow& row) {
        return RepareDate(document, document.lines(), row, converter, settings);
    };
    switch (edit) {
    case Edit::ReplaceAll: {
        const Replacement replacement =
            replacePattern(document.lines(), replacementPattern(QStringLiteral("a"), true), u"q");
        Document::EditBatch batch(document);
        applyReplacement(document, replacement);
        batch.finish();
        break;
    }
    case Edit::DateRepair:
        repairedDate(rowFor(6, 512, Repair::DateValue));
        break;
    case Edit::AgeRepair:
        RepareAGE(document, document.lines(), rowFor(7, 168, Repair::Age), settings);
        break;
    case Edit::AllDatesRepair:
        RepairAllRows(document,
                      {rowFor(6, 512, Repair::DateValue), rowFor(13, 512, Repair::DateValue)},
                      RowRepair::Date, repairedDate);
        break;
    case Edit::BlankRemoval:
        RemoveTrailingBlanksOfRows(document, {rowFor(8, 567, Repair::TrailingBlanks)},
                                   languageTable().LanguageStrings());
        break;
    case Edit::Anonymisation: {
        AnonymiseOptions options;
        options.givenNames = true;
        options.everyDate = true;
        anonymise(document, options);
        break;
    }
    case Edit::CellEdit:
        document.replaceLine(3, QStringLiteral("1 NAME Cleo /Adam/"));
        break;
    case Edit::WelcomeText:
        InstallWelcomeText(document);
        break;
    }
}

/// Where the injected failure falls among the edit's allocations.
enum class Place { First, Middle, Last };

/// What the document's outline and index answer: every line's kind and level, the rows, the
/// dictionaries and the person summaries.
QStringList readingOf(const Document& document) {
    const std::shared_ptr<const LineOutline> outline = document.outline();
    QStringList out;
    for (qsizetype i = 0; i < outline->size(); ++i)
        out.append(QString::number(int(outline->kind(i))) + u' ' +
                   QString::number(outline->level(i)) + u' ' + outline->line(i).toString());
    const RecordIndex& index = document.Tabellen();
    for (const TopRow& row : index.rows)
        out.append(QString::number(row.line));
    for (const RecordDictionary& lines : index.lineIndexes)
        out.append(lines.keys().join(u','));
    for (const Datensatz& person : index.Personendaten)
        out.append(QStringList{person.Vornamen().toString(), person.Geburtsdatum().toString(),
                               person.Sterbedatum().toString()}
                       .join(u'/'));
    out.append(index.captions[std::size_t(RecordType::INDI)]);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Place)

/// Every edit of the lines is whole or none: an allocation of the line store, or of the outline
/// and the index that follow the edit where they had been read, that fails at the first, a
/// middle or the last of the edit's allocations leaves the lines, their outline and index, their
/// changed state and the text as loaded as they were and announces nothing (so the views show
/// what they showed), and its one notice says that no line was changed.
class EditsWholeOrNoneTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        setLineStoreAllocationProbe(nullptr);
        VariablenUndMethoden::setNoticeHandler(nullptr);
    }

    void failedAllocationChangesNothing_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<Place>("place");
        const std::pair<const char*, Edit> edits[] = {
            {"replace-all", Edit::ReplaceAll},     {"DATE repair", Edit::DateRepair},
            {"AGE repair", Edit::AgeRepair},       {"repair of all dates", Edit::AllDatesRepair},
            {"blank removal", Edit::BlankRemoval}, {"anonymisation", Edit::Anonymisation},
            {"cell edit", Edit::CellEdit},         {"welcome text", Edit::WelcomeText}};
        const std::pair<const char*, Place> places[] = {
            {"first", Place::First}, {"middle", Place::Middle}, {"last", Place::Last}};
        for (const auto& [editName, edit] : edits)
            for (const auto& [placeName, place] : places)
                QTest::addRow("%s, %s allocation fails", editName, placeName) << edit << place;
    }
    void failedAllocationChangesNothing() {
        QFETCH(Edit, edit);
        QFETCH(Place, place);
        int allocations = 0;
        int failAt = 0;
        setLineStoreAllocationProbe([&] {
            if (++allocations == failAt)
                throw std::bad_alloc();
        });
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) { notices << text; });
        const QString loadedText = kLines.join(u'\n');

        for (const auto& [changedBefore, read] :
             {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
            // As in the program, a copy of the lines (a run's, a scan's) shares them.
            const auto fresh = [&](Document& document) {
                document.setFile(kLines, kEncodingUtf8, QStringLiteral("family.ged"));
                document.setDateiinhalt(loadedText, {});
                document.setContentsChanged(changedBefore);
                if (read)
                    document.Tabellen();
            };
            Document counted;
            fresh(counted);
            const LineStore countedCopy = counted.lines();
            allocations = 0;
            failAt = 0;
            runEdit(edit, counted);
            const int total = allocations;
            QVERIFY(total > 0);
            QVERIFY(counted.lines().toStringList() != kLines);

            Document document;
            fresh(document);
            const LineStore copy = document.lines();
            const QStringList reading = read ? readingOf(document) : QStringList();
            QSignalSpy replaced(&document, &Document::linesReplaced);
            QSignalSpy reset(&document, &Document::linesReset);
            QSignalSpy indexChanged(&document, &Document::indexChanged);
            allocations = 0;
            failAt = place == Place::First ? 1 : place == Place::Middle ? (total + 1) / 2 : total;
            notices.clear();
            try {
                runEdit(edit, document);
                QFAIL("the edit went through without the allocation that failed");
            } catch (...) {
                reportCurrentException(QStringLiteral("Test/Edit"));
            }
            QCOMPARE(document.lines().toStringList(), kLines);
            QCOMPARE(copy.toStringList(), kLines);
            QCOMPARE(document.ContentsChanged(), changedBefore);
            QVERIFY(!document.SaveAsksForName());
            QVERIFY(document.ZeilenSindDatei());
            QCOMPARE(document.Dateiinhalt(), loadedText);
            QCOMPARE(replaced.count(), 0);
            QCOMPARE(reset.count(), 0);
            QCOMPARE(indexChanged.count(), 0);
            QCOMPARE(notices,
                     QStringList{textSource().LanguageString(entry::kNoLineChangedOutOfMemory)});
            if (read)
                QCOMPARE(readingOf(document), reading);

            // The document takes the same edit whole once the memory is there.
            failAt = 0;
            runEdit(edit, document);
            QCOMPARE(document.lines(), counted.lines());
            if (read)
                QCOMPARE(readingOf(document), readingOf(counted));
        }
    }
};

KVR_TEST(EditsWholeOrNoneTest)
#include "EditsWholeOrNoneTest.moc"
