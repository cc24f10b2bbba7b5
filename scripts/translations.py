#!/usr/bin/env python3
"""Keeps the translation sources (translations/*.ts) in step with the code.

  translations.py update [AREA ...]   run lupdate for the areas (all by default)
  translations.py check  [AREA ...]   fail on an unfinished, vanished or
                                      out-of-date message, or on a source
                                      with translatable text in no area

Areas and their sources are listed in translations/areas.txt, one per line:
  area: glob glob ... !glob-to-leave-out
Each area has <area>_de.ts and <area>_fr.ts, and <area>_en.ts holding the
English plural forms when its texts use %n.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDER = os.path.join(ROOT, "translations")
LANGUAGES = ["de", "fr"]
CODE_FOLDERS = ["app", "catalog", "cli", "convert", "editing", "engine", "filters",
                "jobs", "launcher", "model", "platform", "ui"]


def lupdate():
    for candidate in ("/usr/lib/qt6/bin/lupdate", shutil.which("lupdate6") or "",
                      shutil.which("lupdate") or ""):
        if candidate and os.path.exists(candidate):
            return candidate
    sys.exit("lupdate not found: run scripts/setup.sh")


def read_areas():
    areas = {}
    with open(os.path.join(FOLDER, "areas.txt"), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            name, _, patterns = line.partition(":")
            name = name.strip()
            if not re.fullmatch(r"[a-z][a-z0-9-]*", name) or not patterns.strip():
                sys.exit(f"areas.txt line {number}: expected 'area: glob ...'")
            keep, leave = set(), set()
            for pattern in patterns.split():
                target = leave if pattern.startswith("!") else keep
                for path in glob.glob(os.path.join(ROOT, pattern.lstrip("!")), recursive=True):
                    if os.path.isfile(path):
                        target.add(os.path.relpath(path, ROOT))
            areas[name] = sorted(keep - leave)
    return areas


def ts_files(area):
    return [os.path.join(FOLDER, f"{area}_{lang}.ts") for lang in LANGUAGES]


def run_lupdate(sources, targets, plural_only=False):
    command = [lupdate(), "-silent", "-locations", "none", "-no-obsolete", "-no-ui-lines", "-I", ROOT]
    if plural_only:
        command.append("-pluralonly")
    command += sources + ["-ts"] + targets
    subprocess.run(command, cwd=ROOT, check=True, stdout=subprocess.DEVNULL)


def has_messages(path):
    with open(path, encoding="utf-8") as f:
        return "<message" in f.read()


def update(area, sources, folder=FOLDER):
    targets = [os.path.join(folder, os.path.basename(p)) for p in ts_files(area)]
    english = os.path.join(folder, f"{area}_en.ts")
    if not sources:
        return
    run_lupdate(sources, targets)
    run_lupdate(sources, [english], plural_only=True)
    # An area with nothing to translate (yet) keeps no files.
    for path in targets + [english]:
        if os.path.exists(path) and not has_messages(path):
            os.remove(path)


def problems_in(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    found = []
    for kind in ("unfinished", "vanished", "obsolete"):
        count = text.count(f'type="{kind}"')
        if count:
            found.append(f"{count} {kind}")
    empty = len(re.findall(r"<translation>\s*</translation>|<numerusform>\s*</numerusform>", text))
    if empty:
        found.append(f"{empty} empty")
    return found


def check(areas, names):
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        for name in names:
            for path in ts_files(name) + [os.path.join(FOLDER, f"{name}_en.ts")]:
                if os.path.exists(path):
                    shutil.copy(path, scratch)
            update(name, areas[name], scratch)
            for fresh in sorted(glob.glob(os.path.join(scratch, f"{name}_*.ts"))):
                kept = os.path.join(FOLDER, os.path.basename(fresh))
                label = os.path.relpath(kept, ROOT)
                if not os.path.exists(kept) and not has_messages(fresh):
                    continue
                if not os.path.exists(kept):
                    print(f"{label}: missing (run scripts/translations.py update {name})")
                    failed = True
                    continue
                with open(fresh, encoding="utf-8") as a, open(kept, encoding="utf-8") as b:
                    if a.read() != b.read():
                        print(f"{label}: out of date with the code (run scripts/translations.py update {name})")
                        failed = True
                problems = problems_in(fresh)
                if problems:
                    print(f"{label}: " + ", ".join(problems))
                    failed = True
    if len(names) == len(areas):
        covered = {path for sources in areas.values() for path in sources}
        pattern = re.compile(r"\btr\(|QCoreApplication::translate\(|QT_TR_NOOP|QT_TRANSLATE_NOOP")
        for folder in CODE_FOLDERS:
            for path in sorted(glob.glob(os.path.join(ROOT, folder, "**", "*.[ch]*"), recursive=True)):
                relative = os.path.relpath(path, ROOT)
                if relative in covered:
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    if pattern.search(f.read()):
                        print(f"{relative}: has translatable text but is in no area of translations/areas.txt")
                        failed = True
    return not failed


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in ("update", "check"):
        sys.exit(__doc__)
    areas = read_areas()
    names = sys.argv[2:] or list(areas)
    unknown = [n for n in names if n not in areas]
    if unknown:
        sys.exit("no such area: " + ", ".join(unknown))
    if sys.argv[1] == "update":
        for name in names:
            update(name, areas[name])
        return 0
    if check(areas, names):
        print(f"translations: {len(names)} areas in step, nothing unfinished")
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
