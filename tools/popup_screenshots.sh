#!/usr/bin/env bash
# Screenshots of the rate-us prompt's two popups over the home screen, headless:
#   tools/popup_screenshots.sh BUILD_DIR OUT_DIR
# The prompt is opened for everyone at once (debug percentile, no delay); the second picture
# answers "Yes" to the opinion question by script.
set -euo pipefail
build=${1:?build directory}
out=${2:?output directory}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
common=(--headless --scene Home --set rate_us.debug=true --set rate_us.delay=0)
"$build/splashdown" "${common[@]}" --seconds 2 --data-dir "$work/opinion" \
  --screenshot "$out/opinion_dialog.png" 2>/dev/null
printf '4.0 tap-object [Popups] Alert/Card/Buttons/Button2\n' > "$work/yes.script"
"$build/splashdown" "${common[@]}" --script "$work/yes.script" --data-dir "$work/rate" \
  --screenshot "$out/rate_popup.png" 2>/dev/null
echo "wrote $out/opinion_dialog.png and $out/rate_popup.png"
