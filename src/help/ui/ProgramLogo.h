#pragma once

#include <QIcon>

#include <functional>

namespace kvr::help {

/// Where the help windows take the program's logo from; the application object installs it.
void setProgramLogoSource(std::function<QIcon()> source);

/// The program's logo, or a null icon while no source is installed or it has no picture.
QIcon programLogo();

} // namespace kvr::help
