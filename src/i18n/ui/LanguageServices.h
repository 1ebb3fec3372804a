#pragma once

#include "app/MenuItems.h"

#include <QIcon>
#include <QImage>
#include <QStringView>

#include <functional>

class QAction;

// What applying a language and the chooser reach of the rest of the program: the menu items,
// the flag pictures and the windows an applied language closes. The application object puts
// the program's in place, tests their own.
namespace kvr::i18n {

struct LanguageServices {
    /// The action of a menu item (for a menu title its menu action); null when there is none.
    std::function<QAction*(MenuItem item)> menuItem;
    /// The flag picture of a code ("de", "us", …); a null icon when it cannot be loaded.
    std::function<QIcon(QStringView code)> flag;
    /// Close the results window, the person list, the header information, the search window
    /// and the hit list; each is called only while that window's open flag is set.
    std::function<void()> closeAnalyse;
    std::function<void()> closePersonenliste;
    std::function<void()> closeInfo;
    std::function<void()> closeSuchfenster;
    std::function<void()> closeZeigeAlle;
    /// Close the anonymisation window, which has no open flag, when it is open, with its file.
    std::function<void()> closeAnonymisieren;
};

/// The services in use (GUI thread only); empty until they are put in place.
LanguageServices& languageServices();

/// The action of a menu item; NilObjectException when there is none.
QAction* requireMenuItem(MenuItem item);

/// The image of a flag picture at its own (normal-resolution) size; a null image when it cannot
/// be made (a missing picture, or a shortage of memory that left it null).
QImage flagImage(QStringView code);

} // namespace kvr::i18n
