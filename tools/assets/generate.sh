#!/usr/bin/env bash
# Regenerates every picture and sound under assets/Resources from the scripts in this folder.
# The outputs are checked in, so the build never runs this; run it after changing the art.
#   tools/assets/generate.sh            everything
#   tools/assets/generate.sh sprites    pictures only
#   tools/assets/generate.sh figure     the figure's parts and thumbnails only (Man/)
#   tools/assets/generate.sh audio      sounds only
# Needs the Debian packages imagemagick, sox, libsox-fmt-all (OGG Vorbis), fonts-dejavu-core
# and python3; it installs the missing ones when run as root.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
res="$here/../../assets/Resources"
what="${1:-all}"

need=()
command -v convert >/dev/null || need+=(imagemagick)
command -v sox >/dev/null || need+=(sox libsox-fmt-all)
command -v python3 >/dev/null || need+=(python3)
[ -e /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ] || need+=(fonts-dejavu-core)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y "${need[@]}"
  else
    echo "generate.sh: missing tools; run: sudo apt-get install -y ${need[*]}" >&2
    exit 1
  fi
fi
if ! sox -h 2>/dev/null | grep -q 'FILE FORMATS:.* vorbis'; then
  echo "generate.sh: this sox cannot write OGG Vorbis; install libsox-fmt-all" >&2
  exit 1
fi

# Fixed environment: the same inputs give byte-identical files on every run.
export LC_ALL=C TZ=UTC MAGICK_THREAD_LIMIT=1 OMP_NUM_THREADS=1 PYTHONDONTWRITEBYTECODE=1

case "$what" in
  all | sprites)
    # Whole folders are redrawn so a renamed or dropped picture leaves nothing stale behind.
    rm -rf "$res/Sprites" "$res/Man"
    python3 "$here/generate.py"
    ;;
  figure)
    rm -rf "$res/Man"
    python3 "$here/generate.py" figure
    ;;
esac
case "$what" in
  all | audio)
    rm -rf "$res/Audio"
    python3 "$here/sounds.py"
    echo "wrote $(ls "$res/Audio" | wc -l) sounds"
    ;;
esac
[ "$what" = all ] || [ "$what" = sprites ] || [ "$what" = figure ] || [ "$what" = audio ] || { echo "usage: $0 [all|sprites|figure|audio]" >&2; exit 2; }
