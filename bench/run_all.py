#!/usr/bin/env python3
"""Every comparison of ours against its anchor, interleaved, in one table.

Run through bench/run_all.sh [build dir] [rounds]; see there for the knobs.
Builds nothing: it uses the binaries found in the build folder and refuses,
naming the targets, when one is missing.
"""

import json
import os
import re
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import measure  # noqa: E402

TARGETS = "quorrel-convert quorrel-media qm_data probe_bench filters_bench add_bench"


def knob(name, default):
    value = os.environ.get(name, "")
    try:
        return float(value) if value else default
    except ValueError:
        sys.exit(f"run_all.sh: {name}={value!r} is not a number")


def fmt_secs(s):
    return f"{s:g}"


# --- the catalogue -----------------------------------------------------------

def read_catalogue():
    """Formats by name, and category titles by id, from the readable source
    of the catalogue the build scrambles into Formats.dat."""
    fields = re.compile(r'(\w+)="([^"]*)"')
    formats = {}
    with open(os.path.join(ROOT, "data/quorrel-profiles/Formats.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("<format "):
                a = dict(fields.findall(line))
                formats[a["name"]] = a
    titles = {}
    with open(os.path.join(ROOT, "data/quorrel-profiles/Profiles.dat"), encoding="utf-8") as f:
        for line in f:
            if "<category " in line:
                a = dict(fields.findall(line))
                titles[a["id"]] = a["title"]
    return formats, titles


def frame_rate(fmt):
    # The catalogue keeps frames per second x 1000; the converter rounds it
    # to whole frames per second (29970 -> 30), so the anchor does too.
    return int(int(fmt["frame_rate"]) / 1000 + 0.5)


def anchor_codec_args(fmt):
    """The ffmpeg CLI's output options for a catalogue format, after any
    picture filter."""
    args = []
    if fmt["video_codec_name"]:
        codec, tag = fmt["video_codec_name"], None
        if codec == "libxvid":
            # The converter writes Xvid with the built-in MPEG-4 encoder,
            # tagged XVID; the same encoder keeps the comparison about the
            # program, not about two encoders.
            codec, tag = "mpeg4", "XVID"
        args += ["-r", str(frame_rate(fmt)), "-vsync", "cfr", "-c:v", codec]
        if tag:
            args += ["-vtag", tag]
        args += ["-b:v", fmt["video_bitrate"]]
    else:
        args += ["-vn"]
    args += ["-c:a", fmt["audio_codec_name"], "-b:a", fmt["audio_bitrate"],
             "-ar", fmt["sample_rate"], "-ac", fmt["channel"]]
    return args


def scale_filter(fmt):
    return f"scale={fmt['width']}:{fmt['height']}"


def letterbox_filter(width, height, fmt):
    """The converter's picture chain for a source of another shape than the
    format's (aspect kept): black bars added at the source's size, then the
    scale, as model/TaskBuilder.cpp builds it."""
    tw, th = int(fmt["width"]), int(fmt["height"])
    if tw * height == th * width:
        return scale_filter(fmt)
    if tw / th < width / height:
        bar = round(th * height / (2 * (height * tw / width)) - height / 2)
        w, h, x, y = width, height + 2 * bar, 0, bar
    else:
        bar = round(tw * width / (2 * (width * th / height)) - width / 2)
        w, h, x, y = width + 2 * bar, height, bar, 0
    w, h = w + w % 2, h + h % 2
    return f"pad={w}:{h}:{x}:{y}:black,{scale_filter(fmt)}"


# --- inputs ------------------------------------------------------------------

def ffmpeg(*args):
    subprocess.run(["ffmpeg", "-v", "error", "-nostdin", "-y", *args], check=True)


def make_clip(path, size, seconds, pattern="testsrc2", tone=440):
    """25 fps H.264 with 48 kHz stereo AAC, as bench/common.sh makes it."""
    ffmpeg("-f", "lavfi", "-i", f"{pattern}=size={size}:rate=25:duration={fmt_secs(seconds)}",
           "-f", "lavfi", "-i", f"sine=frequency={tone}:sample_rate=48000:duration={fmt_secs(seconds)}",
           "-ac", "2", "-c:v", "libx264", "-preset", "veryfast", "-b:v", "4M", "-pix_fmt", "yuv420p",
           "-c:a", "aac", "-b:a", "192k", path)


def make_tracks_clip(path, work, size, seconds):
    """The same clip with two sound tracks (English 440 Hz, German 660 Hz) and SRT subtitles, in MKV."""
    srt = os.path.join(work, "in/lines.srt")
    with open(srt, "w") as f:
        for i in range(int(seconds)):
            t = f"{i // 3600:02d}:{i // 60 % 60:02d}:{i % 60:02d}"
            f.write(f"{i + 1}\n{t},100 --> {t},900\nLine {i + 1}\n\n")
    d = fmt_secs(seconds)
    ffmpeg("-f", "lavfi", "-i", f"testsrc2=size={size}:rate=25:duration={d}",
           "-f", "lavfi", "-i", f"sine=frequency=440:sample_rate=48000:duration={d}",
           "-f", "lavfi", "-i", f"sine=frequency=660:sample_rate=48000:duration={d}", "-i", srt,
           "-map", "0:v", "-map", "1:a", "-map", "2:a", "-map", "3:s", "-ac", "2", "-c:v", "libx264",
           "-preset", "veryfast", "-b:v", "4M", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "192k", "-c:s", "srt",
           "-metadata:s:a:0", "language=eng", "-metadata:s:a:1", "language=ger", path)


def make_sound(path, seconds, tone):
    ffmpeg("-f", "lavfi", "-i", f"sine=frequency={tone}:sample_rate=48000:duration={fmt_secs(seconds)}",
           "-ac", "2", "-c:a", "pcm_s16le", path)


# --- cases -------------------------------------------------------------------

@dataclass
class Case:
    name: str
    ours: list
    anchors: list                 # (label, argv)
    ours_env: dict = None
    out_dirs: list = field(default_factory=list)   # emptied before every run
    check: dict = None            # conversion checks: format, outputs, reference argv
    note: str = ""                # how to read stdout figures ("ms/file", "fps")
    figures: int = 1              # leading numbers of stdout the note names
    failed: str = ""


def ours_convert(exe, outdir, fmt, titles, inputs, merge=False, extra=()):
    return [exe, "-q", "--overwrite", "-o", outdir, "-p", titles[fmt["id"]], "-f", fmt["name"],
            *(["--merge"] if merge else []), *extra, *inputs]


def preset_file(path, fmt, **rate):
    """A preset file of the catalogue line with a rate mode of its own, as
    the settings window's "Save as preset..." writes it."""
    fields = {k: v for k, v in fmt.items() if k != "name"}
    fields.update(rate)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"quorrelPreset": 1, "name": fmt["name"], "format": fields}, f)
    return path


def stem(path):
    return os.path.splitext(os.path.basename(path))[0]


def build_cases(build, work, formats, titles):
    exe = os.path.join(build, "bin/quorrel-convert")
    libav = os.path.join(build, "bin/LibAV")
    probe = os.path.join(build, "bench/probe_bench")
    filters = os.path.join(build, "bench/filters_bench")
    adder = os.path.join(build, "bench/add_bench")
    home = os.path.join(work, "home")
    os.makedirs(os.path.join(home, ".config"), exist_ok=True)
    # A private home: the user's settings and last choices are not read.
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))

    secs = knob("BENCH_CLIP_SECONDS", 20)
    short = knob("BENCH_SHORT_SECONDS", 5)
    sound = knob("BENCH_SOUND_SECONDS", 60)
    hd_secs = knob("BENCH_HD_SECONDS", 10)
    probe_files = int(knob("BENCH_PROBE_FILES", 200))
    add_files = int(knob("BENCH_ADD_FILES", 1000))
    filter_frames = int(knob("BENCH_FILTER_FRAMES", 300))

    src = os.path.join(work, "in/clip720.mp4")
    src43 = os.path.join(work, "in/clip4x3.mp4")
    second = os.path.join(work, "in/second720.mp4")
    hd = os.path.join(work, "in/clip1080.mp4")
    os.makedirs(os.path.dirname(src))
    print(f"making inputs ({fmt_secs(secs)} s clips, {fmt_secs(hd_secs)} s 1080p clip, {fmt_secs(short)} s short "
          f"clips, {fmt_secs(sound)} s sounds) ...", flush=True)
    make_clip(src, "1280x720", secs)
    make_clip(hd, "1920x1080", hd_secs)
    make_clip(src43, "960x720", secs)
    make_clip(second, "1280x720", max(secs / 2, 1), pattern="testsrc", tone=660)
    tracks = os.path.join(work, "in/tracks720.mkv")
    make_tracks_clip(tracks, work, "1280x720", secs)

    cases = []

    # picture_filter: the anchor's filters when the converter's chain is more than
    # the scale (bars for a source of another shape).
    # rate_mode: the preset's rate mode, with the anchor's video rate options in
    # place of -b:v ("passes" 2: the CLI's two passes, the first into null).
    # ours_extra / anchor_maps: what both sides are told to take besides one
    # picture and one sound track.
    def convert(name, fmt_name, inputs, merge=False, picture_filter=None, rate_mode=None, anchor_rate=None, passes=1,
                ours_extra=(), anchor_maps=()):
        fmt = formats[fmt_name]
        vf = picture_filter or scale_filter(fmt)
        d = os.path.join(work, "out", re.sub(r"\W+", "_", name))
        qdir, cdir = d + "/ours", d + "/cli"
        ext = fmt["format_ext"]
        cli_out = os.path.join(cdir, ("Joined" if merge else stem(inputs[0])) + ext)
        ours_out = os.path.join(qdir, ("Joined" if merge else stem(inputs[0])) + ext)
        codec = anchor_codec_args(fmt)
        video = bool(fmt["video_codec_name"])
        if merge:
            w, h = fmt["width"], fmt["height"]
            parts = "".join(f"[{i}:v]scale={w}:{h},setsar=1[v{i}];" for i in range(len(inputs)))
            joined = "".join(f"[v{i}][{i}:a]" for i in range(len(inputs)))
            picture = ["-filter_complex", f"{parts}{joined}concat=n={len(inputs)}:v=1:a=1[v][a]",
                       "-map", "[v]", "-map", "[a]"]
        else:
            picture = ["-vf", vf] if video else []
        if anchor_rate:
            at = codec.index("-b:v")
            codec[at:at + 2] = anchor_rate
        ins = [a for i in inputs for a in ("-i", i)]
        anchor = ["ffmpeg", "-v", "error", "-nostdin", "-y", *ins, *anchor_maps, *picture, *codec, cli_out]
        if passes == 2:
            log = os.path.join(d, "pass")
            video_only = codec[:codec.index("-c:a")]
            first = ["ffmpeg", "-v", "error", "-nostdin", "-y", *ins, *anchor_maps, *picture, *video_only, "-pass", "1",
                     "-passlogfile", log, "-an", "-f", "null", "/dev/null"]
            second = anchor[:-1] + ["-pass", "2", "-passlogfile", log, cli_out]
            anchor = ["sh", "-c", shlex.join(first) + " && " + shlex.join(second)]
        references = []
        if video:
            # Two lossless references with the same scaling, one per way of
            # bringing 25 pictures a second to the format's rate: the CLI's
            # own (-r with -vsync cfr, as the anchor does) and the fps filter's
            # (each slot holds the picture on show at its time). Which one an
            # output matches says how it chose its repeated pictures; its PSNR
            # against that one says how well it encoded them.
            rate = str(frame_rate(fmt))
            head = ["ffmpeg", "-v", "error", "-nostdin", "-y", *ins]
            tail = ["-vsync", "cfr", "-c:v", "ffv1", "-an"]
            if merge:
                joined = parts + "".join(f"[v{i}]" for i in range(len(inputs))) + f"concat=n={len(inputs)}:v=1:a=0"
                references = [("-r", head + ["-filter_complex", joined + "[v]", "-map", "[v]", "-r", rate] + tail),
                              ("fps", head + ["-filter_complex", joined + f",fps={rate}[v]", "-map", "[v]"] + tail)]
            else:
                references = [("-r", head + ["-vf", vf, "-r", rate] + tail),
                              ("fps", head + ["-vf", f"{vf},fps={rate}"] + tail)]
        ours = ours_convert(exe, qdir, fmt, titles, inputs, merge, ours_extra)
        if rate_mode:
            preset = preset_file(os.path.join(d, "preset.json"), fmt, **rate_mode)
            ours = [exe, "-q", "--overwrite", "-o", qdir, "--preset", preset, *inputs]
        cases.append(Case(name, ours, [("ffmpeg", anchor)],
                          ours_env=env, out_dirs=[qdir, cdir],
                          check={"format": fmt, "ours": ours_out, "cli": cli_out, "references": references}))

    convert("720p -> Web MP4 x264 360p", "Web MP4 H.264 (360p)", [src])
    convert("4:3 -> AVI XviD", "AVI Video (XviD)", [src43])
    convert("720p -> WebM VP8 480p", "WebM VP8 (480p)", [src])
    convert("720p -> MP3 (its sound)", "MP3 Audio", [src])
    # Constant quality ("good" is x264's CRF 23) and a target size in two
    # passes, at the video rate the converter works out for it.
    convert("720p -> Web MP4 x264 CRF 23", "Web MP4 H.264 (360p)", [src],
            rate_mode={"rate_mode": "quality", "quality_level": "2"}, anchor_rate=["-crf", "23"])
    web = formats["Web MP4 H.264 (360p)"]
    target_mb = 2.0 * secs / 20
    two_pass_rate = int(target_mb * 1048576 * 8 * 0.994 / secs - int(web["audio_bitrate"]))
    convert("720p -> Web MP4 x264 2-pass", "Web MP4 H.264 (360p)", [src],
            rate_mode={"rate_mode": "size", "target_size": f"{target_mb:g}"},
            anchor_rate=["-b:v", str(two_pass_rate)], passes=2)
    convert("merge 2 clips -> Web MP4", "Web MP4 H.264 (360p)", [src, second], merge=True)
    # Full HD: the catalogue's 1080p x264 line (the picture keeps its size),
    # XviD with bars (16:9 into 640x480), and the sound alone.
    convert("1080p -> HD MP4 x264 1080p", "HD MP4 H.264 (1080p)", [hd])
    convert("1080p -> AVI XviD, bars", "AVI Video (XviD)", [hd],
            picture_filter=letterbox_filter(1920, 1080, formats["AVI Video (XviD)"]))
    convert("1080p -> MP3 (its sound)", "MP3 Audio", [hd])
    # Every sound track and the subtitles go along: both sides map them all.
    convert("720p 2 sound tracks + subtitles -> MKV x264", "MKV Video (H.264)", [tracks],
            picture_filter=letterbox_filter(1280, 720, formats["MKV Video (H.264)"]),
            ours_extra=["--sound", "all"], anchor_maps=["-map", "0:v", "-map", "0:a", "-map", "0:s", "-c:s", "copy"])

    # Probing: the job list's decoder against the same loop over the libraries.
    seeds = []
    pdir = os.path.join(work, "probe")
    os.makedirs(pdir)
    for ext, args in ((".mp4", ["-c:v", "libx264", "-c:a", "aac"]),
                      (".mkv", ["-c:v", "mpeg4", "-c:a", "libvorbis"]),
                      (".avi", ["-c:v", "mpeg4", "-c:a", "libmp3lame"]),
                      (".mp3", ["-vn", "-c:a", "libmp3lame"])):
        seed = os.path.join(pdir, "seed" + ext)
        ffmpeg("-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1", "-f", "lavfi",
               "-i", "sine=duration=1", *args, "-shortest", seed)
        seeds.append(seed)
    files = []
    for i in range(probe_files):
        seed = seeds[i % len(seeds)]
        f = os.path.join(pdir, f"file_{i}{os.path.splitext(seed)[1]}")
        shutil.copyfile(seed, f)
        files.append(f)
    cases.append(Case(f"probe {probe_files} files", [probe, libav, *files],
                      [("libav loop", [probe, "--libav", *files])], note="ms/file"))

    # Adding files through the main window's Add video, offscreen: the whole
    # time and the longest stall of the window's thread. The anchor is the
    # same program of an older build (BENCH_PREVIOUS_BUILD); without one, ours alone.
    adir = os.path.join(work, "add")
    os.makedirs(adir)
    for i in range(add_files):
        seed = seeds[i % 3]  # the three clips with pictures
        os.symlink(seed, os.path.join(adir, f"file_{i:04d}{os.path.splitext(seed)[1]}"))
    previous = os.environ.get("BENCH_PREVIOUS_BUILD", "")
    anchors = [("previous build", [os.path.join(os.path.abspath(previous), "bench/add_bench"), adir])] \
        if previous else []
    cases.append(Case(f"add {add_files} files", [adder, adir], anchors, ours_env=env,
                      note="add ms / longest stall ms", figures=2))

    # Picture filters: the same adjustment on both sides (nativeeq 20:30 is
    # y * 1.3 + 12, eq's brightness 0.2 and contrast 1.3; nativehue 40:50 is
    # 72 degrees and a saturation factor of 1.5).
    for native, label, library, threads in (
            ("nativeeq=20:30", "eq", "eq=brightness=0.2:contrast=1.3", 1),
            ("nativehue=40:50", "hue", "hue=h=72:s=1.5", 1),
            ("nativeeq=20:30,nativehue=40:50", "eq,hue", "eq=brightness=0.2:contrast=1.3,hue=h=72:s=1.5", 2)):
        run = [filters, "--frames", str(filter_frames), "--threads", str(threads)]
        cases.append(Case(f"{native} {threads}t", run + [native], [(label, run + [library])], note="fps"))

    # Batches: one call of ours with six files against six ffmpeg processes,
    # one after the other and two at a time.
    def batch(name, fmt_name, inputs):
        fmt = formats[fmt_name]
        d = os.path.join(work, "out", re.sub(r"\W+", "_", name))
        qdir, sdir, pdir_ = d + "/ours", d + "/seq", d + "/p2"
        listing = d + "/inputs"
        os.makedirs(d, exist_ok=True)
        with open(listing, "wb") as f:
            f.write(b"".join(os.fsencode(i) + b"\0" for i in inputs))
        picture = ["-vf", scale_filter(fmt)] if fmt["video_codec_name"] else []
        opts = " ".join(shlex.quote(a) for a in picture + anchor_codec_args(fmt))

        def one_by_one(outdir, parallel):
            script = (f'exec ffmpeg -v error -nostdin -y -i "$1" {opts} '
                      f'{shlex.quote(outdir)}/"$(basename "${{1%.*}}")"{shlex.quote(fmt["format_ext"])}')
            return ["xargs", "-0", f"-P{parallel}", "-n1", "-a", listing, "sh", "-c", script, "sh"]

        cases.append(Case(name, ours_convert(exe, qdir, fmt, titles, inputs),
                          [("ffmpeg x6 in turn", one_by_one(sdir, 1)), ("xargs -P2 ffmpeg", one_by_one(pdir_, 2))],
                          ours_env=env, out_dirs=[qdir, sdir, pdir_]))

    sounds, clips, clips43 = [], [], []
    for i in range(6):
        sounds.append(os.path.join(work, f"in/sound_{i}.wav"))
        make_sound(sounds[-1], sound, 300 + 100 * i)
        clips.append(os.path.join(work, f"in/short720_{i}.mp4"))
        make_clip(clips[-1], "1280x720", short, tone=300 + 100 * i)
        clips43.append(os.path.join(work, f"in/short4x3_{i}.mp4"))
        make_clip(clips43[-1], "960x720", short, tone=300 + 100 * i)
    batch("6 sounds -> MP3", "MP3 Audio", sounds)
    batch("6 short 4:3 -> AVI XviD", "AVI Video (XviD)", clips43)
    batch("6 short 720p -> Web MP4 x264", "Web MP4 H.264 (360p)", clips)
    return cases


# --- checks of the conversions ------------------------------------------------

def probe_output(path, fps):
    """Codec, frames, size and bit rates of one output, from ffprobe."""
    import json
    r = subprocess.run(["ffprobe", "-v", "error", "-count_packets", "-show_entries",
                        "stream=index,codec_type,codec_name,width,height,sample_rate,channels,nb_read_packets"
                        ":format=duration", "-of", "json", path], capture_output=True, text=True)
    if r.returncode != 0:
        return None
    info = json.loads(r.stdout)
    sizes = {}
    pk = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "packet=stream_index,size", "-of", "csv=p=0",
                         path], capture_output=True, text=True).stdout
    for line in pk.split():
        i, s = line.split(",")[:2]
        sizes[int(i)] = sizes.get(int(i), 0) + int(s)
    duration = float(info.get("format", {}).get("duration", 0) or 0)
    out = {}
    for s in info.get("streams", []):
        kind = s.get("codec_type")
        if kind == "video":
            frames = int(s.get("nb_read_packets", 0))
            secs = frames / fps if fps else duration
            out["video"] = {"codec": s.get("codec_name"), "frames": frames,
                            "size": f"{s.get('width')}x{s.get('height')}",
                            "kbps": sizes.get(s["index"], 0) * 8 / secs / 1000 if secs else 0}
        elif kind == "audio":
            out["audio"] = {"codec": s.get("codec_name"), "rate": s.get("sample_rate"),
                            "channels": s.get("channels"),
                            "kbps": sizes.get(s["index"], 0) * 8 / duration / 1000 if duration else 0}
    out["duration"] = duration
    return out


def psnr(path, reference, fps):
    # Frames paired by their index: each side's own time stamps do not matter.
    pts = f"setpts=N/({fps}*TB)"
    r = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-nostdin", "-i", path, "-i", reference,
                        "-lavfi", f"[0:v]format=yuv420p,{pts}[a];[1:v]format=yuv420p,{pts}[b];"
                                  "[a][b]psnr=shortest=1", "-f", "null", "-"],
                       capture_output=True, text=True)
    m = re.search(r"PSNR .*average:(\S+)", r.stderr)
    if not m:
        return "?"
    try:
        return f"{float(m.group(1)):.2f}"
    except ValueError:
        return m.group(1)  # "inf": the same pictures


def report_checks(cases, work):
    print("\nConversion checks (outputs of the last round, by ffprobe). PSNR in dB against two lossless")
    print("references with the same scaling: frame rate brought to the format's by the CLI's -r, and by the")
    print("fps filter; the two differ in which pictures they repeat.")
    print(f"  {'case':28} {'side':4} {'video':6} {'frames':>6} {'size':>9} {'kb/s':>6}  "
          f"{'sound':7} {'Hz':>6} {'ch':>2} {'kb/s':>5} {'secs':>6} {'PSNR -r':>8} {'PSNR fps':>8}")
    for c in cases:
        if not c.check or c.failed:
            continue
        fmt = c.check["format"]
        fps = frame_rate(fmt) if fmt["video_codec_name"] else 0
        refs = []
        for i, (_, argv) in enumerate(c.check["references"]):
            refs.append(os.path.join(work, f"reference{i}.mkv"))
            subprocess.run(argv + [refs[-1]], check=True)
        got = {}
        for side in ("ours", "cli"):
            p = probe_output(c.check[side], fps)
            got[side] = p
            if p is None:
                print(f"  {c.name:28} {side:4} cannot be read: {c.check[side]}")
                continue
            v, a = p.get("video", {}), p.get("audio", {})
            q = [psnr(c.check[side], r, fps) if v else "" for r in refs] + ["", ""]
            vkbps = f"{v['kbps']:.0f}" if v else ""
            print(f"  {c.name:28} {side:4} {v.get('codec', '-'):6} {v.get('frames', ''):>6} {v.get('size', ''):>9} "
                  f"{vkbps:>6}  {a.get('codec', '-'):7} {a.get('rate', ''):>6} "
                  f"{a.get('channels', ''):>2} {a.get('kbps', 0):>5.0f} {p['duration']:>6.2f} {q[0]:>8} {q[1]:>8}")
        for r in refs:
            os.remove(r)
        o, k = got.get("ours"), got.get("cli")
        if not o or not k:
            continue
        verdict = []
        if fmt["video_codec_name"]:
            ov, kv = o.get("video", {}), k.get("video", {})
            verdict.append("frames " + ("equal" if ov.get("frames") == kv.get("frames") else "DIFFER"))
            want = f"{fmt['width']}x{fmt['height']}"
            verdict.append("size " + ("equal" if ov.get("size") == kv.get("size") == want else "DIFFERS"))
            kb = kv.get("kbps") or 1
            verdict.append(f"video rate ours/cli {ov.get('kbps', 0) / kb:.2f} "
                           + ("(within 10%)" if abs(ov.get("kbps", 0) / kb - 1) <= 0.10 else "(DIFFERS by over 10%)"))
        oa, ka = o.get("audio", {}), k.get("audio", {})
        same = (oa.get("codec"), oa.get("rate"), oa.get("channels")) == (ka.get("codec"), ka.get("rate"),
                                                                          ka.get("channels"))
        verdict.append("sound format " + ("equal" if same else "DIFFERS"))
        kb = ka.get("kbps") or 1
        verdict.append(f"sound rate ours/cli {oa.get('kbps', 0) / kb:.2f}")
        print(f"  {'':28} -> {', '.join(verdict)}")


# --- the run -------------------------------------------------------------------

def load1():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def empty(dirs):
    for d in dirs:
        shutil.rmtree(d, ignore_errors=True)
        os.makedirs(d)


def main(argv):
    build = os.path.abspath(argv[1] if len(argv) > 1 else "build")
    try:
        rounds = int(argv[2]) if len(argv) > 2 else 3
    except ValueError:
        rounds = 0
    if rounds < 1:
        sys.exit("run_all.sh: the number of rounds must be a whole number of 1 or more")
    needed = ["bin/quorrel-convert", "bin/LibAV/libquorrel-media.so", "bin/quorrel-profiles/Formats.dat",
              "bench/probe_bench", "bench/filters_bench", "bench/add_bench"]
    missing = [n for n in needed if not os.path.exists(os.path.join(build, n))]
    if missing:
        sys.exit(f"run_all.sh: the build folder {build} lacks {', '.join(missing)}.\n"
                 f"It builds nothing; build them first:\n  cmake --build {build} --target {TARGETS}")
    previous = os.environ.get("BENCH_PREVIOUS_BUILD", "")
    if previous and not os.path.exists(os.path.join(previous, "bench/add_bench")):
        sys.exit(f"run_all.sh: BENCH_PREVIOUS_BUILD={previous} lacks bench/add_bench; build it there first:\n"
                 f"  cmake --build {previous} --target add_bench")
    for tool in ("ffmpeg", "ffprobe", "xargs"):
        if not shutil.which(tool):
            sys.exit(f"run_all.sh: {tool} is needed and is not on the PATH")

    build_type = "?"
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            m = re.search(r"^CMAKE_BUILD_TYPE:\w+=(.*)$", f.read(), re.M)
            build_type = m.group(1) if m else "?"
    except OSError:
        pass
    exe = os.path.join(build, "bin/quorrel-convert")
    print(f"build: {build} ({build_type}; quorrel-convert of "
          f"{time.strftime('%Y-%m-%d %H:%M', time.localtime(os.path.getmtime(exe)))})")
    print(f"rounds: {rounds}, ours then its anchor(s) in each; {os.cpu_count()} CPUs; "
          f"figures by {'GNU time' if measure.HAVE_GNU_TIME else 'os.wait4 (RSS includes ~15 MB of Python)'}")

    formats, titles = read_catalogue()
    listing = subprocess.run([exe, "--list"], capture_output=True, text=True,
                             env=dict(os.environ, HOME=tempfile.gettempdir() + "/nonexistent-home")).stdout
    work = tempfile.mkdtemp(prefix="quorrel-bench-")
    try:
        cases = build_cases(build, work, formats, titles)
        for c in cases:
            if c.check and c.check["format"]["name"] not in listing:
                c.failed = "the build's catalogue has no such format"
            if c.check and c.check["format"].get("extra_param"):
                print(f"note: {c.name}: the format's further options are not given to the CLI", file=sys.stderr)
        only = os.environ.get("BENCH_CASES", "")
        if only:
            cases = [c for c in cases if re.search(only, c.name)]

        samples = {}   # (case, side) -> [Sample]
        loads = {}     # case -> [load at the start of its rounds]
        for r in range(1, rounds + 1):
            round_load = load1()
            for c in cases:
                if c.failed:
                    continue
                loads.setdefault(c.name, []).append(load1())
                # Every side writes to a folder of its own; what the last round
                # wrote stays for the checks.
                empty(c.out_dirs)
                for side, argv_, env in [("ours", c.ours, c.ours_env)] + [(lbl, a, None) for lbl, a in c.anchors]:
                    s = measure.run(argv_, env=env, capture=True)
                    if s.status != 0:
                        c.failed = f"{side} exited with {s.status}: {s.err.strip().splitlines()[-1:] or ''}"
                        break
                    samples.setdefault((c.name, side), []).append(s)
            print(f"round {r}/{rounds}: load {round_load:.2f} at its start, "
                  f"{load1():.2f} at its end (1 min average)", flush=True)
            for c in cases:
                if c.failed or (c.name, "ours") not in samples:
                    continue
                o = samples[(c.name, "ours")][-1]
                parts = [f"ours {o.wall:.2f} s"]
                for lbl, _ in c.anchors:
                    a = samples[(c.name, lbl)][-1]
                    parts.append(f"{lbl} {a.wall:.2f} s")
                print(f"  {c.name:34} load {loads[c.name][-1]:5.2f}   " + "   ".join(parts))

        med = statistics.median
        print(f"\nMedians of {rounds} round(s); ratios are ours / anchor, the median of each round's ratio "
              "(below 1: ours is faster or smaller). CPU is user + system of all processes; RSS the largest one.")
        head = (f"{'case':34} {'anchor':17} {'wall s ours/anchor':>19} {'ratio':>5}  {'CPU s ours/anchor':>18} "
                f"{'ratio':>5}  {'RSS MiB ours/anchor':>19} {'ratio':>5}  {'load':>4}")
        print(head)
        print("-" * len(head))
        for c in cases:
            if c.failed:
                print(f"{c.name:34} FAILED: {c.failed}")
                continue
            ours = samples[(c.name, "ours")]
            for lbl, _ in c.anchors:
                anc = samples[(c.name, lbl)]
                row = [f"{c.name:34} {lbl:17}"]
                for get, unit in ((lambda s: s.wall, 1), (lambda s: s.cpu, 1), (lambda s: s.rss_kb, 1024)):
                    ratio = med([get(o) / get(a) if get(a) else float("nan") for o, a in zip(ours, anc)])
                    pair = f"{med(get(o) for o in ours) / unit:.2f} / {med(get(a) for a in anc) / unit:.2f}"
                    row.append(f"{pair:>19} {ratio:>5.2f}")
                row.append(f"{med(loads[c.name]):>4.1f}")
                print("  ".join(row))
            if c.note:
                def figs(runs):
                    return " / ".join(f"{med(float(s.out.split()[i]) for s in runs):.2f}" for i in range(c.figures))
                figures = [f"ours {figs(ours)}"]
                figures += [f"{lbl} {figs(samples[(c.name, lbl)])}" for lbl, _ in c.anchors]
                label = "" if c.anchors else c.name
                print(f"{label:34}   in-process {c.note}: {', '.join(figures)}")
        report_checks(cases, work)
        return 1 if any(c.failed for c in cases) else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except KeyboardInterrupt:
        sys.exit(130)
