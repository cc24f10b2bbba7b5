#!/usr/bin/env bash
# Every comparison of ours against its anchor in one table of medians: the
# conversions (quorrel-convert against the ffmpeg CLI at the settings of the
# catalogue line it converts to, with frame counts, sizes, bit rates and PSNR
# checked), probing (against the same loop over the FFmpeg libraries), the
# picture filters (against eq and hue) and batches of six files (against
# ffmpeg one after the other and two at a time). Each round runs ours, then
# its anchor(s), case by case; the load average is printed beside each round.
# Wall time, CPU time (user + system of all the processes) and peak RSS come
# from bench/measure.py.
#
# It builds nothing and refuses when a binary is missing. The figures mean
# little on a busy machine: look at the load column.
#
# Usage: bench/run_all.sh [build dir] [rounds]      (defaults: build, 3)
# Smaller runs, for trying the script out (defaults in brackets):
#   BENCH_CLIP_SECONDS [20]  length of the clips converted one by one
#   BENCH_HD_SECONDS [10]    length of the 1920x1080 clip (x264 1080p, XviD, MP3)
#   BENCH_SHORT_SECONDS [5]  length of each of the six short clips
#   BENCH_SOUND_SECONDS [60] length of each of the six sound files
#   BENCH_PROBE_FILES [200]  files probed
#   BENCH_FILTER_FRAMES [300] 1920x1080 pictures through each filter chain
#   BENCH_ADD_FILES [1000]   files added through the main window's Add video
#   BENCH_CASES              a regular expression: only the cases it matches
# BENCH_PREVIOUS_BUILD=<build dir> of an older tree with bench/add_bench built:
# the adding case's anchor (without it that case shows our figures alone).
set -euo pipefail
exec python3 "$(dirname "$0")/run_all.py" "$@"
