#!/usr/bin/env bash
# nativeeq / nativehue against the library's eq / hue on 1920x1080 yuv420p
# pictures, one thread and two. Prints frames per second (best of the
# repetitions, as the machine may be busy) and the ratio native / library.
# Usage: bench/run_filters_bench.sh [build dir] [repetitions]
set -euo pipefail
build=${1:-build}
reps=${2:-5}
exe="$build/bench/filters_bench"
[ -x "$exe" ] || { echo "build the filters_bench target first: cmake --build $build --target filters_bench" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$exe" --benchmark_filter='BM_Chain|Kernel' --benchmark_repetitions="$reps" \
  --benchmark_out="$out" --benchmark_out_format=json >/dev/null
python3 - "$out" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
best = {}
cpu = {}  # one thread: frames per second of the measuring thread's own CPU time
for b in data["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    label = b.get("label", b["name"])
    best[label] = max(best.get(label, 0.0), b["fps"])
    cpu[label] = max(cpu.get(label, 0.0), 1000.0 / b["cpu_time"])
pairs = [("nativeeq=20:30", "eq=brightness=0.2:contrast=1.3"),
         ("nativehue=40:50", "hue=h=72:s=1.5"),
         ("nativeeq=20:30,nativehue=40:50", "eq=brightness=0.2:contrast=1.3,hue=h=72:s=1.5")]
print(f"{'chain':34} {'threads':>7} {'native fps':>11} {'library fps':>12} {'ratio':>6}")
for threads in (1, 2):
    for native, library in pairs:
        n = best.get(f"{native} threads={threads}")
        l = best.get(f"{library} threads={threads}")
        if n and l:
            print(f"{native:34} {threads:>7} {n:>11.1f} {l:>12.1f} {n / l:>6.2f}")
print("one thread, by CPU time (steadier on a busy machine):")
for native, library in pairs:
    n = cpu.get(f"{native} threads=1")
    l = cpu.get(f"{library} threads=1")
    if n and l:
        print(f"{native:34} {1:>7} {n:>11.1f} {l:>12.1f} {n / l:>6.2f}")
for b in data["benchmarks"]:
    if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median" and "Kernel" in b["name"]:
        print(f"{b['name']:34} kernel only, one thread: {b['real_time']:.3f} ms per picture")
PY
