#!/usr/bin/env bash
# Builds Kalvo twice and runs the whole test suite (the presets of CMakePresets.json):
#   build/           cmake --preset release, as scripts/run.sh: GCC, Release, warnings as errors;
#                    the program, the test programs and the icons. Runs every test of the folder:
#                    the unit tests under C.UTF-8 and under pl_PL.UTF-8, the real-display tests
#                    under Xvfb (optimised: they compare with the wall clock), the
#                    include-direction and packaging checks; then the class server's tests
#                    (label server) beside a throwaway PostgreSQL (scripts/with-postgres.sh).
#   build-sanitize/  cmake --preset sanitize: clang with AddressSanitizer and
#                    UndefinedBehaviorSanitizer. Runs the unit tests under both locales again,
#                    beside the real-display tests, which mostly wait, and the class server's
#                    tests beside a server of their own; then every fuzz target,
#                    which links the same instrumented libraries, for 5 s (fuzz/run.sh 5).
# The one test that compares with the wall clock (label wall_clock) runs alone.
# KALVO_SKIP_SANITIZERS=1 leaves out the second build, KALVO_SKIP_FUZZ=1 only the fuzzing.
# Ends with the time of each stage.
set -euo pipefail
cd "$(dirname "$0")/.."

# ---- Time of each stage: wall clock, and processor time of what it ran.
stage_times=()
stage_start=$SECONDS
stage_cpu=0
times_file=$(mktemp)
# Ends the stage named $1. (`times` reports the processes waited for, from this shell only.)
stage() {
  local cpu
  times >"$times_file"
  cpu=$(awk 'NR == 2 { for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] } printf "%d", s }' "$times_file")
  stage_times+=("$(printf '%-40s %4d s   (processor time %4d s)' "$1" $((SECONDS - stage_start)) $((cpu - stage_cpu)))")
  stage_start=$SECONDS
  stage_cpu=$cpu
}
report_times() {
  rm -f "$times_file"
  [ ${#stage_times[@]} -gt 0 ] || return 0
  echo "test.sh: time of each stage (load average now $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '  %s\n' "${stage_times[@]}"
}
trap report_times EXIT

# ---- What the tests need, before any build.
scripts/install-deps.sh
# The unit tests run under the Polish locale too: without it they would fail after the builds.
if ! locale -a | grep -qx 'pl_PL.utf8'; then
  echo "test.sh: the locale pl_PL.UTF-8 is missing ('locale -a' lists no pl_PL.utf8), and the" \
    "unit tests run under it: enable 'pl_PL.UTF-8 UTF-8' in /etc/locale.gen and run" \
    "locale-gen as root (scripts/install-deps.sh does so)." >&2
  exit 1
fi
stage "dependencies and locale"

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
sanitizers=1
[ "${KALVO_SKIP_SANITIZERS:-0}" != 1 ] || sanitizers=0

# ---- Builds.
cmake --preset release
[ "$sanitizers" = 0 ] || cmake --preset sanitize
stage "configure"

cmake --build build -j "$jobs"
stage "build: GCC Release"
if [ "$sanitizers" = 1 ]; then
  # Only what the unit tests and the fuzzing use: no program, icons or dictionaries.
  cmake --build build-sanitize -j "$jobs" --target unit_tests fuzz
  stage "build: clang sanitizers"
fi

# ---- Tests.
failed=0
sanitizer_log=build-sanitize/unit-tests.log
if [ "$sanitizers" = 1 ]; then
  export ASAN_OPTIONS=detect_leaks=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
  export UBSAN_OPTIONS=print_stacktrace=1
  echo "test.sh: the unit tests under the sanitizers run beside the Release tests; their output follows them"
  {
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L unit &&
      scripts/with-postgres.sh ctest --test-dir build-sanitize --output-on-failure -L server
  } >"$sanitizer_log" 2>&1 &
  sanitizer_tests=$!
fi
ctest --test-dir build --output-on-failure -j "$((jobs + 1))" -LE 'wall_clock|server' || failed=1
scripts/with-postgres.sh ctest --test-dir build --output-on-failure -L server || failed=1
if [ "$sanitizers" = 1 ]; then
  wait "$sanitizer_tests" || failed=1
  echo "test.sh: the unit tests under the sanitizers (build-sanitize):"
  cat "$sanitizer_log"
  stage "tests: Release, sanitizers' unit tests"
else
  stage "tests: Release"
fi
[ "$failed" = 0 ] || exit 1
ctest --test-dir build --output-on-failure -L wall_clock
stage "tests: the wall-clock test alone"

# Every fuzz target for a few seconds from its seed corpus (fuzz/run.sh alone runs a minute each).
if [ "$sanitizers" = 1 ] && [ "${KALVO_SKIP_FUZZ:-0}" != 1 ]; then
  BUILD_DIR=build-sanitize fuzz/run.sh 5
  stage "fuzzing: 5 s a target"
fi
