#include "KvrTest.h"
#include "LanguageTestSupport.h"

#include "core/Folders.h"
#include "core/TextHelpers.h"
#include "i18n/EmbeddedLanguages.h"
#include "i18n/GermanTexts.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageTable.h"

#include <QRegularExpression>

using namespace kvr::i18n;

namespace {

const QString kEnglishResource = QStringLiteral(":/i18n/English.txt");

/// The raw texts of the entry lines of a language text, by index; lines that break the layout
/// are reported through problem.
QStringList rawEntries(const QString& name, const QByteArray& bytes, QString& problem) {
    QStringList entries;
    const QString text = QString::fromUtf8(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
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
    if (lines.size() != 3 + kGermanTextCount + 1 || !lines.last().isEmpty()) {
        problem = QStringLiteral("%1 lines").arg(lines.size());
        return entries;
    }
    static const QRegularExpression entryLine(
        QStringLiteral("^LanguageStrings\\((\\d+)\\)=\"([^\"]*)\"$"));
    for (int n = 0; n < kGermanTextCount; ++n) {
        const QString& line = lines[3 + n];
        const QRegularExpressionMatch match = entryLine.match(line);
        if (!match.hasMatch() || match.captured(1) != QString::number(n)) {
            problem = QStringLiteral("entry line %1: %2").arg(n).arg(line.left(60));
            return entries;
        }
        entries.append(match.captured(2));
    }
    return entries;
}

QByteArray resourceBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList germanRawEntries() {
    QString problem;
    return rawEntries(QStringLiteral("Deutsch"), germanLanguageText().toUtf8(), problem);
}

} // namespace

class EmbeddedLanguagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        kvr::languageTable().setLanguageStrings(kvr::test::filledTable(QStringLiteral("alt")));
    }

    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("German") << QStringLiteral("Deutsch");
        QTest::newRow("English") << QStringLiteral("English");
    }
    void layout() {
        QFETCH(QString, name);
        if (name == u"English" && !QFile::exists(kEnglishResource))
            QSKIP("the English text is not built in yet");
        QString problem;
        const QStringList entries = rawEntries(name, embeddedLanguageText(name).toUtf8(), problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        for (int n = 0; n < kGermanTextCount; ++n)
            QVERIFY2(!entries[n].isEmpty(), qPrintable(QString::number(n)));
    }

    void germanFromBuiltInTexts() {
        const QStringList entries = germanRawEntries();
        QCOMPARE(entries.size(), kGermanTextCount);
        for (int n = 0; n < kGermanTextCount; ++n)
            if (n != 429 && n != 499)
                QCOMPARE(entries[n], germanText(n));
        QVERIFY(entries[429].endsWith(QStringLiteral("(veröffentlicht 2021).")));
        QCOMPARE(entries[429].chopped(6), germanText(429).chopped(6));
        QVERIFY(entries[499].endsWith(QStringLiteral("(Stand 2019):")));
        QCOMPARE(entries[499].chopped(7), germanText(499).chopped(7));
    }

    void englishMarkers() {
        if (!QFile::exists(kEnglishResource))
            QSKIP("the English text is not built in yet");
        QString problem;
        const QStringList english =
            rawEntries(QStringLiteral("English"), resourceBytes(kEnglishResource), problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QStringList german = germanRawEntries();
        for (int n = 0; n < kGermanTextCount; ++n) {
            for (const QString& marker :
                 {QStringLiteral("<VAR1>"), QStringLiteral("<VAR2>"), QStringLiteral("<CR>")}) {
                QVERIFY2(english[n].count(marker) == german[n].count(marker),
                         qPrintable(QStringLiteral("%1 %2").arg(n).arg(marker)));
            }
            QVERIFY2(english[n].endsWith(u' ') == german[n].endsWith(u' '),
                     qPrintable(QString::number(n)));
            QVERIFY2(english[n].startsWith(u' ') == german[n].startsWith(u' '),
                     qPrintable(QString::number(n)));
        }
        QVERIFY(english[43].endsWith(QStringLiteral("<" KVR_SUPPORT_ADDRESS ">")));
    }

    void registry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << QStringLiteral("Deutsch") << QStringLiteral("Deutsch");
        QTest::newRow("German, other case")
            << QStringLiteral("DEUTSCH") << QStringLiteral("Deutsch");
        QTest::newRow("English, other case")
            << QStringLiteral("english") << QStringLiteral("English");
        QTest::newRow("piece of a name") << QStringLiteral("Deut") << QString();
        QTest::newRow("two names") << QStringLiteral("Deutsch,English") << QString();
        QTest::newRow("unknown") << QStringLiteral("Klingon") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void registry() {
        QFETCH(QString, name);
        QFETCH(QString, language);
        if (language == u"English" && !QFile::exists(kEnglishResource))
            QSKIP("the English text is not built in yet");
        const QString text = embeddedLanguageText(name);
        QCOMPARE(text.section(u'\n', 0, 0), language);
        QCOMPARE(hasEmbeddedLanguage(name), !language.isEmpty());
        if (!language.isEmpty())
            QVERIFY(embeddedLanguageNames().contains(language));
    }

    void savedTextLoadsBack_data() { layout_data(); }
    void savedTextLoadsBack() {
        QFETCH(QString, name);
        if (name == u"English" && !QFile::exists(kEnglishResource))
            QSKIP("the English text is not built in yet");
        kvr::test::LanguageFixture fixture;
        const QString text = embeddedLanguageText(name);
        VariablenUndMethoden::SprachdateiSichern(text);
        const QString path = kvr::Folders::preferencesKvr() + QStringLiteral("/language.txt");
        const QByteArray saved = kvr::test::fileBytes(path);
        QCOMPARE(saved, text.toUtf8());
        if (name == u"English")
            QCOMPARE(saved, resourceBytes(kEnglishResource));

        VariablenUndMethoden::LoadLanguageProperties(path, QString());
        const auto fromFile = kvr::languageTable().LanguageStrings();
        VariablenUndMethoden::LoadLanguageProperties(QString(), text);
        const auto fromText = kvr::languageTable().LanguageStrings();
        QCOMPARE(*fromFile, *fromText);
        QCOMPARE(kvr::languageTable().AktuelleSprache, name);
        QVERIFY(fixture.ui->questions.isEmpty());
        QCOMPARE(fixture.ui->interfaceApplied, 2);

        QString problem;
        const QStringList raw = rawEntries(name, saved, problem);
        const QString eol = kvr::EndOfLine();
        for (int n = 0; n < kGermanTextCount; ++n)
            QCOMPARE(fromFile->at(n), kvr::ReplaceAll(raw[n], u"<CR>", eol));
        for (qsizetype n = kGermanTextCount; n < kvr::kTextTableSize; ++n)
            QCOMPARE(fromFile->at(n), QStringLiteral("alt"));
    }
};

KVR_TEST(EmbeddedLanguagesTest)
#include "EmbeddedLanguagesTest.moc"
