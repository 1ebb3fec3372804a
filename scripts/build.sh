#!/usr/bin/env bash
# Installs what is missing and builds into build/ (or $KVR_BUILD_DIR). KVR_CORPUS_DIR, when set,
# is the corpus folder the tests read.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${KVR_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
cmake_options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ -n "${KVR_CORPUS_DIR:-}" ]; then
    cmake_options+=("-DKVR_CORPUS_DIR=$KVR_CORPUS_DIR")
fi
cmake -S "$root" -B "$build_dir" "${cmake_options[@]}" >/dev/null
# Ninja's moc step does not notice a source file added since the last build: when the set of
# files changes, drop its stamps so that it scans again.
listing=$(cd "$root" && find src tests bench \( -name '*.cpp' -o -name '*.h' \) | sort)
if [ "$listing" != "$(cat "$build_dir/kvr-sources.txt" 2>/dev/null)" ]; then
    find "$build_dir" -path '*_autogen/timestamp' -delete
    printf '%s' "$listing" >"$build_dir/kvr-sources.txt"
fi
cmake --build "$build_dir" --parallel "$(nproc)"
