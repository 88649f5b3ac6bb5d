#!/usr/bin/env bash
# Runs one test command in its tree's Windows world: the tree's plain Wine prefix unless the test
# names another, the display the test script started for the tree and the tree's fault folders.
# CTest runs every Windows test through it, the listing of a program's cases included, so no
# test starts Wine in a prefix of the user's.
# Usage: wine-test.sh ROOT COMMAND [ARGUMENTS...]; ROOT is the tree's build/<tree>/wine.
set -Eeuo pipefail
source "$(dirname "$0")/fault-dirs.sh"
report_unexpected_failures
[ $# -ge 2 ] || fail "usage: wine-test.sh ROOT COMMAND [ARGUMENTS...]"
root=$1
shift

wine_environment
# A Windows program that crashes ends at once, and its test fails: Wine's debugger would inherit
# the test's output and keep CTest waiting for it to close.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winedbg.exe=d"
export WINEPREFIX=${WINEPREFIX:-$root/plain}
if [ -r "$root/display" ]; then
  DISPLAY=$(<"$root/display")
  export DISPLAY
fi
# CTest run without the test script (its listing of a program's cases, ctest -N, included) finds
# no prefixes in a fresh tree: they are made where the test script makes them, one maker at a time.
if [ ! -f "$WINEPREFIX/.morvane-ready" ]; then
  [[ $WINEPREFIX == "$root"/* ]] || fail "no Wine prefix at $WINEPREFIX"
  mkdir -p "$root" || fail "cannot make the directory $root"
  exec {lock}>"$root/.making-prefixes"
  flock "$lock" || fail "cannot lock $root/.making-prefixes"
  make_test_prefixes "$root"
  exec {lock}>&-
fi
export_fault_dirs "$root/faults"
if i386_emulated; then export MORVANE_I386_EMULATED=1; fi

# Wine starts its own helpers (the desktop's process, the COM service) on demand, from whichever
# program first needs them, and they inherit its output and live on: on a pipe, CTest would wait
# for them to close it. The test's output goes through a file instead, and the test ends with
# its program.
output=$(mktemp) || fail "cannot make a temporary file for the test's output"
status=0
"$@" >"$output" 2>&1 </dev/null || status=$?
cat "$output"
rm -f "$output"
exit "$status"
