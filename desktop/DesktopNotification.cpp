#include "desktop/DesktopNotification.h"

#include <gio/gio.h>

#include <vector>

#include "desktop/SessionBus.h"

namespace {

constexpr char kServer[] = "org.freedesktop.Notifications";
constexpr char kServerPath[] = "/org/freedesktop/Notifications";
constexpr char kServerInterface[] = "org.freedesktop.Notifications";
constexpr char kDefaultAction[] = "default";
// The server's own time, as the user set it up: the program takes its
// notification back itself once the window is on the screen.
constexpr gint32 kServerDefaultExpiry = -1;
// How often the main loop looks for the server's answers while some are due.
constexpr guint kPumpMilliseconds = 20;
// How long the end waits for the number of a notification under way (µs).
constexpr gint64 kLateAnswerWait = 2 * G_USEC_PER_SEC;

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
    void Withdraw();
    void Close(guint32 id);
    void Subscribe();
    void Call(const char* method, GVariant* parameters, const GVariantType* replyType,
              GAsyncReadyCallback done);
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
    // The server's answers arrive here rather than in the main loop, so that
    // the object's end can wait for a late one without running anything else.
    GMainContext* m_context = g_main_context_new();
    int m_underWay = 0;  // calls whose answer has yet to come
    guint m_pump = 0;    // the main loop's timer that delivers the answers
    GDBusConnection* m_bus = nullptr;
    guint m_subscription = 0;
    // The server's number for the notification shown, 0 when none is.
    guint32 m_id = 0;
    // A Notify call is under way, and its notification is to be closed as
    // soon as the server tells its number.
    bool m_sending = false;
    bool m_closeOnReply = false;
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

void DesktopNotification::Withdraw() {
    m_server->Withdraw();
}

DesktopNotification::Server::~Server() {
    // A notification outliving the program would name cards nobody watches
    // any more: the request is on its way before the program can end. One
    // whose number the server has yet to tell is waited for (a bounded
    // time), so that it can be taken back too.
    Withdraw();
    const gint64 deadline = g_get_monotonic_time() + kLateAnswerWait;
    while (m_sending && g_get_monotonic_time() < deadline) {
        if (!g_main_context_iteration(m_context, FALSE)) g_usleep(5000);
    }
    if (m_bus) g_dbus_connection_flush_sync(m_bus, nullptr, nullptr);
    // Calls still under way report back with "cancelled" and never touch
    // this object.
    g_cancellable_cancel(m_cancellable);
    g_object_unref(m_cancellable);
    if (m_pendingImage) g_variant_unref(m_pendingImage);
    if (m_bus) {
        g_dbus_connection_signal_unsubscribe(m_bus, m_subscription);
        g_object_unref(m_bus);
    }
    if (m_pump) g_source_remove(m_pump);
    g_main_context_unref(m_context);
}

void DesktopNotification::Server::Show(const std::string& title, const std::string& body,
                                       const ArgbPixmap& image) {
    m_hasPending = true;
    m_closeOnReply = false;
    m_pendingTitle = title;
    m_pendingBody = body;
    if (m_pendingImage) g_variant_unref(m_pendingImage);
    m_pendingImage = ImageHint(image);
    if (m_pendingImage) g_variant_ref_sink(m_pendingImage);
    Subscribe();
    SendPending();
}

void DesktopNotification::Server::Withdraw() {
    m_hasPending = false;
    if (m_sending) m_closeOnReply = true;
    if (m_id != 0) Close(m_id);
    m_id = 0;
}

// Nobody waits for the answer: a notification the server no longer knows is
// as good as closed.
void DesktopNotification::Server::Close(guint32 id) {
    if (!m_bus) return;
    g_dbus_connection_call(m_bus, kServer, kServerPath, kServerInterface, "CloseNotification",
                           g_variant_new("(u)", id), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                           nullptr, nullptr);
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

// The answers come in the object's own context (see m_context), pumped from
// the main loop while calls are under way.
void DesktopNotification::Server::Call(const char* method, GVariant* parameters,
                                       const GVariantType* replyType, GAsyncReadyCallback done) {
    g_main_context_push_thread_default(m_context);
    g_dbus_connection_call(m_bus, kServer, kServerPath, kServerInterface, method, parameters,
                           replyType, G_DBUS_CALL_FLAGS_NONE, -1, m_cancellable, done, this);
    g_main_context_pop_thread_default(m_context);
    ++m_underWay;
    if (m_pump == 0) {
        m_pump = g_timeout_add(
            kPumpMilliseconds,
            [](gpointer data) -> gboolean {
                auto* server = static_cast<Server*>(data);
                while (g_main_context_iteration(server->m_context, FALSE)) {
                }
                if (server->m_underWay > 0) return G_SOURCE_CONTINUE;
                server->m_pump = 0;
                return G_SOURCE_REMOVE;
            },
            this);
    }
}

// Whether the body may hold markup is the server's to say, each time: the
// server may have been replaced since.
void DesktopNotification::Server::SendPending() {
    if (!m_hasPending || !m_bus) return;
    Call("GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"), &Server::OnCapabilities);
}

void DesktopNotification::Server::OnCapabilities(GObject* source, GAsyncResult* result,
                                                 gpointer self) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (!reply) {
        // Cancelled: this object is gone and must not be touched.
        const bool gone = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        g_error_free(error);
        if (gone) return;
        auto* server = static_cast<Server*>(self);
        --server->m_underWay;
        // A server that cannot tell its capabilities still shows plain text;
        // with no server at all, the Notify fails the same way, unseen.
        server->Notify(false);
        return;
    }
    --static_cast<Server*>(self)->m_underWay;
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
    GVariant* request =
        g_variant_new("(susss^asa{sv}i)", m_appName.c_str(), m_id, "", m_pendingTitle.c_str(), body,
                      actions, &hints, kServerDefaultExpiry);
    g_free(body);
    Call("Notify", request, G_VARIANT_TYPE("(u)"), &Server::OnSent);
    m_sending = true;
}

void DesktopNotification::Server::OnSent(GObject* source, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (!reply) {
        // Cancelled: this object is gone and must not be touched.
        const bool gone = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        g_error_free(error);
        if (gone) return;
        auto* server = static_cast<Server*>(self);
        --server->m_underWay;
        server->m_sending = false;
        server->m_closeOnReply = false;
        return;
    }
    auto* server = static_cast<Server*>(self);
    --server->m_underWay;
    server->m_sending = false;
    g_variant_get(reply, "(u)", &server->m_id);
    g_variant_unref(reply);
    if (server->m_closeOnReply) {
        server->m_closeOnReply = false;
        server->Withdraw();
    }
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
