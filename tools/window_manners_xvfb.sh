#!/usr/bin/env bash
# Opens the game's window on a virtual display, checks that it carries an icon, then kills the
# window from outside (as xkill or a window manager's force close does) and checks that the
# game ends with status 0 and without an X error. Usage: tools/window_manners_xvfb.sh [binary]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
splash_install_deps xvfb xauth x11-utils
bin="${1:-build/splashdown}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/inside.sh" <<'INSIDE'
set -u
bin="$1"; work="$2"
SDL_AUDIODRIVER=dummy "$bin" --scene fall_1 --seconds 60 --data-dir "$work/data" 2>"$work/stderr" &
game=$!
id=""
for _ in $(seq 100); do
  id="$(xwininfo -root -tree 2>/dev/null | awk '/"Splashdown"/ {print $1; exit}')"
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] || { echo "the game's window never showed"; kill "$game"; exit 1; }
sleep 0.5
if ! xprop -id "$id" _NET_WM_ICON | grep -q "_NET_WM_ICON(CARDINAL) = "; then
  echo "the window has no icon"; kill "$game"; exit 1
fi
xkill -id "$id" >/dev/null
status=0
for _ in $(seq 100); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then echo "the game went on after its window was killed"; kill "$game"; exit 1; fi
wait "$game" || status=$?
echo "$status" >"$work/status"
INSIDE

xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/inside.sh" "$bin" "$work"
status="$(cat "$work/status")"
if [ "$status" != 0 ]; then echo "the game ended with status $status"; cat "$work/stderr"; exit 1; fi
if grep -Eq "X connection|XIO|X Error" "$work/stderr"; then echo "X error on stderr:"; cat "$work/stderr"; exit 1; fi
echo "window with an icon; killed from outside: status 0, no X error"
