// Whether an XEmbed tray icon is docked in a tray now. wxTaskBarIcon keeps
// GTK's status icon to itself; GTK docks its icon in every tray that takes
// the notification-area selection (_NET_SYSTEM_TRAY_S<n>), also one that
// starts later, and takes it back out when the tray goes. The icon is GTK's
// tray window, a plug whose "embedded" state says whether it is docked.
#pragma once

#include <functional>
#include <utility>

typedef struct _GtkWidget GtkWidget;

// Whether the display is one an XEmbed tray can run on (X11).
bool XEmbedTrayPossible();

class XEmbedDocking {
public:
    XEmbedDocking() = default;
    ~XEmbedDocking();
    XEmbedDocking(const XEmbedDocking&) = delete;
    XEmbedDocking& operator=(const XEmbedDocking&) = delete;

    // Follows the tray window the icon's first SetIcon made (the one no
    // other docking follows); onChange hears every change of its docking
    // from then on.
    void Follow(std::function<void(bool docked)> onChange);
    bool IsDocked() const;

private:
    static void OnEmbeddedChanged(GtkWidget* plug, void* property, XEmbedDocking* self);

    GtkWidget* m_plug = nullptr;
    unsigned long m_handler = 0;
    std::function<void(bool)> m_onChange;
};
