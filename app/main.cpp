// Duedatekeeper: reminds its user when credit-card bills fall due.
#include "app/CDuedatekeeperApp.h"
#include "app/SingleCopy.h"
#include "platform/WinApp.h"

// The one application object, made when the program is loaded.
CDuedatekeeperApp theApp;

int main(int argc, char** argv) {
    if (!BecomeTheOnlyCopyInThisFolder()) return 0;
    return AfxWinMain(argc, argv);
}
