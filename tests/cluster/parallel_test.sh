#!/usr/bin/env bash
# The GNU parallel recipe on this machine (--sshlogin ":", no ssh): five short
# sound files and one that is not media, as four shares; the outputs and the
# summary checked, then a rerun that converts nothing again.
#   parallel_test.sh BIN_DIR SOURCE_DIR
set -uo pipefail
bin=$1
src=$2
fail() { echo "FAILED: $*"; exit 1; }
for p in parallel ffmpeg ffprobe; do
  command -v "$p" > /dev/null || { echo "SKIPPED: $p is not installed (scripts/setup.sh installs it)"; exit 77; }
done
work=$(mktemp -d /tmp/quorrel-parallel.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lib/a" "$work/lib/b"
: > "$work/lib/list.txt"
for i in 1 2 3 4 5; do
  sub=a; [ $i -gt 2 ] && sub=b
  ffmpeg -v error -f lavfi -i "sine=frequency=$((300 * i)):duration=1" "$work/lib/$sub/s$i.wav" || fail ffmpeg
  echo "$sub/s$i.wav" >> "$work/lib/list.txt"
done
echo "not media" > "$work/lib/b/broken.wav"
echo "b/broken.wav" >> "$work/lib/list.txt"

export QUORREL_CONVERT=$bin/quorrel-convert QUORREL_SSHLOGIN=:
export HOME=$work/home XDG_CONFIG_HOME=$work/config
out=$work/out
text=$(bash "$src/scripts/cluster/parallel-convert.sh" "$work/lib/list.txt" "$out" 4 -p Audio -f "MP3 Audio" 2>&1)
status=$?
echo "$text"
[ $status = 1 ] || fail "status $status, not 1 for a failed file"
grep -qx "6 files: 5 done, 0 skipped, 1 failed, 0 not reported" <<< "$text" || fail "summary"
grep -q "^failed: $work/lib/b/broken.wav: " <<< "$text" || fail "the failure is not named"
for i in 1 2 3 4 5; do
  sub=a; [ $i -gt 2 ] && sub=b
  d=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$out/$sub/s$i.mp3" 2> /dev/null)
  awk -v d="$d" 'BEGIN { exit !(d > 0.9 && d < 1.2) }' || fail "$out/$sub/s$i.mp3: duration ${d:-none}"
done
before=$(stat -c '%i %Y' "$out"/a/*.mp3 "$out"/b/*.mp3)
rm "$work/lib/b/broken.wav"
text=$(bash "$src/scripts/cluster/parallel-convert.sh" "$work/lib/list.txt" "$out" 4 -p Audio -f "MP3 Audio" 2>&1)
echo "$text"
grep -q "^failed: $work/lib/b/broken.wav: no such file" <<< "$text" || fail "the rerun's failure"
grep -q ", 5 skipped, " <<< "$text" || fail "the rerun converted whole files again"
[ "$before" = "$(stat -c '%i %Y' "$out"/a/*.mp3 "$out"/b/*.mp3)" ] || fail "outputs were rewritten"
echo "PASSED: GNU parallel recipe on this machine"
