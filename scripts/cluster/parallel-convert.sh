#!/usr/bin/env bash
# Converts the files named in LIST into OUTDIR on a few machines without a
# scheduler: GNU parallel runs share I/N of the list for I = 1..N over ssh,
# then the reports are gathered into one summary.
#
#   scripts/cluster/parallel-convert.sh LIST OUTDIR N [quorrel-convert options]
#   QUORREL_SSHLOGIN="8/alice@box1,8/alice@box2,:" scripts/cluster/parallel-convert.sh lib.txt /shared/out 24 -p Audio -f 0
#
# LIST, OUTDIR and quorrel-convert must be at the same paths on every machine.
# Environment:
#   QUORREL_CONVERT   the program (default: quorrel-convert on PATH)
#   QUORREL_SSHLOGIN  parallel's --sshlogin list (default ":", this machine only)
#   QUORREL_REPORTS   folder of the reports and the summary (default OUTDIR/quorrel-reports)
# The exit status is the summary's: 0 when every listed file is done.
set -euo pipefail

shares_are=shares
# shellcheck source=scripts/cluster/recipe-start.sh
. "$(dirname -- "$0")/recipe-start.sh"

# One share per core for single-core encoders, one per machine for those that take every core.
if [ "$("$qc" --cores-per-file "$@")" = all ]; then slots=1; jobs=auto; else slots=100%; jobs=1; fi

# A failed share still leaves its report; the summary says what failed.
parallel --will-cite --sshlogin "${QUORREL_SSHLOGIN:-:}" --jobs "$slots" -q \
  "$qc" --files-from "$list" --shard '{}'/"$n" --skip-done --keep-folders -j "$jobs" \
  --report "$reports/share-{}.jsonl" -o "$out" "$@" ::: $(seq 1 "$n") || true

shopt -s nullglob
status=0
"$qc" --summary --files-from "$list" "$reports"/share-*.jsonl > "$reports/summary.txt" || status=$?
cat "$reports/summary.txt"
exit "$status"
