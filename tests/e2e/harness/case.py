"""One case's private world: a temporary folder with its own HOME, runtime
folder and the program's working folder, the environment every process of
the case gets, its helper processes, and its artifacts."""

import os
import re
import shutil
import tempfile
from pathlib import Path

from .processes import Processes
from .settings import FILE_NAME, read_text


class Case:
    def __init__(self, name, artifacts):
        self.name = re.sub(r"[^A-Za-z0-9_.-]+", "_", name).strip("_")
        # A short prefix: the private buses listen on sockets in this folder,
        # and a socket path holds no more than 107 bytes.
        self.tmp = Path(tempfile.mkdtemp(prefix=f"dk-e2e-{self.name[:40]}."))
        self.app_dir = self.tmp / "app"
        self.home = self.tmp / "home"
        runtime = self.tmp / "runtime"
        for folder in (self.app_dir, self.home, runtime):
            folder.mkdir()
        runtime.chmod(0o700)
        self.artifacts = Path(artifacts)
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self._set_aside_earlier_artifacts(int(os.environ.get("DK_E2E_TRY", "1")))
        keep = ("PATH", "LANG", "USER", "LOGNAME", "SHELL", "TMPDIR")
        self.env = {k: v for k, v in os.environ.items() if k in keep}
        self.env.update(
            HOME=str(self.home),
            XDG_RUNTIME_DIR=str(runtime),
            XDG_CONFIG_HOME=str(self.home / ".config"),
            XDG_CACHE_HOME=str(self.home / ".cache"),
            NO_AT_BRIDGE="1",
            GSETTINGS_BACKEND="memory",
            GDK_BACKEND="x11",
            LC_ALL="C.UTF-8",
            # No session bus unless the case starts its own: the desktop's tray
            # must not take the icon of a case that wants an XEmbed tray or
            # none, and no notification of a case reaches the desktop.
            DBUS_SESSION_BUS_ADDRESS=f"unix:abstract=dk-e2e-no-session-bus-{os.getpid()}",
        )
        self.processes = Processes(self.tmp, self.env)
        self._kept = None

    @property
    def ini(self):
        return self.app_dir / FILE_NAME

    def artifact(self, label):
        return self.artifacts / f"{self.name}-{label}"

    def _set_aside_earlier_artifacts(self, attempt):
        """A first try removes what an earlier run left; a second try (./test.sh
        runs a failed desktop case again with DK_E2E_TRY=2) keeps the first
        try's screenshot, output and settings file as NAME-try1-*."""
        earlier = [p for p in self.artifacts.glob(f"{self.name}-*") if p.is_file()]
        tries = re.compile(re.escape(self.name) + r"-try[0-9]+-")
        for old in earlier:
            if attempt > 1 and not tries.match(old.name):
                label = old.name[len(self.name) + 1 :]
                old.rename(self.artifact(f"try{attempt - 1}-{label}"))
            elif attempt == 1:
                old.unlink()

    def keep_evidence(self):
        """What a failing case leaves: the program's output and the settings
        file (the display fixture keeps the screenshot)."""
        for name in ("program.out", "program.err"):
            path = self.tmp / name
            if path.exists() and path.stat().st_size:
                shutil.copy(path, self.artifact(name))
        if self.ini.exists():
            shutil.copy(self.ini, self.artifact(FILE_NAME))

    # ------------------------------------------------------------ nothing written

    def folder_state(self):
        """The working folder's names and the settings file's bytes."""
        names = sorted(p.name for p in self.app_dir.iterdir())
        return names, self.ini.read_bytes() if self.ini.exists() else None

    def keep_settings(self):
        """Remembers the working folder for expect_nothing_written."""
        self._kept = self.folder_state()

    def expect_nothing_written(self):
        names, ini = self.folder_state()
        kept_names, kept_ini = self._kept
        assert ini == kept_ini, "the settings file changed:\n" + read_text(self.ini)
        assert names == kept_names, f"files appeared or went in the working folder: {names}"

    def expect_settings_unchanged(self):
        """The settings file reads as when keep_settings was called."""
        assert self.folder_state()[1] == self._kept[1], "the settings file changed:\n" + read_text(
            self.ini
        )

    def expect_settings(self, text):
        """The settings file must read exactly so."""
        assert read_text(self.ini) == text

    def close(self):
        self.processes.stop_all()
        shutil.rmtree(self.tmp, ignore_errors=True)
