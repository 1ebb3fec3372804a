/*
 * Checks a list model that shows chosen lines of a document, and the view drawn from it. The cases
 * start from the same rows, built over a freshly filled document; they then edit the document,
 * swap the rows for placeholder texts or make room run out, and compare the signals the model sent
 * with what its rows now show. Rows refer to lines by number, so an edit reaches the texts without
 * rebuilding the rows. Document and model are shared by the cases, and the model is dropped after
 * each one.
 */
#include "EventCount.h"
#include "KvrTest.h"

#include "app/mainlist/ui/TreeListModel.h"
#include "app/mainlist/ui/TreeListView.h"
#include "core/RoomHold.h"
#include "gedcom/Document.h"
#include "preferences/Settings.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QSignalSpy>

#include <memory>

using kvr::Document;

namespace {

const QStringList kLines{
    "0 HEAD",       // 0
    "1 CHAR UTF-8", // 1
    "0 @I1@ INDI",  // 2
    "1 NAME A /B/", // 3
    "1 BIRT",       // 4
    "2 DATE 1850",  // 5
    "0 @F1@ FAM",   // 6
    "1 HUSB @I1@",  // 7
    "0 TRLR",       // 8
};

/// How a case edits the document.
enum class Edit { Line, LinesAt, BatchOfLines, Insert };

/// The rows of the changes announced, as "first-last".
QStringList changedRows(const QSignalSpy& spy) {
    // One entry per signal, so comparing the list also checks how many signals came: an edit that
    // reaches no row must give an empty list, and a batch a single entry.
    QStringList out;
    for (const QList<QVariant>& call : spy)
        out.append(QString::number(call.at(0).toModelIndex().row()) + u'-' +
                   QString::number(call.at(1).toModelIndex().row()));
    return out;
}

} // namespace

class TreeListModelTest : public QObject {
    Q_OBJECT

    Document document;
    // Declared after the document it refers to, so it is destroyed before it.
    std::unique_ptr<TreeListModel> model;

    /// The top-level rows with the record of line 2 open: rows of lines 0, 2, 3, 4, 6, 8; the
    /// BIRT row stays closed, so line 5 shows in no row.
    void showRows() {
        // The document gets its lines before the model is built on it, and walkBelow() needs the
        // outline of those same lines.
        document.setFile(kLines, QString(), QString());
        model = std::make_unique<TreeListModel>(document);
        model->reset({{0, true}, {2, true}, {6, true}, {8, false}});
        QList<kvr::TreeRow> block;
        model->rows().walkBelow(
            *document.outline(), 1, [] { return false; }, block);
        model->setExpanded(1, true);
        model->insertBlock(1, block);
    }

    QStringList shownLines() const {
        // Column 1 holds the row's line number, column 0 its text.
        QStringList out;
        for (int row = 0; row < model->rowCount(); ++row)
            out.append(model->index(row, 1).data().toString());
        return out;
    }

private slots:
    // Without this the model of one case would still be attached to the document when the next
    // case fills it again.
    void cleanup() { model.reset(); }

    void rowsFollowTheDocument_data() {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QList<qsizetype>>("lines");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("changed");
        QTest::addColumn<QList<int>>("types");

        const auto I = int(kvr::RowType::INDI);
        const auto H = int(kvr::RowType::HEAD);
        const auto F = int(kvr::RowType::FAM);
        const auto O = int(kvr::RowType::Other);
        const auto N = int(kvr::RowType::NOTE);
        // Rows below a record carry the record's type, so the NAME and BIRT rows count as INDI;
        // the trailer is Other.
        const QList<int> unchanged{H, I, I, I, F, O};
        QTest::newRow("a shown line")
            << int(Edit::Line) << QList<qsizetype>{3} << QStringList{"1 NAME C /D/"}
            << QStringList{"2-2"} << unchanged;
        QTest::newRow("a line no row shows")
            << int(Edit::Line) << QList<qsizetype>{5} << QStringList{"2 DATE 1851"} << QStringList{}
            << unchanged;
        // The two open rows below the record take its new type, so they are announced with it
        // although their own texts stay the same.
        QTest::newRow("a record line of another type")
            << int(Edit::Line) << QList<qsizetype>{2} << QStringList{"0 @N1@ NOTE"}
            << QStringList{"1-3"} << QList<int>{H, N, N, N, F, O};
        QTest::newRow("a replacement of scattered lines")
            << int(Edit::LinesAt) << QList<qsizetype>{3, 5, 7}
            << QStringList{"1 NAME C /D/", "2 DATE 1851", "1 HUSB @I2@"} << QStringList{"2-4"}
            << unchanged;
        QTest::newRow("a batch of lines, the trailer too")
            << int(Edit::BatchOfLines) << QList<qsizetype>{8, 1, 3}
            << QStringList{"0 TRLR ", "1 CHAR ANSEL", "1 NAME C /D/"} << QStringList{"1-5"}
            << unchanged;
        QTest::newRow("a batch that turns a record into the header's")
            << int(Edit::BatchOfLines) << QList<qsizetype>{6, 7}
            << QStringList{"0 HEAD", "1 SOUR X"} << QStringList{"4-4"}
            << QList<int>{H, I, I, I, H, O};
        // The rows keep their lines until the next reset; every row from the insertion on
        // shows another text.
        QTest::newRow("lines inserted")
            << int(Edit::Insert) << QList<qsizetype>{4} << QStringList{"1 SEX M"}
            << QStringList{"3-5"} << QList<int>{H, I, I, I, I, I};
    }
    void rowsFollowTheDocument() {
        QFETCH(int, edit);
        QFETCH(QList<qsizetype>, lines);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, changed);
        QFETCH(QList<int>, types);
        showRows();
        const QStringList rowLines = shownLines();
        QCOMPARE(rowLines, (QStringList{"0", "2", "3", "4", "6", "8"}));
        QSignalSpy updates(model.get(), &QAbstractItemModel::dataChanged);
        switch (Edit(edit)) {
        case Edit::Line:
            document.replaceLine(lines.first(), texts.first());
            break;
        case Edit::LinesAt:
            document.replaceLinesAt(lines, texts);
            break;
        case Edit::BatchOfLines: {
            // The batch ends when this block is left; until then no change may be announced, which
            // the count below checks while it is still open.
            const Document::EditBatch batch(document);
            for (qsizetype k = 0; k < lines.size(); ++k)
                document.replaceLine(lines.at(k), texts.at(k));
            QCOMPARE(updates.count(), 0);
            break;
        }
        case Edit::Insert:
            document.insertLines(lines.first(), texts);
            break;
        }
        QCOMPARE(changedRows(updates), changed);
        // Even after an insertion the rows keep their line numbers; only texts and types may
        // differ.
        QCOMPARE(shownLines(), rowLines);
        QList<int> shownTypes;
        for (int row = 0; row < model->rowCount(); ++row) {
            shownTypes.append(model->index(row, 0).data(TreeListModel::TypeRole).toInt());
            const qint64 line = model->lineOf(row);
            QCOMPARE(model->index(row, 0).data().toString(), document.line(line));
        }
        QCOMPARE(shownTypes, types);
    }

    void placeholdersIgnoreEdits() {
        showRows();
        model->showPlaceholders({"loading"});
        QSignalSpy updates(model.get(), &QAbstractItemModel::dataChanged);
        document.replaceLine(0, QStringLiteral("0 HEAD "));
        QCOMPARE(updates.count(), 0);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("loading"));
    }

    void placeholdersGiveBackTheRowsAsShown() {
        showRows();
        model->setExpanded(1, true);
        const int rows = model->rowCount();
        model->showPlaceholders({"loading"});
        QCOMPARE(model->rowCount(), 1);
        // Row 1 was a record before; with a single placeholder left it is past the end and has no
        // line.
        QCOMPARE(model->lineOf(1), qint64(-1));
        model->restoreRows();
        QCOMPARE(model->rowCount(), rows);
        QVERIFY(model->index(1, 0).data(TreeListModel::ExpandedRole).toBool());
    }

    // Rows for which the views find no room are not announced, and the rows stay as they were.
    void rowsWithoutRoomLeaveTheRows_data() {
        QTest::addColumn<bool>("reset"); // else a block inserted below a row
        QTest::newRow("reset") << true;
        QTest::newRow("block below a row") << false;
    }
    void rowsWithoutRoomLeaveTheRows() {
        QFETCH(bool, reset);
        showRows();
        // Row 4 is the family's, whose HUSB line no row shows.
        model->setExpanded(4, true);
        QList<kvr::TreeRow> block;
        model->rows().walkBelow(
            *document.outline(), 4, [] { return false; }, block);
        QVERIFY(!block.isEmpty());
        const QStringList before = shownLines();
        TreeListView view;
        view.setModel(model.get());
        QSignalSpy resets(model.get(), &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy inserts(model.get(), &QAbstractItemModel::rowsAboutToBeInserted);
        // Set only now, since showRows() itself resets and inserts rows. Both calls below would
        // show if they went through: the reset would leave two rows, the insertion a seventh.
        kvr::setRoomHoldProbe([](std::size_t) { throw std::bad_alloc(); });
        const auto restore = qScopeGuard([] { kvr::setRoomHoldProbe(nullptr); });
        if (reset)
            QVERIFY_THROWS_EXCEPTION(std::bad_alloc, model->reset({{0, false}, {6, false}}));
        else
            QVERIFY_THROWS_EXCEPTION(std::bad_alloc, model->insertBlock(4, block));
        QCOMPARE(resets.count() + inserts.count(), 0);
        QCOMPARE(shownLines(), before);
        // The view's own row count must still match the model's, as a view told of rows that never
        // came would be out of step.
        QCOMPARE(view.verticalHeader()->count(), int(before.size()));
    }

    void viewRepaintsOnEditsAndSettings_data() {
        QTest::addColumn<bool>("settings");
        QTest::newRow("an edit of a shown line") << false;
        QTest::newRow("a change of the settings") << true;
    }
    void viewRepaintsOnEditsAndSettings() {
        QFETCH(bool, settings);
        showRows();
        TreeListView view;
        view.setModel(model.get());
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view, kvr::test::kWorkWaitMs));
        kvr::test::EventCount paints(view.viewport(), QEvent::Paint);
        // The paints of the showing are over before the change.
        QTest::qWait(100);
        paints.count = 0;
        if (settings)
            kvr::editSettings(
                [](kvr::Settings& state) { state.NurEbeneNull = !state.NurEbeneNull; });
        else
            document.replaceLine(3, QStringLiteral("1 NAME C /D/"));
        KVR_TRY_VERIFY(paints.count > 0);
        // The second flip puts the setting back to its former value for whatever runs later in the
        // same process.
        if (settings)
            kvr::editSettings(
                [](kvr::Settings& state) { state.NurEbeneNull = !state.NurEbeneNull; });
    }
};

KVR_TEST(TreeListModelTest)
#include "TreeListModelTest.moc"
