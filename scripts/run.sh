#!/usr/bin/env bash
# Installs what is missing, builds and starts Kalvora on the given file (data/sample.ged by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${KVR_BUILD_DIR:-$root/build}

"$root/scripts/build.sh"
exec "$build_dir/src/kalvora" "${1:-$root/data/sample.ged}"
