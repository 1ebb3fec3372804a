#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

/// The person details window as the person list uses it: showing it in front and filling it
/// with a person.
class PersonDetailsWindow {
public:
    virtual ~PersonDetailsWindow() = default;
    virtual void show() = 0;
    virtual void Aufbauen(qint64 index) = 0;
};

/// Gives the person details window (the open one or a new hidden one), or null while there is
/// none.
using PersonDetailsAccessor = std::function<std::unique_ptr<PersonDetailsWindow>()>;

/// The window through InfoPerson::instance(), or what the accessor set last gives.
std::unique_ptr<PersonDetailsWindow> personDetailsWindow();

/// Puts accessor in the place of InfoPerson::instance() (tests); an empty one restores it.
void setPersonDetailsAccessor(PersonDetailsAccessor accessor);
