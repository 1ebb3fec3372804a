/*
 * Picks a row's background colour and top rule from its level and type, reading the type's colours
 * from the preferences.
 */
#include "app/mainlist/RowColours.h"

#include "preferences/RecordTypeColours.h"
#include "preferences/Settings.h"

namespace kvr {

const LevelColours* coloursOf(RowType type, const Settings& preferences) {
    const RecordTypeColour* entry = recordTypeColourOf(type);
    // The pointer leads into preferences and is valid only while that object lives.
    return entry ? &(preferences.*entry->colours) : nullptr;
}

RowBackground rowBackground(qint64 level, RowType type, bool nurEbeneNull,
                            const Settings& preferences) {
    RowBackground background;
    if (type == RowType::NoRecordRow) {
        background.rule = true;
        return background;
    }
    background.rule = level == 0;
    // A line without a level, which rowLevel gives as the largest qint64, also stays white here.
    if (level < 0 || level > 5 || (level > 0 && nurEbeneNull))
        return background;
    if (const LevelColours* colours = coloursOf(type, preferences))
        background.colour = (*colours)[std::size_t(level)];
    return background;
}

} // namespace kvr
