#!/usr/bin/env bash
# Time per probed file: the job list's decoder against ffprobe, on the same
# generated files in one run, and the same probe as a plain loop over the
# FFmpeg libraries in one process. Usage: bench/probe_vs_ffprobe.sh [BUILD_DIR] [COUNT]
set -euo pipefail
build=${1:-build}
count=${2:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target probe_bench quorrel-media >/dev/null
ffmpeg -v error -f lavfi -i testsrc=size=320x240:rate=25:duration=1 -f lavfi -i sine=duration=1 \
  -c:v libx264 -c:a aac -shortest "$work/seed.mp4"
for i in $(seq 1 "$count"); do cp "$work/seed.mp4" "$work/clip_$i.mp4"; done
files=("$work"/clip_*.mp4)

ours=$("$build/bench/probe_bench" "$build/bin/LibAV" "${files[@]}" 2>/dev/null)
libav=$("$build/bench/probe_bench" --libav "${files[@]}" 2>/dev/null)
start=$(date +%s.%N)
for f in "${files[@]}"; do
  ffprobe -v error -show_entries format=duration:stream=width,height -of csv=p=0 "$f" >/dev/null
done
end=$(date +%s.%N)
awk -v n="$count" -v ours="$ours" -v libav="$libav" -v s="$start" -v e="$end" 'BEGIN {
  theirs = (e - s) * 1000 / n
  printf "files: %d\nquorrel decoder: %.3f ms/file\nlibav loop:      %.3f ms/file (the same probe in one process)\nffprobe:         %.3f ms/file (process start included)\nratio (ours/libav loop): %.3f\nratio (ours/ffprobe): %.3f\n", n, ours, libav, theirs, ours / libav, ours / theirs
}'
