#pragma once

#include "core/TextTable.h"

#include <QString>

#include <array>

namespace kvr {

class Document;

/// What the header information window shows of a file's header: the values of its value labels
/// `Anzahl` 7 to 17, its note and the details of the exporting program.
struct HeaderFields {
    // The value labels by their numbers.
    static constexpr int kFile = 7;
    static constexpr int kSubmission = 8;
    static constexpr int kSubmitter = 9;
    static constexpr int kDateTime = 10;
    static constexpr int kDestination = 11;
    static constexpr int kSource = 12;
    static constexpr int kCharset = 13;
    static constexpr int kCopyright = 14;
    static constexpr int kGedcom = 15;
    static constexpr int kLanguage = 16;
    static constexpr int kPlace = 17;
    static constexpr int kFirst = kFile;
    static constexpr int kLast = kPlace;

    /// The text of value label number (7 to 17); "-" where the header sets none.
    QString& value(int number) { return values.at(std::size_t(number - kFirst)); }
    const QString& value(int number) const { return values.at(std::size_t(number - kFirst)); }

    std::array<QString, kLast - kFirst + 1> values = [] {
        std::array<QString, kLast - kFirst + 1> dashes;
        dashes.fill(QStringLiteral("-"));
        return dashes;
    }();
    /// The header's NOTE with its CONT lines (each after a line break) and CONC lines (joined).
    QString note;

    // The exporting program: its SOUR block's NAME (else the SOUR value), VERS and CORP.
    QString name;
    QString ver;
    QString corp;
    /// Index of the line right below the block's CORP line when that line has level 3: the
    /// first line of the maker's address; 0 when there is none.
    qsizetype AdresseVorhanden = 0;
    /// The button to the address shows: the block has a CORP line with a level-3 line below,
    /// a DATA line, or a level-3 DATE or COPR line.
    bool mehrShown = false;
    /// A SOUR line was read: the SOUR value's tooltip names the program.
    bool sourceRead = false;
    /// A SUBM or SUBN line was read: its value's tooltip is the submitter template.
    bool submitterRead = false;
    bool submissionRead = false;
    /// A CHAR value is none of ANSEL, ASCII, UNICODE and UTF-8 (its value shows red).
    bool charsetNotAllowed = false;
};

/// Reads the header of document, as the file reads mended, from the header's record line (the
/// outline's headerLine) up to the first record with a cross-reference (a level-0 line whose tag
/// begins with "@"), or to the last line; level-0 lines without one are passed over, and a file
/// without a header shows none. Of a repeated tag the last line wins, while the button, the
/// CHAR mark and the program details of an earlier SOUR block stay. A file that ends inside a block
/// ends the block there.
HeaderFields readHeader(const Document& document);

/// The tooltip of the SOUR value: the name, "Version:" with the version and "Developer:" with
/// the maker (entry::kVersionLabel and entry::kDeveloperLabel of texts), each line ending in a
/// line break.
QString sourceToolTip(const HeaderFields& header, const TextTable& texts);

/// The tooltip of the SUBM and SUBN values: entry::kSubmitterPlaceholder, kSampleName,
/// kSampleStreet and kSampleTown of texts on four lines.
QString submitterTemplate(const TextTable& texts);

} // namespace kvr
