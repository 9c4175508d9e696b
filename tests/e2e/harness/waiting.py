"""The one way the tests wait: for a condition, with a deadline."""

import os
import time

# Seconds to wait for any one thing to happen.
TIMEOUT = float(os.environ.get("E2E_TIMEOUT", "30"))


class TimedOut(AssertionError):
    pass


def wait_until(condition, timeout=TIMEOUT, what=None, interval=0.1):
    """Calls condition() until it returns something true and returns that.

    Fails the test with "timed out waiting for WHAT" after timeout seconds;
    what may be a function, called then, to describe what was seen instead.
    """
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            text = what() if callable(what) else what
            raise TimedOut(f"timed out after {timeout:g} s waiting for {text or condition}")
        time.sleep(interval)


def holds_for(condition, seconds, what, interval=0.1):
    """Checks condition() again and again for that many seconds: it must
    stay true throughout (something must not happen in that time)."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        assert condition(), what
        time.sleep(interval)
