#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringView>

#include <array>
#include <unordered_map>

/// The widths of cell texts in one font, each character's advance measured once, so that the
/// widest of a list's texts is found in time linear in their length.
class CellTextWidths {
public:
    explicit CellTextWidths(const QFont& font);

    /// The sum of the advances of text's characters.
    double estimate(QStringView text);
    /// The width of text as laid out.
    double exact(const QString& text) const;

private:
    QFontMetricsF metrics;
    /// The advances of the characters of ASCII, negative until measured.
    std::array<double, 128> ascii;
    /// The others measured; a standard map, whose insert short of memory throws.
    std::unordered_map<char16_t, double> others;
};
