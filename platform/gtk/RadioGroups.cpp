/*
 * Lets a radio group show no choice by moving the selection to a hidden extra button at its end.
 */
#include "platform/gtk/RadioGroups.h"

#include <wx/radiobut.h>

namespace {

const char kGroupEndName[] = "radio-group-end";

}  // namespace

void AddRadioGroupEnd(wxWindow* parent) {
    // Without wxRB_GROUP it joins the group of the radio button made before it, so it is added
    // after the group's last button.
    auto* end = new wxRadioButton(parent, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxSize(1, 1), 0,
                                  wxDefaultValidator, kGroupEndName);
    end->Hide();
    end->SetValue(true);
}

void UncheckRadioGroup(wxRadioButton* radio) {
    const wxWindowList& siblings = radio->GetParent()->GetChildren();
    bool after = false;
    for (wxWindow* sibling : siblings) {
        if (sibling == radio) {
            after = true;
            continue;
        }
        // Skipping earlier siblings keeps a preceding group's end button from being taken.
        if (!after) continue;
        auto* next = dynamic_cast<wxRadioButton*>(sibling);
        if (next && next->GetName() == kGroupEndName) {
            next->SetValue(true);
            return;
        }
    }
}
