#include "KvrTest.h"

#include "../ConversionFixture.h"

#include "app/MainWindowAccess.h"
#include "core/Notice.h"
#include "gedcom/Document.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageTable.h"
#include "tools/ui/ConvertDialog.h"
#include "tools/ui/FolderField.h"

#include <QCheckBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>

using namespace kvr;

namespace {

const QString kGermanPlaceholder = QStringLiteral("Hier klicken oder Ordner hineinziehen");

QStringList notices;

/// A dialog that goes at the end of a test, whether it closed itself or not.
struct DialogGuard {
    QPointer<ConvertDialog> dialog = new ConvertDialog;
    ~DialogGuard() { delete dialog; }
    ConvertDialog* operator->() const { return dialog; }
};

void putGedcomFiles(const test::ConversionFixture& fixture, int count) {
    for (int n = 0; n < count; ++n)
        fixture.putSource(QStringLiteral("f%1.ged").arg(n, 2, 10, QLatin1Char('0')),
                          "0 HEAD\r\n1 CHAR ANSI\r\n0 TRLR\r\n");
}

void drop(FolderField* field, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &enter);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &event);
}

/// Drops the source folder on the dialog's first field and waits for its collection.
bool collectFrom(ConvertDialog* dialog, const QString& folder) {
    QSignalSpy collected(dialog, &ConvertDialog::collectionFinished);
    drop(dialog->TextField1, folder);
    return collected.wait(10000);
}

QStringList protocolOf(const ConvertDialog* dialog) {
    return dialog->TextArea1->toPlainText().split(u'\n');
}

} // namespace

class ConvertDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        VariablenUndMethoden::LanguageStringsBelegen();
        notices.clear();
        VariablenUndMethoden::setNoticeHandler([](const QString& text) { notices.append(text); });
    }
    void cleanup() { VariablenUndMethoden::setNoticeHandler(nullptr); }

    void opensWithItsDefaults() {
        DialogGuard dialog;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("UTF-8 Konvertierung"));
        QCOMPARE(dialog->TextField1->text(), kGermanPlaceholder);
        QCOMPARE(dialog->TextField2->text(), kGermanPlaceholder);
        for (QCheckBox* box :
             {dialog->CheckBox1, dialog->CheckBox2, dialog->CheckBox3, dialog->CheckBox4})
            QVERIFY(box->isChecked());
        QVERIFY(!dialog->CheckBox5->isChecked());
        QVERIFY(!dialog->PushButton1->isEnabled());
        QCOMPARE(dialog->PushButton1->text(), QStringLiteral("Dateien konvertieren"));
        QCOMPARE(dialog->minimumSize(), QSize(600, 500));
    }

    void targetFollowsAPlaceholderSource_data() {
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<bool>("byDrop");
        QTest::addColumn<bool>("targetFollows");
        QTest::newRow("click, German") << kGermanPlaceholder << false << true;
        QTest::newRow("click, another language")
            << QStringLiteral("Click here or drag a folder here") << false << false;
        QTest::newRow("drop, another language")
            << QStringLiteral("Click here or drag a folder here") << true << true;
    }
    void targetFollowsAPlaceholderSource() {
        QFETCH(QString, placeholder);
        QFETCH(bool, byDrop);
        QFETCH(bool, targetFollows);
        QStringList texts = *languageTable().LanguageStrings();
        texts[86] = placeholder;
        languageTable().setLanguageStrings(texts);
        test::ConversionFixture fixture;
        putGedcomFiles(fixture, 3);
        DialogGuard dialog;
        dialog->chooseFolder = [&](const QString&, const QString&) {
            return fixture.source.path();
        };
        QSignalSpy collected(dialog.dialog.data(), &ConvertDialog::collectionFinished);
        if (byDrop)
            drop(dialog->TextField1, fixture.source.path());
        else
            QTest::mouseClick(dialog->TextField1, Qt::LeftButton);
        QVERIFY(collected.wait(10000));

        QCOMPARE(dialog->QuellOrdner, fixture.source.path());
        QCOMPARE(dialog->Zielordner, targetFollows ? fixture.source.path() : QString());
        QCOMPARE(dialog->PushButton1->text(), QStringLiteral("3 Dateien konvertieren"));
        QCOMPARE(dialog->PushButton1->isEnabled(), targetFollows);
        QCOMPARE(dialog->TextField1->palette().color(QPalette::Text), QColor(Qt::black));
    }

    void runs_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("suffix");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<bool>("anselAccepted");
        QTest::addColumn<QString>("questions");
        QTest::addColumn<QStringList>("protocol");
        const QStringList untouched{QStringLiteral("old protocol")};
        const auto closing = [](const char* sentence) {
            return QStringList{"------", "*** Konvertierung abgeschlossen ***",
                               QString::fromUtf8(sentence)};
        };
        QTest::newRow("empty list")
            << 0 << false << true << true << "overwrite ansel" << closing("Keine Datei gesichert");
        QTest::newRow("three") << 3 << true << true << true << "ansel"
                               << closing("Drei Dateien gesichert");
        QTest::newRow("eleven") << 11 << true << true << true << "ansel"
                                << closing("11 Dateien gesichert");
        QTest::newRow("overwrite refused")
            << 3 << false << false << true << "overwrite ansel" << untouched;
        QTest::newRow("ANSEL note refused") << 3 << true << true << false << "ansel" << untouched;
    }
    void runs() {
        QFETCH(int, files);
        QFETCH(bool, suffix);
        QFETCH(bool, overwrite);
        QFETCH(bool, anselAccepted);
        QFETCH(QString, questions);
        QFETCH(QStringList, protocol);
        test::ConversionFixture fixture;
        putGedcomFiles(fixture, files);
        DialogGuard dialog;
        QStringList asked;
        dialog->askOverwrite = [&]() -> std::optional<bool> {
            asked.append(QStringLiteral("overwrite"));
            return overwrite;
        };
        dialog->askAnselNote = [&]() -> std::optional<bool> {
            asked.append(QStringLiteral("ansel"));
            return anselAccepted;
        };
        QVERIFY(collectFrom(dialog.dialog, fixture.source.path()));
        dialog->CheckBox4->setChecked(suffix);
        dialog->TextArea1->setPlainText(QStringLiteral("old protocol"));
        kvr::mainWindowAccess().document()->setZeilenende(QStringLiteral("\n"));

        QSignalSpy finished(dialog.dialog.data(), &ConvertDialog::runFinished);
        QTest::mouseClick(dialog->PushButton1, Qt::LeftButton);
        const bool runs = protocol != QStringList{QStringLiteral("old protocol")};
        if (runs) {
            QVERIFY(!dialog->TextField1->isEnabled());
            QVERIFY(!dialog->CheckBox1->isEnabled());
            QVERIFY(finished.wait(10000));
            QCOMPARE(dialog->focusWidget(), dialog->PushButton1);
        }

        QCOMPARE(asked.join(u' '), questions);
        const QStringList shown = protocolOf(dialog.dialog);
        QCOMPARE(shown.mid(shown.size() - protocol.size()), protocol);
        QCOMPARE(dialog->Anzahl, runs ? qint64(files) : qint64(0));
        QCOMPARE(dialog->PushButton1->text(), QStringLiteral("%1 Dateien konvertieren").arg(files));
        QVERIFY(dialog->PushButton1->isEnabled());
        QVERIFY(dialog->TextField1->isEnabled());
        QCOMPARE(kvr::mainWindowAccess().document()->Zeilenende(),
                 runs && files > 0 ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    }

    void closingDuringARunWaitsForItsEnd() {
        test::ConversionFixture fixture;
        putGedcomFiles(fixture, 30);
        QPointer<QWidget> window = ConvertDialogInstance();
        auto* dialog = qobject_cast<ConvertDialog*>(window.data());
        QVERIFY(dialog);
        dialog->show();
        dialog->askAnselNote = [] { return std::optional<bool>(true); };
        QVERIFY(collectFrom(dialog, fixture.source.path()));

        QTest::mouseClick(dialog->PushButton1, Qt::LeftButton);
        QVERIFY(dialog->running());
        dialog->close();
        QVERIFY(window);
        QVERIFY(dialog->isHidden());
        QVERIFY(dialog->closing());
        QVERIFY(ConvertDialogInstance() != window);
        QTRY_VERIFY_WITH_TIMEOUT(!window, 10000);
        delete ConvertDialogInstance();
    }

    void fieldsTakeNoKeysAndTheAnselOptionWarns() {
        DialogGuard dialog;
        dialog->show();
        QTest::keyClicks(dialog->TextField1, QStringLiteral("ab"));
        QCOMPARE(dialog->TextField1->text(), kGermanPlaceholder);
        dialog->CheckBox2->setChecked(false);
        dialog->CheckBox2->setChecked(true);
        QCOMPARE(notices, QStringList{ConvertDialog::kAnselPatienceNotice});
        QTest::keyClick(dialog->TextField2, Qt::Key_Escape);
        QTRY_VERIFY(!dialog.dialog);
    }
};

KVR_TEST(ConvertDialogTest)
#include "ConvertDialogTest.moc"
