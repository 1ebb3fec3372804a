// The person list's given-name column: choosing a surname, drawing and choosing its persons,
// and the hover date box.
#include "views/ui/Personenliste.h"

#include "core/ErrorReport.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/ui/Anchors.h"
#include "core/ui/Picture.h"
#include "gedcom/Datensatz.h"
#include "gedcom/Document.h"
#include "i18n/CurrentText.h"
#include "views/GivenNameRows.h"
#include "views/HoverDates.h"
#include "views/SurnameIndexController.h"
#include "views/SurnameRows.h"
#include "views/ui/ListCanvas.h"
#include "views/ui/PersonDetailsAccess.h"
#include "views/ui/PersonenlisteLook.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

using personenliste::kBand;
using personenliste::kListBackground;

/// A wheel step of one row.
constexpr int kWheelStep = 120;

// Rounds Qt's fractional position to the nearest whole pixel, in the coordinates of the canvas
// that got the event: 10.6 becomes 11.
QPoint positionOf(const QMouseEvent& event) {
    return event.position().toPoint();
}

} // namespace

// The release alone chooses the surname. No press is remembered here, unlike on Canvas2, so a
// press on one row that is released on another chooses the second.
void Personenliste::Canvas1_MouseUp(const QMouseEvent& event) {
    const QPoint at = positionOf(event);
    VornamenAufbauen(at.x(), at.y(), -1);
}

// step and pairs live outside the try block so that the catch at the end can report how far the
// build got. Raise step along with any new stage, or a report will name the wrong one.
void Personenliste::VornamenAufbauen(qint64 x, qint64 y, qint64 third) {
    int step = 0;
    qint64 pairs = 0;
    try {
        if (x == -1 && y == -1) {
            step = 1;
            if (PL_VornamenPicture.isNull())
                return;
            step = 2;
            drawGivenNameRows(0);
            Canvas2->update();
            return;
        }
        const qint64 h = qint64(rowHeight());
        step = 20;
        const qint64 row = kvr::rowAt(y, h, ScrollBar1->value());
        // A release that ends above the list names no row: it changes nothing.
        if (row < 0)
            return;
        NachnamenBox = QImage();
        const kvr::SurnameIndex& index = controller_->index();
        const qint64 last = index.size() - 1;
        // Only a click (third -1) goes on below the last surname. It then sets VornamenAuswahl
        // outside the index, which empties liste and ends at the range check further down.
        if (row > last && third != -1)
            return;
        step = 21;
        // A repeated click on the shown surname keeps its rows and scroll position. The picture
        // has to exist as well, because VornamenAuswahl starts at 0: without that test the very
        // first click on the first surname would pass for a repeated one and list nothing.
        if (third == -1 && row == VornamenAuswahl && !PL_VornamenPicture.isNull())
            return;
        NachnamenBox = VariablenUndMethoden::MyNewPicture(Canvas1->width(), h);
        const QColor highlight = palette().color(QPalette::Highlight);
        NachnamenBox.fill(highlight);
        step = 22;
        if (third == -1) {
            // Stored before the range is known, so a click below the last surname really ends the
            // earlier choice. With another third the choice stays as it was and row only places
            // the bar.
            VornamenAuswahl = row;
            if (row <= last && !NachnamenBox.isNull())
                drawSurnameBar(qsizetype(row), highlight);
        }
        step = 23;
        NachnamenBoxPos = row;
        step = 24;
        // Emptied before the range check: with no valid surname, clicks and hovering on Canvas2
        // then find no row of the previous one.
        liste.clear();
        if (VornamenAuswahl < 0 || VornamenAuswahl > last)
            return;
        step = 25;
        const qsizetype chosen = qsizetype(VornamenAuswahl);
        StaticText1->setText(index.PL_Nachnamenliste.at(chosen));
        step = 26;
        liste = kvr::givenNameRows(index.PL_Vornamenliste.at(chosen));
        pairs = liste.size();
        step = 27;
        // The picture goes before the scroll bar is set back. While it is null VornameChanged
        // returns at once, so a value change to 0 cannot draw the new rows into the previous
        // surname's picture.
        PL_VornamenPicture = QImage();
        ScrollBar2->setValue(0);
        // A canvas without width or height leaves the picture null, which ends in the same notice
        // as a picture that could not be made.
        if (Canvas2->width() > 0 && Canvas2->height() > 0)
            PL_VornamenPicture =
                VariablenUndMethoden::MyNewPicture(Canvas2->width(), Canvas2->height());
        if (PL_VornamenPicture.isNull()) {
            showNotice(kvr::currentText(kvr::entry::kGivenNamePictureFailed));
            return;
        }
        PL_VornamenPicture.fill(kListBackground);
        step = 28;
        // An empty list gives 0, an index that showPerson turns away.
        const qint64 first = liste.isEmpty() ? 0 : kvr::personOfRow(liste.front());
        step = 29;
        VornameChanged(0);
        setListRange(ScrollBar2, liste.size(), Canvas2->height());
        ScrollBar2->setValue(0);
        Canvas2->update();
        Canvas1->update();
        step = 36;
        // Comes last, when the rows and the scroll range are complete. showPerson has no guard of
        // its own, so a failure in it is reported by the catch below with step 36.
        if (liste.size() == 1)
            showPerson(first);
    } catch (...) {
        // pairs is still 0 in the report when the failure came before the rows of the chosen
        // surname were counted.
        kvr::reportCurrentException(
            kvr::givenNameBuildLabel(step, x, y, ScrollBar2->value(), pairs));
    }
}

// Needs a NachnamenBox that is not null and a row inside the index; VornamenAufbauen checks both
// before the call. The text goes over the fill already made in the same highlight colour, which
// also decides between black and white letters.
void Personenliste::drawSurnameBar(qsizetype row, const QColor& highlight) {
    const kvr::SurnameIndex& index = controller_->index();
    const double h = rowHeight();
    QFont font = personenliste::listFont();
    font.setBold(true);
    QPainter painter(&NachnamenBox);
    painter.setFont(font);
    painter.setPen(kvr::barTextIsBlack(highlight.red(), highlight.green(), highlight.blue())
                       ? QColor(0, 0, 0)
                       : QColor(255, 255, 255));
    // The baseline lies at four fifths of the row, as in the given-name rows: 16 pixels down for a
    // row height of 20.
    const double baseline = h * 4 / 5;
    const qsizetype persons = index.Personenzahl.at(row);
    // Measured as the surname rows measure their counts (before the first surname picture,
    // on the screen).
    const QFontMetricsF metrics = PL_NachnamenPicture.isNull()
                                      ? QFontMetricsF(NachnamenFont)
                                      : QFontMetricsF(NachnamenFont, &PL_NachnamenPicture);
    // The count ends at maxlaenge and the name starts 3 pixels after it. With maxlaenge 40 and a
    // measured width of 14, the count starts at 26 and the name at 43.
    const double countLeft =
        double(maxlaenge) - metrics.horizontalAdvance(kvr::countPlacement(persons));
    painter.drawText(QPointF(countLeft, baseline), kvr::countText(persons));
    painter.drawText(QPointF(double(maxlaenge + 3), baseline),
                     index.PL_Nachnamenliste.at(row).left(NachnamenBox.width()));
}

void Personenliste::VornameChanged(qint64 first) {
    kvr::guarded(QStringLiteral("PersonenlisteBig/VornameChanged"), [&] {
        if (PL_VornamenPicture.isNull() || liste.isEmpty())
            return;
        drawGivenNameRows(first);
        Canvas2->update();
    });
}

// The picture must not be null, which each caller checks first. The whole picture is filled anew,
// so nothing of the rows drawn before shows through.
void Personenliste::drawGivenNameRows(qint64 first) {
    const double row = rowHeight();
    const QFont font = personenliste::listFont();
    QPainter painter(&PL_VornamenPicture);
    painter.fillRect(PL_VornamenPicture.rect(), kListBackground);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &PL_VornamenPicture);
    const double pictureWidth = PL_VornamenPicture.width();
    // Names are cut at as many characters as the picture has pixels: more never show.
    const qsizetype visibleCharacters = PL_VornamenPicture.width();
    const QColor highlight = palette().color(QPalette::Highlight);
    const QList<Datensatz>& persons = document_->Personendaten();
    const kvr::RowRange rows = kvr::rowsInView(first, Canvas2->height(), row, liste.size());
    for (qsizetype i = rows.from; i <= rows.to; ++i) {
        const qint64 p = kvr::personOfRow(liste.at(i));
        // Persons count from 1, so index 0 names nobody. A skipped row leaves a gap in the list
        // background; the rows after it keep their places because top is worked out from i.
        if (p < 1 || p >= persons.size())
            continue;
        // Measured from the first row in view: with rows.from 10 and a row height of 18, row 12
        // starts at 36.
        const double top = double(i - rows.from) * row;
        // The mark of the shown person wins over the band. Bands go by the list index and not by
        // the place on the screen, so a row keeps its shade while the list scrolls.
        if (p == AngezeigtePerson)
            painter.fillRect(QRectF(0, top, pictureWidth, row), highlight);
        else if (i % 2 == 0)
            painter.fillRect(QRectF(0, top, pictureWidth, row), kBand);
        const Datensatz& person = persons.at(qsizetype(p));
        painter.setPen(personenliste::sexColour(kvr::rowSexOf(person.Geschlecht())));
        // The second field of "key|#|index" is the person number. It is drawn to end at
        // PosIndexnummer, with the given names 6 pixels further right: at 50, a number 21 pixels
        // wide starts at 29 and the names at 56.
        const QString number = kvr::NthField(liste.at(i), u"|#|", 2).left(visibleCharacters);
        const double baseline = top + 4 * row / 5;
        painter.drawText(
            QPointF(double(PosIndexnummer) - metrics.horizontalAdvance(number), baseline), number);
        painter.drawText(QPointF(double(PosIndexnummer + 6), baseline),
                         person.Vornamen().left(visibleCharacters).toString());
    }
}

void Personenliste::showPerson(qint64 index) {
    if (index < 1 || index >= document_->Personendaten().size())
        return;
    const std::unique_ptr<PersonDetailsWindow> details = personDetailsWindow();
    if (!details)
        return;
    // Open or not, the window comes to the front.
    details->show();
    details->Aufbauen(index);
    // Set only once Aufbauen has returned, so a failure there leaves the earlier mark. Nothing is
    // redrawn here; the mark shows with the next drawing of the rows.
    AngezeigtePerson = index;
}

// A null picture means that no list is shown, and the column takes the window's colour. Otherwise
// the list background is laid first, for the picture can be smaller than the canvas until a
// relayout replaces it.
void Personenliste::Canvas2_Paint(QPainter& painter) {
    kvr::guarded(QStringLiteral("Personenliste/Canvas2/Paint"), [&] {
        const QRect area = Canvas2->rect();
        if (PL_VornamenPicture.isNull()) {
            painter.fillRect(area, palette().window());
            return;
        }
        painter.fillRect(area, kListBackground);
        painter.drawImage(QPoint(0, 0), PL_VornamenPicture,
                          area.intersected(PL_VornamenPicture.rect()));
    });
}

void Personenliste::Canvas2_MouseDown(const QMouseEvent& event) {
    const QPoint at = positionOf(event);
    Startx = at.x();
    Starty = at.y();
}

void Personenliste::Canvas2_MouseUp(const QMouseEvent& event) {
    kvr::guarded(QStringLiteral("Personenliste/Canvas2/MouseUp"), [&] {
        const QPoint at = positionOf(event);
        // Compares the release with the press kept by Canvas2_MouseDown, so a drag across the list
        // opens nobody.
        if (!kvr::isClick(int(Startx), int(Starty), at.x(), at.y()))
            return;
        const qint64 row = kvr::rowAt(at.y(), qint64(rowHeight()), ScrollBar2->value());
        if (row >= 0 && row < liste.size())
            showPerson(kvr::personOfRow(liste.at(qsizetype(row))));
        // Redraws at the present scroll position, which moves the mark to the person that
        // showPerson has just opened.
        VornameChanged(ScrollBar2->value());
    });
}

// Qt reports a turn away from the user as positive, hence the subtraction: that turn lowers the
// row number. Small steps add up: three events of -50 make 150, which scrolls one row and carries
// 30. The remainder keeps its sign, so a turn back first uses it up.
void Personenliste::Canvas2_MouseWheel(QWheelEvent& event) {
    givenNameWheelRemainder_ -= event.angleDelta().y();
    const int rows = givenNameWheelRemainder_ / kWheelStep;
    givenNameWheelRemainder_ %= kWheelStep;
    if (rows == 0)
        return;
    // Added in 64 bits and clamped before the cast, so the sum cannot overflow an int.
    const qint64 wanted = qint64(ScrollBar2->value()) + rows;
    ScrollBar2->setValue(int(std::clamp<qint64>(wanted, 0, ScrollBar2->maximum())));
}

void Personenliste::ScrollBar2_ValueChanged(int value) {
    kvr::guarded(QStringLiteral("Personenliste/Scrollbar2/ValueChanged"), [&] {
        VornameChanged(value);
        if (value >= 0)
            Canvas2->update();
    });
}

void Personenliste::Canvas2_MouseEnter() {
    kvr::guarded(QStringLiteral("Personenliste/Canvas2/MouseEnter"), [&] {
        // Comes before the check for rows, so an empty column is offered the focus too.
        takeFocusFromPointer(Canvas2);
        // Without rows the box has nothing to show; a move over a row places and fills it.
        if (liste.isEmpty())
            return;
        Box->show();
        Datum->show();
    });
}

void Personenliste::Canvas2_MouseExit() {
    kvr::guarded(QStringLiteral("Personenliste/Canvas2/MouseExit"), [&] {
        Box->hide();
        Datum->hide();
        Separator1->update();
    });
}

void Personenliste::Canvas2_MouseMove(const QMouseEvent& event) {
    // A move with a button held is a drag, which does nothing here.
    if (event.buttons() != Qt::NoButton)
        return;
    kvr::guarded(QStringLiteral("Personenliste/Canvas2/MouseMove"), [&] {
        const qint64 r = kvr::hoverRow(positionOf(event).y(), qint64(rowHeight()));
        // r counts from the top of the canvas, i from the top of the list: r 3 with the scroll bar
        // at 40 is list row 43. The box is placed by r, the person looked up by i.
        const qint64 i = r + std::max(0, ScrollBar2->value());
        if (i < 0 || i >= liste.size()) {
            if (!Box->isHidden()) {
                Box->hide();
                Datum->hide();
                Separator1->update();
            }
            return;
        }
        Box->show();
        Datum->show();
        const kvr::HoverPlace place =
            kvr::hoverPlace(r, qint64(rowHeight()), Box->width(), Box->height(), Canvas1->x(),
                            Canvas1->width(), Canvas2->height());
        anchors_->relocate(Box,
                           QRect(int(place.left), int(place.top), Box->width(), Box->height()));
        const QList<Datensatz>& persons = document_->Personendaten();
        const qint64 p = kvr::personOfRow(liste.at(qsizetype(i)));
        if (p < 1 || p >= persons.size())
            return;
        const Datensatz& person = persons.at(qsizetype(p));
        Datum->setText(kvr::hoverDates(person.Geburtsdatum(), person.Taufdatum(),
                                       person.Sterbedatum(), person.Bestattungsdatum()));
        // A text wider than the label shows its start, cut at its end.
        const bool fits = QFontMetrics(Datum->font()).horizontalAdvance(Datum->text()) <=
                          Datum->contentsRect().width();
        Datum->setAlignment((fits ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    });
}
