#!/usr/bin/env python3
"""Counts the member functions each class declares in the headers of the
program (tests left out): slots, overrides, static and inline ones, constructors
and destructors; signals are not counted. Prints the classes above a limit
(default 40) and exits with 1 when one is above --fail (default 50)."""
import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SKIP = {"tests", "build", ".git"}


def strip(text):
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r'"(?:[^"\\\n]|\\.)*"', '""', text)
    text = re.sub(r"'(?:[^'\\\n]|\\.)*'", "''", text)
    return re.sub(r"^\s*#[^\n]*", "", text, flags=re.M)


def members(body):
    """Top-level statements of a class body, with the access section each is in."""
    out, depth, cur, section = [], 0, "", "private"
    i = 0
    while i < len(body):
        c = body[i]
        if c in "({[":
            depth += 1
        elif c in ")}]":
            depth -= 1
            if depth == 0 and c == "}":
                # a function body (or a nested type) ends the statement
                out.append((section, cur + "{}"))
                cur = ""
                i += 1
                continue
        if depth == 0:
            m = re.match(r"\s*(public|protected|private|signals|Q_SIGNALS)\s*(slots|Q_SLOTS)?\s*:(?!:)", body[i:])
            if m and not cur.strip():
                section = m.group(1)
                i += m.end()
                continue
            if c == ";":
                out.append((section, cur))
                cur = ""
                i += 1
                continue
        if depth == 0 or c not in "":
            cur += c if depth == 0 or c in "({[)}]" else ""
            if depth > 0 and c not in "({[)}]":
                pass
        i += 1
    return out


def is_function(stmt):
    s = " ".join(stmt.split())
    s = re.sub(r"^(Q_OBJECT|Q_GADGET|Q_DECLARE_TR_FUNCTIONS\(\))\s*", "", s)
    if not s or "(" not in s:
        return False
    head = s[: s.index("(")]
    if re.match(r"^(using|friend|typedef|enum|struct|class|union|Q_[A-Z_]+)\b", head.strip()):
        return False
    if "=" in head and "operator" not in head:
        return False  # a data member with an initializer
    return bool(re.search(r"(~?\w+|operator\s*\S+)\s*$", head.strip()))


def classes(text):
    for m in re.finditer(r"\b(class|struct)\s+(?:\w+\s+)*?(\w+)\s*(?:final\s*)?(?::[^;{]*)?\{", text):
        start = m.end()
        depth, i = 1, start
        while depth and i < len(text):
            depth += {"{": 1, "}": -1}.get(text[i], 0)
            i += 1
        yield m.group(2), text[start : i - 1]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--above", type=int, default=40)
    ap.add_argument("--fail", type=int, default=50)
    args = ap.parse_args()
    counts = {}
    for header in ROOT.rglob("*.h"):
        if SKIP & set(header.relative_to(ROOT).parts):
            continue
        text = strip(header.read_text(errors="replace"))
        for name, body in classes(text):
            n = sum(1 for section, stmt in members(body) if section not in ("signals", "Q_SIGNALS") and is_function(stmt))
            key = f"{name} ({header.relative_to(ROOT)})"
            counts[key] = max(counts.get(key, 0), n)
    over = sorted(((n, k) for k, n in counts.items() if n > args.above), reverse=True)
    for n, k in over:
        print(f"{n:4d}  {k}")
    return 1 if any(n > args.fail for n, _ in over) else 0


if __name__ == "__main__":
    sys.exit(main())
