// Automatic radio buttons start unchecked and can be unchecked again, as on
// Windows. GTK always keeps one button of a group active, so every group made
// from a template ends with a hidden button that holds the "none" state.
#pragma once

class wxRadioButton;
class wxWindow;

// Adds the hidden button after the last button of a group and activates it.
void AddRadioGroupEnd(wxWindow* parent);
// Leaves no visible button of radio's group checked.
void UncheckRadioGroup(wxRadioButton* radio);
