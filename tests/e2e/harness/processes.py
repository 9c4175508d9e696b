"""The helper processes of a case (display, buses, servers, trays): started
with their output in the case's folder, ended with the case."""

import os
import signal
import subprocess


# libfaketime shares the program's clock with the program's children through
# a semaphore and a memory file in /dev/shm named after the pid of the process
# it first ran in, and removes them only when that process ends normally
# without having replaced its image. The program replaces its image at start
# (its window side) and a killed one never ends normally, so they would stay;
# a later process under libfaketime that gets the same pid then does not
# start at all ("shm_open failed: File exists"). They go as soon as the
# process is reaped.
FAKETIME_FILES = ("/dev/shm/faketime_shm_{}", "/dev/shm/sem.faketime_sem_{}")


def remove_faketime_files(pid):
    for pattern in FAKETIME_FILES:
        try:
            os.unlink(pattern.format(pid))
        except FileNotFoundError:
            pass


class Process(subprocess.Popen):
    """A helper process; one started under libfaketime has its clock files
    removed as soon as it is reaped, by whichever call reaps it."""

    def __init__(self, args, faketime, **popen):
        self.faketime = faketime
        super().__init__(args, **popen)

    def poll(self):
        code = super().poll()
        if code is not None:
            self._reaped()
        return code

    def wait(self, timeout=None):
        code = super().wait(timeout)
        self._reaped()
        return code

    def _reaped(self):
        if self.faketime:
            self.faketime = False
            remove_faketime_files(self.pid)


class Processes:
    def __init__(self, folder, env):
        self.folder = folder
        self.env = env  # the case's environment, as it stands at each start
        self.running = []

    def start(self, name, args, env=None, cwd=None, **popen):
        """Starts args (a list: no shell) with standard output and error in
        NAME.out and NAME.err of the case's folder."""
        out = open(self.folder / f"{name}.out", "wb")
        err = open(self.folder / f"{name}.err", "wb")
        env = env or self.env
        process = Process(
            args,
            "faketime" in env.get("LD_PRELOAD", ""),
            env=env,
            cwd=cwd,
            stdin=subprocess.DEVNULL,
            stdout=popen.pop("stdout", out),
            stderr=err,
            **popen,
        )
        out.close()
        err.close()
        process.name = name
        self.running.append(process)
        return process

    def log(self, name):
        """What NAME wrote so far, both outputs."""
        text = ""
        for suffix in ("out", "err"):
            path = self.folder / f"{name}.{suffix}"
            if path.exists():
                text += path.read_text(errors="replace")
        return text

    def stop(self, process, sig=signal.SIGTERM):
        if process.poll() is None:
            process.send_signal(sig)
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        if process in self.running:
            self.running.remove(process)

    def stop_all(self):
        for process in reversed(list(self.running)):
            self.stop(process)


def has_open(pid, path):
    """Whether process pid has the file at path open: a writer that waits for
    a held lock keeps the lock file open while it tries again."""
    wanted = os.stat(path)
    fds = f"/proc/{pid}/fd"
    for fd in os.listdir(fds):
        try:
            found = os.stat(os.path.join(fds, fd))
        except OSError:
            continue
        if (found.st_dev, found.st_ino) == (wanted.st_dev, wanted.st_ino):
            return True
    return False
