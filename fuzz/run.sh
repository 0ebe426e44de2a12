#!/usr/bin/env bash
# Runs each fuzz target for a bounded time, starting from its seed corpus in fuzz/corpus/<name>
# (target fuzz_<name>), as many at once as there are cores; prints the executions of each.
#   fuzz/run.sh [SECONDS]        60 seconds each unless given
# The targets come from the sanitizer build that also runs the unit tests (BUILD_DIR,
# build-sanitize by default: clang with AddressSanitizer, UndefinedBehaviorSanitizer and
# libFuzzer's coverage in every library, `cmake --preset sanitize`); the script configures it
# when it is not yet and builds the targets. FUZZ_JOBS=n runs n targets at once.
# What a run finds new stays in BUILD_DIR/fuzz-corpus; an input that breaks a property or
# crashes is kept in BUILD_DIR/fuzz-findings and the script fails. Such a finding becomes a
# regression test in tests/ and, once fixed, a seed here.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${BUILD_DIR:-build-sanitize}
jobs=${FUZZ_JOBS:-$(nproc)}

# The configuration of scripts/test.sh, whose build this shares.
if ! grep -qsx 'KALVO_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake --preset sanitize -B "$build" >/dev/null
fi
cmake --build "$build" --target fuzz

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
mkdir -p "$build/fuzz-findings"
names=()
for seeds in fuzz/corpus/*/; do
  names+=("$(basename "$seeds")")
done

# One target: its log, and "ok" or "FAILED" in <log>.status.
fuzz_one() {
  local name=$1
  local work="$build/fuzz-corpus/$name" log="$build/fuzz-findings/$name.log"
  mkdir -p "$work"
  # New inputs go to the first folder only: the seeds in the repository stay as they are.
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz-findings/$name-" "$work" "fuzz/corpus/$name/" >"$log" 2>&1; then
    echo ok >"$log.status"
  else
    echo FAILED >"$log.status"
  fi
}
running=0
for name in "${names[@]}"; do
  fuzz_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=()
printf '%-16s %10s %10s %8s\n' target seconds executions exec/s
for name in "${names[@]}"; do
  log="$build/fuzz-findings/$name.log"
  status=$(cat "$log.status")
  [ "$status" = ok ] || failed+=("$name")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  printf '%-16s %10s %10s %8s %s\n' "fuzz_$name" "$seconds" "${runs:-?}" "${rate:-?}" \
    "$([ "$status" = ok ] || echo "FAILED, see $log")"
done

if [ ${#failed[@]} -gt 0 ]; then
  for name in "${failed[@]}"; do
    echo "--- fuzz_$name"
    grep -E 'property failed|ERROR|runtime error|SUMMARY|Test unit written' \
      "$build/fuzz-findings/$name.log" || tail -20 "$build/fuzz-findings/$name.log"
  done
  exit 1
fi
