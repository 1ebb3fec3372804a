#include "tools/LineEndSurvey.h"

#include "gedcom/decoding/ByteLines.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace kvr {

namespace {

constexpr std::size_t kKinds = 4;

constexpr std::size_t kindOf(LineEnd end) {
    return static_cast<std::size_t>(end);
}

/// The run of line-end units being read: which line end it repeats, if one.
class Run {
public:
    bool empty() const { return length_ == 0; }

    void add(char16_t unit) {
        const bool cr = unit == u'\r';
        if (length_ == 0) {
            repeats_ = {cr, !cr, cr, !cr};
        } else {
            // A pair at an even place begins with its first unit.
            const bool even = length_ % 2 == 0;
            repeats_[kindOf(LineEnd::CrLf)] = repeats_[kindOf(LineEnd::CrLf)] && cr == even;
            repeats_[kindOf(LineEnd::LfCr)] = repeats_[kindOf(LineEnd::LfCr)] && cr != even;
            repeats_[kindOf(LineEnd::Cr)] = repeats_[kindOf(LineEnd::Cr)] && cr;
            repeats_[kindOf(LineEnd::Lf)] = repeats_[kindOf(LineEnd::Lf)] && !cr;
            holds_[kindOf(cr ? LineEnd::LfCr : LineEnd::CrLf)] |= previousCr_ != cr;
        }
        holds_[kindOf(cr ? LineEnd::Cr : LineEnd::Lf)] = true;
        previousCr_ = cr;
        ++length_;
    }

    /// Ends the run: the line end it repeats (a run of pairs is one of whole pairs), or, for a
    /// run that repeats none, every line end it holds.
    void close(std::array<bool, kKinds>& seen, bool& odd) {
        if (length_ % 2 != 0) {
            repeats_[kindOf(LineEnd::CrLf)] = false;
            repeats_[kindOf(LineEnd::LfCr)] = false;
        }
        const auto repeated = std::find(repeats_.begin(), repeats_.end(), true);
        if (repeated != repeats_.end()) {
            seen[std::size_t(repeated - repeats_.begin())] = true;
        } else {
            odd = true;
            for (std::size_t k = 0; k < kKinds; ++k)
                seen[k] = seen[k] || holds_[k];
        }
        length_ = 0;
        holds_ = {};
    }

private:
    qsizetype length_ = 0;
    bool previousCr_ = false;
    std::array<bool, kKinds> repeats_{};
    std::array<bool, kKinds> holds_{};
};

template <typename Unit>
LineEndSurvey survey(const Unit* units, qsizetype size, const StopFlags& stop) {
    std::array<bool, kKinds> seen{};
    bool odd = false;
    Run run;
    for (qsizetype at = 0; at < size;) {
        endIfStopped(stop);
        const qsizetype limit = std::min(size, at + kStopLookUnits);
        for (; at < limit; ++at) {
            const Unit unit = units[at];
            if (unit == Unit('\r') || unit == Unit('\n'))
                run.add(char16_t(unit));
            else if (!run.empty())
                run.close(seen, odd);
        }
    }
    if (!run.empty())
        run.close(seen, odd);
    LineEndSurvey found;
    const auto first = std::find(seen.begin(), seen.end(), true);
    if (first == seen.end())
        return found;
    found.end = static_cast<LineEnd>(first - seen.begin());
    found.mixed = odd || std::count(seen.begin(), seen.end(), true) > 1;
    return found;
}

} // namespace

LineEndSurvey surveyLineEnds(QByteArrayView text, const StopFlags& stop) {
    return survey(text.data(), text.size(), stop);
}

LineEndSurvey surveyLineEnds(QStringView text, const StopFlags& stop) {
    return survey(text.utf16(), text.size(), stop);
}

namespace {

/// The characters and the protocol's name of each line end, in the order of LineEnd.
struct LineEndSpelling {
    const char* text;
    const char* name;
};
constexpr LineEndSpelling kSpellings[] = {
    {"\r\n", "CR+LF"}, {"\n\r", "LF+CR"}, {"\r", "CR"}, {"\n", "LF"}, {"", ""}};
static_assert(std::size(kSpellings) == std::size_t(LineEnd::None) + 1);

} // namespace

QString lineEndText(LineEnd end) {
    return QString::fromLatin1(kSpellings[std::size_t(end)].text);
}

QString lineEndName(LineEnd end) {
    return QString::fromLatin1(kSpellings[std::size_t(end)].name);
}

} // namespace kvr
