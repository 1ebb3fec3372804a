/*
 * Checks the making of pictures, whose sizes are limited and whose pixels start transparent, and
 * the finding and marking of web addresses. Each address row serves twice: findUris must return
 * its ranges, and HighlightURI must mark the same ones in a text area, read back by markedRanges.
 * Ranges are written as start+length, counted from 0. Tests that look at the log set up a
 * ReportFixture first and read the entries through logEntries.
 */
#include "KvrTest.h"
#include "ReportFixture.h"

#include "core/ReportBuffers.h"
#include "core/ui/HighlightUri.h"
#include "core/ui/Picture.h"
#include "core/UriScan.h"

#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>

using namespace kvr;

namespace {

QStringList logEntries() {
    // The mutex is held until the returned copy of the log has been made.
    std::lock_guard lock(kvr::reportBuffers().reportMutex);
    return kvr::reportBuffers().Ablaufprotokoll;
}

/// Every pixel of picture is fully transparent (all four channels 0).
bool isFullyTransparent(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        // Reading a line as QRgb needs a format with 32 bits a pixel, which pictureSizes checks
        // before it calls this.
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (std::any_of(line, line + picture.width(), [](QRgb pixel) { return pixel != 0; }))
            return false;
    }
    return true;
}

/// The marked ranges of the area as "start+length", from the character formats.
QStringList markedRanges(QTextEdit& area) {
    QStringList ranges;
    QTextCursor cursor(area.document());
    // -1 means that no range is open.
    qsizetype start = -1;
    const QString text = area.toPlainText();
    const int end = int(text.size());
    // Goes one step past the last character, where nothing is marked, so that a range reaching the
    // end of the text is closed as well.
    for (int position = 0; position <= end; ++position) {
        bool marked = false;
        // A line break counts as unmarked, which keeps addresses on neighbouring lines apart.
        if (position < end && text[position] != u'\n') {
            // charFormat gives the format of the character before the cursor, so the cursor goes
            // behind the character in question.
            cursor.setPosition(position + 1);
            const QTextCharFormat format = cursor.charFormat();
            marked = format.fontUnderline() && format.foreground().color() == QColor(0, 0, 255);
        }
        if (marked && start < 0)
            start = position;
        if (!marked && start >= 0) {
            ranges.append(QStringLiteral("%1+%2").arg(start).arg(position - start));
            start = -1;
        }
    }
    return ranges;
}

} // namespace

class PictureAndUriTest : public QObject {
    Q_OBJECT
private slots:
    void pictureSizes_data() {
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("entries");
        // A side of 0 becomes 1 and is logged, X before Y.
        QTest::newRow("both zero")
            << qint64(0) << qint64(0) << QSize(1, 1)
            << QStringList{" +++ MyNewPicture: X=0 +++", " +++ MyNewPicture: Y=0 +++"};
        QTest::newRow("at the limit")
            << qint64(32000) << qint64(2) << QSize(32000, 2) << QStringList{};
        // A side above 32000 is cut to 32000 and logged; 32000 itself passes without an entry.
        QTest::newRow("over the limit") << qint64(32001) << qint64(1) << QSize(32000, 1)
                                        << QStringList{" +++ MyNewPicture: X>32000 +++"};
        // A negative side becomes 1 like a zero, but without an entry.
        QTest::newRow("negative") << qint64(-5) << qint64(3) << QSize(1, 3) << QStringList{};
        QTest::newRow("zero and tall")
            << qint64(0) << qint64(40000) << QSize(1, 32000)
            << QStringList{" +++ MyNewPicture: X=0 +++", " +++ MyNewPicture: Y>32000 +++"};
    }
    void pictureSizes() {
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(QSize, size);
        QFETCH(QStringList, entries);
        test::ReportFixture fixture;
        *fixture.now = 77;
        // With the clock at 77 and this mark at 70, the entries are expected to begin with the
        // difference, 7. The mark itself must still be 70 afterwards.
        kvr::reportBuffers().LetzteProtokollTicks = 70;
        const QImage picture = VariablenUndMethoden::MyNewPicture(width, height, 32);
        QCOMPARE(picture.size(), size);
        QCOMPARE(picture.format(), QImage::Format_ARGB32_Premultiplied);
        QVERIFY(isFullyTransparent(picture));
        for (QString& entry : entries)
            entry.prepend(QStringLiteral("7"));
        QCOMPARE(logEntries(), entries);
        QCOMPARE(kvr::reportBuffers().LetzteProtokollTicks, qint64(70));
    }

    void newPictureIsTransparentAfterAnOpaqueOne_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("list canvas") << QSize(284, 874);
        QTest::newRow("one row") << QSize(142, 18);
        QTest::newRow("large") << QSize(2000, 1500);
    }
    void newPictureIsTransparentAfterAnOpaqueOne() {
        QFETCH(QSize, size);
        test::ReportFixture fixture;
        // A new QImage does not clear its memory, so without clearing the earlier colour could
        // show through. Several rounds give that memory more chances to be used again.
        for (int round = 0; round < 3; ++round) {
            // A picture of the same size that was drawn and dropped leaves its memory to the
            // next one.
            {
                QImage earlier = VariablenUndMethoden::MyNewPicture(size.width(), size.height());
                earlier.fill(QColor(12, 34, 56));
            }
            const QImage picture = VariablenUndMethoden::MyNewPicture(size.width(), size.height());
            QCOMPARE(picture.size(), size);
            QVERIFY(isFullyTransparent(picture));
        }
    }

    void uriScan_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ranges");
        QTest::newRow("none") << "no address here, http:/ x" << QStringList{};
        QTest::newRow("capitals") << "see HTTPS://Example.org/A?b=1 now" << QStringList{"4+25"};
        // The bare prefix already counts as an address, with its own 7 characters as length.
        QTest::newRow("prefix at the end") << "go http://" << QStringList{"3+7"};
        QTest::newRow("angle brackets") << "<http://example.org>" << QStringList{"1+18"};
        QTest::newRow("line end") << "http://a.org\nhttp://b.org" << QStringList{"0+12", "13+12"};
        QTest::newRow("full stop and comma")
            << "at http://a.org/x. and http://b.org, end" << QStringList{"3+15", "23+13"};
        QTest::newRow("https before http")
            << "https://a.org http://b.org" << QStringList{"0+13", "14+12"};
        // A tab and a control character end an address just as a blank does: both ranges stop
        // after 8 characters.
        QTest::newRow("tab and control")
            << "http://a\tb http://c\x01" << QStringList{"0+8", "11+8"};
        QTest::newRow("letters outside ASCII") << "http://ä.example/ü x" << QStringList{"0+18"};
    }
    void uriScan() {
        QFETCH(QString, text);
        QFETCH(QStringList, ranges);
        QStringList found;
        for (const UriRange& uri : findUris(text))
            found.append(QStringLiteral("%1+%2").arg(uri.start).arg(uri.length));
        QCOMPARE(found, ranges);

        QTextEdit area;
        area.setPlainText(text);
        QTextCursor cursor = area.textCursor();
        // Puts the cursor at a place other than the start, so the checks below can tell that
        // marking leaves it there and selects nothing.
        cursor.setPosition(2);
        area.setTextCursor(cursor);
        VariablenUndMethoden::HighlightURI(&area);
        QCOMPARE(markedRanges(area), ranges);
        QCOMPARE(area.toPlainText(), text);
        QCOMPARE(area.textCursor().position(), 2);
        QVERIFY(!area.textCursor().hasSelection());
    }

    void highlightClearsEarlierMarking() {
        QTextEdit area;
        area.setPlainText(QStringLiteral("http://a.org and more"));
        VariablenUndMethoden::HighlightURI(&area);
        QCOMPARE(markedRanges(area), QStringList{"0+12"});
        // The cursor still stands at the start, and there setPlainText keeps the current character
        // format. The new text can thus begin blue and underlined, which the next call must clear
        // from "x ".
        area.setPlainText(QStringLiteral("x http://b.org"));
        QTextCursor selection = area.textCursor();
        // Selects the first character, with the anchor at 0 and the position at 1; both ends must
        // survive the marking.
        selection.setPosition(0);
        selection.setPosition(1, QTextCursor::KeepAnchor);
        area.setTextCursor(selection);
        VariablenUndMethoden::HighlightURI(&area);
        QCOMPARE(markedRanges(area), QStringList{"2+12"});
        QCOMPARE(area.textCursor().anchor(), 0);
        QCOMPARE(area.textCursor().position(), 1);
    }

    void highlightWithoutAreaIsReported() {
        test::ReportFixture fixture;
        VariablenUndMethoden::HighlightURI(nullptr);
        const QStringList log = logEntries();
        // A null area is reported in the log instead of ending the program; the second of the
        // three entries names the method.
        QCOMPARE(log.size(), 3);
        QCOMPARE(log[1], QStringLiteral("0NilObjectException in: HighlightURI"));
    }
};

KVR_TEST(PictureAndUriTest)
#include "PictureAndUriTest.moc"
