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

/// The index of the first kind that flags holds; kKinds when none.
std::size_t firstOf(const std::array<bool, kKinds>& flags) {
    return std::size_t(std::find(flags.begin(), flags.end(), true) - flags.begin());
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
        crs_ += cr ? 1 : 0;
        ++length_;
    }

    /// Ends the run and counts the lines it ends, as opening splits them (each CR ends one, or
    /// each LF in a run without a CR), for the line end it repeats (a run of pairs is one of
    /// whole pairs); a run that repeats none is odd and counts for the first line end it holds.
    void close(std::array<qsizetype, kKinds>& counts, bool& odd) {
        if (length_ % 2 != 0) {
            repeats_[kindOf(LineEnd::CrLf)] = false;
            repeats_[kindOf(LineEnd::LfCr)] = false;
        }
        std::size_t kind = firstOf(repeats_);
        if (kind == kKinds) {
            odd = true;
            kind = firstOf(holds_);
        }
        counts[kind] += crs_ > 0 ? crs_ : length_;
        length_ = 0;
        crs_ = 0;
        holds_ = {};
    }

private:
    qsizetype length_ = 0;
    qsizetype crs_ = 0;
    bool previousCr_ = false;
    std::array<bool, kKinds> repeats_{};
    std::array<bool, kKinds> holds_{};
};

template <typename Unit>
LineEndSurvey survey(const Unit* units, qsizetype size, const StopFlags& stop) {
    std::array<qsizetype, kKinds> counts{};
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
                run.close(counts, odd);
        }
    }
    if (!run.empty())
        run.close(counts, odd);
    LineEndSurvey found;
    // The first of the most used, so a tie goes to the earlier in the order of LineEnd.
    const auto most = std::max_element(counts.begin(), counts.end());
    if (*most == 0)
        return found;
    found.end = static_cast<LineEnd>(most - counts.begin());
    found.mixed =
        odd || std::count_if(counts.begin(), counts.end(), [](qsizetype n) { return n > 0; }) > 1;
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
