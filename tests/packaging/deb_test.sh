#!/usr/bin/env bash
# Builds the .deb with CPack, checks its control data, unpacks it into a scratch root and
# runs the unpacked game headless for a few frames with a screenshot.
#   deb_test.sh BUILD_DIR SCRATCH_DIR
set -uo pipefail
build=$1 scratch=$2
. "$(dirname "$0")/common.sh"
command -v dpkg-deb >/dev/null || fail "dpkg-deb is missing"
rm -rf "$scratch" && mkdir -p "$scratch"
(cd "$build" && cpack -G DEB -B "$scratch/pkg") >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$scratch"/pkg/blotball_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no blotball_*.deb"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libsdl2-2.0-0 libsdl2-mixer libsdl2-ttf libbox2d libsqlite3 fonts-dejavu-core; do
  echo "$depends" | grep -q "$need" || fail "Depends lacks $need: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = blotball ] || fail "package is not named blotball"
dpkg -x "$deb" "$scratch/root" || fail "dpkg -x failed"
check_tree "$scratch/root/usr"
run_installed "$scratch/root/usr" "$scratch/run"
rm -rf "$scratch"
echo "package test passed"
