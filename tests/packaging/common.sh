# Shared checks of the install and package tests. Each failure prints one line and exits 1.
fail() { echo "FAIL: $*" >&2; exit 1; }

# Width and height of a PNG from its header.
png_size() {
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  echo "${w}x${h}"
}

is_png() { [ "$(od -An -c -j1 -N3 "$1" | tr -d ' ')" = "PNG" ]; }

# The files an installed tree must hold under ROOT/share (and ROOT/bin).
check_tree() {
  local root=$1 id=org.blotball.Blotball
  [ -x "$root/bin/blotball" ] || fail "no program at $root/bin/blotball"
  [ -f "$root/share/blotball/dataGameDefines.json" ] || fail "no assets under $root/share/blotball"
  [ ! -e "$root/share/blotball/desktop" ] || fail "launcher pictures were copied among the assets"
  [ -f "$root/share/applications/$id.desktop" ] || fail "no launcher entry"
  [ -f "$root/share/metainfo/$id.metainfo.xml" ] || fail "no metainfo"
  for s in 64 128 256 512; do
    local icon="$root/share/icons/hicolor/${s}x${s}/apps/$id.png"
    [ -f "$icon" ] || fail "no ${s}px icon"
    is_png "$icon" || fail "$icon is not a PNG"
    [ "$(png_size "$icon")" = "${s}x${s}" ] || fail "$icon is $(png_size "$icon"), not ${s}x${s}"
  done
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/share/applications/$id.desktop" || fail "launcher entry does not validate"
  fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >/dev/null ||
      fail "metainfo does not validate"
  fi
}

# Runs the installed program headless for a few frames; its assets must come from ROOT.
run_installed() {
  local root=$1 work=$2 log="$2/run.log"
  mkdir -p "$work/data"
  env -u BLOTBALL_ASSETS_DIR -u BLOTBALL_QUIET BLOTBALL_DATA_DIR="$work/data" \
    "$root/bin/blotball" --headless --frames 8 --screenshot "$work/shot.png" >"$log" 2>&1 ||
    { cat "$log" >&2; fail "the installed game exited with an error"; }
  grep -q "assets $root/share/blotball," "$log" ||
    { cat "$log" >&2; fail "the installed game did not take its assets from $root/share/blotball"; }
  [ -f "$work/shot.png" ] && is_png "$work/shot.png" || fail "no screenshot from the installed game"
  [ "$(png_size "$work/shot.png")" = "1080x1920" ] || fail "screenshot is $(png_size "$work/shot.png")"
}
