#!/usr/bin/env bash
# Runs the test layers of every built tree (host, sanitizers, Windows under Wine, end to end)
# under one CTest run, several tests at once: each Windows tree has a display, prefixes and fault
# folders of its own. Arguments go to ctest. Ends with the slowest tests and one line of counts.
set -Eeuo pipefail
cd "$(dirname "$0")/.."
source scripts/fault-dirs.sh
report_unexpected_failures

[ -f build/CTestTestfile.cmake ] || fail "nothing is built yet: run make test, or scripts/build.sh"
prefix_roots=()
for tree in win32 win64; do
  if [ -f "build/$tree/.tests-built" ]; then prefix_roots+=("$PWD/build/$tree/wine"); fi
done

# The end-to-end run photographs the window in each language; the README shows the pictures of
# the 32-bit editor, the one users run. Without metadata the files change only when the window
# does.
publish_screenshots() {
  local shot
  for shot in build/win32/screenshots/*.bmp; do
    [ -e "$shot" ] || continue
    convert "$shot" -alpha off -strip "docs/$(basename "${shot%.bmp}").png" ||
      echo "$script_name: cannot turn $shot into a PNG" >&2
  done
}

# The ten tests that took longest, from CTest's lines "  n/N Test #k: name ...   Passed  1.23 sec".
print_slowest_tests() {  # ctest output
  echo "Slowest tests:"
  grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$1" |
    sed -E 's/^.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' |
    sort -rn | awk 'NR <= 10 { printf "  %8.1f s  %s\n", $1, $2 }'
}

# One line of counts as CI reads it, from CTest's summary.
print_counts() {  # ctest output
  local total failed skipped
  total=$(sed -nE 's/.* tests failed out of ([0-9]+)$/\1/p' "$1" | tail -1)
  failed=$(sed -nE 's/.* ([0-9]+) tests failed out of [0-9]+$/\1/p' "$1" | tail -1)
  skipped=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*\*\*\*Skipped' "$1" || true)
  [ -n "$total" ] || return 0
  echo "tests: $((total - failed - skipped)) passed, $failed failed, $skipped skipped"
}

clean_up() {
  local root
  for root in "${prefix_roots[@]}"; do remove_fault_dirs "$root/faults"; done
  stop_test_environment
  rm -f "${ctest_log:-}"
}

trap clean_up EXIT
[ ${#prefix_roots[@]} -eq 0 ] || start_test_environment "${prefix_roots[@]}"
for root in "${prefix_roots[@]}"; do make_fault_dirs "$root/faults"; done
rm -f build/win32/screenshots/*.bmp build/win64/screenshots/*.bmp
ctest_log=$(mktemp)
status=0
# As many tests at once as cores: with more, emulated programs slow down enough for Wine's
# cross-process calls (a screen reader's, say) to give up.
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@" | tee "$ctest_log" || status=$?
publish_screenshots
print_slowest_tests "$ctest_log"
print_counts "$ctest_log"
exit "$status"
