#include "views/LetterButtons.h"

#include "core/ErrorReport.h"
#include "core/TextHelpers.h"

#include <QChar>

#include <array>

namespace kvr {

namespace {

/// The button of a first character up to code 154 after the letters: "A" to "S" 1 to 19,
/// "T" to "X" 22 to 26 (after "Sch" and "St"), "Y" on one further ("Y" 26, "Z" 27). A
/// character before "@" gives a negative value.
qint64 letterRule(char16_t code) {
    const qint64 k = qint64(code) - 64;
    if (k <= 19)
        return k;
    if (k <= 24)
        return k + 2;
    return k + 1;
}

qint64 buttonOf(QStringView surname) {
    if (surname.isEmpty())
        return 0;
    // Only the first character is title-cased; the prefix tests ignore the case of the rest.
    const QChar first = QChar(QChar::toTitleCase(surname.front().unicode()));
    const QStringView rest = surname.sliced(1);
    if (first == u'S') {
        if (StartsWithNoCase(rest, u"ch"))
            return 20;
        if (StartsWithNoCase(rest, u"t"))
            return 21;
    }
    const char16_t code = first.unicode();
    if (code > 154) {
        const QStringView head(&first, 1);
        if (EqualsNoCase(head, u"Ä"))
            return 28;
        if (EqualsNoCase(head, u"Ö"))
            return 29;
        if (EqualsNoCase(head, u"Ü"))
            return 30;
        return 0;
    }
    // "[", "\" and "]" would land on the umlaut buttons, whose surnames they are not.
    if (code == u'[' || code == u'\\' || code == u']')
        return 0;
    return std::max<qint64>(0, letterRule(code));
}

} // namespace

qint64 GetButton(QStringView surname) {
    qint64 button = 0;
    guarded(QStringLiteral("Personenliste/GetButton"), [&] { button = buttonOf(surname); });
    return button;
}

QString letterCaption(int button) {
    static const std::array<const char16_t*, kLetterButtons> kCaptions = {
        u"?", u"A", u"B", u"C", u"D",  u"E", u"F", u"G", u"H", u"I",   u"J",
        u"K", u"L", u"M", u"N", u"O",  u"P", u"Q", u"R", u"S", u"Sch", u"St",
        u"T", u"U", u"V", u"W", u"xy", u"Z", u"Ä", u"Ö", u"Ü"};
    if (!isLetterButton(button))
        return {};
    return QString::fromUtf16(kCaptions[std::size_t(button)]);
}

qsizetype firstSurnameWith(const QStringList& surnames, QStringView caption) {
    const bool xOrY = caption.compare(u"xy", Qt::CaseInsensitive) == 0;
    for (qsizetype i = 0; i < surnames.size(); ++i) {
        const QString& surname = surnames.at(i);
        const bool found = xOrY ? surname.startsWith(u'x', Qt::CaseInsensitive) ||
                                      surname.startsWith(u'y', Qt::CaseInsensitive)
                                : surname.startsWith(caption, Qt::CaseInsensitive);
        if (found)
            return i;
    }
    return surnames.size();
}

} // namespace kvr
