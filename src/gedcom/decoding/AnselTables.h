#pragma once

#include <QHash>
#include <QtGlobal>

#include <array>
#include <span>

// The ANSEL code tables. An ANSEL code is one integer: a one-byte code is the byte itself
// (1 to 127 for ASCII, 0xA1 to 0xCF for the special characters); a combining mark followed by
// its base letter is mark byte * 256 + base byte (E1 41, A with grave, is 0xE141). Every mark
// byte lies in 0xE1 to 0xFE and every one-byte code below 0xE0, so a decoder that joins each
// byte of 0xE0 or above with the byte after it forms exactly the codes held here.
namespace kvr::ansel {

/// One fixed pair: a Unicode code point and its ANSEL code.
struct Pair {
    char16_t codePoint;
    quint16 code;
};

/// The 344 fixed pairs: 38 one-byte codes, then 306 mark-and-letter codes by mark byte.
std::span<const Pair> fixedPairs();

/// Superscript two has no ANSEL code and is written as a question mark. The mapping is one-way:
/// 0x3F reads back as U+003F.
inline constexpr Pair kSuperscriptTwo{u'\u00B2', 0x3F};

/// Marks of the first and second half of a ligature; before a letter A-Z or a-z the mark is
/// dropped and the bare letter stays.
inline constexpr int kLigatureFirstHalf = 0xEB;
inline constexpr int kLigatureSecondHalf = 0xEC;

/// ANSEL code to code point, flat over every 16-bit code; 0 marks a code without an entry.
/// Same contents as `ANSELNachUnicode`. Built at compile time and never written, so any thread
/// may read it without a lock.
using FlatTable = std::array<char16_t, 65536>;
const FlatTable& toUnicode();

/// The code tables as hashes, filled by `ANSELCodesBelegen` at start-up. Written on the GUI
/// thread only.
struct CodeTables {
    /// Code point to ANSEL code.
    QHash<int, int> ANSELCodes;
    /// ANSEL code to code point.
    QHash<int, int> ANSELNachUnicode;
};

/// The tables of the running program.
CodeTables& codeTables();

} // namespace kvr::ansel

namespace VariablenUndMethoden {

/// Fills `ANSELCodes` (code point to ANSEL code, 472 entries) and `ANSELNachUnicode` (ANSEL code
/// to code point, 575 entries with the ligature halves) afresh. Reports its own failures.
void ANSELCodesBelegen();

} // namespace VariablenUndMethoden
