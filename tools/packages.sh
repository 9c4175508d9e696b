# Debian packages, sourced by run.sh and test.sh.
# To build and run the program.
BUILD_PACKAGES=(cmake g++ make pkg-config libwxgtk3.2-dev fp-utils-3.2.2 xchm)
# To run every test: GoogleTest, clang for the sanitizer and fuzzing builds,
# a virtual display with a notification area, input and a fixed clock, and a
# headless Wayland compositor with XWayland.
TEST_PACKAGES=(libgtest-dev libgmock-dev clang libclang-rt-14-dev
               xvfb xauth xfonts-base trayer xdotool faketime strace time x11-utils x11-apps imagemagick
               weston xwayland)
