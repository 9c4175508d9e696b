#include "platform/BusyWait.h"

#include <wx/evtloop.h>

#include "platform/ModalLoop.h"

bool RepaintWhileWaiting() {
    // Only drawing and sizing: no click, key or timer may start something
    // else (another save, Cancel) while this one has not ended.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->YieldFor(wxEVT_CATEGORY_UI);
    return !IsQuitPosted();
}
