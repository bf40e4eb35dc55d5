#!/usr/bin/env python3
"""The layering check against small trees that each break one rule the way
a plain reading of quoted includes would miss, and one that breaks none.

    check_layering_refuses.py CHECKER
"""
import json
import os
import subprocess
import sys
import tempfile

# The few files every tree has: two windows in two folders, a shared helper.
BASE = {
    "mainwin/win_main.h": "#pragma once\nclass WinMain { public: static WinMain& instance(); };\n",
    "mainwin/win_main.cpp": '#include "mainwin/win_main.h"\nWinMain& WinMain::instance() { static WinMain w; return w; }\n',
    "capture/win_capt.h": "#pragma once\nclass WinCapt { public: static WinCapt& instance(); };\n",
    "capture/win_capt.cpp": '#include "capture/win_capt.h"\nWinCapt& WinCapt::instance() { static WinCapt w; return w; }\n',
    "prefs/settings.h": "#pragma once\nstruct Settings { int x = 0; };\n",
    "shared/text.h": "#pragma once\nint textWidth();\n",
    "shared/text.cpp": '#include "shared/text.h"\nint textWidth() { return 1; }\n',
}

CASES = [
    ("keeps to its layers", {"capture/capture_run.cpp": '#include "capture/win_capt.h"\n#include "shared/text.h"\n'
                             "int run() { WinCapt::instance(); return textWidth(); }\n"}, None),
    ("an angle-bracket include of another folder's window header",
     {"capture/capture_run.cpp": "#include <mainwin/win_main.h>\n"},
     "capture/capture_run.cpp -> mainwin/win_main.h: mainwin is a sibling window folder for capture"),
    ("a macro include", {"shared/pick.cpp": '#define WINDOW "capture/win_capt.h"\n#include WINDOW\n'},
     "shared/pick.cpp -> capture/win_capt.h: capture is above it for shared"),
    ("a sibling folder's plain header", {"mainwin/win_main_stage.cpp": '#include "prefs/settings.h"\n'},
     "mainwin/win_main_stage.cpp -> prefs/settings.h: prefs is a sibling window folder for mainwin"),
    ("a header of its own folder that reaches a sibling",
     {"capture/capture_names.h": '#pragma once\n#include "prefs/settings.h"\n',
      "capture/capture_names.cpp": '#include "capture/capture_names.h"\n'},
     "capture/capture_names.cpp -> capture/capture_names.h -> prefs/settings.h: "
     "prefs is a sibling window folder for capture"),
    ("a bridge: a non-window header whose source calls another folder's window",
     {"shared/bridge.h": "#pragma once\nvoid raiseViewer();\n",
      "shared/bridge.cpp": "class WinCapt { public: static WinCapt& instance(); };\n"
                           "void raiseViewer() { WinCapt::instance(); }\n",
      "mainwin/win_main_veil.cpp": '#include "shared/bridge.h"\nvoid veil() { raiseViewer(); }\n'},
     "shared/bridge.cpp calls WinCapt::instance(): only src/app reaches another folder's window"),
    ("the bridge's object, seen by its symbols",
     {"shared/bridge.cpp": "class WinCapt { public: static WinCapt& instance(); };\n"
                           "void raiseViewer() { WinCapt::instance(); }\n"},
     "shared/bridge.cpp.o uses WinCapt::instance(), defined only in capture, out of reach of shared"),
]

LIBRARY = {"shared": "lumarind_shared", "platform": "lumarind_platform"}


def make_tree(root, files):
    src = os.path.join(root, "src")
    build = os.path.join(root, "build")
    commands = []
    for rel, text in {**BASE, **files}.items():
        path = os.path.join(src, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        if not rel.endswith(".cpp"):
            continue
        obj = os.path.join(build, "CMakeFiles", LIBRARY.get(rel.split("/")[0], "lumarind_core") + ".dir",
                           "src", rel + ".o")
        os.makedirs(os.path.dirname(obj), exist_ok=True)
        subprocess.run(["g++", "-std=c++20", "-I" + src, "-c", path, "-o", obj], check=True)
        commands.append({"directory": build, "file": path,
                         "command": f"g++ -std=c++20 -I{src} -c {path} -o {obj}"})
    with open(os.path.join(build, "compile_commands.json"), "w") as f:
        json.dump(commands, f)
    return src, build


def main():
    checker = sys.argv[1]
    failures = 0
    for what, files, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            src, build = make_tree(root, files)
            run = subprocess.run([sys.executable, checker, src, build], capture_output=True, text=True)
            said = run.stdout.splitlines()
            if expected is None:
                ok = run.returncode == 0
            else:
                ok = run.returncode == 1 and "layering: " + expected in said
            if not ok:
                failures += 1
                print(f"FAILED: {what}: exit {run.returncode}, expected {expected!r}, said:")
                print("\n".join("    " + line for line in said + run.stderr.splitlines()))
            else:
                print(f"ok: {what}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
