#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game headless from a folder
# outside the build tree, as a player's menu entry would start it.
#   tools/install_smoke.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.splashdown.Splashdown
for f in bin/splashdown share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/16x16/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
  share/splashdown/Resources/Scenes/Home.json; do
  [ -e "$prefix/$f" ] || { echo "install_smoke: $f was not installed" >&2; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
fi

cd "$work"
"$prefix/bin/splashdown" --version | grep -Eq '^splashdown [0-9]+\.[0-9]+\.[0-9]+$'
export XDG_DATA_HOME="$work/xdg"
"$prefix/bin/splashdown" --headless --scene Home --seconds 1
[ -e "$XDG_DATA_HOME/splashdown/player.db" ] || { echo "install_smoke: no player record in the XDG data directory" >&2; exit 1; }

# The installed game reads its own copy of the resources, not the build tree's: without the
# installed Home scene it cannot start there (a missing scene exits with 2).
rm "$prefix/share/splashdown/Resources/Scenes/Home.json"
set +e
"$prefix/bin/splashdown" --headless --scene Home --seconds 1 2>/dev/null
status=$?
set -e
[ "$status" -eq 2 ] || { echo "install_smoke: the installed game did not use its own resources" >&2; exit 1; }
echo "install_smoke: installed game ran from $prefix"
