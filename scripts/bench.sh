#!/usr/bin/env bash
# Runs every benchmark program twice: on the offscreen platform and under an
# X server (Xvfb with openbox, QT_QPA_PLATFORM=xcb, software GL). Each one
# measures its reference in the same run and exits non-zero when a limit
# does not hold; this script exits non-zero when any run failed.
#
#   scripts/bench.sh [-o | -x] [bench_name ...]
#
# -o  offscreen only;  -x  under X only
# Output of each run: build/bench-logs/<offscreen|x11>/<name>.log
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="${KOVANE_BUILD_DIR:-$root/build}"
modes=(offscreen x11)
while getopts "ox" opt; do
  case $opt in
    o) modes=(offscreen) ;;
    x) modes=(x11) ;;
    *) sed -n '2,11p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for src in "$root"/bench/bench_*.cpp; do
    names+=("$(basename "$src" .cpp)")
  done
fi
for name in "${names[@]}"; do
  if [ ! -f "$root/bench/$name.cpp" ]; then
    echo "no such benchmark: $name" >&2
    exit 2
  fi
done

# Only the programs to run are built: the tests need not be up to date.
if [ ! -f "$build/CMakeCache.txt" ]; then
  gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  cmake -S "$root" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo || exit 1
fi
cmake --build "$build" --parallel "${KOVANE_JOBS:-4}" --target "${names[@]}" || exit 1

# The web engine's sandbox cannot start as root.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

server=""
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

start_x() {
  for tool in Xvfb openbox; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool is missing (scripts/deps.sh installs it)" >&2
      return 1
    fi
  done
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # Xvfb picks a free display and writes its number once it takes clients.
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  server=$!
  local number
  read -r -t 20 number <"$fifo"
  rm -f "$fifo"
  [ -n "$number" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$number"
  openbox >/dev/null 2>&1 &
  wm=$!
  # The window manager is up once it owns the screen's selection.
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.1
  done
}

log="${KOVANE_BENCH_LOGS:-$build/bench-logs}"
declare -A status
failed=0
uptime
for mode in "${modes[@]}"; do
  mkdir -p "$log/$mode"
  if [ "$mode" = x11 ]; then
    start_x || exit 1
    platform=(env QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 DISPLAY="$DISPLAY")
  else
    platform=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen)
  fi
  for name in "${names[@]}"; do
    echo "=== $name ($mode)"
    started=$SECONDS
    (cd "$build" && "${platform[@]}" timeout 900 "./$name") 2>&1 | grep -vE '^(js:|Fontconfig|QStandardPaths)' \
      | tee "$log/$mode/$name.log"
    rc=${PIPESTATUS[0]}
    status["$mode $name"]="$rc $((SECONDS - started))s"
    [ "$rc" -eq 0 ] || failed=1
  done
done

echo
uptime
printf '%-22s' benchmark
for mode in "${modes[@]}"; do printf ' %-16s' "$mode"; done
echo
for name in "${names[@]}"; do
  printf '%-22s' "$name"
  for mode in "${modes[@]}"; do
    read -r rc secs <<<"${status["$mode $name"]}"
    if [ "$rc" -eq 0 ]; then r="ok $secs"; else r="FAILED($rc) $secs"; fi
    printf ' %-16s' "$r"
  done
  echo
done
exit $failed
