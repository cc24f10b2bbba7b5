#!/usr/bin/env bash
# The preview player against ffplay on the same 1280x720 clip: time from Open
# to the first picture (goal: under 150 ms) and CPU while playing (goal: no
# higher than ffplay), as CPU seconds per second of playback. Both run without
# a display (Qt offscreen, SDL's offscreen video driver) and with SDL's dummy
# sound driver, the picture scaled to the preview's 240x180. ffplay's first
# picture cannot be timed from outside, so only its CPU is compared.
# Wall-clock figures move with the machine's load: each round prints the load
# average beside its figures, and the summary takes the medians of the rounds.
# The first open of a fresh process is timed apart, with the system's own
# sound driver, as the program's first Play meets it (SDL probes the sound
# output once per library copy).
# Usage: bench/preview_vs_ffplay.sh [build dir] [play seconds] [rounds]
set -euo pipefail
build=${1:-build}
secs=${2:-8}
rounds=${3:-5}
exe="$build/bench/preview_bench"
[ -x "$exe" ] || { echo "build the preview_bench target first: cmake --build $build --target preview_bench" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
len=$((secs + 4))
src="$work/src_1280x720.mp4"
ffmpeg -v error -y -f lavfi -i "testsrc2=size=1280x720:rate=25:duration=$len" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$len" -ac 2 \
  -c:v libx264 -preset veryfast -b:v 4M -pix_fmt yuv420p -c:a aac -b:a 192k "$src"

have_ffplay=0
command -v ffplay >/dev/null && have_ffplay=1
: >"$work/rounds"
for r in $(seq 1 "$rounds"); do
  load=$(cut -d' ' -f1 /proc/loadavg)
  cold=$(QT_QPA_PLATFORM=offscreen "$exe" "$build/bin/LibAV" "$src" 1 1 2>/dev/null)
  cold_ms=$(sed -n 's/^first_picture_ms .*median=\([0-9.]*\).*/\1/p' <<<"$cold")
  out=$(SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen "$exe" "$build/bin/LibAV" "$src" 7 "$secs")
  first_ms=$(sed -n 's/^first_picture_ms .*median=\([0-9.]*\).*/\1/p' <<<"$out")
  engine_cpu=$(sed -n 's/^play_cpu_per_s=\([0-9.]*\).*/\1/p' <<<"$out")
  ffplay_cpu=""
  if [ $have_ffplay = 1 ]; then
    # CPU of ffplay and its children (resource usage of reaped children, so no
    # time(1) is needed) over the seconds it plays.
    ffplay_cpu=$(SDL_AUDIODRIVER=dummy python3 - "$src" "$secs" <<'PY'
import os, resource, subprocess, sys
src, secs = sys.argv[1], float(sys.argv[2])
env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
subprocess.run(["ffplay", "-v", "quiet", "-autoexit", "-x", "240", "-y", "180", "-t", str(secs), src],
               env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
u = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{(u.ru_utime + u.ru_stime) / secs:.3f}")
PY
)
  fi
  load_after=$(cut -d' ' -f1 /proc/loadavg)
  echo "round $r: load $load..$load_after   first picture ${first_ms} ms (first open ${cold_ms} ms)   engine ${engine_cpu} CPU s/s   ffplay ${ffplay_cpu:-n/a} CPU s/s"
  sed -n 's/^cpu_s_by_thread /  engine threads (CPU s): /p' <<<"$out"
  echo "$first_ms $engine_cpu ${ffplay_cpu:-0} $load $load_after $cold_ms" >>"$work/rounds"
done
python3 - "$work/rounds" <<'PY'
import statistics, sys
rows = [list(map(float, l.split())) for l in open(sys.argv[1]) if l.strip()]
med = lambda i: statistics.median(r[i] for r in rows)
first, eng, ff = med(0), med(1), med(2)
loads = [r[3] for r in rows] + [r[4] for r in rows]
line = (f"median of {len(rows)} rounds (load {min(loads):.1f}..{max(loads):.1f}): first picture {first:.0f} ms "
        f"(goal < 150: {'met' if first < 150 else 'NOT met'}; first open {med(5):.0f} ms)   engine {eng:.3f} CPU s/s")
if ff > 0:
    ratios = sorted(r[1] / r[2] for r in rows)
    line += (f"   ffplay {ff:.3f} CPU s/s   ratio engine/ffplay {eng / ff:.2f} "
             f"(per round {ratios[0]:.2f}..{ratios[-1]:.2f}; goal <= 1: {'met' if eng <= ff else 'NOT met'})")
print(line)
PY
