#!/usr/bin/env python3
"""Renders the README's pictures from the real game through the automation
driver: the main menu, a board, a battle in full swing, a win pop and the
talent screen, into docs/pictures/. A fresh temporary data folder each time;
the seed fixes the boards, so the pictures change only when the game does.

    python3 tools/render_screenshots.py [--game build/ci/brickwave] [--out docs/pictures]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LOGIN = "Canvas/Pop/LoginPanel(Clone)/"
MENU = "Canvas/Dlg/OpenDlg(Clone)/"
LEVELS = "Canvas/Dlg/FirstLvSelectDlg(Clone)/"


class Game:
    """One driven run of the game; every command must answer ok."""

    def __init__(self, binary, data, size):
        args = [binary, "--headless", "--drive", "--seed", "7", "--data-dir", data,
                "--assets", os.path.join(ROOT, "assets"), "--width", str(size[0]), "--height", str(size[1])]
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def send(self, cmd, **fields):
        fields["cmd"] = cmd
        self.process.stdin.write(json.dumps(fields, ensure_ascii=False) + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(f"{cmd} {fields}: {answer.get('error')}")
        return answer

    def click(self, path, settle=0.5):
        self.send("click", path=path)
        self.send("advance", seconds=settle)

    def shown(self, path):
        answer = self.send("find", path=path)
        return answer.get("found") and answer.get("active")

    def swipe(self, frm, to):
        self.send("swipe", **{"from": frm, "to": to, "frames": 10})

    def quit(self):
        self.send("quit")
        self.process.wait(timeout=30)


def shoot(game, out, name):
    path = os.path.abspath(os.path.join(out, name))
    game.send("screenshot", file=path)
    print("wrote", os.path.relpath(path, ROOT))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "ci", "brickwave"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "pictures"))
    parser.add_argument("--width", type=int, default=540)
    parser.add_argument("--height", type=int, default=960)
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)

    with tempfile.TemporaryDirectory(prefix="brickwave-pictures-") as data:
        game = Game(options.game, data, (options.width, options.height))
        # A new player's first start: consent, login, the menu.
        game.send("frames", n=5)
        game.click(LOGIN + "Toggle")
        game.click(LOGIN + "LoginBtn")
        game.click("SdkAccountSheet/Panel/LoginBtn", settle=3)
        shoot(game, options.out, "menu.png")

        # Layer 1 from the level selection, past its two guides.
        game.click(MENU + "GameStart")
        game.click(LEVELS + "Scroll View/Viewport/Content/FirstLvSlot(Clone)")
        game.click("Canvas/Pop/GuidePop(Clone)/Close")
        game.click("Canvas/Pop/DrawGuidePop(Clone)/Close", settle=3)
        shoot(game, options.out, "board.png")

        # Towers along the bottom row, then the turn's swaps: the wave walks in
        # and the towers fire at it.
        for x, kind, lv in ((0, "column", 4), (2, "row", 5), (4, "slow", 3), (6, "3by3", 4)):
            game.send("board.change", x=x, y=4, spriteType=kind, lv=lv)
        for x, kind, lv in ((1, "column", 8), (3, "row", 8), (5, "column", 8)):
            game.send("board.change", x=x, y=5, spriteType=kind, lv=lv)
        game.send("battle.start")
        for _ in range(40):
            game.send("advance", seconds=0.25)
            battle = game.send("battle.dump")
            if len(battle.get("monsters", [])) >= 3 and battle.get("projectiles"):
                break
        shoot(game, options.out, "battle.png")

        # The rest of the layer, turn by turn, until its win pop.
        for _ in range(200):
            if game.shown("Canvas/Pop/WinPop(Clone)"):
                break
            if game.shown("Canvas/Pop/LoseAdsPop(Clone)") or game.shown("Canvas/Pop/LosePop(Clone)"):
                sys.exit("the scripted run lost layer 1")
            # Screen points are pixels of the picture's size: a row in the middle of the board.
            scale = options.width / 1080
            game.swipe([300 * scale, 900 * scale], [450 * scale, 900 * scale])
            game.send("advance", seconds=2)
        if not game.shown("Canvas/Pop/WinPop(Clone)"):
            sys.exit("no win pop: the scripted run did not win layer 1")
        game.send("advance", seconds=1.5)
        shoot(game, options.out, "win.png")

        # The talent screen, with the coins just won.
        game.click("Canvas/Pop/WinPop(Clone)/Return", settle=1)
        game.click(LEVELS + "ReturnBtn", settle=1)
        game.click(MENU + "SkillBtn", settle=1)
        shoot(game, options.out, "talents.png")
        game.quit()


if __name__ == "__main__":
    main()
