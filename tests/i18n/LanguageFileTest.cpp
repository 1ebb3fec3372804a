/*
 * Tests how a language text or file becomes the program's table of interface texts. The splitting
 * tests call the decoder and the two line splitters directly; the others go through
 * LoadLanguageProperties and then look at the process-wide languageTable(), which holds the texts
 * and the name of the current language. What the load asked of the interface is counted in
 * fixture.ui: relabelling, update question and language chooser. A faulty entry shows up as a
 * report under a label, an unreadable file as a notice to the user. Because the table is shared
 * state, it is refilled with marker values before a test runs.
 */
#include "KvrTest.h"
#include "LanguageTestSupport.h"
#ifdef Q_OS_LINUX
#include "WriteTargets.h"
#endif

#include "core/Folders.h"
#include "core/Notice.h"
#include "core/TextHelpers.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageStartup.h"
#include "i18n/LanguageTable.h"

#include <QDir>
#include <QScopeGuard>

using namespace kvr::i18n;
using VariablenUndMethoden::LoadLanguageProperties;

using Slots = QMap<int, QString>;

namespace {

// Label under which a failed load is looked up in the fixture's reports. Tests also check its
// absence, which tells a file that cannot be read from a fault while loading.
const QString kLoadLabel = QStringLiteral("VariablenUndMethoden/LoadLanguageProperties");
// Carries the built-in date, 2022-06-20, so a text starting with it is not outdated and no update
// question comes up. With an earlier date here the check for no questions in entries() would fail.
const QString kCurrentHeader = QStringLiteral("Deutsch\nLanguageDate: 2022-06-20\n\n");

// The splitters return views; copying them to strings lets QCOMPARE set them against a QStringList
// and print both on failure.
QStringList toStrings(const QList<QStringView>& lines) {
    QStringList strings;
    for (QStringView line : lines)
        strings.append(line.toString());
    return strings;
}

} // namespace

// Qt Test runs the private slots. A slot whose name ends in _data only fills the rows for the slot
// without that ending, which then runs once per row and fetches the columns by name.
class LanguageFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. A slot still
    // reading "alt" or a language still reading "vorher" was therefore not touched by the load
    // under test.
    void init() {
        kvr::languageTable().setLanguageStrings(kvr::test::filledTable(QStringLiteral("alt")));
        kvr::languageTable().AktuelleSprache = QStringLiteral("vorher");
    }

    // A text passed as a string is cut at one kind of line end, picked for the whole text; other
    // kinds stay inside the lines. By these rows CR LF goes before LF CR, and both go before a
    // lone LF.
    void splitText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QString() << QStringList{};
        // Without a line end the text has no lines at all, not one. A load then opens the chooser,
        // as noLinesOpensChooser() shows.
        QTest::newRow("no line end") << QStringLiteral("Deutsch") << QStringList{};
        QTest::newRow("LF") << QStringLiteral("a\nb\n") << QStringList{"a", "b", ""};
        QTest::newRow("CR LF keeps lone LF")
            << QStringLiteral("a\r\nb\nc") << QStringList{"a", "b\nc"};
        // LF CR stands earlier in this text, yet CR LF is taken: the choice goes by kind, not by
        // position.
        QTest::newRow("CR LF before LF CR")
            << QStringLiteral("a\n\rb\r\nc") << QStringList{"a\n\rb", "c"};
        QTest::newRow("LF CR") << QStringLiteral("a\n\rb\nc") << QStringList{"a", "b\nc"};
        QTest::newRow("CR keeps lone LF") << QStringLiteral("a\rb\nc") << QStringList{"a", "b\nc"};
        // The empty pieces before and after the separator both count as lines.
        QTest::newRow("only a line end") << QStringLiteral("\n") << QStringList{"", ""};
    }
    void splitText() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(toStrings(splitLanguageText(text)), lines);
    }

    // Unlike a text passed as a string, a file may mix its line ends: CR LF, CR and LF each end a
    // line in the same file. A file without any line end is one line.
    void splitFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QByteArray() << QStringList{};
        QTest::newRow("byte-order mark only") << QByteArray("\xEF\xBB\xBF") << QStringList{};
        QTest::newRow("one line") << QByteArray("Deutsch") << QStringList{"Deutsch"};
        QTest::newRow("mixed line ends")
            << QByteArray("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"};
        // LF CR is no pair here, so the LF ends "a" and the CR ends an empty line.
        QTest::newRow("LF CR is two line ends")
            << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        // The literal is split in two because a hex escape takes all hex digits that follow:
        // joined, "\xBF" would also swallow the "De" of "Deutsch".
        QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBF"
                                                               "Deutsch\n")
                                                 << QStringList{"Deutsch", ""};
        // The lone 0xFF and the lead byte 0xC3, cut off at the end of the data, each become one
        // U+FFFD. Bad bytes neither end the decoding nor remove the line.
        QTest::newRow("invalid UTF-8")
            << QByteArray("a\xFF\n\xC3")
            << QStringList{QStringLiteral("a\uFFFD"), QStringLiteral("\uFFFD")};
    }
    void splitFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        // The decoded string needs a name of its own: the views returned by splitLanguageFile()
        // point into it and must not outlive it.
        const QString content = decodeLanguageFile(bytes);
        QCOMPARE(toStrings(splitLanguageFile(content)), lines);
    }

    // The accepted rows fit a search, blind to case, for the first line inside a comma-separated
    // list of names: "Deut" and "English,Polski" both pass. What is stored is the line as it was
    // written, not the list's spelling; an unknown name stores an empty string.
    void recognition_data() {
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("stored");
        QTest::newRow("known") << QStringLiteral("English") << QStringLiteral("English");
        QTest::newRow("other case") << QStringLiteral("deutsch") << QStringLiteral("deutsch");
        QTest::newRow("piece of a name") << QStringLiteral("Deut") << QStringLiteral("Deut");
        QTest::newRow("two names")
            << QStringLiteral("English,Polski") << QStringLiteral("English,Polski");
        // The two Russian rows look alike on screen but differ in the first letter. The name is
        // recognised with a Latin P followed by Cyrillic letters, and not with the Cyrillic
        // U+0420, so retyping the name in either place can break the match.
        QTest::newRow("Latin P") << QStringLiteral("P\u0443\u0441\u0441\u043A\u0438\u0439")
                                 << QStringLiteral("P\u0443\u0441\u0441\u043A\u0438\u0439");
        QTest::newRow("Cyrillic Er")
            << QStringLiteral("\u0420\u0443\u0441\u0441\u043A\u0438\u0439") << QString();
        QTest::newRow("unknown") << QStringLiteral("Klingon") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    // An unknown language name does not stop the load: slot 5 is filled and the interface
    // relabelled in the rejected rows too.
    void recognition() {
        QFETCH(QString, firstLine);
        QFETCH(QString, stored);
        kvr::test::LanguageFixture fixture;
        // section(u'\n', 1) drops "Deutsch" from the header and keeps the date and the blank line,
        // so the row's own first line takes its place.
        LoadLanguageProperties(QString(), firstLine + u'\n' + kCurrentHeader.section(u'\n', 1) +
                                              QStringLiteral("LanguageStrings(5)=\"fünf\"\n"));
        QCOMPARE(kvr::languageTable().AktuelleSprache, stored);
        QCOMPARE(kvr::languageTable().LanguageString(5), QStringLiteral("fünf"));
        QCOMPARE(fixture.ui->interfaceApplied, 1);
    }

    // The column changed lists just the slots expected to differ from "alt". An empty map together
    // with false means that the line is skipped without making the load fail.
    void entries_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<Slots>("changed");
        QTest::addColumn<bool>("fails");
        // The expected line break is the platform's own, since <CR> in a text is replaced by
        // EndOfLine() on loading.
        const QString eol = kvr::EndOfLine();
        QTest::newRow("plain") << "LanguageStrings(5)=\"Hallo\"" << Slots{{5, "Hallo"}} << false;
        // An entry without quotes still counts as an entry: slot 5 loses its "alt" and becomes
        // empty.
        QTest::newRow("no quote empties the slot")
            << "LanguageStrings(5)=Hallo" << Slots{{5, ""}} << false;
        QTest::newRow("one quote takes the rest")
            << "LanguageStrings(5)=\"Hallo Welt" << Slots{{5, "Hallo Welt"}} << false;
        QTest::newRow("remark after the text")
            << "LanguageStrings(5)=\"A\" //Fehlermeldung auskommentiert" << Slots{{5, "A"}}
            << false;
        // The fraction is cut off, not rounded: 12.7 gives slot 12, not 13.
        QTest::newRow("fractional index")
            << "LanguageStrings(12.7)=\"x\"" << Slots{{12, "x"}} << false;
        // An index that is no number is read as 0 and so overwrites slot 0 instead of being
        // skipped.
        QTest::newRow("no number is index 0")
            << "LanguageStrings(abc)=\"x\"" << Slots{{0, "x"}} << false;
        QTest::newRow("blank before the bracket")
            << "LanguageStrings (5)=\"x\"" << Slots{} << false;
        // The closing bracket and the equals sign must touch. Both lines here have a blank between
        // them and are skipped, while the next row shows that a blank after the equals sign does
        // no harm.
        QTest::newRow("blank before the equals sign")
            << "LanguageStrings (579) = \"x\"\nLanguageStrings(5) =\"x\"" << Slots{} << false;
        QTest::newRow("blank after the equals sign")
            << "LanguageStrings(5)= \"x\"" << Slots{{5, "x"}} << false;
        // A line that starts as a remark is searched like any other, so an entry inside it takes
        // effect.
        QTest::newRow("markers inside a remark")
            << "// alt: LanguageStrings(7)=\"y\"" << Slots{{7, "y"}} << false;
        QTest::newRow("markers in any case")
            << "languagestrings(8)=\"z\"" << Slots{{8, "z"}} << false;
        QTest::newRow("later line wins")
            << "LanguageStrings(5)=\"a\"\nLanguageStrings(5)=\"b\"" << Slots{{5, "b"}} << false;
        // One line gives at most one entry; the marker for slot 7 is passed over.
        QTest::newRow("second marker on the line")
            << "LanguageStrings(5)=\"a\" LanguageStrings(7)=\"b\"" << Slots{{5, "a"}} << false;
        // <CR> is replaced in either case of its letters, while <VAR1> stays in the stored text.
        QTest::newRow("line breaks and values")
            << "LanguageStrings(5)=\"a<CR>b<cr>c <VAR1>\""
            << Slots{{5, "a" + eol + "b" + eol + "c <VAR1>"}} << false;
        // 1000 is the last index that loads; the next row shows that 1001 makes the whole load
        // fail.
        QTest::newRow("slot 1000")
            << "LanguageStrings(1000)=\"oben\"" << Slots{{1000, "oben"}} << false;
        // Valid entries stand before and after the bad one. Neither slot 4 nor slot 6 may change,
        // which shows that a load takes effect as a whole or not at all.
        QTest::newRow("slot 1001") << "LanguageStrings(4)=\"vor\"\nLanguageStrings(1001)="
                                      "\"x\"\nLanguageStrings(6)=\"nach\""
                                   << Slots{} << true;
        QTest::newRow("negative index")
            << "LanguageStrings(4)=\"vor\"\nLanguageStrings(-1)=\"x\"\nLanguageStrings(6)=\"nach\""
            << Slots{} << true;
        // The number is far too large for a 64-bit integer. It has to fail like 1001 and must not
        // wrap round into a valid slot.
        QTest::newRow("saturated digits")
            << "LanguageStrings(99999999999999999999999)=\"x\"" << Slots{} << true;
    }
    void entries() {
        QFETCH(QString, lines);
        QFETCH(Slots, changed);
        QFETCH(bool, fails);
        kvr::test::LanguageFixture fixture;
        // A failed load keeps the texts in force, all of them.
        QCOMPARE(LoadLanguageProperties(QString(), kCurrentHeader + lines + u'\n'), !fails);
        const auto table = kvr::languageTable().LanguageStrings();
        QCOMPARE(table->size(), kvr::kTextTableSize);
        // Goes through the whole table, not just the slots named in the row, so a text written to
        // a wrong slot is found. For slots missing from changed the expected value falls back to
        // init()'s "alt".
        for (qsizetype n = 0; n < table->size(); ++n)
            QCOMPARE(table->at(n), changed.value(int(n), QStringLiteral("alt")));
        QCOMPARE(fixture.reported(kLoadLabel), fails);
        // The windows are relabelled once after a successful load and left alone after a failed
        // one.
        QCOMPARE(fixture.ui->interfaceApplied, fails ? 0 : 1);
        QCOMPARE(kvr::languageTable().AktuelleSprache,
                 fails ? QStringLiteral("vorher") : QStringLiteral("Deutsch"));
        QVERIFY(fixture.ui->questions.isEmpty());
    }

    // A language that fails to load, at any step, is reported and leaves the texts and the
    // language in force.
    void failedLoadKeepsTheTextsInForce_data() {
        QTest::addColumn<QString>("source"); // "text" or "file"
        QTest::addColumn<QString>("entries");
        QTest::addColumn<bool>("relabellingFails");
        QTest::newRow("entry outside the table")
            << "text"
            << "LanguageStrings(4)=\"vor\"\nLanguageStrings(1001)=\"x\"" << false;
        QTest::newRow("entry outside the table, from a file")
            << "file"
            << "LanguageStrings(4)=\"vor\"\nLanguageStrings(-1)=\"x\"" << false;
        // The entry itself is valid here, so the failure can come only from relabelling the
        // windows. The texts in force must still be the old ones afterwards.
        QTest::newRow("no memory relabelling the windows") << "text"
                                                           << "LanguageStrings(4)=\"vor\"" << true;
    }
    void failedLoadKeepsTheTextsInForce() {
        QFETCH(QString, source);
        QFETCH(QString, entries);
        QFETCH(bool, relabellingFails);
        kvr::test::LanguageFixture fixture;
        // Has to be set before the load, because the load itself calls the interface.
        fixture.ui->failInterface = relabellingFails;
        const QString text = kCurrentHeader + entries + u'\n';
        QString path;
        if (source == QLatin1String("file")) {
            path = QDir(fixture.root.path()).filePath(QStringLiteral("Deutsch.txt"));
            QVERIFY(kvr::test::writeFile(path, text.toUtf8()));
        }
        // Just one source is filled: with a path the text argument is empty, so the entries can
        // only have come from the file.
        QVERIFY(!LoadLanguageProperties(path, path.isEmpty() ? text : QString()));
        QCOMPARE(*kvr::languageTable().LanguageStrings(),
                 kvr::test::filledTable(QStringLiteral("alt")));
        QCOMPARE(kvr::languageTable().AktuelleSprache, QStringLiteral("vorher"));
        QVERIFY(fixture.reported(kLoadLabel));
    }

    // A language file that cannot be read is named with its reason in a notice, not as a fault
    // of the program; the texts and the language in force stay.
    void unreadableFileIsNamed_data() {
        QTest::addColumn<QString>("kind");
        // An empty reason means that the wording is not checked, just that the notice ends in the
        // path.
        QTest::addColumn<QString>("reason");
        QTest::newRow("read error") << "read error" << QString();
        QTest::newRow("pipe") << "pipe"
                              << "Keine gewöhnliche Datei";
        QTest::newRow("link to a device") << "device"
                                          << "Keine gewöhnliche Datei";
        QTest::newRow("folder") << "folder"
                                << "Ist ein Ordner";
    }
    void unreadableFileIsNamed() {
#ifdef Q_OS_LINUX
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        kvr::test::LanguageFixture fixture;
        // Comes before the snapshot on the next line, so whatever this call puts into the table
        // belongs to what the failed load has to leave alone.
        VariablenUndMethoden::LanguageStringsBelegen();
        const kvr::TextTable before = kvr::languageTable().LanguageStrings();
        const QString path = QDir(fixture.root.path()).filePath(QStringLiteral("language.txt"));
        if (kind == QLatin1String("read error")) {
            // /proc/self/mem opens as a regular file, but reading from its start fails, as address
            // 0 is normally not mapped. This gives an error during the read, past any check of the
            // file's kind.
            if (!QFile::exists(QStringLiteral("/proc/self/mem")))
                QSKIP("no /proc/self/mem to fail a read");
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
        } else if (!kvr::test::placeWriteTarget(kind, path, fixture.root.path(), QByteArray())) {
            QSKIP("the process may not make this kind of file");
        }
        QStringList notices;
        VariablenUndMethoden::setNoticeHandler([&](const QString& text) { notices << text; });
        // The handler holds a reference to notices. The guard is declared after that list and so
        // destroyed before it, also when a failing check returns early; otherwise a handler
        // pointing to a dead list would stay installed.
        const auto noHandler = qScopeGuard([] { VariablenUndMethoden::setNoticeHandler({}); });
        QVERIFY(!LoadLanguageProperties(path, QString()));
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().endsWith(QStringLiteral(": ") + path),
                 qPrintable(notices.first()));
        if (!reason.isEmpty())
            QCOMPARE(notices.first(), reason + QStringLiteral(": ") + path);
        QCOMPARE(*kvr::languageTable().LanguageStrings(), *before);
        QCOMPARE(kvr::languageTable().AktuelleSprache, QStringLiteral("vorher"));
        QVERIFY(!fixture.reported(kLoadLabel));
        // Zero here and one after the start call below: a plain failed load leaves the windows
        // alone, while loadLanguageFile() labels them even though the file gave nothing.
        QCOMPARE(fixture.ui->interfaceApplied, 0);

        // At start the interface shows the texts in force whole.
        kvr::i18n::languageStartup().loadLanguageFile(path);
        // The start reads the same path again and tells the same failure again, so the second
        // notice equals the first.
        QCOMPARE(notices.size(), 2);
        QCOMPARE(notices.last(), notices.first());
        QCOMPARE(*kvr::languageTable().LanguageStrings(), *before);
        QCOMPARE(fixture.ui->interfaceApplied, 1);
        QVERIFY(!fixture.reported(kLoadLabel));
#else
        QSKIP("needs pipes and device nodes");
#endif
    }

    // The column asked says whether the user is offered the built-in text. The limit is
    // 2022-06-20: one day earlier asks, the same day or a later one does not. A date that is
    // missing or cannot be read counts as outdated.
    void dateTest_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dateLines");
        QTest::addColumn<bool>("asked");
        QTest::newRow("one day before") << "Deutsch"
                                        << "LanguageDate: 2022-06-19" << true;
        QTest::newRow("no date line") << "Deutsch"
                                      << "" << true;
        // Rules out a plain comparison of characters: "2022-6-1" sorts after "2022-06-20" because
        // '6' is greater than '0', and would then pass as current.
        QTest::newRow("no leading zeros") << "Deutsch"
                                          << "LanguageDate: 2022-6-1" << true;
        QTest::newRow("unreadable") << "Deutsch"
                                    << "LanguageDate: Juni 2022" << true;
        QTest::newRow("built-in date") << "Deutsch"
                                       << "LanguageDate: 2022-06-20" << false;
        QTest::newRow("later") << "Deutsch"
                               << "LanguageDate: 2023-01-05" << false;
        // This row and the next hold the same kind of pair in opposite order. Together they show
        // that the last date line decides, not the newest or the oldest date.
        QTest::newRow("last date line wins")
            << "Deutsch"
            << "LanguageDate: 2022-06-20\nLanguageDate: 2021-03-21" << true;
        QTest::newRow("last date line wins, current")
            << "Deutsch"
            << "LanguageDate: 2021-03-21\nLanguageDate: 2022-06-20" << false;
        QTest::newRow("name in other case") << "deutsch"
                                            << "LanguageDate: 2019-01-01" << true;
        // No question, however old the date is, for a name that is not recognised.
        QTest::newRow("unknown language") << "Klingon"
                                          << "LanguageDate: 2019-01-01" << false;
        // recognition() accepts "Deut" as a language, but the date test does not: a piece of a
        // name brings up no question.
        QTest::newRow("piece of the list") << "Deut"
                                           << "LanguageDate: 2019-01-01" << false;
        QTest::newRow("outdated Italian") << "Italiano"
                                          << "LanguageDate: 2019-01-01" << true;
    }
    void dateTest() {
        QFETCH(QString, name);
        QFETCH(QString, dateLines);
        QFETCH(bool, asked);
        kvr::test::LanguageFixture fixture;
        LoadLanguageProperties(QString(), name + u'\n' + dateLines +
                                              QStringLiteral("\nLanguageStrings(5)=\"fünf\"\n"));
        QCOMPARE(fixture.ui->questions.size(), asked ? 1 : 0);
        QCOMPARE(fixture.ui->interfaceApplied, 1);
        // Declined or not asked: the loaded text stays and nothing is saved.
        QCOMPARE(kvr::languageTable().LanguageString(5), QStringLiteral("fünf"));
        QVERIFY(!QFile::exists(kvr::Folders::preferencesKvr() + QStringLiteral("/language.txt")));
    }

    // The question's captions come from the table as it stands after the load: "Jetzt" from the
    // text just loaded, the others from the German texts filled in beforehand.
    void questionUsesLoadedTexts() {
        kvr::test::LanguageFixture fixture;
        // Replaces init()'s "alt" by empty slots before the German texts are filled in. The loaded
        // text sets just slots 563 and 5, so the expected "Abbrechen" has to come from that
        // filling.
        kvr::languageTable().setLanguageStrings(QStringList(kvr::kTextTableSize));
        VariablenUndMethoden::LanguageStringsBelegen();
        LoadLanguageProperties(QString(), QStringLiteral("deutsch\nLanguageDate: 2020-01-01\n"
                                                         "LanguageStrings(563)=\"Jetzt\"\n"
                                                         "LanguageStrings(5)=\"fünf\"\n"));
        QCOMPARE(fixture.ui->questions.size(), 1);
        const UpdateQuestion& question = fixture.ui->questions.first();
        QCOMPARE(question.action, QStringLiteral("Jetzt"));
        QCOMPARE(question.cancel, QStringLiteral("Abbrechen"));
        QCOMPARE(question.message, QStringLiteral("Es existiert eine neuere Sprachdatei."));
        QCOMPARE(question.explanation, germanText(565));
        // The whole text was published before the question.
        QCOMPARE(kvr::textAt(fixture.ui->tableAtQuestion, 5), QStringLiteral("fünf"));
    }

    // Follows an accepted update through two loads: the outdated text is loaded, the user accepts,
    // the built-in German text is saved as language.txt and then loaded over the first. A slot
    // that the second text lacks keeps its earlier value.
    void acceptedUpdate() {
        kvr::test::LanguageFixture fixture;
        fixture.ui->acceptUpdate = true;
        QStringList table = kvr::test::filledTable(QStringLiteral("alt"));
        table[700] = QStringLiteral("sieben");
        kvr::languageTable().setLanguageStrings(table);
        LoadLanguageProperties(QString(), QStringLiteral("deutsch\nLanguageDate: 2021-03-21\n\n"
                                                         "LanguageStrings(5)=\"fünf\"\n"
                                                         "LanguageStrings(800)=\"acht\"\n"));
        QCOMPARE(fixture.ui->questions.size(), 1);
        // Two texts were loaded but the windows are relabelled once, so they do not pass through
        // the outdated texts first.
        QCOMPARE(fixture.ui->interfaceApplied, 1);
        const QString saved = kvr::Folders::preferencesKvr() + QStringLiteral("/language.txt");
        QCOMPARE(kvr::test::fileBytes(saved), germanLanguageText().toUtf8());
        // The saved text has been read: German everywhere, the years of the language text.
        const auto loaded = kvr::languageTable().LanguageStrings();
        QCOMPARE(loaded->at(5), germanText(5));
        QVERIFY(loaded->at(429).endsWith(QStringLiteral("(veröffentlicht 2021).")));
        // Loading turns <CR> into the platform's line end, so the raw German text needs the same
        // replacement before the two can be equal.
        QCOMPARE(loaded->at(420), kvr::ReplaceAll(germanText(420), u"<CR>", kvr::EndOfLine()));
        // Slot 700 was set before both loads and slot 800 by the outdated text. Neither is in the
        // German text, so both stay, as does the "alt" in the first slot past the German texts.
        QCOMPARE(loaded->at(700), QStringLiteral("sieben"));
        QCOMPARE(loaded->at(800), QStringLiteral("acht"));
        QCOMPARE(loaded->at(kGermanTextCount), QStringLiteral("alt"));
        // The first load stored "deutsch" as written; the capital letter comes from the first line
        // of the saved text.
        QCOMPARE(kvr::languageTable().AktuelleSprache, QStringLiteral("Deutsch"));
        QVERIFY(!fixture.reported(kLoadLabel));
    }

    void acceptedUpdateOfEnglish() {
        const QString english = embeddedLanguageText(u"English");
        if (english.isEmpty())
            QSKIP("the English text is not built in yet");
        kvr::test::LanguageFixture fixture;
        fixture.ui->acceptUpdate = true;
        LoadLanguageProperties(QString(), QStringLiteral("ENGLISH\nLanguageDate: 2022-06-19\n"
                                                         "LanguageStrings(5)=\"five\"\n"));
        QCOMPARE(fixture.ui->questions.size(), 1);
        QCOMPARE(
            kvr::test::fileBytes(kvr::Folders::preferencesKvr() + QStringLiteral("/language.txt")),
            english.toUtf8());
        // The user gets the program's English text now, not German until the next start.
        const QString marker = QStringLiteral("\nLanguageStrings(5)=\"");
        // Cuts the expected text for slot 5 out of the built-in English text: from just behind the
        // opening quote up to the next quote. The marker starts with a line feed, so it matches an
        // entry at the start of a line.
        const qsizetype at = english.indexOf(marker) + marker.size();
        QCOMPARE(kvr::languageTable().LanguageString(5),
                 english.mid(at, english.indexOf(u'"', at) - at));
        // Makes the check above count: were the English and German texts for slot 5 equal, it
        // could not tell which language was loaded.
        QVERIFY(kvr::languageTable().LanguageString(5) != germanText(5));
        QCOMPARE(kvr::languageTable().AktuelleSprache, QStringLiteral("English"));
    }

    // When the accepted text cannot be saved anywhere, it is still put in force for this run, and
    // the failed save raises no report.
    void updateWithoutPlaceToSave() {
        kvr::test::LanguageFixture fixture;
        fixture.ui->acceptUpdate = true;
        // The preferences sub-folder cannot be made and the program folder does not exist.
        QVERIFY(QDir().mkpath(kvr::Folders::path(kvr::Folders::Kind::Preferences)));
        QVERIFY(kvr::test::writeFile(kvr::Folders::preferencesKvr(), QByteArray()));
        // The text has no date line, which counts as outdated and so brings up the question.
        LoadLanguageProperties(QString(), QStringLiteral("Deutsch\nLanguageStrings(5)=\"x\"\n"));
        QCOMPARE(fixture.ui->questions.size(), 1);
        QCOMPARE(kvr::languageTable().LanguageString(5), germanText(5));
        QCOMPARE(fixture.ui->interfaceApplied, 1);
        QVERIFY(fixture.reportsSince().isEmpty());
    }

    // A null byte array stands for no file, so that just the text is passed. QByteArray("") is
    // empty but not null and makes an empty file.
    void noLinesOpensChooser_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty text") << QByteArray() << QString();
        QTest::newRow("text without line end")
            << QByteArray() << QStringLiteral("Deutsch LanguageStrings(5)=\"x\"");
        // An empty file that exists still goes before the text: "Deutsch" is not used and the
        // chooser opens.
        QTest::newRow("empty file") << QByteArray("") << QStringLiteral("Deutsch\n");
        QTest::newRow("byte-order mark only") << QByteArray("\xEF\xBB\xBF") << QString();
    }
    void noLinesOpensChooser() {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        kvr::test::LanguageFixture fixture;
        QString path;
        // Must test isNull(), not isEmpty(): with isEmpty() the empty-file row would create no
        // file and load the text instead.
        if (!file.isNull()) {
            path = fixture.root.filePath(QStringLiteral("language.txt"));
            QVERIFY(kvr::test::writeFile(path, file));
        }
        LoadLanguageProperties(path, text);
        QCOMPARE(fixture.ui->chooserShown, 1);
        QCOMPARE(fixture.ui->interfaceApplied, 1);
        QCOMPARE(kvr::languageTable().AktuelleSprache, QStringLiteral("vorher"));
        QCOMPARE(kvr::languageTable().LanguageString(5), QStringLiteral("alt"));
    }

    // In each row the file has to win over the text passed with it, however damaged its content
    // is.
    void fileOverText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("entry5");
        QTest::newRow("CR LF")
            << QByteArray("English\r\nLanguageDate: 2022-06-20\r\nLanguageStrings(5)=\"five\"\r\n")
            << "English"
            << "five";
        QTest::newRow("CR only")
            << QByteArray("English\rLanguageDate: 2022-06-20\rLanguageStrings(5)=\"five\"")
            << "English"
            << "five";
        // The literal is split after the byte-order mark because the "E" of "English" is a hex
        // digit and would become part of the last escape.
        QTest::newRow("byte-order mark")
            << QByteArray("\xEF\xBB\xBF"
                          "English\nLanguageDate: 2022-06-20\nLanguageStrings(5)=\"five\"\n")
            << "English"
            << "five";
        // The file ends inside an entry. As there is no closing quote, the rest of the line, "fi",
        // is taken.
        QTest::newRow("truncated")
            << QByteArray("English\nLanguageDate: 2022-06-20\nLanguageStrings(5)=\"fi") << "English"
            << "fi";
        QTest::newRow("invalid UTF-8")
            << QByteArray("English\nLanguageDate: 2022-06-20\nLanguageStrings(5)=\"f\xFF\xFE\"\n")
            << "English" << QStringLiteral("f\uFFFD\uFFFD");
        // Holds zero bytes, so the length has to be given: built from the pointer alone, the
        // QByteArray would end at the first byte. The - 1 leaves out the zero that ends the
        // literal.
        static const char binary[] =
            "\x00\x01\xFF\xFE\x80LanguageStrings(5)=\"\x00\x9F\"\x00\n\x00";
        // The first line serves twice here: it matches no language, so the name becomes empty, and
        // it is also searched for an entry, which fills slot 5. The zero byte is kept and 0x9F
        // becomes U+FFFD.
        QTest::newRow("binary") << QByteArray(binary, sizeof binary - 1) << ""
                                << QString(QChar(0)) + QChar(0xFFFD);
    }
    void fileOverText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, language);
        QFETCH(QString, entry5);
        kvr::test::LanguageFixture fixture;
        const QString path = fixture.root.filePath(QStringLiteral("language.txt"));
        QVERIFY(kvr::test::writeFile(path, bytes));
        // The text would give "Deutsch" and "Text". Neither value is expected in the rows, so a
        // fall back to the text would be noticed.
        LoadLanguageProperties(path, QStringLiteral("Deutsch\nLanguageStrings(5)=\"Text\"\n"));
        QCOMPARE(kvr::languageTable().AktuelleSprache, language);
        QCOMPARE(kvr::languageTable().LanguageString(5), entry5);
        QCOMPARE(fixture.ui->interfaceApplied, 1);
    }

    // The text is used when the path names nothing that exists. An empty file or a folder at that
    // path does not lead to it.
    void missingFileUsesText() {
        kvr::test::LanguageFixture fixture;
        LoadLanguageProperties(fixture.root.filePath(QStringLiteral("fehlt.txt")),
                               kCurrentHeader + QStringLiteral("LanguageStrings(5)=\"Text\"\n"));
        QCOMPARE(kvr::languageTable().LanguageString(5), QStringLiteral("Text"));
    }

    // A folder at the path exists, so the load neither falls back to the text nor opens the
    // chooser; language and windows stay as they were.
    void folderInPlaceOfTheFileLoadsNothing() {
        kvr::test::LanguageFixture fixture;
        LoadLanguageProperties(fixture.root.path(), kCurrentHeader);
        QVERIFY(!fixture.reported(kLoadLabel));
        QCOMPARE(fixture.ui->interfaceApplied, 0);
        QCOMPARE(fixture.ui->chooserShown, 0);
        QCOMPARE(kvr::languageTable().AktuelleSprache, QStringLiteral("vorher"));
    }

    void manyLines() {
        kvr::test::LanguageFixture fixture;
        QString text = kCurrentHeader;
        // i % 1001 runs through slots 0 to 1000 again and again, so later lines overwrite earlier
        // ones about 200 times.
        for (int i = 0; i < 200000; ++i)
            text += QStringLiteral("LanguageStrings(%1)=\"Text %2\"\n").arg(i % 1001).arg(i);
        LoadLanguageProperties(QString(), text);
        // The last full round ends at 1001 * 199 - 1 = 199198, which is slot 1000. The next line,
        // 199199, starts a new round at slot 0, and the loop ends at 199999 before reaching slot
        // 1000 again.
        QCOMPARE(kvr::languageTable().LanguageString(1000), QStringLiteral("Text 199198"));
        QCOMPARE(kvr::languageTable().LanguageString(0), QStringLiteral("Text 199199"));
    }
};

KVR_TEST(LanguageFileTest)
#include "LanguageFileTest.moc"
