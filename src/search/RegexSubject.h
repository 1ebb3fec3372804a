#pragma once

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

private:
    QString copy_;
    QStringView view_;
};

/// Whether text holds a surrogate code unit that is not half of a pair.
bool hasLoneSurrogate(QStringView text);

} // namespace kvr
