#!/usr/bin/env bash
# Installs the packages the build needs, when any of them is missing.
set -euo pipefail

# qt6-translations-l10n holds Qt's own texts (dialogs, context menus) in the program's languages;
# desktop-file-utils checks the installed desktop entry; xdg-utils (xdg-open) and libglib2.0-bin
# (gio) open a file through it; python3 reads CTest's list of tests for the stress runs.
packages=(qt6-base-dev qt6-translations-l10n cmake g++ ninja-build fonts-dejavu-core clang
    libclang-rt-dev desktop-file-utils xdg-utils libglib2.0-bin python3)
missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
