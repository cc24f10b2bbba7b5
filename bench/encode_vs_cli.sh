#!/usr/bin/env bash
# Wall time of a conversion task of the engine against the ffmpeg CLI with the
# same settings: a 20 s 1280x720 clip to 640x360 libx264 768k + aac 128k.
# Runs alternate, best of N each (the machine is shared). Prints both times
# and the ratio engine / CLI (goal: 1.2 or less).
# Usage: bench/encode_vs_cli.sh [build dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-3}
exe="$build/bench/encode_bench"
[ -x "$exe" ] || { echo "build the encode_bench target first: cmake --build $build --target encode_bench" >&2; exit 1; }
. "$(dirname "$0")/common.sh"
bench_work_dir
src="$work/src_1280x720_20s.mp4"
bench_source_clip "$src" 20

now() { date +%s.%N; }
best_engine=""
best_cli=""
for i in $(seq "$runs"); do
  t=$("$exe" "$src" "$work/engine.mp4")
  best_engine=$(python3 -c "import sys; a=[float(x) for x in sys.argv[1:] if x]; print(min(a))" "$t" $best_engine)
  s=$(now)
  ffmpeg -v error -y -i "$src" -vf scale=640:360 -c:v libx264 -b:v 768k -c:a aac -b:a 128k "$work/cli.mp4"
  e=$(now)
  t=$(python3 -c "print($e - $s)")
  best_cli=$(python3 -c "import sys; a=[float(x) for x in sys.argv[1:] if x]; print(min(a))" "$t" $best_cli)
done
for f in engine cli; do
  ffprobe -v error -show_entries stream=codec_name,width,height,bit_rate:format=duration -of compact "$work/$f.mp4" \
    | sed "s/^/$f: /"
done
python3 - "$best_engine" "$best_cli" <<'PY'
import sys
e, c = float(sys.argv[1]), float(sys.argv[2])
print(f"engine {e:.2f} s   ffmpeg CLI {c:.2f} s   ratio engine/CLI {e / c:.2f}")
PY
