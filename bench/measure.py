#!/usr/bin/env python3
"""Wall time, CPU time and peak resident memory of one command.

CPU time is user + system of the command and of every process it waited for,
so a shell loop or xargs running several ffmpeg processes is counted whole.
Peak RSS is the largest single process in that tree, not a sum: for processes
running side by side (xargs -P2) the machine held more than that at once.

The figures come from GNU time (/usr/bin/time) when present. A process started
straight from Python keeps Python's own resident high-water mark through exec
(about 15 MB), which would hide small programs; GNU time is a small process,
so its child starts near zero. Without it, os.wait4 is used and the RSS column
carries that floor (Sample.rss_floor says so).

As a command: measure.py CMD [ARG...]  prints "WALL_S CPU_S PEAK_RSS_KB" and
exits with the command's status; its output goes to /dev/null.
As a module: run(cmd, env=None, cwd=None, capture=False) -> Sample.
"""

import os
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass

GNU_TIME = "/usr/bin/time"


@dataclass
class Sample:
    wall: float         # seconds
    cpu: float          # user + system seconds
    rss_kb: int         # peak resident set of the largest process, kilobytes
    status: int         # exit status, or 128 + signal
    out: str = ""       # standard output when captured
    err: str = ""       # the end of standard error
    rss_floor: bool = False  # True when rss_kb includes the spawning Python


def _have_gnu_time():
    try:
        return subprocess.run([GNU_TIME, "--version"], capture_output=True).returncode == 0
    except OSError:
        return False


HAVE_GNU_TIME = _have_gnu_time()


def run(cmd, env=None, cwd=None, capture=False):
    # Output goes to files, not pipes: reading pipes would need Popen's own
    # wait, and the usage figures come from reaping the child here.
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err, \
            tempfile.NamedTemporaryFile(mode="r") as figures:
        argv = list(cmd)
        if HAVE_GNU_TIME:
            argv = [GNU_TIME, "-q", "-f", "%U %S %M", "-o", figures.name, "--"] + argv
        start = time.monotonic()
        proc = subprocess.Popen(argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                                stdout=out if capture else subprocess.DEVNULL, stderr=err)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.monotonic() - start
        proc.returncode = os.waitstatus_to_exitcode(status)  # keeps Popen from waiting again
        code = proc.returncode if proc.returncode >= 0 else 128 - proc.returncode
        cpu, rss, floor = usage.ru_utime + usage.ru_stime, usage.ru_maxrss, True
        if HAVE_GNU_TIME:
            fields = figures.read().split()
            if len(fields) >= 3:
                cpu, rss, floor = float(fields[-3]) + float(fields[-2]), int(fields[-1]), False
        out.seek(0)
        err.seek(0, os.SEEK_END)
        err.seek(max(0, err.tell() - 2000))
        return Sample(wall, cpu, rss, code, out.read().decode(errors="replace"),
                      err.read().decode(errors="replace"), floor)


def main(argv):
    if len(argv) < 2:
        print("usage: measure.py CMD [ARG...]", file=sys.stderr)
        return 2
    s = run(argv[1:])
    if s.status != 0:
        sys.stderr.write(s.err)
    print(f"{s.wall:.3f} {s.cpu:.3f} {s.rss_kb}")
    return s.status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
