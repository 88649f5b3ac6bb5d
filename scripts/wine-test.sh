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
exec "$@"
