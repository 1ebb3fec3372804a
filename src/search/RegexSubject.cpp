#include "search/RegexSubject.h"

#include "core/RoomHold.h"

namespace kvr {

namespace {

/// What the engine takes for one line at most: its stack and the frames of its backtracking.
constexpr std::size_t kEngineRoom = std::size_t(16) << 20;

/// Whether unit i of text is a surrogate without its other half.
bool loneAt(QStringView text, qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

} // namespace

bool hasLoneSurrogate(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSurrogate() && loneAt(text, i))
            return true;
    }
    return false;
}

void holdEngineRoom() {
    RoomHold(kEngineRoom).release();
}

QRegularExpressionMatch RegexSubject::firstMatch(const QRegularExpression& pattern) const {
    return matchTellingShortage([&] { return pattern.match(view_); });
}

RegexSubject::RegexSubject(QStringView line) : view_(line) {
    if (!hasLoneSurrogate(line))
        return;
    copy_ = line.toString();
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i].isSurrogate() && loneAt(line, i))
            copy_[i] = QChar::ReplacementCharacter;
    }
    view_ = copy_;
}

} // namespace kvr
