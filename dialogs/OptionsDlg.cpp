/*
 * Works directly on the global g_runType, so code that reads it sees a click before OK is pressed.
 * OnInitDialog has to save the value before the first click, since OnCancel restores from that
 * copy alone.
 */
#include "dialogs/OptionsDlg.h"

#include "platform/HtmlHelp.h"
#include "res/Resources.h"
#include "settings/IniAccess.h"
#include "settings/RunSettings.h"

// The starting value is overwritten each time the dialog opens.
int OptionsDlg::s_savedRunType = RUNTYPE_DAILY;

const MessageMapEntry<OptionsDlg> OptionsDlg::kMessageMap[] = {
    CommandEntry(IDC_OPTIONS_HELP, &OptionsDlg::OnHelp),
    CommandEntry(IDC_RUN_ONCE, &OptionsDlg::OnRunOnce),
    CommandEntry(IDC_RUN_DAILY, &OptionsDlg::OnRunDaily),
};

OptionsDlg::OptionsDlg() : CDialogEx(IDD_OPTIONS) {
    SetMessageMap(this, kMessageMap);
}

void OptionsDlg::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, IDC_RUN_ONCE, m_onceRadio);
    DDX_Control(dx, IDC_RUN_DAILY, m_dailyRadio);
}

bool OptionsDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    s_savedRunType = g_runType;
    // Any other stored value marks neither button.
    if (g_runType == RUNTYPE_ONCE) m_onceRadio.SetCheck(BST_CHECKED);
    if (g_runType == RUNTYPE_DAILY) m_dailyRadio.SetCheck(BST_CHECKED);
    return true;
}

void OptionsDlg::OnRunOnce() {
    g_runType = RUNTYPE_ONCE;
}

void OptionsDlg::OnRunDaily() {
    g_runType = RUNTYPE_DAILY;
}

void OptionsDlg::OnHelp() {
    HtmlHelpA(nullptr, g_helpPath.c_str(), HH_HELP_CONTEXT, IDH_OPTIONS);
}

void OptionsDlg::OnOK() {
    // Writes whatever g_runType holds: if it matched neither button and the user clicked none,
    // that same value is stored again.
    WriteIniInt(RUN_TYPE_SETTING, g_runType);
    CDialogEx::OnOK();
}

void OptionsDlg::OnCancel() {
    g_runType = s_savedRunType;
    CDialogEx::OnCancel();
}
