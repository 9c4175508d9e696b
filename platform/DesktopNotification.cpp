#include "platform/DesktopNotification.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr char kServer[] = "org.freedesktop.Notifications";
constexpr char kServerPath[] = "/org/freedesktop/Notifications";
constexpr char kServerInterface[] = "org.freedesktop.Notifications";
constexpr char kDefaultAction[] = "default";
constexpr char kAppName[] = "Duedatekeeper";
// A reminder stays until the user has seen it.
constexpr gint32 kNeverExpires = 0;
constexpr int kImageSize = 48;

// The session bus, without starting one (GLib would launch a bus of its own
// for a desktop that has none, and leave it running). Empty when there is none.
std::string SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        if (g_file_test(socket.c_str(), G_FILE_TEST_EXISTS)) return "unix:path=" + socket;
    }
    return {};
}

// The icon as the "image-data" hint: width, height, row stride, alpha, bits
// per sample, channels, RGBA bytes.
GVariant* ImageHint(const wxIconBundle& icons) {
    const wxIcon icon =
        icons.GetIcon(wxSize(kImageSize, kImageSize), wxIconBundle::FALLBACK_NEAREST_LARGER);
    if (!icon.IsOk()) return nullptr;
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    const wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk()) return nullptr;
    const int width = image.GetWidth(), height = image.GetHeight();
    std::vector<guchar> pixels;
    pixels.reserve(static_cast<size_t>(width) * height * 4);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), rgb + 3 * i, rgb + 3 * i + 3);
        pixels.push_back(alpha ? alpha[i] : 255);
    }
    GVariant* bytes =
        g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, pixels.data(), pixels.size(), 1);
    return g_variant_new("(iiibii@ay)", width, height, width * 4, TRUE, 8, 4, bytes);
}

}  // namespace

DesktopNotification::DesktopNotification(std::function<void()> onActivate)
    : m_onActivate(std::move(onActivate)), m_cancellable(g_cancellable_new()) {}

DesktopNotification::~DesktopNotification() {
    // Calls still under way report back with "cancelled" and never touch
    // this object.
    g_cancellable_cancel(m_cancellable);
    g_object_unref(m_cancellable);
    if (m_pendingImage) g_variant_unref(m_pendingImage);
    if (m_bus) {
        g_dbus_connection_signal_unsubscribe(m_bus, m_subscription);
        g_dbus_connection_close(m_bus, nullptr, nullptr, nullptr);
        g_object_unref(m_bus);
    }
}

void DesktopNotification::Show(const std::string& title, const std::string& body,
                               const wxIconBundle& icon) {
    m_hasPending = true;
    m_pendingTitle = title;
    m_pendingBody = body;
    if (m_pendingImage) g_variant_unref(m_pendingImage);
    m_pendingImage = ImageHint(icon);
    if (m_pendingImage) g_variant_ref_sink(m_pendingImage);
    if (m_bus)
        SendPending();
    else
        Connect();
}

void DesktopNotification::Connect() {
    if (m_connecting) return;
    const std::string address = SessionBusAddress();
    if (address.empty()) return;
    m_connecting = true;
    // A connection of our own: the shared one ends the process when the bus
    // goes away.
    g_dbus_connection_new_for_address(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, m_cancellable, &DesktopNotification::OnConnected, this);
}

void DesktopNotification::OnConnected(GObject* /*source*/, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    GDBusConnection* bus = g_dbus_connection_new_for_address_finish(result, &error);
    if (!bus) {
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        g_error_free(error);
        if (!cancelled) static_cast<DesktopNotification*>(self)->m_connecting = false;
        return;
    }
    auto* notification = static_cast<DesktopNotification*>(self);
    notification->m_connecting = false;
    notification->m_bus = bus;
    // Only the notification server may report a press: the bus routes these
    // signals from the owner of its name and no one else.
    notification->m_subscription = g_dbus_connection_signal_subscribe(
        bus, kServer, kServerInterface, nullptr, kServerPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        &DesktopNotification::OnSignal, notification, nullptr);
    notification->SendPending();
}

// Whether the body may hold markup is the server's to say, each time: the
// server may have been replaced since.
void DesktopNotification::SendPending() {
    if (!m_hasPending || !m_bus) return;
    g_dbus_connection_call(m_bus, kServer, kServerPath, kServerInterface, "GetCapabilities",
                           nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, -1,
                           m_cancellable, &DesktopNotification::OnCapabilities, this);
}

void DesktopNotification::OnCapabilities(GObject* source, GAsyncResult* result, gpointer self) {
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
    static_cast<DesktopNotification*>(self)->Notify(markup);
}

void DesktopNotification::Notify(bool bodyMarkup) {
    if (!m_hasPending || !m_bus) return;
    m_hasPending = false;
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    if (m_pendingImage) g_variant_builder_add(&hints, "{sv}", "image-data", m_pendingImage);
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string("duedatekeeper"));
    const gchar* actions[] = {kDefaultAction, "Show", nullptr};
    // The body is plain text: a server that reads markup would take the "&"
    // or "<" of a card's description for markup.
    gchar* body = bodyMarkup ? g_markup_escape_text(m_pendingBody.c_str(), -1)
                             : g_strdup(m_pendingBody.c_str());
    GVariant* request = g_variant_new("(susss^asa{sv}i)", kAppName, m_id, "",
                                      m_pendingTitle.c_str(), body, actions, &hints, kNeverExpires);
    g_free(body);
    g_dbus_connection_call(m_bus, kServer, kServerPath, kServerInterface, "Notify", request,
                           G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, m_cancellable,
                           &DesktopNotification::OnSent, this);
}

void DesktopNotification::OnSent(GObject* source, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (!reply) {
        g_error_free(error);
        return;
    }
    g_variant_get(reply, "(u)", &static_cast<DesktopNotification*>(self)->m_id);
    g_variant_unref(reply);
}

void DesktopNotification::OnSignal(GDBusConnection* /*bus*/, const gchar* /*sender*/,
                                   const gchar* /*path*/, const gchar* /*interface*/,
                                   const gchar* signal, GVariant* parameters, gpointer self) {
    auto* notification = static_cast<DesktopNotification*>(self);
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
