#!/usr/bin/env bash
# The Slurm recipe on a single-node cluster of its own: munge, slurmctld and
# slurmd configured in a temporary folder on this machine, six short sound
# files converted as an array of three tasks, then the outputs and the
# summary checked. Skipped (status 77) only when the daemons cannot start.
#   slurm_test.sh BIN_DIR SOURCE_DIR
set -uo pipefail
bin=$1
src=$2
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

for p in munged slurmctld slurmd sbatch sinfo squeue ffmpeg; do
  command -v "$p" > /dev/null || skip "$p is not installed (scripts/setup.sh installs it)"
done

work=$(mktemp -d /tmp/quorrel-slurm.XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2> /dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

# munge with a key and a socket of its own.
mkdir -p "$work/munge" && chmod 700 "$work/munge"
dd if=/dev/urandom of="$work/munge/munge.key" bs=1024 count=1 status=none
chmod 400 "$work/munge/munge.key"
munged --foreground --force --key-file="$work/munge/munge.key" --socket="$work/munge/munge.socket" \
  --pid-file="$work/munge/munged.pid" --log-file="$work/munge/munged.log" --seed-file="$work/munge/munged.seed" \
  > "$work/munge/out.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -S "$work/munge/munge.socket" ] && break; sleep 0.1; done
[ -S "$work/munge/munge.socket" ] || skip "munged did not start: $(cat "$work/munge/out.log" "$work/munge/munged.log" 2> /dev/null)"

# Free ports, so that runs side by side do not meet.
port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2> /dev/null ||
  echo $((20000 + RANDOM % 20000)); }
ctlport=$(port)
dport=$(port)
host=$(hostname -s)
cpus=$(nproc)
mem=$(awk '/MemTotal/ { print int($2 / 1024 / 2) }' /proc/meminfo)
mkdir -p "$work/state" "$work/spool"
cat > "$work/slurm.conf" << EOF
ClusterName=quorreltest
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$ctlport
SlurmdPort=$dport
SlurmUser=$(id -un)
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$work/munge/munge.socket
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool/%n
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
SchedulerType=sched/backfill
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
ReturnToService=2
SlurmdTimeout=30
InactiveLimit=0
KillWait=5
NodeName=$host NodeAddr=127.0.0.1 CPUs=$cpus RealMemory=$mem State=UNKNOWN
PartitionName=test Nodes=$host Default=YES MaxTime=INFINITE State=UP
EOF
export SLURM_CONF=$work/slurm.conf

slurmctld -D -i -f "$SLURM_CONF" > "$work/slurmctld.out" 2>&1 &
pids+=($!)
slurmd -D -f "$SLURM_CONF" > "$work/slurmd.out" 2>&1 &
pids+=($!)
up=
for _ in $(seq 60); do
  state=$(sinfo -h -o '%T' 2> /dev/null | head -n 1)
  case $state in idle* | mixed* | allocated*) up=1; break ;; esac
  sleep 0.5
done
if [ -z "$up" ]; then
  echo "--- slurmctld"; tail -n 20 "$work/slurmctld.out" "$work/slurmctld.log" 2> /dev/null
  echo "--- slurmd"; tail -n 20 "$work/slurmd.out" "$work/slurmd.log" 2> /dev/null
  echo "--- sinfo"; sinfo 2>&1
  skip "the single-node Slurm did not come up (node state: ${state:-none})"
fi
echo "Slurm up: $(sinfo -h -o '%N %T %c CPUs')"

# Six short sound files in two folders, listed relative to the list.
mkdir -p "$work/lib/one" "$work/lib/two"
: > "$work/lib/list.txt"
for i in 1 2 3 4 5 6; do
  sub=one; [ $i -gt 3 ] && sub=two
  ffmpeg -v error -f lavfi -i "sine=frequency=$((200 * i)):duration=1" "$work/lib/$sub/tone$i.wav" || fail "ffmpeg"
  echo "$sub/tone$i.wav" >> "$work/lib/list.txt"
done

out=$work/out
export QUORREL_CONVERT=$bin/quorrel-convert
export HOME=$work/home XDG_CONFIG_HOME=$work/config
submitted=$(bash "$src/scripts/cluster/slurm-convert.sh" "$work/lib/list.txt" "$out" 3 -p Audio -f "MP3 Audio" 2>&1) ||
  fail "the recipe did not submit: $submitted"
echo "$submitted"
summaryjob=$(sed -n 's/.*summary job \([0-9]*\).*/\1/p' <<< "$submitted")
[ -n "$summaryjob" ] || fail "no summary job in: $submitted"

for _ in $(seq 240); do
  [ -z "$(squeue -h -o %i 2> /dev/null)" ] && break
  sleep 0.5
done
[ -z "$(squeue -h -o %i)" ] || fail "jobs still queued: $(squeue)"

summary=$out/quorrel-reports/summary.txt
[ -f "$summary" ] || fail "no summary was written; reports: $(ls "$out/quorrel-reports")"
cat "$summary"
grep -qx "6 files: 6 done, 0 skipped, 0 failed, 0 not reported" "$summary" || fail "the summary is not all done"
# Each task converted its own share: two files each.
for t in 1 2 3; do
  r=$out/quorrel-reports/task-$t.jsonl
  [ "$(grep -c '"status":"done"' "$r")" = 2 ] || fail "task $t: $(cat "$r" "$out/quorrel-reports/task-$t.log")"
done
for i in 1 2 3 4 5 6; do
  sub=one; [ $i -gt 3 ] && sub=two
  f=$out/$sub/tone$i.mp3
  d=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$f" 2> /dev/null)
  awk -v d="$d" 'BEGIN { exit !(d > 0.9 && d < 1.2) }' || fail "$f: duration ${d:-none}"
done
echo "PASSED: 6 files converted by a Slurm array of 3 tasks"
