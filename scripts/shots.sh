#!/usr/bin/env bash
# Builds and saves pictures of a few windows into the folder given
# (default: shots/ in the build folder), for reviewing their layout.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${KOVANE_BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/build.sh"
OUT="$(mkdir -p "${1:-$BUILD/shots}" && cd "${1:-$BUILD/shots}" && pwd)"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export QTWEBENGINE_DISABLE_SANDBOX=1
KOVANE_SHOTS="$OUT" "$BUILD/tests/kovane_shots"
echo "pictures in $OUT"
