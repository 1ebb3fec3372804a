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

/// Counts the lines that a whole run of line-end units (run, from units on) ends, by the one
/// rule of line ends (LineEndRun::lines), for the line end it repeats, where a run of pairs is
/// one of whole pairs; a run that repeats none is odd and counts for the first line end it holds.
template <typename Unit>
void countRun(const Unit* units, const LineEndRun& run, std::array<qsizetype, kKinds>& counts,
              bool& odd) {
    const bool pairs = run.length % 2 == 0;
    std::array<bool, kKinds> repeats{pairs, pairs, true, true};
    std::array<bool, kKinds> holds{};
    for (qsizetype i = 0; i < run.length; ++i) {
        const bool cr = units[i] == Unit('\r');
        // A pair at an even place begins with its first unit.
        const bool even = i % 2 == 0;
        repeats[kindOf(LineEnd::CrLf)] = repeats[kindOf(LineEnd::CrLf)] && cr == even;
        repeats[kindOf(LineEnd::LfCr)] = repeats[kindOf(LineEnd::LfCr)] && cr != even;
        repeats[kindOf(LineEnd::Cr)] = repeats[kindOf(LineEnd::Cr)] && cr;
        repeats[kindOf(LineEnd::Lf)] = repeats[kindOf(LineEnd::Lf)] && !cr;
        holds[kindOf(cr ? LineEnd::Cr : LineEnd::Lf)] = true;
        if (i > 0 && (units[i - 1] == Unit('\r')) != cr)
            holds[kindOf(cr ? LineEnd::LfCr : LineEnd::CrLf)] = true;
    }
    std::size_t kind = firstOf(repeats);
    if (kind == kKinds) {
        odd = true;
        kind = firstOf(holds);
    }
    counts[kind] += run.lines();
}

/// The line ends of units, found by the scan of line ends that every reader of lines shares
/// (ByteLines.h), in parts of kStopLookUnits, the stop looked at before each.
template <typename Unit>
LineEndSurvey survey(const Unit* units, qsizetype size, const StopFlags& stop) {
    std::array<qsizetype, kKinds> counts{};
    bool odd = false;
    // The run being read, from runStart on; it may go on past the limit of a part.
    LineEndRun run;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < size;) {
        endIfStopped(stop);
        const qsizetype limit = std::min(size, at + kStopLookUnits);
        while (at < limit) {
            if (run.length == 0) {
                at = lineEndFrom(units, at, limit);
                if (at == limit)
                    break;
                runStart = at;
            }
            at = run.readOn(units, at, limit);
            if (at < limit) {
                countRun(units + runStart, run, counts, odd);
                run = {};
            }
        }
    }
    if (run.length > 0)
        countRun(units + runStart, run, counts, odd);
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
