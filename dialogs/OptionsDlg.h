// The Options dialog: the run type. Each click changes g_runType at once; OK
// stores it in the settings, Cancel puts back the one in force at the start.
#pragma once

#include "platform/Controls.h"
#include "platform/Dialog.h"

class OptionsDlg : public CDialogEx {
public:
    OptionsDlg();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnRunOnce();
    void OnRunDaily();
    void OnHelp();

    CButton m_onceRadio;
    CButton m_dailyRadio;

    // The run type when the dialog opened; only one Options dialog is ever open.
    static int s_savedRunType;
    static const MessageMapEntry<OptionsDlg> kMessageMap[];
};
