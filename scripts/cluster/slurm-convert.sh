#!/usr/bin/env bash
# Converts the files named in LIST into OUTDIR on a Slurm cluster: a job array
# of N tasks, task I converting share I/N of the list, and a summary job that
# runs after every task has ended, however it ended.
#
#   scripts/cluster/slurm-convert.sh LIST OUTDIR N [quorrel-convert options]
#   e.g. scripts/cluster/slurm-convert.sh /shared/library.txt /shared/out 20 -p Audio -f "MP3 Audio"
#
# LIST, OUTDIR and quorrel-convert must be at paths every node sees.
# Environment:
#   QUORREL_CONVERT   the program (default: quorrel-convert on PATH)
#   QUORREL_REPORTS   folder of the task reports and the summary (default OUTDIR/quorrel-reports)
#   QUORREL_ARRAY     the tasks to submit (default 1-N; e.g. 3,7 to run two again)
#   QUORREL_CPUS      CPUs per task (default: 1 for single-core encoders, a node's CPUs for x264/x265/VP8/VP9/AV1)
#   QUORREL_SBATCH    further sbatch options, split at spaces (e.g. "--partition=media --time=4:00:00")
set -euo pipefail

shares_are=tasks
# shellcheck source=scripts/cluster/recipe-start.sh
. "$(dirname -- "$0")/recipe-start.sh"

# The format's kind gives the CPUs a task keeps busy.
cores=$("$qc" --cores-per-file "$@")
if [ -n "${QUORREL_CPUS:-}" ]; then
  cpus=$QUORREL_CPUS
elif [ "$cores" = all ]; then
  cpus=$(sinfo -h -o '%c' | sort -n | head -n 1)
  cpus=${cpus%+}
else
  cpus=1
fi
jobs=auto
[ "$cpus" = 1 ] && jobs=1

read -r -a extra <<< "${QUORREL_SBATCH:-}"

# The task's command, quoted for the shell that runs it on the node.
task=$(printf '%q ' "$qc" --files-from "$list" --skip-done --keep-folders -j "$jobs" -o "$out" "$@")
array=$(sbatch --parsable "${extra[@]}" --job-name=quorrel-convert --array="${QUORREL_ARRAY:-1-$n}" \
  --cpus-per-task="$cpus" --output="$reports/task-%a.log" <<EOF
#!/usr/bin/env bash
exec $task --shard "\$SLURM_ARRAY_TASK_ID/$n" --report $(printf '%q' "$reports")/task-"\$SLURM_ARRAY_TASK_ID".jsonl
EOF
)
array=${array%%;*}

summary=$(sbatch --parsable "${extra[@]}" --job-name=quorrel-summary --dependency="afterany:$array" \
  --output="$reports/summary.txt" <<EOF
#!/usr/bin/env bash
shopt -s nullglob
exec $(printf '%q ' "$qc" --summary --files-from "$list") $(printf '%q' "$reports")/task-*.jsonl
EOF
)
summary=${summary%%;*}

echo "array job $array: $n tasks of $cpus CPU(s) each; summary job $summary"
echo "summary: $reports/summary.txt (task logs and reports beside it)"
