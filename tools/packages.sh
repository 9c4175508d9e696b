# Debian packages, sourced by run.sh and test.sh.
# To build and run the program.
BUILD_PACKAGES=(cmake g++ make pkg-config libwxgtk3.2-dev fp-utils-3.2.2 xchm)
# To run every test: GoogleTest, clang for the sanitizer and fuzzing builds,
# a virtual display with a notification area, input and a fixed clock.
TEST_PACKAGES=(libgtest-dev libgmock-dev clang libclang-rt-14-dev
               xvfb xauth xfonts-base trayer xdotool faketime strace time x11-utils x11-apps imagemagick)
# The daily check across sleep and the notification: private D-Bus buses with a
# logind stand-in and a real notification server, and gdbus to drive them.
TEST_PACKAGES+=(dbus python3-dbusmock dunst libglib2.0-bin openbox)
