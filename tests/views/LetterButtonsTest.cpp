/*
 * Pins which numbered letter button a surname belongs to, and that the index controller enables
 * this button in the view. A table row runs buttonOfSurname, which asks GetButton directly and
 * then sends the same surname through EnableButton to a fake view. The two results have separate
 * columns, because GetButton can return a number for which the view enables nothing.
 */
#include "KvrTest.h"

#include "FakePersonenlisteView.h"

#include "gedcom/Document.h"
#include "views/LetterButtons.h"
#include "views/SurnameIndexController.h"

using namespace kvr;

class LetterButtonsTest : public QObject {
    Q_OBJECT
private slots:
    // Names in S split by their first letters in either case: Sch gives 20, St gives 21 and the
    // rest 19, so Sc and Scott stay at 19. For Y, Z, caret, underscore and 0x9A the expected
    // number is the character code minus 63: Y is 89 - 63 = 26, caret 94 - 63 = 31. Brackets and
    // backslash, codes 91 to 93, would reach the umlaut buttons 28 to 30 that way, so their rows
    // demand 0.
    void buttonOfSurname_data() {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<qint64>("button");
        QTest::addColumn<QString>("enabled");
        const struct {
            const char* name;
            QString surname;
            qint64 button;
            // Empty where the button number, 31, 32 or 91, must enable nothing.
            const char* enabled;
        } table[] = {
            {"Schmidt", QStringLiteral("Schmidt"), 20, "20"},
            {"SCHULZE", QStringLiteral("SCHULZE"), 20, "20"},
            {"schäfer", QStringLiteral("schäfer"), 20, "20"},
            {"Stein", QStringLiteral("Stein"), 21, "21"},
            {"STRAUSS", QStringLiteral("STRAUSS"), 21, "21"},
            {"stoll", QStringLiteral("stoll"), 21, "21"},
            {"Stsch", QStringLiteral("Stsch"), 21, "21"},
            {"Scott", QStringLiteral("Scott"), 19, "19"},
            {"Sauer", QStringLiteral("Sauer"), 19, "19"},
            {"Sc", QStringLiteral("Sc"), 19, "19"},
            {"Adler", QStringLiteral("Adler"), 1, "1"},
            {"Tanner", QStringLiteral("Tanner"), 22, "22"},
            {"Weber", QStringLiteral("Weber"), 25, "25"},
            {"Xaver", QStringLiteral("Xaver"), 26, "26"},
            {"Yilmaz", QStringLiteral("Yilmaz"), 26, "26"},
            {"Zander", QStringLiteral("Zander"), 27, "27"},
            {"Ärger", QStringLiteral("Ärger"), 28, "28"},
            {"ärger", QStringLiteral("ärger"), 28, "28"},
            {"Özdemir", QStringLiteral("Özdemir"), 29, "29"},
            {"übel", QStringLiteral("übel"), 30, "30"},
            {"van Dyk", QStringLiteral("van Dyk"), 24, "24"},
            {"empty", QString(), 0, "0"},
            {"at sign", QStringLiteral("@home"), 0, "0"},
            {"digit", QStringLiteral("1900"), 0, "0"},
            {"blank", QStringLiteral(" Meier"), 0, "0"},
            {"apostrophe", QStringLiteral("'t Hooft"), 0, "0"},
            {"Élise", QStringLiteral("Élise"), 0, "0"},
            {"[Unbekannt]", QStringLiteral("[Unbekannt]"), 0, "0"},
            {"backslash", QStringLiteral("\\x"), 0, "0"},
            {"closing bracket", QStringLiteral("]"), 0, "0"},
            {"underscore", QStringLiteral("_Meier"), 32, ""},
            {"caret", QStringLiteral("^"), 31, ""},
            {"C1 control", QString(QChar(0x9A)), 91, ""},
            {"lone surrogate", QString(QChar(0xDC81)) + QStringLiteral("ab"), 0, "0"},
            {"emoji", QStringLiteral("😀"), 0, "0"},
        };
        for (const auto& row : table)
            QTest::newRow(row.name) << row.surname << row.button << QString(row.enabled);
    }
    void buttonOfSurname() {
        QFETCH(QString, surname);
        QFETCH(qint64, button);
        QFETCH(QString, enabled);
        QCOMPARE(GetButton(surname), button);
        const Document document;
        test::FakePersonenlisteView view;
        SurnameIndexController controller(document, view);
        controller.EnableButton(surname);
        // A surname met again must leave the view's text as one call makes it.
        controller.EnableButton(surname);
        QCOMPARE(view.enabledButtons(), enabled);
    }
};

KVR_TEST(LetterButtonsTest)
#include "LetterButtonsTest.moc"
