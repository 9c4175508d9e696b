/*
 * Ties the dialog to its IDD_ABOUTBOX template; CDialogEx does the rest.
 */
#include "dialogs/CAboutDlg.h"

#include "res/Resources.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CDialogEx(IDD_ABOUTBOX, parent) {}
