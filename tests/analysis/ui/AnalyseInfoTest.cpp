/*
 * An info window is opened, asked for lists by number and checked for its geometry, texts and row
 * colours. The texts come from the global language table, so tests that read them install a table
 * whose entries show their own index: "T510" proves that entry 510 was used. Requests reuse one
 * shared window until it is closed. Two things must be undone after a test: InstalledTexts puts
 * the former table back when its scope ends, and cleanup then closes the window and waits for it
 * to go.
 */
#include "KvrTest.h"

#include "analysis/ui/AnalyseInfo.h"
#include "core/TextTable.h"
#include "i18n/LanguageTable.h"

#include <QListWidget>

namespace {

/// Installs a table whose entry n reads prefix + n; the previous table comes back afterwards.
class InstalledTexts {
public:
    // The member is initialised before the body runs, so the former table is saved before install
    // replaces it.
    explicit InstalledTexts(const QString& prefix)
        : previous(kvr::languageTable().LanguageStrings()) {
        install(prefix);
    }
    ~InstalledTexts() { kvr::languageTable().setLanguageStrings(*previous); }
    // Being static, it can change the table again within a test without a second guard, and the
    // first guard still restores the original.
    static void install(const QString& prefix) {
        QStringList texts(kvr::kTextTableSize);
        for (qsizetype i = 0; i < texts.size(); ++i)
            texts[i] = prefix + QString::number(i);
        kvr::languageTable().setLanguageStrings(texts);
    }

private:
    const kvr::TextTable previous;
};

QStringList listed(const AnalyseInfo& info) {
    QStringList texts;
    for (int i = 0; i < info.Listbox1->count(); ++i)
        texts.append(info.Listbox1->item(i)->text());
    return texts;
}

} // namespace

class AnalyseInfoTest : public QObject {
    Q_OBJECT

    QPointer<AnalyseInfo> window;

private slots:
    // Qt Test calls this after each test function, failed ones included. Waiting until the pointer
    // is null means the window has been destroyed, so the next test starts with a new one.
    void cleanup() {
        if (window)
            window->close();
        KVR_TRY_VERIFY(!window);
    }

    void frame() {
        window = AnalyseInfoInstance();
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), u"Info");
        QCOMPARE(window->size(), QSize(600, 400));
        QCOMPARE(window->minimumSize(), QSize(64, 64));
        // The list keeps 20 pixels from each edge: 600 - 40 gives 560 and 400 - 40 gives 360.
        // After the resize to 300 by 200 it must follow with 260 by 160.
        QCOMPARE(window->Listbox1->geometry(), QRect(20, 20, 560, 360));
        QCOMPARE(window->Listbox1->count(), 0);
        window->resize(300, 200);
        QCOMPARE(window->Listbox1->geometry(), QRect(20, 20, 260, 160));
    }

    void oneWindowServesEveryRequest() {
        InstalledTexts texts(QStringLiteral("T"));
        window = AnalyseInfoInstance();
        QCOMPARE(AnalyseInfoInstance(), window.data());
        window->BuildListBox(13);
        QCOMPARE(window->Listbox1->count(), 22);
        // Each request replaces the list of the one before, so 22 entries shrink to one. Request 9
        // leaves the list empty and the title as it was.
        window->BuildListBox(1);
        QCOMPARE(listed(*window), QStringList{QStringLiteral("T510")});
        window->BuildListBox(9);
        QCOMPARE(window->Listbox1->count(), 0);
        QCOMPARE(window->windowTitle(), u"Info");
        window->BuildListBox(21);
        QCOMPARE(listed(*window), (QStringList{QStringLiteral("T267"), QStringLiteral("...")}));
        QVERIFY(!window->Listbox1->currentItem() || !window->Listbox1->currentItem()->isSelected());

        // A second guarded pointer follows the closed window, because window is given a new value
        // below. The wait makes sure that the next call does not meet the old one.
        QPointer<AnalyseInfo> first = window;
        window->close();
        KVR_TRY_VERIFY(!first);
        window = AnalyseInfoInstance();
        QCOMPARE(window->Listbox1->count(), 0);
    }

    // The list keeps the texts it was built with until the next request.
    void languageChangeWaitsForTheNextRequest() {
        InstalledTexts texts(QStringLiteral("old"));
        window = AnalyseInfoInstance();
        window->BuildListBox(11);
        // The table changes under an open window. The item must still read "old325", and only the
        // repeated request brings "new325".
        InstalledTexts::install(QStringLiteral("new"));
        QCOMPARE(listed(*window), QStringList{QStringLiteral("old325")});
        window->BuildListBox(11);
        QCOMPARE(listed(*window), QStringList{QStringLiteral("new325")});
    }

    // Rows alternate 9EEEFF and C8C8C8 by their position, whatever they hold.
    void rowsAlternateColours() {
        InstalledTexts texts(QStringLiteral("x"));
        window = AnalyseInfoInstance();
        window->BuildListBox(3);
        // The layout is forced now, because the item rectangles used below are valid only after
        // it.
        window->Listbox1->doItemsLayout();
        // The viewport is grabbed rather than the whole list, since visualItemRect gives its
        // rectangles in viewport coordinates.
        const QImage picture = window->Listbox1->viewport()->grab().toImage();
        for (int i = 0; i < 6; ++i) {
            const QRect rect = window->Listbox1->visualItemRect(window->Listbox1->item(i));
            const QColor expected =
                i % 2 == 0 ? QColor(0x9E, 0xEE, 0xFF) : QColor(0xC8, 0xC8, 0xC8);
            // The sample is taken near the right end of the row, where the short texts do not
            // reach and the background shows.
            QCOMPARE(picture.pixelColor(rect.right() - 2, rect.center().y()), expected);
        }
        // Entry 566 fills rows 11 to 13: the same text on alternating colours.
        QListWidget* list = window->Listbox1;
        // Row 13 has to be in view before the picture is taken. Scrolling moves the rectangles, so
        // they are asked for again afterwards and a second picture is used.
        list->scrollToItem(list->item(13));
        const QImage scrolled = list->viewport()->grab().toImage();
        for (const int i : {11, 12, 13}) {
            QCOMPARE(list->item(i)->text(), u"x566");
            const QRect rect = list->visualItemRect(list->item(i));
            const QColor expected =
                i % 2 == 0 ? QColor(0x9E, 0xEE, 0xFF) : QColor(0xC8, 0xC8, 0xC8);
            QCOMPARE(scrolled.pixelColor(rect.right() - 2, rect.center().y()), expected);
        }
    }

    // Texts show as they stand, markers and angle brackets included.
    void textsAreShownAsTheyStand() {
        InstalledTexts texts(QStringLiteral("x"));
        // A copy of the installed table is changed and set again. Entry 580 is the one request 3
        // shows at index 4, and the guard above still restores the former table at the end.
        QStringList table = *kvr::languageTable().LanguageStrings();
        table[580] = QStringLiteral("<b>Parent</b> <VAR1> in <VAR2>");
        kvr::languageTable().setLanguageStrings(table);
        window = AnalyseInfoInstance();
        window->BuildListBox(3);
        QCOMPARE(window->Listbox1->item(4)->text(), u"<b>Parent</b> <VAR1> in <VAR2>");
    }
};

KVR_TEST(AnalyseInfoTest)
#include "AnalyseInfoTest.moc"
