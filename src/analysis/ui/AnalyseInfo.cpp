/*
 * Fills a window with the message texts that belong to one progress row and shows them as a
 * striped list. AnalyseInfoInstance hands out the open window or makes an empty one, and
 * BuildListBox then replaces the rows for the progress row asked for. The stripes come from the
 * delegate, which asks rowBackground for the colour, so they depend on a row's position and not on
 * its text.
 */
#include "analysis/ui/AnalyseInfo.h"

#include "analysis/CheckCatalogue.h"
#include "core/ErrorReport.h"
#include "i18n/LanguageTable.h"

#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

/// Paints each row's background by its position and a dotted line under it, then the text.
class CatalogueRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        kvr::guarded(QStringLiteral("AnalyseInfo/Listbox1/CellBackgroundPaint"), [&] {
            painter->fillRect(option.rect, AnalyseInfo::rowBackground(index.row()));
            // Saved and restored so that the dotted grey pen does not carry over to the text drawn
            // next.
            painter->save();
            painter->setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            painter->restore();
        });
        // Stands outside the guard, after the fill, so the text lies on top and is still drawn
        // when the background fails.
        QStyledItemDelegate::paint(painter, option, index);
    }
};

} // namespace

AnalyseInfo::AnalyseInfo(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("AnalyseInfo"));
    // Closing deletes the window, which clears the QPointer in AnalyseInfoInstance; the next
    // request then builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Info"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(kWidth, kHeight);

    Listbox1 = new QListWidget(this);
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    Listbox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Listbox1->setDragDropMode(QAbstractItemView::NoDragDrop);
    Listbox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Listbox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Listbox1->setItemDelegate(new CatalogueRowDelegate(Listbox1));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(Listbox1);
}

QColor AnalyseInfo::rowBackground(int row) {
    return row % 2 == 0 ? QColor(0x9E, 0xEE, 0xFF) : QColor(0xC8, 0xC8, 0xC8);
}

void AnalyseInfo::BuildListBox(qint64 row) {
    Listbox1->clear();
    Listbox1->addItems(kvr::checkCatalogue(row, kvr::languageTable().LanguageStrings()));
}

AnalyseInfo* AnalyseInfoInstance() {
    static QPointer<AnalyseInfo> window;
    if (!window) {
        window = new AnalyseInfo;
        window->show();
    }
    return window;
}
