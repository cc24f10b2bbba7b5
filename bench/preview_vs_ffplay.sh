#!/usr/bin/env bash
# The preview player against ffplay on the same 1280x720 clip: time from Open
# to the first picture (goal: under 150 ms) and CPU use while playing (goal: no
# higher than ffplay). Both run without a display (Qt offscreen, SDL's
# offscreen video driver) and with SDL's dummy sound driver. ffplay's first
# picture cannot be timed from outside, so only its CPU use is compared.
# Usage: bench/preview_vs_ffplay.sh [build dir] [play seconds]
set -euo pipefail
build=${1:-build}
secs=${2:-8}
exe="$build/bench/preview_bench"
[ -x "$exe" ] || { echo "build the preview_bench target first: cmake --build $build --target preview_bench" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
len=$((secs + 4))
src="$work/src_1280x720.mp4"
ffmpeg -v error -y -f lavfi -i "testsrc2=size=1280x720:rate=25:duration=$len" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$len" -ac 2 \
  -c:v libx264 -preset veryfast -b:v 4M -pix_fmt yuv420p -c:a aac -b:a 192k "$src"

export SDL_AUDIODRIVER=dummy
out=$(QT_QPA_PLATFORM=offscreen "$exe" "$build/bin/LibAV" "$src" 7 "$secs")
echo "$out"
engine_cpu=$(sed -n 's/^play_cpu_percent=\([0-9.]*\).*/\1/p' <<<"$out")
first_ms=$(sed -n 's/^first_picture_ms .*median=\([0-9.]*\).*/\1/p' <<<"$out")

ffplay_cpu=""
if command -v ffplay >/dev/null; then
  # The same span as the engine's measurement: second 1 to 1 + secs, the
  # picture scaled to the preview's size. CPU of the whole run / its wall time.
  s=$(date +%s.%N)
  /usr/bin/time -o "$work/ffplay.time" -f "%U %S" env SDL_VIDEODRIVER=offscreen \
      ffplay -v quiet -autoexit -x 240 -y 180 -t $((secs + 1)) "$src" >/dev/null 2>&1 || true
  read -r u sy < <(tail -1 "$work/ffplay.time")
  e=$(date +%s.%N)
  ffplay_cpu=$(python3 -c "print(round(100*($u+$sy)/($e-$s),1))")
  echo "ffplay_cpu_percent=$ffplay_cpu"
fi
python3 - "$first_ms" "$engine_cpu" "$ffplay_cpu" <<'PY'
import sys
first, eng = float(sys.argv[1]), float(sys.argv[2])
line = f"first picture {first:.0f} ms (goal < 150: {'met' if first < 150 else 'NOT met'})   engine CPU {eng:.1f} %"
if sys.argv[3]:
    ff = float(sys.argv[3])
    line += f"   ffplay CPU {ff:.1f} %   ratio engine/ffplay {eng / ff:.2f}"
print(line)
PY
