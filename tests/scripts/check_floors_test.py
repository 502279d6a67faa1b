#!/usr/bin/env python3
"""scripts/check-floors against copies of src/ with one include planted: the real tree passes, an
include that runs back up, closes a circle or comes from a folder on no floor fails, naming its line."""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
CHECK = os.path.join(REPO, "scripts", "check-floors")

# (what is planted, file it goes into, line planted, exit code, words the report must hold)
CASES = [
    ("nothing", None, None, 0, ["all one way down"]),
    ("data includes home", "data/Prefs.cpp", '#include "home/HomeBtn.h"', 1,
     ["data/Prefs.cpp:", "runs back up from data to home"]),
    ("shell includes encounter, which includes shell", "shell/Delay.cpp", '#include "encounter/MainBtn.h"', 1,
     ["shell/Delay.cpp:", "runs back up from shell to encounter", "closing a circle"]),
    ("a header includes upward", "cash/Money.h", '#  include "warehouse/Bg.h"', 1, ["cash/Money.h:"]),
    ("a folder on no floor", "tools2/Thing.cpp", '#include "data/Prefs.h"', 1, ["tools2/: a folder on no floor"]),
    ("same folder and downward", "home/HomeBtn.cpp", '#include "home/SignIn.h"\n#include "data/Prefs.h"', 0,
     ["all one way down"]),
]


def run(case):
    what, target, line, code, words = case
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src")
        shutil.copytree(os.path.join(REPO, "src"), src)
        if target:
            path = os.path.join(src, target)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "a", encoding="utf-8") as f:
                f.write("\n" + line + "\n")
        out = subprocess.run([sys.executable, CHECK, src], capture_output=True, text=True)
    text = out.stdout + out.stderr
    missing = [w for w in words if w not in text]
    if out.returncode != code or missing:
        return f"{what}: exit {out.returncode} (want {code}), missing {missing}, output:\n{text}"
    return None


def main():
    failures = [f for f in map(run, CASES) if f]
    for f in failures:
        print("FAIL " + f)
    print(f"{len(CASES) - len(failures)} of {len(CASES)} cases pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
