/*
 * Drives the dialog that asks for a file's encoding and checks its layout, its position, the
 * answer it leaves in the load signals and the window geometry it stores. EncodingAbfragenInstance
 * hands out one shared dialog, so each test that opens it also closes it and waits on a QPointer
 * until it is deleted; otherwise the next test would meet the old one. The language table and the
 * load signals are global as well, and the tests reset or restore them.
 */
#include "KvrTest.h"

#include "core/TextTable.h"
#include "gedcom/LoadSignals.h"
#include "gedcom/ui/EncodingAbfragen.h"
#include "i18n/LanguageTable.h"
#include "preferences/Settings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

/// Clears the answer as the encoding search does before it asks.
void resetAnswer() {
    kvr::loadSignals().GewaehlteKodierung = QStringLiteral("stale");
    kvr::loadSignals().GewaehlteKodierung.clear();
    kvr::loadSignals().EncodingAbfrageAbbruch = false;
}

} // namespace

class EncodingAbfragenTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each row, so the answer or the cancel flag of one row cannot pass for the result
    // of the next.
    void init() { resetAnswer(); }

    void layout() {
        // Held until the end, so that the texts other tests see can be put back.
        const kvr::TextTable previous = kvr::languageTable().LanguageStrings();
        QStringList texts = *previous;
        // The markup is there on purpose: the label must show the tags as text. With Qt's
        // automatic format it would be drawn as rich text.
        texts[391] = QStringLiteral("<b>Encoding</b> unknown");
        texts[392] = QStringLiteral("Choose one");
        texts[22] = QStringLiteral("Okay");
        texts[24] = QStringLiteral("Cancel");
        // The texts must be in place before the dialog is created, as it takes them over then.
        kvr::languageTable().setLanguageStrings(texts);
        QPointer<EncodingAbfragen> dialog = EncodingAbfragenInstance();
        QCOMPARE(dialog->size(), QSize(420, 163));
        QCOMPARE(dialog->minimumSize(), QSize(420, 163));
        // With the minimum and the maximum equal to the size, the user cannot resize the window.
        QCOMPARE(dialog->maximumSize(), QSize(420, 163));
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(dialog->windowTitle().isEmpty());
        QCOMPARE(dialog->StaticText1->geometry(), QRect(20, 14, 384, 20));
        QCOMPARE(dialog->StaticText2->geometry(), QRect(38, 46, 362, 20));
        QCOMPARE(dialog->PopupMenu1->geometry(), QRect(110, 78, 219, 20));
        QCOMPARE(dialog->PushButton2->geometry(), QRect(180, 121, 110, 22));
        QCOMPARE(dialog->PushButton1->geometry(), QRect(320, 121, 80, 22));
        QCOMPARE(dialog->StaticText1->textFormat(), Qt::PlainText);
        QCOMPARE(dialog->StaticText1->text(), u"<b>Encoding</b> unknown");
        QCOMPARE(dialog->StaticText2->text(), u"Choose one");
        QCOMPARE(dialog->PushButton1->text(), u"Okay");
        QCOMPARE(dialog->PushButton2->text(), u"Cancel");
        QVERIFY(dialog->PushButton1->isDefault());
        QCOMPARE(dialog->PopupMenu1->count(), 32);
        // While the dialog is open, a further call returns the same object and not a second one.
        QCOMPARE(EncodingAbfragenInstance(), dialog.data());
        dialog->PushButton2->click();
        // Waits for the deletion, which need not have happened when click() returns.
        KVR_TRY_VERIFY(!dialog);
        kvr::languageTable().setLanguageStrings(*previous);
    }

    void longTextsWrapAndPushTheControlsDown() {
        const kvr::TextTable previous = kvr::languageTable().LanguageStrings();
        QStringList texts = *previous;
        texts[392] =
            QStringLiteral("Bitte wählen Sie die korrekte Zeichenkodierung aus folgender Liste.");
        kvr::languageTable().setLanguageStrings(texts);
        QPointer<EncodingAbfragen> dialog = EncodingAbfragenInstance();
        // The table can be restored at once: the dialog already has its texts, and the checks
        // below still see the long one.
        kvr::languageTable().setLanguageStrings(*previous);
        QLabel* prompt = dialog->StaticText2;
        // Precondition of the test: the text has to be wider than the label in the font in use, or
        // nothing would wrap.
        QVERIFY(prompt->fontMetrics().horizontalAdvance(prompt->text()) > 362);
        QVERIFY(prompt->wordWrap());
        QCOMPARE(prompt->width(), 362);
        // The height gained over the 20 pixels of the plain layout; everything below the prompt
        // moves down by it. With a prompt 36 high it is 16, so the menu is at 94, the buttons are
        // at 121 + 16 = 137 and the window is 179 high.
        const int taller = prompt->height() - 20;
        QVERIFY(taller > 0);
        QVERIFY(prompt->heightForWidth(prompt->width()) <= prompt->height());
        QCOMPARE(dialog->PopupMenu1->geometry(), QRect(110, 78 + taller, 219, 20));
        QCOMPARE(dialog->PushButton2->geometry(), QRect(180, 121 + taller, 110, 22));
        QCOMPARE(dialog->PushButton1->geometry(), QRect(320, 121 + taller, 80, 22));
        QCOMPARE(dialog->size(), QSize(420, 163 + taller));
        // The grown window is again of fixed size.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        dialog->PushButton2->click();
        KVR_TRY_VERIFY(!dialog);
    }

    void answers_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("OK, preselected") << ""
                                         << "ok"
                                         << "WindowsANSI" << false;
        QTest::newRow("OK, UNICODE") << "UNICODE"
                                     << "ok"
                                     << "UNICODE" << false;
        QTest::newRow("OK, WindowsLatin1") << "WindowsLatin1"
                                           << "ok"
                                           << "WindowsLatin1" << false;
        QTest::newRow("OK, Ansel") << "Ansel"
                                   << "ok"
                                   << "" << false;
        // The key is sent to the dialog and not to a button, so the row relies on PushButton1
        // being the default button.
        QTest::newRow("Return presses OK") << "MacGreek"
                                           << "return"
                                           << "MacGreek" << false;
        QTest::newRow("cancel button") << "UTF-8"
                                       << "cancel"
                                       << "" << true;
        // Closing the window has to count as a cancel; otherwise the caller could not tell it from
        // an answer.
        QTest::newRow("close box cancels") << "UTF-8"
                                           << "close"
                                           << "" << true;
    }
    void answers() {
        QFETCH(QString, choice);
        QFETCH(QString, action);
        QFETCH(QString, encoding);
        QFETCH(bool, cancelled);
        QPointer<EncodingAbfragen> dialog = EncodingAbfragenInstance();
        dialog->show();
        // The window has to be on screen before the key press below is sent to it.
        QVERIFY(QTest::qWaitForWindowExposed(dialog, kvr::test::kWorkWaitMs));
        // Each row starts from the preselected name, whatever an earlier row chose.
        QCOMPARE(dialog->PopupMenu1->currentText(), u"WindowsANSI");
        if (!choice.isEmpty())
            dialog->PopupMenu1->setCurrentText(choice);
        if (action == u"ok")
            dialog->PushButton1->click();
        else if (action == u"return")
            QTest::keyClick(dialog, Qt::Key_Return);
        else if (action == u"cancel")
            dialog->PushButton2->click();
        else
            dialog->close();
        // The signals are read only after the dialog is gone, so whatever it does while closing is
        // included.
        KVR_TRY_VERIFY(!dialog);
        QCOMPARE(kvr::loadSignals().GewaehlteKodierung, encoding);
        QCOMPARE(kvr::loadSignals().EncodingAbfrageAbbruch, cancelled);
    }

    void escapePressesNothing() {
        QPointer<EncodingAbfragen> dialog = EncodingAbfragenInstance();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog, kvr::test::kWorkWaitMs));
        // A plain QDialog is rejected by Escape. This one must stay open and leave the signals
        // alone, whether the key reaches the dialog or the menu.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTest::keyClick(dialog->PopupMenu1, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QVERIFY(!kvr::loadSignals().EncodingAbfrageAbbruch);
        QVERIFY(kvr::loadSignals().GewaehlteKodierung.isEmpty());
        // Escape left the dialog open, so it is closed here for the tests that follow.
        dialog->PushButton2->click();
        KVR_TRY_VERIFY(!dialog);
    }

    void placement_data() {
        QTest::addColumn<QRect>("reference");
        QTest::addColumn<QPoint>("topLeft");
        // The dialog is 420 wide and sits 20 below the top of the reference: x = 100 + (656 - 420)
        // / 2 = 218, y = 50 + 20 = 70.
        QTest::newRow("centred below the top") << QRect(100, 50, 656, 522) << QPoint(218, 70);
        // The sum is truncated, not the half difference: -1000 + 237 / 2 is -881.5 and gives -881.
        // Halving in integers first would give -1000 + 118 = -882.
        QTest::newRow("negative left truncates toward zero")
            << QRect(-1000, 0, 657, 400) << QPoint(-881, 20);
        // A reference narrower than the dialog gives a negative offset: 10 + (100 - 420) / 2 =
        // -150.
        QTest::newRow("narrower than the dialog") << QRect(10, 5, 100, 50) << QPoint(-150, 25);
        QTest::newRow("odd difference") << QRect(0, 0, 421, 100) << QPoint(0, 20);
    }
    void placement() {
        QFETCH(QRect, reference);
        QFETCH(QPoint, topLeft);
        QCOMPARE(EncodingAbfragen::placement(reference), topLeft);
    }

    void modalShowingStoresSlot9() {
        // Slot 9 is zeroed first, so the values found later must come from this showing.
        kvr::editSettings([](kvr::Settings& state) {
            state.FensterHoehe[9] = state.FensterBreite[9] = state.FensterOben[9] =
                state.FensterLinks[9] = 0;
        });
        const kvr::Settings& state = kvr::settings();
        QString firstChoice;
        // EncodingAbfragenZeigen does not return until the dialog is closed, so the answer is
        // queued beforehand. The timer fires in the event loop that runs during the showing and
        // presses OK from there.
        QTimer::singleShot(0, [&firstChoice] {
            EncodingAbfragen* dialog = EncodingAbfragenInstance();
            // Noted here and compared after the showing, when the dialog can no longer be asked.
            firstChoice = dialog->PopupMenu1->currentText();
            dialog->PopupMenu1->setCurrentText(QStringLiteral("ISOLatin2"));
            dialog->PushButton1->click();
        });
        EncodingAbfragenZeigen(QRect(100, 50, 656, 522));
        QCOMPARE(firstChoice, u"WindowsANSI");
        QCOMPARE(kvr::loadSignals().GewaehlteKodierung, u"ISOLatin2");
        QCOMPARE(state.FensterHoehe[9], 163);
        QCOMPARE(state.FensterBreite[9], 420);
        // Position and size are those of placement for this reference, as in its first row: 70
        // from the top and 218 from the left.
        QCOMPARE(state.FensterOben[9], 70);
        QCOMPARE(state.FensterLinks[9], 218);

        // The next showing starts from the layout again.
        resetAnswer();
        // The first showing chose ISOLatin2. Return without a new choice must give WindowsANSI, so
        // the earlier choice was not carried over.
        QTimer::singleShot(0, [&firstChoice] {
            EncodingAbfragen* dialog = EncodingAbfragenInstance();
            firstChoice = dialog->PopupMenu1->currentText();
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        EncodingAbfragenZeigen(QRect(-1000, 0, 657, 400));
        QCOMPARE(firstChoice, u"WindowsANSI");
        QCOMPARE(kvr::loadSignals().GewaehlteKodierung, u"WindowsANSI");
        // The slot is overwritten by the second showing, and a negative left edge is stored as it
        // is.
        QCOMPARE(state.FensterLinks[9], -881);
    }
};

KVR_TEST(EncodingAbfragenTest)
#include "EncodingAbfragenTest.moc"
