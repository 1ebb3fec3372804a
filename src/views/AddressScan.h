#pragma once

#include <QString>

#include <array>

namespace kvr {

class Document;

/// The address and contact lines of the exporting program's maker, as the address viewer shows
/// them.
struct AddressFields {
    QString addr;
    /// The CONT lines, each followed by a line break.
    QString cont;
    QString adr1;
    QString adr2;
    QString adr3;
    QString city;
    QString stae;
    QString post;
    QString ctry;
    // The first three lines of each; a fourth is dropped.
    std::array<QString, 3> phon;
    std::array<QString, 3> email;
    std::array<QString, 3> fax;
    std::array<QString, 3> www;
};

/// Reads the address structure whose first line is line first (`AdresseVorhanden`), of level
/// n, as the file reads mended (MendedLine): ADDR, PHON, EMAIL, FAX and WWW at level n, the parts
/// of the address one level deeper, tags matched whole ignoring case, up to the first line of a
/// level below n. Other lines are passed over. A single tag's last line wins; PHON, EMAIL, FAX and
/// WWW go into the first empty one of their three. first 0, a text or one beyond the lines reads
/// nothing.
AddressFields readAddress(const Document& document, qsizetype first);

} // namespace kvr
