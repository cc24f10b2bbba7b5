# Shared by the scripts that compare with the ffmpeg CLI; sourced, not run.

# bench_source_clip PATH SECONDS: the reference source, a 1280x720 25 fps
# H.264 clip with 48 kHz stereo AAC sound.
bench_source_clip() {
  ffmpeg -v error -y -f lavfi -i "testsrc2=size=1280x720:rate=25:duration=$2" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$2" -ac 2 \
    -c:v libx264 -preset veryfast -b:v 4M -pix_fmt yuv420p -c:a aac -b:a 192k "$1"
}

# bench_work_dir: a temporary folder removed when the script ends.
bench_work_dir() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}
