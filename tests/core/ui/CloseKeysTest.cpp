/*
 * Checks which key presses count as closing, and that CloseKeys closes a window from a key pressed
 * in one of its controls while the control still receives that key.
 */
#include "KvrTest.h"

#include "core/ui/CloseKeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

/// A field that keeps the keys that reach it.
class RecordingField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QList<int> keys;

protected:
    // Notes the key before the line edit handles it, so keys that enter no text, such as Escape,
    // are kept too.
    void keyPressEvent(QKeyEvent* event) override {
        keys.append(event->key());
        QLineEdit::keyPressEvent(event);
    }
};

} // namespace

class CloseKeysTest : public QObject {
    Q_OBJECT
private slots:
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        // Escape closes with or without Shift; W needs Ctrl, and Shift may be held as well.
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
        QTest::newRow("Esc with Shift") << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Shift+W")
            << int(Qt::Key_W) << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("W alone") << int(Qt::Key_W) << int(Qt::NoModifier) << false;
        QTest::newRow("Shift+W") << int(Qt::Key_W) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Alt+W") << int(Qt::Key_W) << int(Qt::AltModifier) << false;
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << false;
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(kvr::ui::isCloseKey(event), closes);
    }

    void closesFromAControlAndPassesTheKeyOn() {
        // The pointer becomes null when the window is deleted, which lets the last check see the
        // deletion.
        QPointer<QWidget> window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto* field = new RecordingField(window);
        new kvr::ui::CloseKeys(window);
        window->show();

        QTest::keyClick(field, Qt::Key_W);
        QVERIFY(window->isVisible());
        QCOMPARE(field->text(), QStringLiteral("w"));

        QTest::keyClick(field, Qt::Key_Escape);
        // Closing hides the window at once, but WA_DeleteOnClose deletes it later through the
        // event loop. Window and field can therefore still be read here, and the last check has to
        // wait for the pointer to clear.
        QVERIFY(window->isHidden());
        QCOMPARE(field->keys, (QList<int>{Qt::Key_W, Qt::Key_Escape}));
        KVR_TRY_VERIFY(!window);
    }
};

KVR_TEST(CloseKeysTest)
#include "CloseKeysTest.moc"
