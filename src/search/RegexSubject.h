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
    /// stopped at one of its limits (backtracking, depth, memory) before it knew: such a line
    /// is not decided, never one without a match.
    QRegularExpressionMatch firstMatch(const QRegularExpression& pattern) const {
        return pattern.match(view_);
    }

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

/// Whether text holds a surrogate code unit that is not half of a pair.
bool hasLoneSurrogate(QStringView text);

} // namespace kvr
