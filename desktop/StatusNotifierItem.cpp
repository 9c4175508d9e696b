#include "desktop/StatusNotifierItem.h"

#include <gio/gio.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "desktop/SessionBus.h"

namespace {

constexpr char kWatcherName[] = "org.kde.StatusNotifierWatcher";
constexpr char kWatcherPath[] = "/StatusNotifierWatcher";
constexpr char kItemPath[] = "/StatusNotifierItem";
constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";
// Calls wait without a time limit: a limit would run on the monotonic clock,
// which a clock made to run fast (in tests) speeds up too. Only calls to the
// bus itself, which always answers, are waited for; the watcher, a program
// like any other, is called without waiting.
constexpr int kNoTimeout = G_MAXINT;

constexpr char kIntrospection[] = R"(<node>
  <interface name='org.kde.StatusNotifierItem'>
    <property name='Category' type='s' access='read'/>
    <property name='Id' type='s' access='read'/>
    <property name='Title' type='s' access='read'/>
    <property name='Status' type='s' access='read'/>
    <property name='WindowId' type='i' access='read'/>
    <property name='IconName' type='s' access='read'/>
    <property name='IconPixmap' type='a(iiay)' access='read'/>
    <property name='OverlayIconName' type='s' access='read'/>
    <property name='OverlayIconPixmap' type='a(iiay)' access='read'/>
    <property name='AttentionIconName' type='s' access='read'/>
    <property name='AttentionIconPixmap' type='a(iiay)' access='read'/>
    <property name='AttentionMovieName' type='s' access='read'/>
    <property name='ToolTip' type='(sa(iiay)ss)' access='read'/>
    <property name='ItemIsMenu' type='b' access='read'/>
    <method name='ContextMenu'>
      <arg name='x' type='i' direction='in'/><arg name='y' type='i' direction='in'/>
    </method>
    <method name='Activate'>
      <arg name='x' type='i' direction='in'/><arg name='y' type='i' direction='in'/>
    </method>
    <method name='SecondaryActivate'>
      <arg name='x' type='i' direction='in'/><arg name='y' type='i' direction='in'/>
    </method>
    <method name='Scroll'>
      <arg name='delta' type='i' direction='in'/><arg name='orientation' type='s' direction='in'/>
    </method>
    <signal name='NewTitle'/>
    <signal name='NewIcon'/>
    <signal name='NewAttentionIcon'/>
    <signal name='NewOverlayIcon'/>
    <signal name='NewToolTip'/>
    <signal name='NewStatus'><arg name='status' type='s'/></signal>
  </interface>
</node>)";

GVariant* PixmapsVariant(const std::vector<ArgbPixmap>& pixmaps) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a(iiay)"));
    for (const ArgbPixmap& pixmap : pixmaps) {
        GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, pixmap.argb.data(),
                                                    pixmap.argb.size(), 1);
        g_variant_builder_add(&builder, "(ii@ay)", pixmap.size, pixmap.size, bytes);
    }
    return g_variant_builder_end(&builder);
}

std::string NameOwner(GDBusConnection* connection, const char* name) {
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "GetNameOwner", g_variant_new("(s)", name), G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE,
        kNoTimeout, nullptr, nullptr);
    if (!reply) return {};
    const gchar* owner = nullptr;
    g_variant_get(reply, "(&s)", &owner);
    std::string result = owner ? owner : "";
    g_variant_unref(reply);
    return result;
}

}  // namespace

// The item's life on the bus: the connection, the exported object, the
// well-known name the watcher tracks and the watch on the watcher.
struct StatusNotifierItem::Bus {
    GDBusConnection* connection = nullptr;
    GDBusNodeInfo* introspection = nullptr;
    guint objectId = 0;
    guint watchId = 0;
    std::string serviceName;
    // The watcher the item is registered with (its unique name).
    std::string registeredWith;
    PressHandler onPress;

    std::string id;
    std::string title;
    std::string description;
    bool needsAttention = false;
    std::vector<ArgbPixmap> pixmaps;

    ~Bus() {
        if (watchId) g_bus_unwatch_name(watchId);
        if (objectId) g_dbus_connection_unregister_object(connection, objectId);
        if (!serviceName.empty()) {
            // The watcher drops the item when its name goes.
            GVariant* reply = g_dbus_connection_call_sync(
                connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "ReleaseName", g_variant_new("(s)", serviceName.c_str()), nullptr,
                G_DBUS_CALL_FLAGS_NONE, kNoTimeout, nullptr, nullptr);
            if (reply) g_variant_unref(reply);
        }
        if (introspection) g_dbus_node_info_unref(introspection);
    }

    const char* Status() const { return needsAttention ? "NeedsAttention" : "Active"; }

    GVariant* Property(const gchar* name) const {
        const std::string property = name;
        if (property == "Category") return g_variant_new_string("ApplicationStatus");
        if (property == "Id") return g_variant_new_string(id.c_str());
        if (property == "Title") return g_variant_new_string(title.c_str());
        if (property == "Status") return g_variant_new_string(Status());
        if (property == "WindowId") return g_variant_new_int32(0);
        if (property == "IconName" || property == "OverlayIconName" ||
            property == "AttentionIconName" || property == "AttentionMovieName") {
            return g_variant_new_string("");
        }
        if (property == "IconPixmap" || property == "AttentionIconPixmap") {
            return PixmapsVariant(pixmaps);
        }
        if (property == "OverlayIconPixmap") return PixmapsVariant({});
        if (property == "ToolTip") {
            return g_variant_new("(s@a(iiay)ss)", "", PixmapsVariant({}), title.c_str(),
                                 description.c_str());
        }
        if (property == "ItemIsMenu") return g_variant_new_boolean(FALSE);
        return nullptr;
    }

    void Emit(const char* signal, GVariant* parameters = nullptr) const {
        g_dbus_connection_emit_signal(connection, nullptr, kItemPath, kItemInterface, signal,
                                      parameters, nullptr);
    }

    // Registers the item with the watcher now owning its name; a refusal
    // can only be reported.
    void Register(const std::string& watcher) {
        registeredWith = watcher;
        g_dbus_connection_call(
            connection, kWatcherName, kWatcherPath, kWatcherName, "RegisterStatusNotifierItem",
            g_variant_new("(s)", serviceName.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, kNoTimeout,
            nullptr, &Bus::OnRegistered, nullptr);
    }

    static void OnRegistered(GObject* connection, GAsyncResult* result, gpointer) {
        GError* error = nullptr;
        GVariant* reply =
            g_dbus_connection_call_finish(G_DBUS_CONNECTION(connection), result, &error);
        if (reply) {
            g_variant_unref(reply);
        } else {
            g_warning("the notification area did not take the icon: %s", error->message);
            g_error_free(error);
        }
    }

    static void OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                             const gchar* method, GVariant*, GDBusMethodInvocation* invocation,
                             gpointer self) {
        const Bus* bus = static_cast<const Bus*>(self);
        const std::string name = method;
        // Answer first: the press may open a window that runs for a while.
        g_dbus_method_invocation_return_value(invocation, nullptr);
        if (!bus->onPress) return;
        if (name == "Activate" || name == "SecondaryActivate") bus->onPress(Press::Primary);
        if (name == "ContextMenu") bus->onPress(Press::Context);
    }

    static GVariant* OnGetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                   const gchar* property, GError** error, gpointer self) {
        GVariant* value = static_cast<const Bus*>(self)->Property(property);
        if (!value) {
            g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s",
                        property);
        }
        return value;
    }

    // A watcher that starts (again) after the item was made does not know
    // it: register with every new owner of the watcher's name.
    static void OnWatcherAppeared(GDBusConnection*, const gchar*, const gchar* owner,
                                  gpointer self) {
        Bus* bus = static_cast<Bus*>(self);
        if (bus->registeredWith != owner) bus->Register(owner);
    }

    static void OnWatcherVanished(GDBusConnection*, const gchar*, gpointer self) {
        static_cast<Bus*>(self)->registeredWith.clear();
    }
};

std::unique_ptr<StatusNotifierItem> StatusNotifierItem::Create(const StatusNotifierContent& content,
                                                               PressHandler onPress) {
    GDBusConnection* connection = SessionBus();
    if (!connection) return nullptr;
    auto bus = std::make_unique<Bus>();
    bus->connection = connection;
    bus->onPress = std::move(onPress);
    bus->id = content.id;
    bus->title = content.title;
    bus->description = content.description;
    bus->needsAttention = content.needsAttention;
    bus->pixmaps = content.icon;

    const std::string watcher = NameOwner(bus->connection, kWatcherName);
    if (watcher.empty()) return nullptr;

    bus->introspection = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    static const GDBusInterfaceVTable vtable = {
        &Bus::OnMethodCall, &Bus::OnGetProperty, nullptr, {}};
    bus->objectId = g_dbus_connection_register_object(bus->connection, kItemPath,
                                                      bus->introspection->interfaces[0], &vtable,
                                                      bus.get(), nullptr, nullptr);
    if (!bus->objectId) return nullptr;

    // The name the watcher follows: when it goes (with the item or with the
    // process), the icon goes.
    static int itemsMade = 0;
    const std::string name = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" +
                             std::to_string(++itemsMade);
    GVariant* reply = g_dbus_connection_call_sync(
        bus->connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", name.c_str(), 4u /* do not queue */),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kNoTimeout, nullptr, nullptr);
    if (!reply) return nullptr;
    guint32 result = 0;
    g_variant_get(reply, "(u)", &result);
    g_variant_unref(reply);
    if (result != 1 /* primary owner */) return nullptr;
    bus->serviceName = name;

    bus->Register(watcher);
    bus->watchId = g_bus_watch_name_on_connection(
        bus->connection, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE, &Bus::OnWatcherAppeared,
        &Bus::OnWatcherVanished, bus.get(), nullptr);

    std::unique_ptr<StatusNotifierItem> item(new StatusNotifierItem);
    item->m_bus = std::move(bus);
    return item;
}

StatusNotifierItem::~StatusNotifierItem() = default;

void StatusNotifierItem::Update(const StatusNotifierContent& content) {
    Bus& bus = *m_bus;
    const bool iconChanged = content.icon != bus.pixmaps;
    const bool titleChanged = content.title != bus.title;
    const bool tipChanged = titleChanged || content.description != bus.description;
    const bool statusChanged = content.needsAttention != bus.needsAttention;
    bus.pixmaps = content.icon;
    bus.title = content.title;
    bus.description = content.description;
    bus.needsAttention = content.needsAttention;
    if (iconChanged) {
        bus.Emit("NewIcon");
        bus.Emit("NewAttentionIcon");
    }
    if (titleChanged) bus.Emit("NewTitle");
    if (tipChanged) bus.Emit("NewToolTip");
    if (statusChanged) bus.Emit("NewStatus", g_variant_new("(s)", bus.Status()));
}
