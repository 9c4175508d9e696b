#include "platform/gtk/Accessible.h"

#include <atk/atk.h>
#include <gtk/gtk.h>
#include <wx/control.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

namespace {

// The object a screen reader meets: the widget that takes the keys where a
// control is made of several (the tree view inside a list's scroller).
// A top-level window's is its client area, which holds the keys while no
// control does.
AtkObject* AccessibleOf(wxWindow* window) {
    GtkWidget* widget = window->IsTopLevel() ? window->m_wxwindow : window->GetConnectWidget();
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

bool IsField(wxWindow* window) {
    return dynamic_cast<wxTextCtrl*>(window) || dynamic_cast<wxListBox*>(window);
}

// The static text left of field in its row (its middle within the field's
// height), the nearest one; null when there is none.
wxWindow* RowLabelOf(wxWindow* field) {
    const wxRect rect = field->GetRect();
    wxWindow* best = nullptr;
    for (wxWindow* sibling : field->GetParent()->GetChildren()) {
        if (!dynamic_cast<wxStaticText*>(sibling)) continue;
        const wxRect label = sibling->GetRect();
        const int middle = label.y + label.height / 2;
        if (middle < rect.y || middle > rect.GetBottom() || label.GetRight() > rect.x) continue;
        if (!best || label.GetRight() > best->GetRect().GetRight()) best = sibling;
    }
    return best;
}

// The smallest group box of the same parent that holds control whole.
wxStaticBox* GroupBoxAround(wxWindow* control) {
    const wxRect rect = control->GetRect();
    wxStaticBox* best = nullptr;
    for (wxWindow* sibling : control->GetParent()->GetChildren()) {
        auto* box = dynamic_cast<wxStaticBox*>(sibling);
        if (!box || box == control || !box->GetRect().Contains(rect)) continue;
        const wxSize size = box->GetSize();
        if (!best || size.x * size.y < best->GetSize().x * best->GetSize().y) best = box;
    }
    return best;
}

void AddRelation(AtkObject* from, AtkRelationType type, AtkObject* to) {
    if (from && to) atk_object_add_relationship(from, type, to);
}

}  // namespace

void SetAccessibleName(wxWindow* window, const wxString& name) {
    if (AtkObject* accessible = window ? AccessibleOf(window) : nullptr) {
        atk_object_set_name(accessible, name.utf8_str());
    }
}

void SetAccessibleImageRole(wxWindow* window) {
    if (AtkObject* accessible = window ? AccessibleOf(window) : nullptr) {
        atk_object_set_role(accessible, ATK_ROLE_IMAGE);
    }
}

void SetAccessibleAlert(wxWindow* window, const wxString& text) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (AtkObject* accessible = widget ? gtk_widget_get_accessible(widget) : nullptr) {
        atk_object_set_role(accessible, ATK_ROLE_ALERT);
        atk_object_set_description(accessible, text.utf8_str());
    }
}

void SetAccessibleGroup(wxWindow* window, const wxString& name, const wxString& description) {
    if (AtkObject* accessible = window ? AccessibleOf(window) : nullptr) {
        atk_object_set_role(accessible, ATK_ROLE_PANEL);
        atk_object_set_name(accessible, name.utf8_str());
        atk_object_set_description(accessible, description.utf8_str());
    }
}

void SetAccessibleDescription(wxWindow* window, const wxString& description) {
    if (AtkObject* accessible = window ? AccessibleOf(window) : nullptr) {
        atk_object_set_description(accessible, description.utf8_str());
    }
}

void TieToSurroundings(wxWindow* control) {
    if (!control || !control->GetParent() || dynamic_cast<wxStaticBox*>(control)) return;
    AtkObject* accessible = AccessibleOf(control);
    if (!accessible) return;
    wxStaticBox* group = GroupBoxAround(control);
    if (IsField(control)) {
        wxWindow* label = RowLabelOf(control);
        if (!label) label = group;
        if (!label) return;
        // The words a user sees, without the mnemonic marks.
        atk_object_set_name(accessible, wxControl::RemoveMnemonics(label->GetLabel()).utf8_str());
        AddRelation(accessible, ATK_RELATION_LABELLED_BY, AccessibleOf(label));
        AddRelation(AccessibleOf(label), ATK_RELATION_LABEL_FOR, accessible);
        if (label == group) return;
    }
    if (!group) return;
    atk_object_set_description(accessible,
                               wxControl::RemoveMnemonics(group->GetLabel()).utf8_str());
    AddRelation(accessible, ATK_RELATION_DESCRIBED_BY, AccessibleOf(group));
    AddRelation(AccessibleOf(group), ATK_RELATION_DESCRIPTION_FOR, accessible);
}
