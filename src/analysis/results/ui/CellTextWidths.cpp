/*
 * Measures cell texts in one font: estimate adds up cached advances of single characters, while
 * exact lays out the whole text on each call.
 */
#include "analysis/results/ui/CellTextWidths.h"

CellTextWidths::CellTextWidths(const QFont& font) : metrics(font) {
    ascii.fill(-1);
}

// Leaves out what neighbouring characters do to each other, such as kerning, so the sum can differ
// from exact.
double CellTextWidths::estimate(QStringView text) {
    double width = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < ascii.size()) {
            double& advance = ascii[code];
            if (advance < 0)
                advance = metrics.horizontalAdvance(c);
            width += advance;
            continue;
        }
        auto known = others.find(code);
        if (known == others.end())
            known = others.emplace(code, metrics.horizontalAdvance(c)).first;
        width += known->second;
    }
    return width;
}

double CellTextWidths::exact(const QString& text) const {
    return metrics.horizontalAdvance(text);
}
