#include "desktop/DesktopNotification.h"

#include <gio/gio.h>

#include <vector>

#include "desktop/SessionBus.h"

namespace {

constexpr char kServer[] = "org.freedesktop.Notifications";
constexpr char kServerPath[] = "/org/freedesktop/Notifications";
constexpr char kServerInterface[] = "org.freedesktop.Notifications";
constexpr char kDefaultAction[] = "default";
// A reminder stays until the user has seen it.
constexpr gint32 kNeverExpires = 0;

// The image as the "image-data" hint: width, height, row stride, alpha, bits
// per sample, channels, RGBA bytes.
GVariant* ImageHint(const ArgbPixmap& image) {
    if (image.size <= 0) return nullptr;
    std::vector<guchar> pixels;
    pixels.reserve(image.argb.size());
    for (size_t i = 0; i + 3 < image.argb.size(); i += 4) {
        pixels.insert(pixels.end(), {image.argb[i + 1], image.argb[i + 2], image.argb[i + 3]});
        pixels.push_back(image.argb[i]);
    }
    GVariant* bytes =
        g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, pixels.data(), pixels.size(), 1);
    return g_variant_new("(iiibii@ay)", image.size, image.size, image.size * 4, TRUE, 8, 4, bytes);
}

}  // namespace

// The talk with the notification server: the signal subscription, the
// notification shown and the one waiting for the server's answer.
struct DesktopNotification::Server {
    Server(std::string appName, std::string desktopEntry, std::function<void()> onActivate)
        : m_appName(std::move(appName)),
          m_desktopEntry(std::move(desktopEntry)),
          m_onActivate(std::move(onActivate)),
          m_cancellable(g_cancellable_new()) {}
    ~Server();

    void Show(const std::string& title, const std::string& body, const ArgbPixmap& image);
    void Subscribe();
    void SendPending();
    void Notify(bool bodyMarkup);
    static void OnCapabilities(GObject* source, GAsyncResult* result, gpointer self);
    static void OnSent(GObject* source, GAsyncResult* result, gpointer self);
    static void OnSignal(GDBusConnection* bus, const gchar* sender, const gchar* path,
                         const gchar* interface, const gchar* signal, GVariant* parameters,
                         gpointer self);

    std::string m_appName;
    std::string m_desktopEntry;
    std::function<void()> m_onActivate;
    GCancellable* m_cancellable = nullptr;
    GDBusConnection* m_bus = nullptr;
    guint m_subscription = 0;
    // The server's number for the notification shown, 0 when none is.
    guint32 m_id = 0;
    // The notification waiting for the server's answer.
    bool m_hasPending = false;
    std::string m_pendingTitle;
    std::string m_pendingBody;
    GVariant* m_pendingImage = nullptr;  // the "image-data" hint, or null
};

DesktopNotification::DesktopNotification(std::string appName, std::string desktopEntry,
                                         std::function<void()> onActivate)
    : m_server(std::make_unique<Server>(std::move(appName), std::move(desktopEntry),
                                        std::move(onActivate))) {}

DesktopNotification::~DesktopNotification() = default;

void DesktopNotification::Show(const std::string& title, const std::string& body,
                               const ArgbPixmap& image) {
    m_server->Show(title, body, image);
}

DesktopNotification::Server::~Server() {
    // Calls still under way report back with "cancelled" and never touch
    // this object.
    g_cancellable_cancel(m_cancellable);
    g_object_unref(m_cancellable);
    if (m_pendingImage) g_variant_unref(m_pendingImage);
    if (m_bus) {
        g_dbus_connection_signal_unsubscribe(m_bus, m_subscription);
        g_object_unref(m_bus);
    }
}

void DesktopNotification::Server::Show(const std::string& title, const std::string& body,
                                       const ArgbPixmap& image) {
    m_hasPending = true;
    m_pendingTitle = title;
    m_pendingBody = body;
    if (m_pendingImage) g_variant_unref(m_pendingImage);
    m_pendingImage = ImageHint(image);
    if (m_pendingImage) g_variant_ref_sink(m_pendingImage);
    Subscribe();
    SendPending();
}

// Only the notification server may report a press: the bus routes these
// signals from the owner of its name and no one else. A new connection (the
// bus was restarted) gets a new subscription.
void DesktopNotification::Server::Subscribe() {
    GDBusConnection* bus = SessionBus();
    if (bus == m_bus) return;
    if (m_bus) {
        g_dbus_connection_signal_unsubscribe(m_bus, m_subscription);
        g_object_unref(m_bus);
    }
    m_bus = bus ? G_DBUS_CONNECTION(g_object_ref(bus)) : nullptr;
    m_id = 0;
    if (m_bus) {
        m_subscription = g_dbus_connection_signal_subscribe(
            m_bus, kServer, kServerInterface, nullptr, kServerPath, nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE, &Server::OnSignal, this, nullptr);
    }
}

// Whether the body may hold markup is the server's to say, each time: the
// server may have been replaced since.
void DesktopNotification::Server::SendPending() {
    if (!m_hasPending || !m_bus) return;
    g_dbus_connection_call(m_bus, kServer, kServerPath, kServerInterface, "GetCapabilities",
                           nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, -1,
                           m_cancellable, &Server::OnCapabilities, this);
}

void DesktopNotification::Server::OnCapabilities(GObject* source, GAsyncResult* result,
                                                 gpointer self) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (!reply) {
        // No notification server (or we are gone): nothing to show it on.
        g_error_free(error);
        return;
    }
    bool markup = false;
    GVariantIter* capabilities = nullptr;
    const gchar* capability = nullptr;
    g_variant_get(reply, "(as)", &capabilities);
    while (g_variant_iter_next(capabilities, "&s", &capability)) {
        if (g_strcmp0(capability, "body-markup") == 0) markup = true;
    }
    g_variant_iter_free(capabilities);
    g_variant_unref(reply);
    static_cast<Server*>(self)->Notify(markup);
}

void DesktopNotification::Server::Notify(bool bodyMarkup) {
    if (!m_hasPending || !m_bus) return;
    m_hasPending = false;
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    if (m_pendingImage) g_variant_builder_add(&hints, "{sv}", "image-data", m_pendingImage);
    g_variant_builder_add(&hints, "{sv}", "desktop-entry",
                          g_variant_new_string(m_desktopEntry.c_str()));
    const gchar* actions[] = {kDefaultAction, "Show", nullptr};
    // The body is plain text: a server that reads markup would take the "&"
    // or "<" of a card's description for markup.
    gchar* body = bodyMarkup ? g_markup_escape_text(m_pendingBody.c_str(), -1)
                             : g_strdup(m_pendingBody.c_str());
    GVariant* request = g_variant_new("(susss^asa{sv}i)", m_appName.c_str(), m_id, "",
                                      m_pendingTitle.c_str(), body, actions, &hints, kNeverExpires);
    g_free(body);
    g_dbus_connection_call(m_bus, kServer, kServerPath, kServerInterface, "Notify", request,
                           G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, m_cancellable,
                           &Server::OnSent, this);
}

void DesktopNotification::Server::OnSent(GObject* source, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (!reply) {
        g_error_free(error);
        return;
    }
    g_variant_get(reply, "(u)", &static_cast<Server*>(self)->m_id);
    g_variant_unref(reply);
}

void DesktopNotification::Server::OnSignal(GDBusConnection* /*bus*/, const gchar* /*sender*/,
                                           const gchar* /*path*/, const gchar* /*interface*/,
                                           const gchar* signal, GVariant* parameters,
                                           gpointer self) {
    auto* notification = static_cast<Server*>(self);
    if (g_strcmp0(signal, "ActionInvoked") == 0 &&
        g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
        guint32 id = 0;
        const gchar* action = nullptr;
        g_variant_get(parameters, "(u&s)", &id, &action);
        if (id != 0 && id == notification->m_id && g_strcmp0(action, kDefaultAction) == 0)
            notification->m_onActivate();
    } else if (g_strcmp0(signal, "NotificationClosed") == 0 &&
               g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
        guint32 id = 0, reason = 0;
        g_variant_get(parameters, "(uu)", &id, &reason);
        if (id == notification->m_id) notification->m_id = 0;
    }
}
