#!/bin/bash
# Measures the bits per pixel each video encoder spends at each quality level
# on a few generated clips; the table in model/RateControl.cpp comes from its
# output. Usage: tools/measure_bpp.sh [work folder]
set -euo pipefail
work=${1:-$(mktemp -d)}
mkdir -p "$work"
w=640 h=360 r=25 secs=6
clips=("testsrc2=s=${w}x${h}:r=$r,noise=alls=4:allf=t"
       "mandelbrot=s=${w}x${h}:r=$r"
       "life=s=${w}x${h}:r=$r:mold=10:ratio=0.2:death_color=#202020:life_color=#c0c080,boxblur=2")
# encoder|quality option|values for visually lossless, high, good, medium, small
rows=("libx264|-crf|18 20 23 26 30"
      "libx265|-crf|18 22 26 30 34"
      "libvpx|-b:v 8M -crf|6 12 20 30 42"
      "libvpx-vp9|-b:v 0 -crf|18 26 32 38 46"
      "mpeg4|-q:v|2 3 5 8 13"
      "libtheora|-q:v|10 8 6 4 2")
for row in "${rows[@]}"; do
    IFS='|' read -r codec opt values <<<"$row"
    line="$codec"
    for v in $values; do
        total=0
        for i in "${!clips[@]}"; do
            out="$work/$codec-$v-$i.mkv"
            ffmpeg -v error -y -f lavfi -i "${clips[$i]}" -t $secs -pix_fmt yuv420p -c:v "$codec" $opt "$v" "$out"
            total=$((total + $(stat -c %s "$out")))
        done
        line+=$(awk -v b="$total" -v n="${#clips[@]}" -v px=$((w * h * r * secs)) \
            'BEGIN { printf " %.4f", b * 8 / n / px }')
    done
    echo "$line"
done
