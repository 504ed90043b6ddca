#!/usr/bin/env bash
# ./dev's reading of ctest's JUnit file, on a real ctest run of a small project with every
# outcome ctest knows, and on files that hold no results, which must not read as "0 failed".
#   junit_counts_test.sh PATH_TO_DEV
DEV=$1
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# shellcheck source=/dev/null
source "$DEV" || fail "cannot source $DEV"
set +e -uo pipefail

cat >"$SCRATCH/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(outcomes NONE)
enable_testing()
add_test(NAME passes COMMAND true)
add_test(NAME "fails <&\"'>" COMMAND false)
add_test(NAME no_executable COMMAND ${CMAKE_CURRENT_BINARY_DIR}/missing)
add_test(NAME skips COMMAND sh -c "exit 77")
set_tests_properties(skips PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME disabled COMMAND false)
set_tests_properties(disabled PROPERTIES DISABLED TRUE)
add_test(NAME setup_fails COMMAND false)
set_tests_properties(setup_fails PROPERTIES FIXTURES_SETUP base)
add_test(NAME needs_setup COMMAND true)
set_tests_properties(needs_setup PROPERTIES FIXTURES_REQUIRED base)
CMAKE
cmake -S "$SCRATCH" -B "$SCRATCH/build" >/dev/null || fail "cannot configure the sample project"
# Coloured output, as CI services ask for, must not change what is read.
CLICOLOR_FORCE=1 ctest --test-dir "$SCRATCH/build" --output-junit "$SCRATCH/results.xml" >/dev/null 2>&1
[ -s "$SCRATCH/results.xml" ] || fail "ctest wrote no JUnit file"

# A test ctest could not start, or whose fixture failed, counts as failed, as ctest counts it;
# only the one that skipped itself is a skip, and the disabled one is not counted.
counts=$(junit_counts "$SCRATCH/results.xml") || fail "junit_counts rejected ctest's file"
expected="1 4 1
fails <&\"'>
needs_setup
no_executable
setup_fails"
actual=$(head -n 1 <<<"$counts"; tail -n +2 <<<"$counts" | sort)
[ "$actual" = "$expected" ] || fail "read
$actual
expected
$expected"

# Files with no results fail to read.
head -c 300 "$SCRATCH/results.xml" >"$SCRATCH/truncated.xml"
: >"$SCRATCH/empty.xml"
echo '<html><body>no tests</body></html>' >"$SCRATCH/foreign.xml"
for bad in missing.xml empty.xml truncated.xml foreign.xml; do
  if out=$(junit_counts "$SCRATCH/$bad" 2>/dev/null); then
    fail "$bad read as results: $out"
  fi
done
echo "ok"
