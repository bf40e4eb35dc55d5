#!/usr/bin/env python3
"""The layering of the program's folders (docs/code-structure.md), checked on
what the compiler sees and on what the libraries link.

    check-layering.py SRC BUILD

Includes: every file of SRC (headers too) is run through the compiler's
preprocessor with the project's own include folders and definitions, taken
from BUILD/compile_commands.json, and the headers it opens (-H), however
they are named (quotes, angle brackets, a macro) and however deep, are what
the file reaches:
- src/platform reaches nothing above it; src/shared (and its widgets) only
  shared and platform;
- the gallery's core keeps its floors: model, then templates, then
  generation, each reaching the ones below, shared and platform;
- src/appcore reaches appcore, the gallery's model, shared and platform;
- a window folder (mainwin, capture, gallery/window, prefs, info) reaches
  its own folder, appcore and what lies below, never a sibling window folder;
- nothing below the root (src/app) reaches src/app;
- a header reaches no window header (win_*.h) but the shared layer's own
  windows, and a file outside src/app reaches no other folder's.
Calls: outside src/app, a window's instance() (`WinX::instance()`) is called
only for a window of the caller's own folder or of the shared layer, and no
.cpp outside src/app and src/appcore defines a member of App.
Symbols: each object file of the libraries (nm) uses no symbol that only a
folder it may not reach defines, so a forward declaration cannot go around
the includes.
Prints every breach and fails when there is one.
"""
import concurrent.futures
import json
import os
import re
import subprocess
import sys

WINDOW_FOLDERS = ["mainwin", "capture", "gallery/window", "prefs", "info"]
GALLERY_CORE = ["gallery/model", "gallery/templates", "gallery/generation"]
BELOW_APPCORE = GALLERY_CORE + ["shared", "platform"]


def allowed(folder):
    """The folders a file of `folder` may reach."""
    if folder == "app":
        return None  # everything
    if folder == "platform":
        return ["platform"]
    if folder == "shared":
        return ["shared", "platform"]
    if folder in GALLERY_CORE:
        return GALLERY_CORE[: GALLERY_CORE.index(folder) + 1] + ["shared", "platform"]
    if folder == "appcore":
        return ["appcore", "gallery/model", "shared", "platform"]
    if folder in WINDOW_FOLDERS:
        return [folder, "appcore"] + BELOW_APPCORE
    return [folder]


def folder_of(path):
    """A file's folder under src: its first component, the gallery's first two."""
    parts = path.split("/")
    if parts[0] == "gallery" and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0] if len(parts) > 1 else ""


def is_window_header(path):
    return re.fullmatch(r"win_.*\.h", os.path.basename(path)) is not None


def flags_from(build, src):
    """The project's own -I, -D and -std flags, from the compile commands."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        commands = json.load(f)
    flags = []
    for entry in commands:
        if not os.path.realpath(entry["file"]).startswith(src + os.sep):
            continue
        args = entry.get("arguments") or entry["command"].split()
        for i, a in enumerate(args):
            if a == "-I" and i + 1 < len(args):
                a = "-I" + args[i + 1]
            if a.startswith("-I"):
                path = os.path.realpath(os.path.join(entry["directory"], a[2:]))
                if path.startswith(src) or path.startswith(os.path.realpath(build)):
                    a = "-I" + path
                else:
                    continue  # Qt's and the system's: not ours to check
            elif not (a.startswith("-D") or a.startswith("-std=")):
                continue
            if a not in flags:
                flags.append(a)
    return flags


def reached(src, flags, rel):
    """The files of src that `rel` opens, each with the file that opened it."""
    # The system's headers are left out (-nostdinc); -MG lets the
    # preprocessor go on without them.
    run = subprocess.run(
        ["g++", "-nostdinc", "-MM", "-MG", "-H", "-x", "c++", *flags, os.path.join(src, rel)],
        capture_output=True, text=True)
    opened = {}
    stack = [rel]
    for line in run.stderr.splitlines():
        m = re.match(r"^(\.+) (.*)$", line)
        if not m:
            continue
        depth = len(m.group(1))
        path = os.path.realpath(m.group(2))
        del stack[depth:]
        inside = path.startswith(src + os.sep)
        name = os.path.relpath(path, src) if inside else path
        if inside and name not in opened:
            opened[name] = stack[-1]
        stack.append(name)
    return opened


def chain(opened, rel, target):
    """How `rel` reaches `target`: the headers on the way."""
    way = [target]
    while opened.get(way[-1], rel) != rel:
        way.append(opened[way[-1]])
    return " -> ".join([rel] + list(reversed(way)))


def check_includes(src, flags, files, breach):
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        reaches = dict(zip(files, pool.map(lambda f: reached(src, flags, f), files)))
    told = set()  # each include that breaks a rule, told once: at the first file it reaches

    def tell(opened, rel, inc, why):
        if (opened[inc], inc, why) not in told:
            told.add((opened[inc], inc, why))
            breach(f"{chain(opened, rel, inc)}: {why}")

    for rel in files:
        own = folder_of(rel)
        ok = allowed(own)
        opened = reaches[rel]
        for inc in opened:
            there = folder_of(inc)
            if ok is not None and there not in ok and inc != rel:
                what = "a sibling window folder" if own in WINDOW_FOLDERS and there in WINDOW_FOLDERS else "above it"
                tell(opened, rel, inc, f"{there} is {what} for {own}")
            elif is_window_header(inc) and there != "shared" and inc != rel:
                if rel.endswith(".h"):
                    tell(opened, rel, inc, "a header reaches a window header")
                elif own != "app" and there != own:
                    tell(opened, rel, inc, "another folder's window")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r'"(\\.|[^"\\\n])*"', '""', text)


def check_calls(src, files, breach):
    windows = {}  # window class -> its folder
    for rel in files:
        if is_window_header(rel):
            with open(os.path.join(src, rel), errors="replace") as f:
                for name in re.findall(r"\bclass\s+(Win[A-Z]\w*)\b[^;]*?[:{]", strip_comments(f.read())):
                    windows[name] = folder_of(rel)
    for rel in files:
        own = folder_of(rel)
        with open(os.path.join(src, rel), errors="replace") as f:
            text = strip_comments(f.read())
        if own != "app":
            for name in sorted(set(re.findall(r"\b(Win[A-Z]\w*)\s*::\s*instance\s*\(", text))):
                if windows.get(name) not in (own, "shared"):
                    breach(f"{rel} calls {name}::instance(): only src/app reaches another folder's window")
        if rel.endswith(".cpp") and own not in ("app", "appcore"):
            if re.search(r"^([A-Za-z_][\w:<>,*& ]*[ *&])?App::~?[A-Za-z_]\w*\s*\(", text, re.M):
                breach(f"{rel} defines a member of App outside src/app and src/appcore")


def check_symbols(src, build, breach):
    """Each object's undefined symbols against the folders that define them."""
    objects = []
    for root, _, names in os.walk(os.path.join(build, "CMakeFiles")):
        if not re.search(r"/lumarind_(platform|pixels|shared|gallery_core|core)\.dir/", root + "/"):
            continue
        for name in names:
            if name.endswith(".o"):
                path = os.path.join(root, name)
                rel = re.sub(r"^.*?\.dir/(src/)?", "", path)[: -len(".o")]
                if rel.startswith(("lumarind_", "generated")):
                    continue  # moc's and CMake's own units
                objects.append((path, rel))
    defined_in = {}  # symbol -> the folders that define it
    undefined = {}
    for path, rel in objects:
        run = subprocess.run(["nm", "--format=posix", path], capture_output=True, text=True)
        for line in run.stdout.splitlines():
            fields = line.split()
            if len(fields) < 2:
                continue
            symbol, kind = fields[0], fields[1]
            if kind == "U":
                undefined.setdefault(rel, set()).add(symbol)
            elif kind in "TDBRVWu":
                defined_in.setdefault(symbol, set()).add(folder_of(rel))
    for rel, symbols in sorted(undefined.items()):
        own = folder_of(rel)
        ok = allowed(own)
        if ok is None:
            continue
        for symbol in sorted(symbols):
            folders = defined_in.get(symbol)
            if folders and not folders & set(ok):
                name = subprocess.run(["c++filt", symbol], capture_output=True, text=True).stdout.strip()
                breach(f"{rel}.o uses {name}, defined only in {', '.join(sorted(folders))}, out of reach of {own}")


def main():
    if len(sys.argv) != 3:
        print("usage: check-layering.py SRC BUILD", file=sys.stderr)
        return 2
    src, build = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2])
    files = sorted(os.path.relpath(os.path.join(root, n), src)
                   for root, _, names in os.walk(src) for n in names if n.endswith((".h", ".cpp")))
    breaches = []

    def breach(text):
        breaches.append(text)
        print("layering: " + text)

    check_includes(src, flags_from(build, src), files, breach)
    check_calls(src, files, breach)
    check_symbols(src, build, breach)
    if not breaches:
        print("layering: every folder keeps to its layer")
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
