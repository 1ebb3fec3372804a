/*
 * Checks the language texts the program carries: their layout, the rules a translation has to
 * keep, the lookup by name, and saving and loading. carriedTexts() lists the languages, and
 * texts_data() turns the list into one row per language with its name and bytes. The tests of
 * single entries have rawEntries() split those bytes and must find the problem text empty before
 * they index the result, since a broken layout gives a short list. Blanks and full stops are
 * measured against the German entries. The loading tests write to the shared language table, so
 * init() fills it afresh before each test.
 */
#include "KvrTest.h"
#include "LanguageTestSupport.h"

#include "core/Folders.h"
#include "core/TextHelpers.h"
#include "core/UriScan.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"
#include "i18n/Languages.h"
#include "i18n/LanguageTable.h"

#include <QRegularExpression>

#include <array>

using namespace kvr::i18n;

namespace {

// The Russian name begins with the Latin capital P.
const QString kRussian = QStringLiteral("P\u0443\u0441\u0441\u043A\u0438\u0439");

// row labels the test output; name is the language's own name, as it stands in the first line of
// its text and as the lookup functions take it.
struct CarriedText {
    const char* row;
    QString name;
    /// File in data/i18n/; empty for German, which is written from the built-in texts.
    QString fileName;
};

/// One row per language of kLanguages: a language added there stops the compiler here until
/// it has its row.
const auto& carriedTexts() {
    // to_array counts the rows itself, so the size is known to the compiler for the check below,
    // although the strings are built at run time on the first call.
    static const auto texts = std::to_array<CarriedText>({
        {"German", QStringLiteral("Deutsch"), QString()},
        {"English", QStringLiteral("English"), QStringLiteral("English.txt")},
        {"Spanish", QStringLiteral("Espa\u00F1ol"), QStringLiteral("Spanish.txt")},
        {"French", QStringLiteral("Fran\u00E7ais"), QStringLiteral("French.txt")},
        {"Dutch", QStringLiteral("Nederlands"), QStringLiteral("Dutch.txt")},
        {"Turkish", QStringLiteral("T\u00FCrk"), QStringLiteral("Turkish.txt")},
        {"Polish", QStringLiteral("Polski"), QStringLiteral("Polish.txt")},
        {"Russian", kRussian, QStringLiteral("Russian.txt")},
        {"Italian", QStringLiteral("Italiano"), QStringLiteral("Italian.txt")},
        {"Portuguese", QStringLiteral("Portugu\u00EAs"), QStringLiteral("Portuguese.txt")},
    });
    static_assert(texts.size() == kLanguages.size(), "one carried text per language");
    return texts;
}

// A resource that is missing or cannot be opened gives empty bytes, which rawEntries() reports as
// "not carried".
QByteArray resourceBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The bytes the program carries for a text: the resource file, or the German text as written.
QByteArray carriedBytes(const CarriedText& text) {
    if (text.fileName.isEmpty())
        return germanLanguageText().toUtf8();
    return resourceBytes(QStringLiteral(":/i18n/") + text.fileName);
}

/// The raw texts of the entry lines of a language text, by index; lines that break the layout
/// are reported through problem.
QStringList rawEntries(const QString& name, const QByteArray& bytes, QString& problem) {
    // problem has to be empty on entry, because any text in it ends the check early. It is still
    // empty after a success; after a bad entry line the list holds just the entries before that
    // line.
    QStringList entries;
    const QString text = QString::fromUtf8(bytes);
    // Empty bytes are tested first, as they would otherwise be reported as a missing final line
    // end. The last test decodes and encodes again: a malformed byte becomes U+FFFD and comes back
    // as different bytes.
    if (bytes.isEmpty())
        problem = QStringLiteral("not carried");
    else if (bytes.startsWith("\xEF\xBB\xBF"))
        problem = QStringLiteral("byte-order mark");
    else if (bytes.contains('\r'))
        problem = QStringLiteral("carriage return");
    else if (!bytes.endsWith('\n'))
        problem = QStringLiteral("no final line end");
    else if (text.toUtf8() != bytes)
        problem = QStringLiteral("invalid UTF-8");
    if (!problem.isEmpty())
        return entries;
    const QStringList lines = text.split(u'\n');
    const QStringList header{name, QStringLiteral("LanguageDate: 2022-06-20"), QString()};
    if (lines.mid(0, 3) != header) {
        problem = QStringLiteral("header ") + lines.mid(0, 3).join(u'|');
        return entries;
    }
    // Three header lines, one line per entry, and the empty piece that split() leaves after the
    // final line end. Ten entries, for example, would make 14 pieces.
    if (lines.size() != 3 + kGermanTextCount + 1 || !lines.last().isEmpty()) {
        problem = QStringLiteral("%1 lines").arg(lines.size());
        return entries;
    }
    // The text between the quotes holds no quote, and nothing follows the closing one.
    static const QRegularExpression entryLine(
        QStringLiteral("^LanguageStrings\\((\\d+)\\)=\"([^\"]*)\"$"));
    for (int n = 0; n < kGermanTextCount; ++n) {
        const QString& line = lines[3 + n];
        const QRegularExpressionMatch match = entryLine.match(line);
        // The number is compared as text, so entries have to come in rising order without gaps or
        // repeats, and a leading zero as in 07 fails too.
        if (!match.hasMatch() || match.captured(1) != QString::number(n)) {
            problem = QStringLiteral("entry line %1: %2").arg(n).arg(line.left(60));
            return entries;
        }
        entries.append(match.captured(2));
    }
    return entries;
}

// The entries as the German language text has them. They are not quite what germanText() returns,
// as the years near the end of 429 and 499 differ.
QStringList germanRawEntries() {
    QString problem;
    return rawEntries(QStringLiteral("Deutsch"), germanLanguageText().toUtf8(), problem);
}

// Finds tabs, line feeds and other characters of category Cc. The CR marker is ordinary text and
// passes, and so does the invisible U+FEFF, which Unicode classes as a format character.
bool hasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

class EmbeddedLanguagesTest : public QObject {
    Q_OBJECT

    /// The entries of the current row's text; a broken layout is reported through problem.
    static QStringList rowEntries(QString& problem) {
        // QFETCH reads from the row now running, so it works in a helper too, provided the test's
        // data function has set up the columns name and bytes.
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        return rawEntries(name, bytes, problem);
    }

private Q_SLOTS:
    // The word "alt" lets savedTextLoadsBack() see which slots a load has left alone.
    void init() {
        kvr::languageTable().setLanguageStrings(kvr::test::filledTable(QStringLiteral("alt")));
    }

    void texts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        for (const CarriedText& text : carriedTexts())
            QTest::newRow(text.row) << text.name << carriedBytes(text);
    }

    void layout_data() { texts_data(); }
    void layout() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QString problem;
        rawEntries(name, bytes, problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(hasEmbeddedLanguage(name));
        // The row's bytes were fetched without the lookup by name, so this shows that the lookup
        // hands out the same text unchanged.
        QCOMPARE(embeddedLanguageText(name).toUtf8(), bytes);
        QVERIFY(embeddedLanguageNames().contains(name));
    }

    void entries_data() { texts_data(); }
    void entries() {
        QString problem;
        const QStringList entries = rowEntries(problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QStringList german = germanRawEntries();
        for (int n = 0; n < kGermanTextCount; ++n) {
            const QString& entry = entries[n];
            const QByteArray where = QByteArray::number(n);
            QVERIFY2(!entry.isEmpty(), where.constData());
            QVERIFY2(!hasControlCharacter(entry), where.constData());
            // Entries joined to other text keep the blank at their joint.
            QVERIFY2(entry.endsWith(u' ') == german[n].endsWith(u' '), where.constData());
            QVERIFY2(entry.startsWith(u' ') == german[n].startsWith(u' '), where.constData());
        }
    }

    void multiLineEntries_data() { texts_data(); }
    void multiLineEntries() {
        QString problem;
        const QStringList entries = rowEntries(problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // German has one and the same text in both places, so a translation changed in one of them
        // has to be changed in the other.
        QCOMPARE(entries[439], entries[444]);

        // Two markers in a row give text, an empty piece and text, which shows as two paragraphs
        // with a blank line between them.
        const QStringList welcome = entries[420].split(QStringLiteral("<CR>"));
        QCOMPARE(welcome.size(), 3);
        QVERIFY(!welcome[0].isEmpty() && welcome[1].isEmpty() && !welcome[2].isEmpty());
        const QStringList thanks = entries[390].split(QStringLiteral("<CR>"));
        QCOMPARE(thanks.size(), 3);
        QVERIFY(!thanks.contains(QString()));

        const QStringList info = entries[499].split(QStringLiteral("<CR>"));
        QCOMPARE(info.size(), 9);
        // The empty pieces are 1, 5 and 7 counted from 0. A failure names the line counted from 1,
        // so piece 5 is reported as 6.
        for (int line = 0; line < info.size(); ++line)
            QVERIFY2(info[line].isEmpty() == (line == 1 || line == 5 || line == 7),
                     qPrintable(QString::number(line + 1)));
    }

    void informationAddresses_data() { texts_data(); }
    void informationAddresses() {
        QString problem;
        const QStringList entries = rowEntries(problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // As shown and as the address finder reads it: with the line breaks in place.
        const QString info = kvr::ReplaceAll(entries[499], u"<CR>", u"\n");
        QStringList found;
        for (const kvr::UriRange& range : kvr::findUris(info))
            found.append(info.mid(range.start, range.length));
        // Order and extent both count: a full stop or bracket of the sentence taken into an
        // address would fail here.
        QCOMPARE(found, (QStringList{QStringLiteral("https://example.org/gedcom-l/mailingliste"),
                                     QStringLiteral("https://example.org/gedcom-l/wiki")}));
    }

    void fixedValues_data() { texts_data(); }
    void fixedValues() {
        QString problem;
        const QStringList entries = rowEntries(problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(entries[43].endsWith(QStringLiteral("<" KVR_SUPPORT_ADDRESS ">")));
        QVERIFY(entries[389].contains(QStringLiteral("N. N.")));
    }

    // The buttons of the two colour sets stand side by side: they end as the German ones do.
    void colourSetButtonsEndAlike_data() { texts_data(); }
    void colourSetButtonsEndAlike() {
        QString problem;
        const QStringList entries = rowEntries(problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QStringList german = germanRawEntries();
        // Fails both for a full stop that German does not have and for one that the translation
        // has dropped.
        for (const int n : {557, 559})
            QVERIFY2(entries[n].endsWith(u'.') == german[n].endsWith(u'.'), qPrintable(entries[n]));
    }

    void comparedTextsStayApart_data() { texts_data(); }
    void comparedTextsStayApart() {
        QString problem;
        const QStringList entries = rowEntries(problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // The result lists tell the severity and the repaired rows by these words.
        const QList<int> words{22, 63, 66, 68};
        for (int a : words)
            for (int b : words)
                QVERIFY2(a == b || !kvr::EqualsNoCase(entries[a], entries[b]),
                         qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
        // They choose the date or the AGE repair by finding these messages in a row.
        const QList<int> repairs{160, 168, 512, 513, 514, 515, 516};
        for (int a : repairs)
            for (int b : repairs)
                QVERIFY2(a == b || !entries[b].contains(entries[a], Qt::CaseInsensitive),
                         qPrintable(QStringLiteral("%1 in %2").arg(a).arg(b)));
    }

    void germanFromBuiltInTexts() {
        const QStringList entries = germanRawEntries();
        QCOMPARE(entries.size(), kGermanTextCount);
        // 429 and 499 are left out because their closing years are not those of germanText(); they
        // are compared without their ends below.
        for (int n = 0; n < kGermanTextCount; ++n)
            if (n != 429 && n != 499)
                QCOMPARE(entries[n], germanText(n));
        QVERIFY(entries[429].endsWith(QStringLiteral("(veröffentlicht 2021).")));
        // Six characters cover the year, the closing bracket and the full stop, as in "2021).";
        // the text before them has to match.
        QCOMPARE(entries[429].chopped(6), germanText(429).chopped(6));
        QVERIFY(entries[499].endsWith(QStringLiteral("(Stand 2019):")));
        // Seven characters here, as the blank before the year goes along with "2019):".
        QCOMPARE(entries[499].chopped(7), germanText(499).chopped(7));
    }

    void registry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << QStringLiteral("Deutsch") << QStringLiteral("Deutsch");
        QTest::newRow("German, other case")
            << QStringLiteral("DEUTSCH") << QStringLiteral("Deutsch");
        QTest::newRow("English, other case")
            << QStringLiteral("english") << QStringLiteral("English");
        // Needs case matching beyond ASCII, because the c with cedilla changes case as well.
        QTest::newRow("French, other case")
            << QStringLiteral("FRAN\u00C7AIS") << QStringLiteral("Fran\u00E7ais");
        QTest::newRow("Russian with the Latin P") << kRussian << kRussian;
        // Looks like the row above on screen but begins with U+0420 instead of the Latin P, so it
        // has to be unknown.
        QTest::newRow("Russian with the Cyrillic Er")
            << QStringLiteral("\u0420\u0443\u0441\u0441\u043A\u0438\u0439") << QString();
        QTest::newRow("piece of a name") << QStringLiteral("Deut") << QString();
        QTest::newRow("two names") << QStringLiteral("Deutsch,English") << QString();
        QTest::newRow("unknown") << QStringLiteral("Klingon") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void registry() {
        QFETCH(QString, name);
        QFETCH(QString, language);
        const QString text = embeddedLanguageText(name);
        // The first line of a language text is its name. An unknown name has to give an empty
        // text, whose first line is empty too and so equals the empty expectation.
        QCOMPARE(text.section(u'\n', 0, 0), language);
        QCOMPARE(hasEmbeddedLanguage(name), !language.isEmpty());
    }

    void savedTextLoadsBack_data() { texts_data(); }
    void savedTextLoadsBack() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        kvr::test::LanguageFixture fixture;
        const QString text = embeddedLanguageText(name);
        VariablenUndMethoden::SprachdateiSichern(text);
        const QString path = kvr::Folders::preferencesKvr() + QStringLiteral("/language.txt");
        // Compared byte for byte, so saving may not change line ends or encoding.
        QCOMPARE(kvr::test::fileBytes(path), bytes);

        VariablenUndMethoden::LoadLanguageProperties(path, QString());
        const auto fromFile = kvr::languageTable().LanguageStrings();
        QCOMPARE(kvr::languageTable().AktuelleSprache, name);
        VariablenUndMethoden::LoadLanguageProperties(QString(), text);
        QCOMPARE(*kvr::languageTable().LanguageStrings(), *fromFile);
        QVERIFY(fixture.ui->questions.isEmpty());
        // One application per load: the first from the file, the second from the text.
        QCOMPARE(fixture.ui->interfaceApplied, 2);

        QString problem;
        const QStringList raw = rowEntries(problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QString eol = kvr::EndOfLine();
        // The file keeps the CR markers; loading has to put the line end in their place, so the
        // raw entries are converted the same way before comparing.
        for (int n = 0; n < kGermanTextCount; ++n)
            QCOMPARE(fromFile->at(n), kvr::ReplaceAll(raw[n], u"<CR>", eol));
        // These slots still hold the word from init(), which shows that a load writes no further
        // than the entries.
        for (qsizetype n = kGermanTextCount; n < kvr::kTextTableSize; ++n)
            QCOMPARE(fromFile->at(n), QStringLiteral("alt"));
    }

    void replacesEveryEntryOfAnotherLanguage_data() { texts_data(); }
    void replacesEveryEntryOfAnotherLanguage() {
        QFETCH(QString, name);
        kvr::test::LanguageFixture fixture;
        VariablenUndMethoden::LoadLanguageProperties(QString(), embeddedLanguageText(name));
        const auto own = kvr::languageTable().LanguageStrings();
        // With ten languages each row makes nine round trips. An entry skipped by a load would
        // keep the other language's words and make the table differ from own.
        for (const CarriedText& other : carriedTexts()) {
            if (other.name == name)
                continue;
            VariablenUndMethoden::LoadLanguageProperties(QString(),
                                                         embeddedLanguageText(other.name));
            QCOMPARE(kvr::languageTable().AktuelleSprache, other.name);
            VariablenUndMethoden::LoadLanguageProperties(QString(), embeddedLanguageText(name));
            QVERIFY2(*kvr::languageTable().LanguageStrings() == *own,
                     qPrintable(QStringLiteral("after ") + other.name));
        }
        QVERIFY(fixture.ui->questions.isEmpty());
        QCOMPARE(fixture.ui->chooserShown, 0);
    }
};

KVR_TEST(EmbeddedLanguagesTest)
#include "EmbeddedLanguagesTest.moc"
