#!/usr/bin/env bash
# install_test.sh tree|deb BUILD_DIR SOURCE_DIR VERSION APP_ID CMAKE CPACK
#   tree: installs BUILD_DIR into a scratch prefix and plays the installed game from elsewhere;
#   deb:  packs BUILD_DIR with cpack, checks the unpacked game finds its assets, runs lintian on the .deb.
set -uo pipefail
part="$1" build="$2" source="$3" version="$4" id="$5" cmake="$6" cpack="$7"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
need() {
  command -v "$1" >/dev/null || { echo "FAIL: $1 is missing (package $2): run tools/install-deps"; exit 1; }
}

# Runs the installed binary from an empty folder with a fresh home; the rest of the line is
# environment assignments, then -- and the game's arguments.
play() {
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  mkdir -p "$scratch/cwd" "$scratch/home"
  (cd "$scratch/cwd" && env -u CD_ASSETS_DIR -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME \
     -u XDG_CACHE_HOME HOME="$scratch/home" "${env[@]}" "$prefix/bin/checkpoint-drive" "$@")
}

check_tree() {
  need desktop-file-validate desktop-file-utils
  need appstreamcli appstream
  prefix="$scratch/prefix"
  # Stripped, as a package would be: a debug build's binary is large and the disk is shared.
  "$cmake" --install "$build" --prefix "$prefix" --strip >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "cmake --install"; return; }

  local expected=(bin/checkpoint-drive share/checkpoint-drive/assets/scene.json
                  share/checkpoint-drive/assets/Scenes/Game.json "share/applications/$id.desktop"
                  "share/metainfo/$id.metainfo.xml" "share/icons/hicolor/scalable/apps/$id.svg"
                  share/man/man6/checkpoint-drive.6.gz share/doc/checkpoint-drive/copyright
                  share/doc/checkpoint-drive/changelog.gz)
  for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
  done
  for f in "${expected[@]}"; do [ -f "$prefix/$f" ] || fail "not installed: $f"; done
  for size in 16 48 512; do  # the PNG header's width: a mislabelled size would be scaled by the desktop
    local png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    local width
    width="$(od -An -tu1 -j16 -N4 "$png" 2>/dev/null | awk '{print $1*16777216+$2*65536+$3*256+$4}')"
    [ "$width" = "$size" ] || fail "$png is not $size pixels wide"
  done

  # The installed binary finds the installed assets (and checks every template in them), not the
  # source tree it was built from.
  local out
  out="$(play -- --validate-assets 2>&1)"
  [[ "$out" == *"under $prefix/share/checkpoint-drive/assets: 0 problems"* ]] ||
    fail "the installed game did not read its installed assets: $out"

  # A tiny game run: it opens the first screen a new player sees and saves a value; it asks no host.
  cat >"$scratch/start.lua" <<'LUA'
frames(10)
local screen = state().screens.current
expect(screen == "gdprScreen", "a new player is asked for consent first, not on " .. tostring(screen))
prefs_set("install_test", "saved")
LUA
  # With the XDG variables set, then with only $HOME (their defaults).
  local xdg="$scratch/xdg"
  local cases=("$xdg/data $xdg/config $xdg/state|XDG_DATA_HOME=$xdg/data XDG_CONFIG_HOME=$xdg/config XDG_STATE_HOME=$xdg/state XDG_CACHE_HOME=$xdg/cache"
               "$scratch/home/.local/share $scratch/home/.config $scratch/home/.local/state|")
  for case in "${cases[@]}"; do
    read -r data config state <<<"${case%%|*}"
    # shellcheck disable=SC2086  # the assignments are words on purpose
    play ${case#*|} -- --headless --script "$scratch/start.lua" --set net.reachable=false >"$scratch/run.log" 2>&1 ||
      { cat "$scratch/run.log"; fail "the installed game did not run (${case#*|})"; continue; }
    [ -s "$data/checkpoint-drive/prefs.sqlite3" ] || fail "no saves in $data/checkpoint-drive"
    [ -d "$config/checkpoint-drive" ] || fail "no config folder $config/checkpoint-drive"
    [ -s "$state/checkpoint-drive/checkpoint-drive.log" ] || fail "no log in $state/checkpoint-drive"
    [ -z "$(ls -A "$scratch/cwd")" ] || fail "the game wrote into the folder it was started from: $(ls -A "$scratch/cwd")"
    rm -rf "${scratch:?}/home" "$xdg"
  done

  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
  # --no-net: the metainfo names no URL, and a check must not wait for a network the machine may lack.
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate"
  # One version everywhere: a release bumped in CMakeLists.txt but not here ships stale notes.
  grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo has no release $version"
  [ "$(head -1 "$source/packaging/changelog")" = "checkpoint-drive ($version) unstable; urgency=medium" ] ||
    fail "packaging/changelog does not start with version $version"
}

check_deb() {
  need lintian lintian
  need dpkg-shlibdeps dpkg-dev
  "$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/pack" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack"; return; }
  local deb
  deb="$(ls "$scratch"/pack/*.deb 2>/dev/null | head -1)"
  [ -n "$deb" ] || { fail "cpack made no .deb"; return; }
  [ "$(basename "$deb")" = "checkpoint-drive_${version}_$(dpkg --print-architecture).deb" ] ||
    fail "unexpected package file name $(basename "$deb")"
  [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
  local depends
  depends="$(dpkg-deb -f "$deb" Depends)"
  for pkg in libsdl2-2.0-0 libbullet fonts-dejavu-core liblua5.4; do
    [[ "$depends" == *"$pkg"* ]] || fail "Depends lacks $pkg: $depends"
  done
  dpkg-deb -c "$deb" >"$scratch/contents"
  for f in usr/games/checkpoint-drive usr/share/checkpoint-drive/assets/scene.json \
           "usr/share/applications/$id.desktop" usr/share/doc/checkpoint-drive/copyright; do
    grep -q " \./$f\$" "$scratch/contents" || fail "the package has no /$f"
  done
  ! grep -q ' \./usr/bin/' "$scratch/contents" || fail "the package keeps a /usr/bin beside /usr/games"
  # The package's layout (/usr/games beside /usr/share) still leads the game to its assets.
  dpkg-deb -x "$deb" "$scratch/root"
  local out
  out="$(cd "$scratch" && env -u CD_ASSETS_DIR "$scratch/root/usr/games/checkpoint-drive" --validate-assets 2>&1)"
  [[ "$out" == *"under $scratch/root/usr/share/checkpoint-drive/assets: 0 problems"* ]] ||
    fail "the packaged game did not read its packaged assets: $out"
  # Errors fail the test; warnings are shown for the log.
  lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"
}

case "$part" in
  tree) check_tree ;;
  deb) check_deb ;;
  *) echo "unknown part $part"; exit 2 ;;
esac
exit $failed
