#include "app/mainlist/RowColours.h"

namespace kvr {

const LevelColours* coloursOf(RowType type, const VariablenUndMethoden::ModuleState& state) {
    switch (type) {
    case RowType::HEAD:
        return &state.FarbeHEAD;
    case RowType::FAM:
        return &state.FarbeFAM;
    case RowType::INDI:
        return &state.FarbeINDI;
    case RowType::OBJE:
        return &state.FarbeOBJE;
    case RowType::NOTE:
        return &state.FarbeNOTE;
    case RowType::REPO:
        return &state.FarbeREPO;
    case RowType::SOUR:
        return &state.FarbeSOUR;
    case RowType::SUBM:
        return &state.FarbeSUBM;
    case RowType::SUBN:
        return &state.FarbeSUBN;
    case RowType::LOC:
        return &state.Farbe_LOC;
    case RowType::Other:
    case RowType::NoRecordRow:
        break;
    }
    return nullptr;
}

RowBackground rowBackground(QStringView text, RowType type, bool nurEbeneNull,
                            const VariablenUndMethoden::ModuleState& state) {
    RowBackground background;
    if (type == RowType::NoRecordRow) {
        background.rule = true;
        return background;
    }
    const qint64 level = rowLevel(text);
    background.rule = level == 0;
    if (level < 0 || level > 5 || (level > 0 && nurEbeneNull))
        return background;
    if (const LevelColours* colours = coloursOf(type, state))
        background.colour = (*colours)[std::size_t(level)];
    return background;
}

} // namespace kvr
