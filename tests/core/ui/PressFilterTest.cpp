/*
 * Checks that the installed filter keeps mouse presses and double clicks from a field but lets the
 * release through.
 */
#include "KvrTest.h"

#include "core/ui/PressFilter.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace {

/// A field that counts the releases that reach it.
class ReleaseCountingField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int releases = 0;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        ++releases;
        QLineEdit::mouseReleaseEvent(event);
    }
};

} // namespace

class PressFilterTest : public QObject {
    Q_OBJECT
private slots:
    void pressesAreTakenAndReleasesPass() {
        ReleaseCountingField field(QStringLiteral("some words here"));
        kvr::ui::PressFilter::install(&field);
        field.resize(200, 24);
        field.show();
        field.setCursorPosition(0);

        QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(150, 12));
        // A press that far to the right would have moved the cursor off 0; the release still
        // arrived once.
        QCOMPARE(field.cursorPosition(), 0);
        QCOMPARE(field.releases, 1);
        QTest::mouseDClick(&field, Qt::LeftButton, {}, QPoint(60, 12));
        // A double click that reached the field would have selected the word under it.
        QVERIFY(!field.hasSelectedText());
    }
};

KVR_TEST(PressFilterTest)
#include "PressFilterTest.moc"
