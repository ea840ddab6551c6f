#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ in build-fuzz/ (clang, AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs each with its seed corpus.
#
#   scripts/fuzz.sh [-t seconds | -r runs] [-j jobs] [target ...]
#
# -t  time per target (default 60); the run goes on after a finding and
#     keeps the first failing input of each check in
#     build-fuzz/fuzz-run/<target>/artifacts/
# -r  executions per target instead
# -s  only the summary of the last run
# -j  targets run at once (default 4)
# Targets are named as their files (fuzz_emptytags); default: all of them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=60
runs=""
jobs=4
summary_only=""
while getopts "t:r:j:s" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    r) runs=$OPTARG ;;
    j) jobs=$OPTARG ;;
    s) summary_only=1 ;;
    *) sed -n '2,12p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if [ -z "$summary_only" ]; then
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DKOVANE_FUZZ=ON -DKOVANE_TESTS=OFF -DKOVANE_BENCH=OFF >/dev/null
nice cmake --build "$build" --parallel "$jobs" --target kovane_fuzz
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  while IFS= read -r src; do
    targets+=("$(basename "$src" .cpp)")
  done < <(find "$root/fuzz" -name 'fuzz_*.cpp' | sort)
fi

# Runs one target for the time (or executions) asked. A failed property
# is kept once per check in artifacts/ and the run goes on; a sanitizer
# finding ends the fuzzer, which is then started again on its corpus until
# the time is used up.
run_one() {
  local name=$1
  local work="$build/fuzz-run/$name"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  if [ -d "$root/fuzz/corpus/$name" ]; then
    cp "$root/fuzz/corpus/$name"/* "$work/corpus/" 2>/dev/null || true
  fi
  local end=$((SECONDS + seconds))
  local round=0
  : >"$work/log"
  while :; do
    local mode=(-max_total_time=$((end - SECONDS)))
    if [ -n "$runs" ]; then
      mode=(-runs="$runs")
    fi
    round=$((round + 1))
    (cd "$work" && FUZZ_FINDINGS="$work/artifacts" QT_QPA_PLATFORM=offscreen nice "$build/$name" "${mode[@]}" \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
      "$work/corpus" >"$work/log.$round" 2>&1) || true
    cat "$work/log.$round" >>"$work/log"
    if [ -n "$runs" ] || [ $((end - SECONDS)) -lt 2 ]; then
      break
    fi
  done
}

# Every name is checked before any target starts.
for name in "${targets[@]}"; do
  if [ ! -x "$build/$name" ]; then
    echo "no such target: $name" >&2
    exit 2
  fi
done

running=0
for name in "${targets[@]}"; do
  [ -z "$summary_only" ] || break
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
printf '%-22s %14s  %s\n' target executions result
for name in "${targets[@]}"; do
  work="$build/fuzz-run/$name"
  # Executions of every round: the final statistics, else the last
  # status line of a round that crashed.
  execs=0
  for round in "$work"/log.*; do
    n=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$round" | grep -oE '[0-9]+$' | tail -1)
    [ -n "$n" ] || n=$(grep -oE '^#[0-9]+' "$round" | tail -1 | tr -d '#')
    execs=$((execs + ${n:-0}))
  done
  found=$(find "$work/artifacts" -type f | wc -l)
  if [ "$found" -eq 0 ]; then
    result=ok
  else
    result="FINDINGS: $found inputs in ${work#"$root"/}/artifacts"
    status=1
  fi
  printf '%-22s %14s  %s\n' "$name" "$execs" "$result"
  # The check each kept input breaks.
  grep -hoE '(PROPERTY FAILED at [^ ]+ .*)\(input kept|ERROR: AddressSanitizer: [a-z-]+|runtime error: .*|ERROR: libFuzzer: [a-z -]+' \
    "$work/log" | sed 's/ (input kept$//' | sort -u | sed 's/^/    /' || true
done
exit $status
