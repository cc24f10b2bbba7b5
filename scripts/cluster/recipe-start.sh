# The arguments both recipes take (LIST OUTDIR N [quorrel-convert options]),
# checked, and what they find from them: list, out, n, qc (the program) and
# reports (the folder made for the reports). Sourced with the caller's
# arguments; the three it reads are shifted off. $shares_are names the shares.
if [ $# -lt 3 ]; then
  echo "usage: $0 LIST OUTDIR N [quorrel-convert options]" >&2
  exit 2
fi
list=$(realpath -- "$1")
out=$(realpath -m -- "$2")
n=$3
shift 3
case $n in '' | *[!0-9]* | 0) echo "$0: N must be a whole number of ${shares_are:?}, 1 or more, not \"$n\"" >&2; exit 2 ;; esac
[ -f "$list" ] || { echo "$0: $list: no such list" >&2; exit 2; }

qc=$(command -v -- "${QUORREL_CONVERT:-quorrel-convert}") || { echo "$0: quorrel-convert not found" >&2; exit 2; }
reports=${QUORREL_REPORTS:-$out/quorrel-reports}
mkdir -p -- "$out" "$reports"
