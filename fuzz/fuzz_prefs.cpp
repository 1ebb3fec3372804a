// The input as the preferences file, read at start-up. Window rectangles stay within their
// lower bounds (top and left 0, width and height 50) in all 64 slots, colour components within
// 0 to 255.

#include "FuzzTarget.h"

#include "core/Folders.h"
#include "preferences/PreferencesLoad.h"
#include "preferences/RecordTypeColours.h"
#include "preferences/Settings.h"
#include "preferences/StartupLanguage.h"

#include <QFile>

using namespace kvr;
using namespace kvr::fuzz;

namespace {

/// Start-up without a keyboard or a chooser: nothing held, nothing shown, nothing loaded.
class QuietStartup final : public StartupLanguage {
public:
    bool controlKeyHeld() override { return false; }
    void showChooser() override {}
    void loadLanguageFile(const QString&) override {}
};

bool inComponentRange(const Rgba& colour) {
    const auto inRange = [](int component) { return component >= 0 && component <= 255; };
    return inRange(colour.red) && inRange(colour.green) && inRange(colour.blue) &&
           inRange(colour.alpha);
}

} // namespace

KVR_FUZZ_TARGET(fuzz_prefs) {
    QFile file(Folders::preferencesKvr() + QStringLiteral("/KVR.pref"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail("cannot write the preferences file");
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    // Slots the file does not name keep these, which lie within the bounds.
    editSettings([](Settings& state) {
        state.FensterOben.fill(7);
        state.FensterLinks.fill(7);
        state.FensterBreite.fill(77);
        state.FensterHoehe.fill(77);
    });
    const Settings& state = settings();
    QuietStartup startup;
    VariablenUndMethoden::Preferencesladen(startup);

    for (int slot = 0; slot < kWindowSlots; ++slot) {
        require(state.FensterOben[slot] >= 0 && state.FensterLinks[slot] >= 0,
                "a window above or left of the screen");
        // 0 stands for no size saved; any saved size is at least 50.
        const auto sizeHolds = [](int size) { return size == 0 || size >= 50; };
        require(sizeHolds(state.FensterBreite[slot]) && sizeHolds(state.FensterHoehe[slot]),
                "a window narrower or lower than 50");
    }
    for (const RecordTypeColour& type : recordTypeColours())
        for (const Rgba& colour : state.*type.colours)
            require(inComponentRange(colour), "a colour component outside 0 to 255");
}
