/*
 * Checks that setPlainTexts makes a message box show its text and its explanation letter for
 * letter, markup included.
 */
#include "KvrTest.h"

#include "core/ui/PlainText.h"

#include <QLabel>
#include <QMessageBox>

class PlainTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messageBoxShowsItsTextsAsWritten_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("informative");
        QTest::newRow("markup in both") << "<b>Bold</b> & <i>more</i>"
                                        << "<a href=\"x\">link</a><br>line";
        QTest::newRow("markup in the text only") << "<h1>Title</h1>" << QString();
        QTest::newRow("markup in the explanation only") << "Plain"
                                                        << "<u>under</u>";
    }
    void messageBoxShowsItsTextsAsWritten() {
        QFETCH(QString, text);
        QFETCH(QString, informative);
        QMessageBox box;
        kvr::ui::setPlainTexts(box, text, informative);
        QCOMPARE(box.text(), text);
        QCOMPARE(box.informativeText(), informative);
        QStringList shown;
        // The box returns its strings unchanged whatever their format, so the labels inside it are
        // examined for how the texts are really displayed.
        for (const QLabel* label : box.findChildren<QLabel*>()) {
            // Labels without text, such as one for an icon, show nothing to compare.
            if (label->text().isEmpty())
                continue;
            QCOMPARE(label->textFormat(), Qt::PlainText);
            shown << label->text();
        }
        QStringList expected{text};
        if (!informative.isEmpty())
            expected << informative;
        // The order in which the labels are found need not be that of the texts, so both lists are
        // sorted first.
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);
    }
};

KVR_TEST(PlainTextTest)
#include "PlainTextTest.moc"
