// The About box: the application's icon, name and version, until OK.
#pragma once

#include "platform/Dialog.h"

class CAboutDlg : public CDialogEx {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);
};
