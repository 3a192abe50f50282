"""What the robustness campaigns share: starting the driver, asking it, checking a folder.

Every campaign prints one summary line, `rounds=… lost=… corrupt=… blocked=… crashes=… hangs=…`
(plus its own counts), and exits 1 when any of the five faults is above 0.
"""
import json
import os
import select
import subprocess
import threading
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_BINARY = os.path.join(ROOT, "build", "dev", "brickwave")
FAULTS = ("lost", "corrupt", "blocked", "crashes", "hangs")
# Exit codes of the README; anything else (a signal, a sanitizer's report) is a crash.
DOCUMENTED_EXITS = {0, 2, 3, 4, 5, 6, 7}
# A folder moved aside by the store's or a file's own check.
ASIDE_MARKS = (".corrupt-", ".empty-", ".bad-")


class Game:
    """One driver process on a data folder."""

    def __init__(self, binary, data, env=None, assets=None):
        self.process = subprocess.Popen(
            [binary, "--headless", "--drive", "--data-dir", data, "--assets", assets or os.path.join(ROOT, "assets")],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, bufsize=0,
            env=dict(os.environ, **(env or {})))
        self.stderr = b""
        self._reader = threading.Thread(target=self._drain, daemon=True)
        self._reader.start()

    def _drain(self):
        self.stderr = self.process.stderr.read()

    def send(self, command):
        self.process.stdin.write((json.dumps(command) + "\n").encode())

    def answer(self, timeout=30):
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        if not ready:
            raise TimeoutError("no answer")
        line = self.process.stdout.readline()
        if not line:
            raise EOFError("the game ended")
        return json.loads(line)

    def ask(self, command, timeout=30):
        self.send(command)
        return self.answer(timeout)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self._reader.join(timeout=10)

    def quit(self, timeout=30):
        """Asks the game to quit; returns its exit code (None when it hangs, then killed)."""
        try:
            self.send({"cmd": "quit"})
            self.process.stdin.close()
        except (BrokenPipeError, OSError):
            pass
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            code = None
        self._reader.join(timeout=10)
        return code


def usable_screen(game):
    """The start-up reached a screen the player can use: the menu, or the login over it."""
    for path in ("Canvas/Dlg/OpenDlg(Clone)", "Canvas/Pop/LoginPanel(Clone)"):
        found = game.ask({"cmd": "find", "path": path})
        if found.get("found") and found.get("active"):
            return True
    return False


def reopen(binary, data, env=None, assets=None):
    """Starts the game on `data` again and reads everything a check needs.

    Returns (result, faults): result holds "prefs" (the dump), "exit" and "screen"; faults
    names what went wrong ("blocked", "crashes", "hangs").
    """
    game = Game(binary, data, env, assets)
    result = {"prefs": None, "exit": None, "screen": False, "stderr": b""}
    try:
        game.ask({"cmd": "frames", "n": 3})  # the start-up runs in the first frame
        result["prefs"] = game.ask({"cmd": "prefs.dump"})["prefs"]
        result["screen"] = usable_screen(game)
    except TimeoutError:
        game.kill()
        return result, ["hangs"]
    except (EOFError, BrokenPipeError, KeyError, ValueError):
        pass
    result["exit"] = game.quit()
    result["stderr"] = game.stderr
    if result["exit"] is None:
        return result, ["hangs"]
    if result["exit"] not in DOCUMENTED_EXITS or b"Sanitizer" in game.stderr:
        return result, ["crashes"]
    if result["prefs"] is None or not result["screen"] or result["exit"] != 0:
        return result, ["blocked"]
    return result, []


MENU = "Canvas/Dlg/OpenDlg(Clone)/"
LEARN = "Canvas/Pop/SkillPop(Clone)/Scroll View/Viewport/Content/SkillSlot(Clone)/Learn"


def log_in(game):
    """Passes the login pop with the local account, as a player's first start does."""
    game.ask({"cmd": "frames", "n": 2})
    game.ask({"cmd": "sdk.account", "player": {"name": "测试", "minor": False}, "next": "login"})
    game.ask({"cmd": "click", "path": "Canvas/Pop/LoginPanel(Clone)/Toggle"})
    game.ask({"cmd": "advance", "seconds": 1})


def open_talents(game):
    game.ask({"cmd": "click", "path": MENU + "SkillBtn"})
    game.ask({"cmd": "advance", "seconds": 1})


def talent_level(data):
    """The first talent's level in the talent file, None when it cannot be read."""
    try:
        with open(os.path.join(data, "JsonData", "SkillData.json"), encoding="utf-8") as f:
            return json.load(f)["100"]["Lv"]
    except (OSError, ValueError, KeyError, TypeError):
        return None


def moved_aside(data):
    return sorted(name for name in os.listdir(data) if any(mark in name for mark in ASIDE_MARKS))


class Tally:
    """Counts of one campaign, safe to add to from parallel rounds."""

    def __init__(self, *extra):
        self.counts = dict(rounds=0, **{name: 0 for name in FAULTS}, **{name: 0 for name in extra})
        self.notes = []
        self._lock = threading.Lock()

    def add(self, name, count=1, note=None):
        with self._lock:
            self.counts[name] += count
            if note and len(self.notes) < 20:
                self.notes.append(f"{name}: {note}")

    def line(self):
        return " ".join(f"{k}={v}" for k, v in self.counts.items())

    def failed(self):
        return any(self.counts[name] for name in FAULTS)

    def report(self, title):
        for note in self.notes:
            print("  " + note)
        print(f"{title}: {self.line()}")
        return 1 if self.failed() else 0


def run_parallel(rounds, jobs, one_round):
    """Runs `one_round(index)` for every index on `jobs` threads (each drives processes)."""
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for future in [pool.submit(one_round, i) for i in range(rounds)]:
            future.result()
