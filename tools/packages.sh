# Debian packages, sourced by run.sh and test.sh.
# To build and run the program.
BUILD_PACKAGES=(cmake g++ make pkg-config libwxgtk3.2-dev libgtk-3-dev libdbusmenu-glib-dev fp-utils-3.2.2 xchm)
# To run every test: GoogleTest, clang for the sanitizer and fuzzing builds,
# a virtual display with a window manager and a notification area, input and
# a fixed clock.
TEST_PACKAGES=(libgtest-dev libgmock-dev clang libclang-rt-14-dev clang-format
               xvfb xauth xfonts-base openbox xfwm4 trayer xdotool faketime strace time x11-utils x11-apps imagemagick)
# To check the installed tree and the Debian package.
TEST_PACKAGES+=(lintian desktop-file-utils appstream dpkg-dev file)
# D-Bus stand-ins and a real panel for the notification-area icon.
TEST_PACKAGES+=(dbus libglib2.0-bin python3-dbus python3-gi jq xfce4-panel)
# A headless Wayland compositor with XWayland.
TEST_PACKAGES+=(weston xwayland)
# The daily check across sleep and the notification: a logind stand-in and a
# real notification server.
TEST_PACKAGES+=(python3-dbusmock dunst)
# Real tray hosts: GNOME Shell (mutter) with and without the AppIndicator
# extension, LXQt's panel.
TEST_PACKAGES+=(gnome-shell gnome-shell-extension-appindicator gjs dconf-service lxqt-panel)
# MATE's panel with XApp's status applet and its watcher (the one Cinnamon
# uses too).
TEST_PACKAGES+=(mate-panel mate-xapp-status-applet xapp-sn-watcher)
# The end-to-end harness: pytest, X windows and input, pictures, controls by
# role and name over the accessibility bus.
TEST_PACKAGES+=(python3-pytest python3-xlib python3-pil python3-pyatspi at-spi2-core)
# The harness's Python formatted and checked.
TEST_PACKAGES+=(black python3-pyflakes)
# A real screen reader whose speech log the accessibility cases judge.
TEST_PACKAGES+=(orca)
