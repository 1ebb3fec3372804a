/*
 * Checks the wording of system errors in German and then in English, alone and, in German, joined
 * with a path. The texts come from a language table shared by the whole process, so the test sets
 * the language itself before comparing and cleanup() sets it back.
 */
#include "KvrTest.h"

#include "core/SystemErrorText.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageTable.h"

#include <QDir>

#include <cerrno>
#include <cstring>

class SystemErrorTextTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each row, also after a failed one, so that English loaded by one
    // row doesn't stay in force.
    void cleanup() { VariablenUndMethoden::LanguageStringsBelegen(); }

    // The common reasons are the program's own texts in the language in force; any other stays
    // in the system's words.
    void reasonsInTheInterfaceLanguage_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        QTest::newRow("no permission") << EACCES << "Keine Berechtigung"
                                       << "Permission denied";
        // EPERM and EACCES are two error numbers with one text.
        QTest::newRow("not permitted") << EPERM << "Keine Berechtigung"
                                       << "Permission denied";
        QTest::newRow("no space") << ENOSPC << "Kein freier Speicherplatz auf dem Datenträger"
                                  << "No space left on the disk";
        QTest::newRow("not found") << ENOENT << "Datei oder Ordner nicht gefunden"
                                   << "No such file or folder";
        QTest::newRow("a folder") << EISDIR << "Ist ein Ordner"
                                  << "Is a folder";
        QTest::newRow("name too long") << ENAMETOOLONG << "Der Name ist zu lang"
                                       << "The name is too long";
        QTest::newRow("read-only file system") << EROFS << "Das Dateisystem ist schreibgeschützt"
                                               << "The file system is read-only";
        QTest::newRow("file too large") << EFBIG << "Die Datei ist zu groß"
                                        << "The file is too large";
        // Asked of the system at run time, since its words vary with platform and locale. The same
        // text stands in both columns because a change of language must not touch it.
        const QString system = QString::fromLocal8Bit(std::strerror(EIO));
        QTest::newRow("any other") << EIO << system << system;
    }
    void reasonsInTheInterfaceLanguage() {
        QFETCH(int, error);
        QFETCH(QString, german);
        QFETCH(QString, english);
        // Brings the German texts into force first; the English ones replace them further down.
        VariablenUndMethoden::LanguageStringsBelegen();
        QCOMPARE(kvr::systemErrorText(error), german);
        const QString path = QStringLiteral("/tmp/a b.ged");
        // The path is expected with the platform's own separators, which on Windows turns the
        // slashes into backslashes.
        QCOMPARE(kvr::systemErrorAt(error, path),
                 german + QStringLiteral(": ") + QDir::toNativeSeparators(path));
        QVERIFY(VariablenUndMethoden::LoadLanguageProperties(
            QString(), kvr::i18n::embeddedLanguageText(u"English")));
        // Makes sure that the switch took effect, so that a wrong text below points to the wording
        // and not to the loading.
        QCOMPARE(kvr::languageTable().AktuelleSprache, QStringLiteral("English"));
        QCOMPARE(kvr::systemErrorText(error), english);
    }
};

KVR_TEST(SystemErrorTextTest)
#include "SystemErrorTextTest.moc"
