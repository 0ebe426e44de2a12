#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time, starting from its seed
# corpus in fuzz/corpus/<name> (target fuzz_<name>); prints the executions of each.
#   fuzz/run.sh [SECONDS]        60 seconds each unless given; BUILD_DIR=build-fuzz by default
# What a run finds new stays in BUILD_DIR/fuzz-corpus; an input that breaks a property or
# crashes is kept in BUILD_DIR/fuzz-findings and the script fails. Such a finding becomes a
# regression test in tests/ and, once fixed, a seed here.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${BUILD_DIR:-build-fuzz}

CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVO_FUZZ=ON \
  -DKALVO_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz

export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/fuzz-findings"
failed=()
printf '%-16s %10s %10s %8s\n' target seconds executions exec/s
for seeds in fuzz/corpus/*/; do
  name=$(basename "$seeds")
  target="$build/fuzz/fuzz_$name"
  work="$build/fuzz-corpus/$name"
  log="$build/fuzz-findings/$name.log"
  mkdir -p "$work"
  # New inputs go to the first folder only: the seeds in the repository stay as they are.
  if "$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz-findings/$name-" "$work" "$seeds" >"$log" 2>&1; then
    status=ok
  else
    status=FAILED
    failed+=("$name")
  fi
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
