#!/usr/bin/env bash
# quorrel-convert against the ffmpeg CLI at equal settings, in one run: a 20 s
# 1280x720 clip into "Web MP4 H.264 (360p)" (640x360 libx264 800k at 30 fps,
# aac 96k 44.1 kHz stereo), which is scale=640:360 -r 30 for the CLI.
# Runs alternate, best of N each (the machine may be shared). Prints wall
# time and peak resident memory of both and the ratios quorrel / CLI
# (goals: wall 1.0 or less, memory 1.2 or less).
# Usage: bench/convert_vs_cli.sh [build dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-3}
exe="$build/bin/quorrel-convert"
[ -x "$exe" ] || { echo "build first: cmake --build $build --target quorrel-convert qm_data quorrel-media" >&2; exit 1; }
. "$(dirname "$0")/common.sh"
bench_work_dir
src="$work/clip.mp4"
bench_source_clip "$src" 20
mkdir -p "$work/q" "$work/home"

# Wall seconds and peak resident kilobytes of one command (bench/measure.py
# measures through GNU time, so the resident figure is the program's own).
measure() {
  python3 "$(dirname "$0")/measure.py" "$@" | awk '{print $1, $3}'
}

results=()
for i in $(seq "$runs"); do
  q=$(HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" measure "$exe" -o "$work/q" \
        -p "Web Video" -f "Web MP4 H.264 (360p)" "$src")
  c=$(measure ffmpeg -v error -y -i "$src" -vf scale=640:360 -r 30 -c:v libx264 -b:v 800k \
        -c:a aac -b:a 96k -ar 44100 -ac 2 "$work/cli.mp4")
  results+=("$q $c")
done
for f in "$work/q/clip.mp4" "$work/cli.mp4"; do
  ffprobe -v error -show_entries stream=codec_name,width,height,r_frame_rate,bit_rate:format=duration -of compact "$f" \
    | sed "s|^|$(basename "$(dirname "$f")")/$(basename "$f"): |"
done
python3 - "${results[@]}" <<'PY'
import sys
runs = [list(map(float, r.split())) for r in sys.argv[1:]]
qt = min(r[0] for r in runs); qm = min(r[1] for r in runs)
ct = min(r[2] for r in runs); cm = min(r[3] for r in runs)
print(f"quorrel-convert {qt:.2f} s {qm/1024:.1f} MiB   ffmpeg CLI {ct:.2f} s {cm/1024:.1f} MiB")
print(f"ratio wall {qt/ct:.2f} (goal <= 1.0)   ratio peak memory {qm/cm:.2f} (goal <= 1.2)")
PY
