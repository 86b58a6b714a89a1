#!/usr/bin/env bash
# Renders the level thumbnails of the level grid from the level scenes themselves, so they
# never drift from the levels: LevelConfig/LevelImg/<section>/<number>.png for every level of
# LevelConfig/sectionConfig.
#
#   tools/thumbnails.sh [level ...]     # all levels, or only the named scenes (fall_3 ...)
#
# SPLASHDOWN names the game's executable (default build/splashdown). Needs ImageMagick.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
resources="$repo/assets/Resources"
bin="${SPLASHDOWN:-$repo/build/splashdown}"
out_root="$resources/LevelConfig/LevelImg"
# One and a half times the size the level grid shows them at (144x112): sharp on a
# 1080-pixel-wide phone. Twice that size cost the windowed game over a megabyte for no sharper
# picture on the screens it runs on.
width=216
height=168
# The level's own HUD (time bar, buttons) is not part of the picture.
hud=120

if [[ ! -x "$bin" ]]; then
  echo "thumbnails: no executable at $bin (build it, or set SPLASHDOWN)" >&2
  exit 1
fi
if ! command -v convert >/dev/null; then
  echo "thumbnails: ImageMagick's convert is needed" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# "<section> <number>" per level, in catalogue order.
levels() {
  python3 - "$resources/LevelConfig/sectionConfig.txt" <<'PY'
import json, re, sys
for line in re.split(r"[\r\n]+", open(sys.argv[1], encoding="utf-8").read()):
    if line.strip():
        section = json.loads(line)
        for number in section["sceneName"]:
            print(section["name"], number)
PY
}

wanted=" $* "
made=0
missing=0
while read -r section number; do
  scene="${section}_${number}"
  [[ $# -eq 0 || "$wanted" == *" $scene "* ]] || continue
  if [[ ! -f "$resources/Scenes/$scene.json" ]]; then
    echo "thumbnails: no scene $scene yet; the grid shows the stand-in picture" >&2
    missing=$((missing + 1))
    continue
  fi
  shot="$work/$scene.png"
  # A fresh player record each time, so no level starts with the player's own state.
  rm -rf "$work/data"
  "$bin" --headless --scene "$scene" --seconds 0.5 --screenshot "$shot" \
    --data-dir "$work/data" >"$work/log" 2>&1 || {
    echo "thumbnails: $scene did not render:" >&2
    cat "$work/log" >&2
    exit 1
  }
  mkdir -p "$out_root/$section"
  # The portrait level fits the picture's height; a blurred copy of it fills the sides.
  convert "$shot" -crop "720x$((1280 - hud))+0+$hud" +repage \
    \( -clone 0 -resize "${width}x${height}^" -gravity center -extent "${width}x${height}" \
       -blur 0x6 -modulate 100,80 \) \
    \( -clone 0 -resize "${width}x${height}" \) \
    -delete 0 -gravity center -composite -strip -define png:exclude-chunks=date,time \
    "$out_root/$section/$number.png"
  made=$((made + 1))
done < <(levels)

echo "thumbnails: $made written under ${out_root#"$repo"/}, $missing level(s) without a scene"
