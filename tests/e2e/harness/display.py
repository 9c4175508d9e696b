"""A private X display (Xvfb on a free display number) under a window
manager, and what the tests do on it: find windows, read their geometry and
properties, take pictures (python-xlib, Pillow), and type and click as a user
(xdotool)."""

import contextlib
import itertools
import os
import re
import select
import signal
import subprocess
import time

from PIL import Image
from Xlib import X, Xatom, display as xdisplay, error as xerror

from .waiting import wait_until

WINDOW_MANAGERS = ("openbox", "xfwm4", "none")
_displays_started = itertools.count()


class Geometry:
    """A window's client area on the screen (x, y, width, height) and the
    top-left corner of the frame the window manager draws around it (frame_x,
    frame_y): the position the program stores."""

    def __init__(self, x, y, width, height, frame_x, frame_y):
        self.x, self.y, self.width, self.height = x, y, width, height
        self.frame_x, self.frame_y = frame_x, frame_y

    def __repr__(self):
        return (
            f"client {self.width}x{self.height} at {self.x},{self.y}, "
            f"frame at {self.frame_x},{self.frame_y}"
        )


class Display:
    def __init__(self, case, size="1600x1200", wm="openbox", existing=None):
        """Starts Xvfb of that size under wm, or with existing (":N") works on
        a display someone else started (XWayland's)."""
        assert wm in WINDOW_MANAGERS, f"unknown window manager {wm}"
        self.case = case
        self.wm = wm
        self.name = existing or self._start_xvfb(size)
        if not existing:
            case.env["DISPLAY"] = self.name
            case.env.pop("WAYLAND_DISPLAY", None)
        self.x = xdisplay.Display(self.name)
        self.root = self.x.screen().root
        self.width, self.height = self.x.screen().width_in_pixels, self.x.screen().height_in_pixels
        if not existing:
            self._start_window_manager()

    # ------------------------------------------------------------ start and stop

    def _start_xvfb(self, size):
        """Xvfb on a free display number, tried from one that depends on the
        process and moves on with each display it starts: a number a case has
        just given up is not taken again at once (xfce4-panel does not show its window on a display number that a
        GTK program used a moment before)."""
        first = 100 + (os.getpid() + 10 * next(_displays_started)) % 800
        for number in range(first, first + 100):
            if any(
                os.path.exists(path)
                for path in (f"/tmp/.X11-unix/X{number}", f"/tmp/.X{number}-lock")
            ):
                continue
            name = self._try_xvfb(number, size)
            if name:
                return name
        raise AssertionError("Xvfb did not start: " + self.case.processes.log("xvfb"))

    def _try_xvfb(self, number, size):
        """Starts Xvfb on :number; its name once it is ready, None when the
        number was taken meanwhile."""
        read_end, write_end = os.pipe()
        self.xvfb = self.case.processes.start(
            "xvfb",
            [
                "Xvfb",
                f":{number}",
                "-displayfd",
                str(write_end),
                "-screen",
                "0",
                f"{size}x24",
                "-nolisten",
                "tcp",
            ],
            pass_fds=(write_end,),
        )
        os.close(write_end)
        said = b""
        deadline = time.monotonic() + 30
        while not said.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                break
            said += chunk
        os.close(read_end)
        if said.endswith(b"\n"):
            return ":" + said.decode().strip()
        self.case.processes.stop(self.xvfb)
        return None

    def _start_window_manager(self):
        if self.wm == "none":
            return
        if self.wm == "openbox":
            args = ["openbox", "--sm-disable"]
        else:  # xfwm4 reads its settings over D-Bus (xfconf): a bus of its own
            args = ["dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"]
        env = dict(self.case.env, NO_AT_BRIDGE="1")
        process = self.case.processes.start(self.wm, args, env=env)
        self.wm_process = process
        # Ready once it has claimed the screen (the EWMH check window).
        wait_until(
            lambda: process.poll() is not None or self.has_window_manager(),
            what=f"{self.wm} to claim the screen",
        )
        assert process.poll() is None, f"{self.wm} ended: " + self.case.processes.log(self.wm)
        self.wait_until_managing(self.wm)

    def wait_until_managing(self, wm):
        """Waits until the window manager manages a window mapped now: it
        claims the screen before it handles maps, and a window mapped in
        that moment (openbox reads its theme and menus then) is never
        managed nor shown; lxqt-panel's stayed unmapped so on a loaded
        machine. A probe window is mapped, and mapped again while the
        manager has not given it WM_STATE."""
        probe = self.root.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
        probe.set_wm_name("dk-window-manager-probe")

        def managed():
            if self._property(probe, "WM_STATE") is not None:
                return True
            probe.unmap()
            probe.map()
            self.x.flush()
            return False

        try:
            probe.map()
            self.x.flush()
            wait_until(managed, what=f"{wm} to manage a window", interval=1)
        finally:
            probe.destroy()
            self.x.flush()

    @contextlib.contextmanager
    def window_manager_stopped(self):
        """The window manager stopped (SIGSTOP) for the block, as a loaded
        machine can leave it: what windows ask of it waits until it goes on."""
        self.wm_process.send_signal(signal.SIGSTOP)
        try:
            yield
        finally:
            self.wm_process.send_signal(signal.SIGCONT)

    def answers(self):
        return (
            subprocess.run(
                ["xdotool", "getdisplaygeometry"], env=self._env(), capture_output=True
            ).returncode
            == 0
        )

    def _env(self):
        return dict(self.case.env, DISPLAY=self.name)

    def has_window_manager(self):
        return self._property(self.root, "_NET_SUPPORTING_WM_CHECK") is not None

    def close(self):
        self.x.close()

    # ------------------------------------------------------------ windows

    def _atom(self, name):
        return self.x.intern_atom(name)

    def _window(self, id):
        return self.x.create_resource_object("window", id)

    def _property(self, window, name, type=X.AnyPropertyType, length=1 << 24):
        try:
            reply = window.get_full_property(self._atom(name), type, length)
        except xerror.XError:
            return None
        return reply.value if reply else None

    def xdotool(self, *args, check=True):
        result = subprocess.run(
            ["xdotool", *map(str, args)], env=self._env(), capture_output=True, text=True
        )
        if check and result.returncode != 0:
            raise AssertionError(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
        return result.stdout

    def search(self, *args):
        """Window ids xdotool finds with these search arguments."""
        return [int(line) for line in self.xdotool("search", *args, check=False).split()]

    def title(self, window):
        name = self._property(self._window(window), "_NET_WM_NAME")
        if name is None:
            name = self._property(self._window(window), "WM_NAME")
        return name.decode("utf-8", "replace") if isinstance(name, bytes) else (name or "")

    def windows(self, pattern, pid=None, visible=True):
        """Windows (of process pid) whose title matches the regular expression
        pattern, case and all (xdotool matches names ignoring case)."""
        args = ["--all"] + (["--onlyvisible"] if visible else [])
        args += ["--pid", pid] if pid else []
        return [
            w for w in self.search(*args, "--name", pattern) if re.search(pattern, self.title(w))
        ]

    def window_pid(self, window):
        value = self._property(self._window(window), "_NET_WM_PID")
        return int(value[0]) if value is not None and len(value) else None

    def visible(self, window):
        """Whether the window is mapped, asked of the window itself."""
        try:
            return self._window(window).get_attributes().map_state == X.IsViewable
        except xerror.XError:
            return False

    def iconic(self, window):
        """Whether the window manager shows the window as an icon (minimised)."""
        state = self._property(self._window(window), "WM_STATE")
        return state is not None and len(state) > 0 and state[0] == 3

    def wait_hidden(self, window):
        wait_until(lambda: not self.visible(window), what=f"window {window} to go away")

    def geometry(self, window):
        w = self._window(window)
        size = w.get_geometry()
        origin = w.translate_coords(self.root, 0, 0)
        extents = self._property(w, "_NET_FRAME_EXTENTS")
        left, _right, top, _bottom = (
            extents if extents is not None and len(extents) == 4 else (0, 0, 0, 0)
        )
        x, y = -origin.x, -origin.y
        return Geometry(x, y, size.width, size.height, x - left, y - top)

    def icon_sizes(self, window):
        """The sizes of the window's icons (_NET_WM_ICON), as (width, height)."""
        data = self._property(self._window(window), "_NET_WM_ICON", Xatom.CARDINAL)
        sizes, i = [], 0
        while data is not None and i + 2 <= len(data):
            width, height = int(data[i]), int(data[i + 1])
            sizes.append((width, height))
            i += 2 + width * height
        return sizes

    # ------------------------------------------------------------ pictures

    def screenshot(self):
        """The whole screen as an RGB picture."""
        image = self.root.get_image(0, 0, self.width, self.height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (self.width, self.height), image.data, "raw", "BGRX")

    def picture(self, window):
        """The window's client area as it shows on the screen."""
        g = self.geometry(window)
        return self.screenshot().crop((g.x, g.y, g.x + g.width, g.y + g.height))

    def window_contents(self, window):
        """The window's own contents, for displays whose root window shows
        nothing (rootless XWayland)."""
        w = self._window(window)
        size = w.get_geometry()
        image = w.get_image(0, 0, size.width, size.height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (size.width, size.height), image.data, "raw", "BGRX")

    def wait_settled(self, window):
        """Waits until two pictures of the window a moment apart are the same
        (it has been drawn); returns the picture."""
        pictures = [self.picture(window)]

        def same_twice():
            time.sleep(0.2)  # the moment between the two pictures
            pictures.append(self.picture(window))
            return pictures[-2].tobytes() == pictures[-1].tobytes() and pictures[-1]

        return wait_until(same_twice, what=f"window {window} to be drawn", interval=0)

    def save_screenshot(self, label):
        path = self.case.artifact(f"{label}.png")
        self.screenshot().save(path)
        return path

    # ------------------------------------------------------------ input

    def activate(self, window):
        """Brings a window to the front with the keyboard focus, as a user who
        clicks on its title. Without a window manager nobody does that: a
        click on its empty top-left corner makes GTK take the keys, and
        windowfocus makes X send them there."""
        if self.wm == "none":
            self.click(window, 1, 1)
            self.xdotool("windowfocus", "--sync", window, check=False)
        else:
            self.xdotool("windowactivate", "--sync", window, check=False)
        wait_until(lambda: self.focused_within(window), what=f"the focus in window {window}")

    def focused_within(self, window):
        """Whether the keyboard focus is on the window or one of its children."""
        focus = self.x.get_input_focus().focus
        if isinstance(focus, int):
            return False
        try:
            while focus.id != self.root.id:
                if focus.id == window:
                    return True
                focus = focus.query_tree().parent
        except (xerror.XError, AttributeError):
            pass
        return False

    def key(self, window, *keys):
        """Keys typed into a window after activating it."""
        self.activate(window)
        self.type_keys(*keys)

    def type_keys(self, *keys):
        """Keys typed into whatever has the focus now, as a user who goes on
        typing after a window closed."""
        self.xdotool("key", "--clearmodifiers", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", 30, text)

    def click(self, window, x, y):
        """A left click at a point of the window's client area. (On the
        screen: xdotool's --window counts a reparented window's offset twice.)"""
        g = self.geometry(window)
        self.click_on_screen(g.x + int(x), g.y + int(y))

    def click_on_screen(self, x, y):
        """A left click at a point of the screen, over only once the program
        has been sent it. A window manager holds a click on a window (it
        grabs the pointer to give the window the focus, then lets the click
        through) while keys typed after it go straight on; on a loaded machine
        the keys would reach the program before the click."""
        self.xdotool("mousemove", "--sync", x, y, "click", 1)
        wait_until(
            self.pointer_free, what="the window manager to let the click through", interval=0.02
        )

    def pointer_free(self):
        """Whether no client holds the pointer, found by grabbing it and
        letting go at once: the window manager's hold on a click, and the
        program's own grab from the press to the release, both make the
        grab fail."""
        status = self.root.grab_pointer(
            False, 0, X.GrabModeAsync, X.GrabModeAsync, X.NONE, X.NONE, X.CurrentTime
        )
        if status != X.GrabSuccess:
            return False
        self.x.ungrab_pointer(X.CurrentTime)
        self.x.sync()
        return True

    def move(self, window, x, y):
        self.xdotool("windowmove", "--sync", window, x, y, check=False)

    def minimise(self, window):
        self.xdotool("windowminimize", window)
        self.wait_hidden(window)
