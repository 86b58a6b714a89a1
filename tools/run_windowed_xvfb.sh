#!/usr/bin/env bash
# Opens the game's window on a virtual display for a few seconds, takes a screenshot and checks
# that the game exits cleanly. Usage: tools/run_windowed_xvfb.sh [binary] [extra game options]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
splash_install_deps xvfb xauth
bin="${1:-build/splashdown}"
shift || true
shot="$(mktemp --suffix=.png)"
trap 'rm -f "$shot"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$bin" --seconds 3 --screenshot "$shot" "$@"
test -s "$shot"
echo "windowed run under Xvfb: clean exit, screenshot $(stat -c %s "$shot") bytes"
