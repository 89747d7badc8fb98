#!/usr/bin/env bash
# Installs into a scratch prefix, checks the tree, moves the prefix elsewhere and runs the
# moved game: it must still find its assets, from its own folder.
#   install_test.sh BUILD_DIR SCRATCH_DIR
set -uo pipefail
build=$1 scratch=$2
. "$(dirname "$0")/common.sh"
rm -rf "$scratch" && mkdir -p "$scratch"
cmake --install "$build" --prefix "$scratch/first" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
check_tree "$scratch/first"
mv "$scratch/first" "$scratch/moved"
run_installed "$scratch/moved" "$scratch/run"

# A named assets folder without the game's data: one error line naming it, exit code 1.
out=$(BLOTBALL_ASSETS_DIR="$scratch/nothing-here" "$scratch/moved/bin/blotball" --headless --frames 1 2>&1)
rc=$?
[ $rc -ne 0 ] || fail "missing assets were not reported as a failure"
[ "$(echo "$out" | grep -c "cannot find the game's assets")" = 1 ] || fail "expected one error line, got: $out"
echo "$out" | grep -q "$scratch/nothing-here" || fail "the error line does not name where it looked: $out"
rm -rf "$scratch"
echo "install test passed"
