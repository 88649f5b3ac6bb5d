# Sourced: folders in which Save must fail or must take care, for the Windows tests: one set per
# tree, so that the trees' tests run side by side. The test script makes them beside the tree's
# prefixes; the test launcher (wine-test.sh) names them to the tests in MORVANE_*_DIR. Root writes
# anywhere, so as root the read-only folder is made immutable rather than merely unwritable.

source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"

remove_fault_dirs() {  # folder
  local faults=$1
  [ -d "$faults" ] || return 0
  if mountpoint -q "$faults/full"; then umount "$faults/full" || fail "cannot unmount $faults/full"; fi
  chattr -i "$faults/readonly" 2>/dev/null || true
  chmod -R u+w "$faults" 2>/dev/null || true
  rm -rf "$faults" || fail "cannot remove the fault folders in $faults"
}

make_fault_dirs() {  # folder
  local faults=$1
  remove_fault_dirs "$faults"
  mkdir -p "$faults/readonly" || fail "cannot make the fault folders in $faults"
  printf 'MEM:050\r\nSTATS:1\r\n' >"$faults/readonly/quenlix.ini"
  if [ "$(id -u)" -eq 0 ]; then
    chattr +i "$faults/readonly" || fail "cannot make $faults/readonly immutable"
  else
    chmod a-w "$faults/readonly"
  fi

  mkdir -p "$faults/dangling"
  ln -s "$faults/dangling/missing.ini" "$faults/dangling/quenlix.ini"

  # quenlix.ini kept elsewhere and linked to, as Linux users of Wine often do.
  mkdir -p "$faults/linked" "$faults/link-target"
  printf 'MEM:050\r\nSTATS:1\r\n' >"$faults/link-target/real.ini"
  ln -s ../link-target/real.ini "$faults/linked/quenlix.ini"

  make_full_disk "$faults/full"
}

# A tiny file system filled to the last page, holding a quenlix.ini; mounting needs root.
make_full_disk() {  # folder
  [ "$(id -u)" -eq 0 ] || return 0
  mkdir -p "$1"
  mount -t tmpfs -o size=16k tmpfs "$1" 2>/dev/null || return 0
  printf 'MEM:050\r\nSTATS:1\r\n' >"$1/quenlix.ini"
  dd if=/dev/zero of="$1/filler" bs=4096 2>/dev/null || true
}

# The variables the Windows tests read, for the folders that are there; a test whose folder is
# missing skips, saying why.
export_fault_dirs() {  # folder
  local faults=$1
  if [ -d "$faults/readonly" ]; then
    export MORVANE_READONLY_DIR MORVANE_DANGLING_DIR MORVANE_LINKED_DIR MORVANE_LINK_TARGET
    MORVANE_READONLY_DIR=$(wine_path "$faults/readonly")
    MORVANE_DANGLING_DIR=$(wine_path "$faults/dangling")
    MORVANE_LINKED_DIR=$(wine_path "$faults/linked")
    MORVANE_LINK_TARGET=$(wine_path "$faults/link-target/real.ini")
  fi
  if mountpoint -q "$faults/full"; then
    export MORVANE_FULL_DIR
    MORVANE_FULL_DIR=$(wine_path "$faults/full")
  fi
}
