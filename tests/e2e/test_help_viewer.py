"""The help opens in xchm at its table of contents and at context topic 1050
(the Options dialog's page) after the help file has been installed somewhere
else and the pages it was compiled from are gone. open_help calls the
program's HtmlHelpA. What the viewer shows is compared with what xchm shows
by itself for the same topics while a help file compiled from the same
sources still has them in place: `xchm -c 1050` (xchm's own reading of the
context number) and `xchm FILE` (the table of contents)."""

import os
import shutil
import signal
import subprocess
from pathlib import Path

import pytest
from PIL import Image

from harness import TimedOut, wait_until

HELP_SOURCES = Path(__file__).resolve().parents[2] / "res/help"
VIEWER_TITLE = "Duedatekeeper Help"


class Viewer:
    def __init__(self, case, display):
        self.case, self.display = case, display
        self.pid = None

    def window(self):
        return next(iter(self.display.search("--onlyvisible", "--name", VIEWER_TITLE)), None)

    def wait_window(self):
        window = wait_until(self.window, what="the help viewer")
        self.pid = self.display.window_pid(window)
        return window

    def stop(self):
        if self.pid:
            try:
                os.kill(self.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            wait_until(
                lambda: not Path(f"/proc/{self.pid}").exists()
                or " Z " in Path(f"/proc/{self.pid}/stat").read_text(),
                timeout=5,
                what="the help viewer to end",
            )
            self.pid = None
        wait_until(lambda: not self.window(), what="the help viewer to close")

    def pane(self, window):
        """The topic pane: the viewer's right part without the status bar,
        where the page and its tab are shown."""
        picture = self.display.picture(window)
        left, top = picture.width * 40 // 100, picture.height * 22 // 100
        return picture.crop((left, top, picture.width - 10, picture.height - 30))

    def settled_topic(self):
        """The topic once it has been drawn: some text on it, and the same in
        two pictures half a second apart."""
        window = self.wait_window()
        shots = [None]

        def drawn():
            shots.append(self.pane(window))
            return ink(shots[-1]) > 500 and shots[-2] is not None and same_picture(*shots[-2:])

        wait_until(drawn, what="the help viewer to settle", interval=0.5)
        return shots[-1]

    def expect_topic(self, reference, what):
        """The viewer comes to show what reference shows."""
        window = self.wait_window()
        shown = [None]

        def showing():
            shown[0] = self.pane(window)
            return same_topic(shown[0], reference)

        try:
            wait_until(showing, what=what, interval=0.5)
        except TimedOut:
            shown[0].save(self.case.artifact("shown-instead.png"))
            reference.save(self.case.artifact("expected.png"))
            raise


def ink(picture):
    """Pixels of text and lines: a page that has been drawn has many."""
    return sum(1 for v in picture.convert("L").getdata() if v < 128)


def same_picture(a, b):
    return a.size == b.size and a.tobytes() == b.tobytes()


def same_topic(a, b):
    """The same topic: the same picture, or nearly so at a quarter of its
    size. Under a window manager the viewer's panes stand a pixel or two apart
    from one start to the next; at a quarter size that changes about 1% of the
    pixels, another page or a page moved by its line height over 10%."""
    if same_picture(a, b):
        return True
    if a.size != b.size:
        return False
    size = (max(1, a.width // 4), max(1, a.height // 4))
    small_a, small_b = a.resize(size, Image.LANCZOS), b.resize(size, Image.LANCZOS)
    fuzz = 0.2 * 255
    differ = sum(
        1
        for p, q in zip(small_a.getdata(), small_b.getdata())
        if (sum((x - y) ** 2 for x, y in zip(p, q)) / 3) ** 0.5 > fuzz
    )
    return differ * 100 < size[0] * size[1] * 3


@pytest.fixture
def references(case, display):
    """xchm's own pictures of topic 1050 and of the table of contents, from a
    help file whose pages are still where chmcmd compiled them."""
    sources = case.tmp / "sources"
    sources.mkdir()
    for pattern in ("*.html", "*.hh?"):
        for path in HELP_SOURCES.glob(pattern):
            shutil.copy(path, sources)
    compiled = subprocess.run(["chmcmd", "Duedatekeeper.hhp"], cwd=sources, capture_output=True)
    assert compiled.returncode == 0, "chmcmd could not compile the reference help file"
    viewer = Viewer(case, display)
    pictures = {}
    for topic, args in (("context", ["-c", "1050"]), ("contents", [])):
        case.processes.start(f"xchm-{topic}", ["xchm", *args, str(sources / "Duedatekeeper.chm")])
        pictures[topic] = viewer.settled_topic()
        viewer.stop()
    assert not same_topic(
        pictures["context"], pictures["contents"]
    ), "topic 1050 and the table of contents look the same; the comparison proves nothing"
    shutil.rmtree(sources)
    return pictures


def test_help_viewer(case, display, build_dir, references):
    open_help = str(build_dir / "tests/e2e/open_help")
    viewer = Viewer(case, display)

    def run(*args):
        return subprocess.run([open_help, *args], env=case.env).returncode

    # The help file as built, installed in folders whose names need care in a
    # URL. (xchm itself cannot open a file at its table of contents from a
    # folder whose name holds '%' or '#'.)
    installed_toc = case.tmp / "installed/Help & Co é"
    installed_context = case.tmp / "installed/100% help #2"
    for folder in (installed_toc, installed_context):
        folder.mkdir(parents=True)
        shutil.copy(build_dir / "Duedatekeeper.chm", folder)

    code = run("context", "1050", str(installed_context / "Duedatekeeper.chm"))
    assert code != 2, "starting the viewer left a child process to reap"
    assert code == 0, "the viewer was not started for context 1050"
    viewer.expect_topic(references["context"], "context 1050 to show the topic xchm shows for it")
    parent = int(Path(f"/proc/{viewer.pid}/stat").read_text().rsplit(")", 1)[1].split()[1])
    assert parent != os.getpid(), "the viewer is a child of the test, not detached"
    display.save_screenshot("context-1050")
    viewer.stop()

    assert (
        run("toc", str(installed_toc / "Duedatekeeper.chm")) == 0
    ), "the viewer was not started for the contents"
    viewer.expect_topic(references["contents"], "the table of contents to show the first page")
    display.save_screenshot("contents")
    viewer.stop()

    # A help file that does not exist: the viewer reports it, the caller goes on.
    assert (
        run("context", "1050", str(case.tmp / "nowhere/Duedatekeeper.chm")) == 0
    ), "the viewer was not started for a missing help file"
