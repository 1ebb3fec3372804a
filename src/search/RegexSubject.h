#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

namespace kvr {

/// A line as a regular expression searches it. QRegularExpression finds nothing in a text that
/// holds a lone surrogate (an undecodable byte of the file), so such a line is searched in a
/// copy of the same length with each lone surrogate as U+FFFD; match positions hold for the
/// line itself. Any other line is searched where it stands, without a copy.
class RegexSubject {
public:
    explicit RegexSubject(QStringView line);
    RegexSubject(const RegexSubject&) = delete;
    RegexSubject& operator=(const RegexSubject&) = delete;

    QStringView view() const { return view_; }

    /// The first match of pattern (valid) in the line. The match is not valid when the engine
    /// stopped at one of its limits (backtracking, depth) before it knew: such a line is not
    /// decided, never one without a match. The engine out of memory throws std::bad_alloc
    /// (matchTellingShortage).
    QRegularExpressionMatch firstMatch(const QRegularExpression& pattern) const;

private:
    QString copy_;
    QStringView view_;
};

/// The lines that a scan by a pattern could not decide.
struct UndecidedLines {
    /// Index of the first of them; -1 while there is none.
    qint64 first = -1;
    qint64 count = 0;

    void add(qint64 line) {
        if (count++ == 0)
            first = line;
    }
    bool any() const { return count > 0; }
};

/// Throws std::bad_alloc where the room a match may take cannot be had.
void holdEngineRoom();

/// The match that match() makes, with a shortage told as one: the engine says alike that it ran
/// out of steps or of memory, so a match it could not decide is made once more when the room
/// the engine may take can be had, and std::bad_alloc is thrown where it cannot be had.
template <typename Fn> QRegularExpressionMatch matchTellingShortage(Fn&& match) {
    QRegularExpressionMatch made = match();
    if (made.isValid())
        return made;
    holdEngineRoom();
    return match();
}

/// Whether text holds a surrogate code unit that is not half of a pair.
bool hasLoneSurrogate(QStringView text);

} // namespace kvr
