/*
 * Tests two ways to a web address: from the caret in running text and from the text of a link
 * cell. The caret rows pass through withCaret, which splits a marked text into the plain text and
 * the position for addressAtCaret. The cell rows go through linkCellAddress first and its result
 * through openableWebAddress. Both tests compare strings, where an empty one stands for no
 * address.
 */
#include "KvrTest.h"

#include "help/WebAddress.h"

namespace {

/// text with "|" marking the caret, which is taken out.
std::pair<QString, qsizetype> withCaret(QString text) {
    // The index stays right after the removal because only characters behind the mark move: "ab|c"
    // gives "abc" and 2. Each row needs a mark, and only the first is taken out.
    const qsizetype caret = text.indexOf(u'|');
    text.remove(caret, 1);
    return {text, caret};
}

} // namespace

class WebAddressTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addressAtCaret_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("opened");
        const QString none;
        QTest::newRow("inside, line break after")
            << "Liste https://example.org/gedc|om-l/liste\ndiskutieren"
            << "https://example.org/gedcom-l/liste";
        QTest::newRow("inside, blank after") << "unter http://exa|mple.org/wiki dokumentiert"
                                             << "http://example.org/wiki";
        QTest::newRow("at its start") << "unter |https://example.org/a x"
                                      << "https://example.org/a";
        // A caret directly behind the last character still counts as being on the address.
        QTest::newRow("at its end") << "unter https://example.org/a| x"
                                    << "https://example.org/a";
        QTest::newRow("start of the text") << "|https://example.org/a"
                                           << "https://example.org/a";
        QTest::newRow("end of the text") << "https://example.org/a|"
                                         << "https://example.org/a";
        QTest::newRow("ordinary word") << "GEDCOM-L ist der Zusam|menschluss" << none;
        QTest::newRow("caret at the start of a text") << "|GEDCOM-L ist" << none;
        QTest::newRow("caret at the end of a text") << "Programme (Stand 2021):|" << none;
        QTest::newRow("empty text") << "|" << none;
        QTest::newRow("followed by <") << "see https://example.org/a|b<c> now"
                                       << "https://example.org/ab";
        QTest::newRow("followed by >") << "<https://example.org/|a>"
                                       << "https://example.org/a";
        // Punctuation after an address is kept as part of it, unlike the angle brackets above,
        // which end it.
        QTest::newRow("followed by a full stop") << "see https://example.org/|a."
                                                 << "https://example.org/a.";
        QTest::newRow("followed by a bracket") << "(see https://example.org/|a)"
                                               << "https://example.org/a)";
        // QUrl turns scheme and host into small letters but leaves the path alone, so Wiki keeps
        // its capital.
        QTest::newRow("capital scheme") << "HTTPS://EXAMPLE.ORG/|Wiki"
                                        << "https://example.org/Wiki";
        QTest::newRow("scheme without a host") << "see https://| now" << none;
        // The square bracket starts an IPv6 host that is not closed before the blank, so no valid
        // URL comes out.
        QTest::newRow("malformed host") << "see http://[exa|mple now" << none;
        QTest::newRow("javascript") << "javascript:al|ert(1)" << none;
        QTest::newRow("javascript after http") << "http|javascript:alert(1)" << none;
        QTest::newRow("file") << "file:///etc/pass|wd" << none;
        QTest::newRow("mail") << "mailto:someone@exa|mple.org" << none;
    }
    void addressAtCaret() {
        QFETCH(QString, marked);
        QFETCH(QString, opened);
        const auto [text, caret] = withCaret(marked);
        const std::optional<QUrl> url = kvr::help::addressAtCaret(text, caret);
        QCOMPARE(url ? url->toString() : QString(), opened);
    }

    void linkCells_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("opened");
        QTest::newRow("host and path") << "example.org/program-a01"
                                       << "https://example.org/program-a01";
        QTest::newRow("with its own scheme") << "http://example.org/x"
                                             << "http://example.org/x";
        QTest::newRow("scheme in capitals") << "HTTP://example.org/x"
                                            << "http://example.org/x";
        QTest::newRow("empty: a heading row") << ""
                                              << "";
        QTest::newRow("another scheme behind https") << "javascript:alert(1)"
                                                     << "";
        QTest::newRow("starts with http, not a scheme") << "httpexample.org"
                                                        << "";
    }
    void linkCells() {
        QFETCH(QString, cell);
        QFETCH(QString, opened);
        const std::optional<QUrl> url =
            kvr::help::openableWebAddress(kvr::help::linkCellAddress(cell));
        QCOMPARE(url ? url->toString() : QString(), opened);
    }
};

KVR_TEST(WebAddressTest)
#include "WebAddressTest.moc"
