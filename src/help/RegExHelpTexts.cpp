/*
 * Supplies the fixed German texts of the help on regular expressions: a constant table of
 * characters and two functions that build their text anew at each call. The table holds views on
 * literals, while each function lists its lines as separate strings and joins them with line
 * feeds. A backslash is doubled in the source and shown single.
 */
#include "help/RegExHelpTexts.h"

#include <QStringList>

namespace kvr::help {

// The views point at string literals, which live as long as the program; a view on a temporary
// string would dangle. The size 23 stands in the header's declaration too and must change with the
// rows: one row too many does not compile, one too few leaves a last row with two empty views.
const std::array<RegExCharacter, 23> kRegExCharacters{{
    {u".", u"Findet jedes Zeichen außer Zeilenvorschub (newline)"},
    {u"[a-z0-9]", u"Findet jedes einzelne Zeichen im Set"},
    {u"[^a-z0-9]", u"Findet jedes einzelne Zeichen, das nicht im Set ist"},
    {u"\\d", u"Findet eine Zahl. Das gleiche wie [0-9]"},
    {u"\\D", u"Findet eine Nicht-Zahl. Das gleiche wie [^0-9]"},
    {u"\\w", u"Findet ein alphanumerisches (Wort-)Zeichen — [a-zA-Z0-9_] "},
    {u"\\W", u"Findet ein nicht-alphanumerisches (Wort-)Zeichen [^a-zA-Z0-9_]"},
    {u"\\s", u"Findet ein Steuerzeichen (Leerzeichen, Tab, Zeilenvorschub, etc.)"},
    {u"\\S", u"Findet ein Nicht-Steuerzeichen"},
    {u"\\n", u"Findet einen Zeilenvorschub"},
    {u"\\r", u"Findet ein Return"},
    {u"\\t", u"Findet ein Tab"},
    {u"\\metachar", u"Findet ein Meta-Zeichen (z.B., \\, ., |)"},
    {u"(abc)", u"Wird zum Erzeugen von Unterausdrücken verwendet."},
    {u"x?", u"Findet 0 oder 1 x, wobei x ein beliebiger Buchstabe ist"},
    {u"x*", u"Findet 0 oder mehr x, wobei x ein beliebiger Buchstabe ist"},
    {u"x+", u"Findet 1oder mehr x, wobei x ein beliebiger Buchstabe ist"},
    {u"x{m,n}", u"Muss mindestens m, aber darf nicht häufiger als n vorkommen"},
    {u"abc", u"Findet alles von a, b und c in dieser Reihenfolge"},
    {u"a|b|c", u"Findet eines von a, b oder c"},
    {u"\\b", u"Findet eine Wortgrenze (nur außerhalb von [ ])"},
    {u"^", u"Wahr am Anfang einer Zeile"},
    {u"$", u"Wahr am Ende einer Zeile"},
}};

// An empty entry becomes a blank line, because join puts a line feed on both sides of it; none
// follows the last entry. Adjacent literals inside one QStringLiteral form a single line, so only
// a new entry breaks the text.
QString regExNote() {
    return QStringList{
        QStringLiteral("Alle Zeichen die im Eingabefeld für den Suchbegriff nicht schwarz "
                       "dargestellt werden haben bei der Suche eine besondere Bedeutung."),
        QString(),
        QStringLiteral("Wenn Sie sich dieser Bedeutung nicht klar sind und nach einem dieser "
                       "roten oder blauen Zeichen suchen möchten, müssen Sie dem Zeichen ein \\ "
                       "(Backslash)"),
        QStringLiteral("voran stellen."),
        QString(),
        QStringLiteral("Folgende Zeichen haben eine besondere Bedeutung:"),
        QString(),
        QStringLiteral("( ) [ ] { } \\ * . & ^ + | ?"),
        QString(),
        QStringLiteral("Ausführlich wird die Suche mit regulären Ausdrücken (regular "
                       "expressions) im Handbuch beschrieben. Unter \"Zeichenerklärung\" werden "
                       "die Sonderzeichen kurz erläutert, unter \"Beispiele\" finden Sie ein paar "
                       "Beispielsuchworte und die Erklärung, was gefunden wird."),
    }
        .join(u'\n');
}

// Each search is followed by its explanation and an empty entry; the closing line stands alone. In
// the fifth search a or e, i or y, and an optional e give the 2 * 2 * 2 = 8 spellings named below
// it.
QString regExExamples() {
    return QStringList{
        QStringLiteral("Meier"),
        QStringLiteral("findet Meier, Dammeier, Meierahrend"),
        QString(),
        QStringLiteral("Meier\\b"),
        QStringLiteral("findet alle Namen die auf meier enden"),
        QString(),
        QStringLiteral("\\bMeier"),
        QStringLiteral("findet alle Namen die mit Meier beginnen"),
        QString(),
        QStringLiteral("\\bMeier\\b"),
        QStringLiteral("findet genau den Namen Meier"),
        QString(),
        QStringLiteral("M[a|e][i|y]e?r"),
        QStringLiteral("findet Mair, Meir, Mayr, Meyr, Maier, Meier, Mayer, Meyer und Namen die "
                       "diese Worte enthalten"),
        QString(),
        QStringLiteral("Meier|Schulz"),
        QStringLiteral("findet alle Datensätze die Meier oder Schulz als Wort oder Wortteil "
                       "enthalten"),
        QString(),
        QStringLiteral("\\bMeier\\b|\\bSchulz\\b"),
        QStringLiteral("findet alle Datensätze die Meier oder Schulz als Wort enthalten"),
        QString(),
        QStringLiteral("Keine Beachtung von Groß- und Kleinschreibung!"),
    }
        .join(u'\n');
}

} // namespace kvr::help
