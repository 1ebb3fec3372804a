/*
 * Checks the message box that asks whether to update a language file, first by its parts and then
 * by its answers. questionLayout builds the box without showing it and looks at its texts, button
 * roles and text format. answer runs the real modal question and replies to it from a timer, by
 * button or by Escape.
 */
#include "KvrTest.h"

#include "i18n/ui/LanguageDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace kvr::i18n;

namespace {

// Both long texts hold HTML tags, so a box that renders markup would treat them differently from
// plain text.
const UpdateQuestion kQuestion{QStringLiteral("Aktualisieren"), QStringLiteral("Abbrechen"),
                               QStringLiteral("<b>Es existiert</b> eine neuere Sprachdatei."),
                               QStringLiteral("Wenn Sie <i>keine</i> Änderungen vorgenommen "
                                              "haben, sollten Sie aktualisieren.")};

// Compares the whole caption, so an access-key mark added to it would give no match; nullptr means
// that no button has this text.
QPushButton* buttonNamed(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

} // namespace

class LanguageDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void questionLayout() {
        const auto box = makeUpdateQuestion(kQuestion);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->text(), kQuestion.message);
        QCOMPARE(box->informativeText(), kQuestion.explanation);
        QCOMPARE(box->buttons().size(), 2);
        QPushButton* action = buttonNamed(box.get(), kQuestion.action);
        QPushButton* cancel = buttonNamed(box.get(), kQuestion.cancel);
        QVERIFY(action && cancel);
        QCOMPARE(box->buttonRole(action), QMessageBox::AcceptRole);
        QCOMPARE(box->buttonRole(cancel), QMessageBox::RejectRole);
        QCOMPARE(box->escapeButton(), cancel);
        QVERIFY(cancel->isVisibleTo(box.get()));
        // Texts from a language file never render markup.
        const auto labels = box->findChildren<QLabel*>();
        int withText = 0;
        for (QLabel* label : labels) {
            if (label->text().isEmpty())
                continue;
            ++withText;
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        // The message and the explanation. A count of 0 would mean that the loop above compared
        // nothing.
        QCOMPARE(withText, 2);
    }

    void answer_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("action") << kQuestion.action << true;
        QTest::newRow("cancel") << kQuestion.cancel << false;
        // The empty text stands for the Escape key in answer().
        QTest::newRow("escape") << QString() << false;
    }
    void answer() {
        QFETCH(QString, press);
        QFETCH(bool, accepted);
        // Queued before askUpdate blocks, so that the event loop of the modal box runs it.
        QTimer::singleShot(0, [press] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            if (press.isEmpty())
                QTest::keyClick(box, Qt::Key_Escape);
            else
                buttonNamed(box, press)->click();
        });
        WidgetLanguageUi ui;
        QCOMPARE(ui.askUpdate(kQuestion), accepted);
    }
};

KVR_TEST(LanguageDialogsTest)
#include "LanguageDialogsTest.moc"
