// The window side of Duedatekeeper, started by the program's own executable
// when the start needs windows.
#include "app/WindowSide.h"

int main(int argc, char** argv) {
    return RunWindowSide(argc, argv);
}
