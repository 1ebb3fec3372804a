#include "app/mainlist/RowColours.h"

#include "core/Settings.h"

namespace kvr {

const LevelColours* coloursOf(RowType type, const Settings& preferences) {
    switch (type) {
    case RowType::HEAD:
        return &preferences.FarbeHEAD;
    case RowType::FAM:
        return &preferences.FarbeFAM;
    case RowType::INDI:
        return &preferences.FarbeINDI;
    case RowType::OBJE:
        return &preferences.FarbeOBJE;
    case RowType::NOTE:
        return &preferences.FarbeNOTE;
    case RowType::REPO:
        return &preferences.FarbeREPO;
    case RowType::SOUR:
        return &preferences.FarbeSOUR;
    case RowType::SUBM:
        return &preferences.FarbeSUBM;
    case RowType::SUBN:
        return &preferences.FarbeSUBN;
    case RowType::LOC:
        return &preferences.Farbe_LOC;
    case RowType::Other:
    case RowType::NoRecordRow:
        break;
    }
    return nullptr;
}

RowBackground rowBackground(QStringView text, RowType type, bool nurEbeneNull,
                            const Settings& preferences) {
    RowBackground background;
    if (type == RowType::NoRecordRow) {
        background.rule = true;
        return background;
    }
    const qint64 level = rowLevel(text);
    background.rule = level == 0;
    if (level < 0 || level > 5 || (level > 0 && nurEbeneNull))
        return background;
    if (const LevelColours* colours = coloursOf(type, preferences))
        background.colour = (*colours)[std::size_t(level)];
    return background;
}

} // namespace kvr
