#include "desktop/StatusNotifierItem.h"

#include <gio/gio.h>
#include <libdbusmenu-glib/menuitem.h>
#include <libdbusmenu-glib/server.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "desktop/HostShowsItem.h"
#include "desktop/MarkupText.h"
#include "desktop/SessionBus.h"
#include "desktop/ThemedIcon.h"
#include "system/ErrorLine.h"

namespace {

// How often the item asks a watcher again after its host dropped it, until
// the host shows it. GNOME's AppIndicator extension drops an item it took,
// now and then, when its own watch of the item's name answers late.
constexpr int kRegistrations = 3;

constexpr char kWatcherName[] = "org.kde.StatusNotifierWatcher";
constexpr char kWatcherPath[] = "/StatusNotifierWatcher";
// XApp's watcher (MATE, Cinnamon) owns this name beside the standard one.
constexpr char kXAppWatcherName[] = "org.x.StatusNotifierWatcher";
constexpr char kItemPath[] = "/StatusNotifierItem";
constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";
constexpr char kMenuPath[] = "/MenuBar";
// Calls wait without a time limit: a limit would run on the monotonic clock,
// which a clock made to run fast (in tests) speeds up too. Only calls to the
// bus itself, which always answers, are waited for; the watcher, a program
// like any other, is called without waiting.
constexpr int kNoTimeout = G_MAXINT;

// The interface as hosts read it (KDE's and the AppIndicator extension's
// files), less what this item never uses: Ayatana's extra activation and
// labels. A host hands an activation token before it activates the item, so
// that the window the press brings up may take the focus.
constexpr char kIntrospection[] = R"(<node>
  <interface name='org.kde.StatusNotifierItem'>
    <property name='Category' type='s' access='read'/>
    <property name='Id' type='s' access='read'/>
    <property name='Title' type='s' access='read'/>
    <property name='Status' type='s' access='read'/>
    <property name='WindowId' type='i' access='read'/>
    <property name='IconThemePath' type='s' access='read'/>
    <property name='Menu' type='o' access='read'/>
    <property name='ItemIsMenu' type='b' access='read'/>
    <property name='IconName' type='s' access='read'/>
    <property name='IconPixmap' type='a(iiay)' access='read'/>
    <property name='OverlayIconName' type='s' access='read'/>
    <property name='OverlayIconPixmap' type='a(iiay)' access='read'/>
    <property name='AttentionIconName' type='s' access='read'/>
    <property name='AttentionIconPixmap' type='a(iiay)' access='read'/>
    <property name='AttentionMovieName' type='s' access='read'/>
    <property name='ToolTip' type='(sa(iiay)ss)' access='read'/>
    <method name='ContextMenu'>
      <arg name='x' type='i' direction='in'/><arg name='y' type='i' direction='in'/>
    </method>
    <method name='Activate'>
      <arg name='x' type='i' direction='in'/><arg name='y' type='i' direction='in'/>
    </method>
    <method name='SecondaryActivate'>
      <arg name='x' type='i' direction='in'/><arg name='y' type='i' direction='in'/>
    </method>
    <method name='ProvideXdgActivationToken'>
      <arg name='token' type='s' direction='in'/>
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
    <signal name='NewIconThemePath'><arg name='icon_theme_path' type='s'/></signal>
    <signal name='NewMenu'/>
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

// The watcher's answer to GetAll, as the rule reads it.
WatcherReport ReportOf(GVariant* properties) {
    WatcherReport report;
    GVariant* all = g_variant_get_child_value(properties, 0);
    gboolean hostRegistered = FALSE;
    if (g_variant_lookup(all, "IsStatusNotifierHostRegistered", "b", &hostRegistered))
        report.hostRegistered = hostRegistered;
    GVariantIter* items = nullptr;
    if (g_variant_lookup(all, "RegisteredStatusNotifierItems", "as", &items)) {
        const gchar* item = nullptr;
        while (g_variant_iter_next(items, "&s", &item)) report.registeredItems.emplace_back(item);
        g_variant_iter_free(items);
    }
    g_variant_unref(all);
    return report;
}

}  // namespace

// The item's life on the bus: the connection, the exported object and
// menu, the well-known name the watcher tracks and the watch on the watcher.
struct StatusNotifierItem::Bus {
    GDBusConnection* connection = nullptr;
    GDBusNodeInfo* introspection = nullptr;
    // Cancelled when the item goes, so no late answer reaches it.
    GCancellable* cancellable = g_cancellable_new();
    guint objectId = 0;
    guint watchId = 0;
    guint watcherSignalsId = 0;
    guint hostNamesSignalId = 0;
    guint monitorNamesSignalId = 0;
    guint menuCommandSource = 0;
    unsigned pendingMenuCommand = 0;
    DbusmenuServer* menuServer = nullptr;
    DbusmenuMenuitem* menuRoot = nullptr;
    std::string serviceName;
    // The watcher the item is registered with (its unique name).
    std::string registeredWith;
    // Whether that watcher is XApp's, which shows items only through the
    // applets' status monitors.
    bool registeredWithXApp = false;
    Handlers handlers;
    HostState state = HostState::NotShown;
    TrayHostNames hosts;
    int registrationsLeft = kRegistrations;

    StatusNotifierContent content;
    // content.iconName when the installed theme holds it, else empty.
    std::string themedIconName;

    ~Bus() {
        g_cancellable_cancel(cancellable);
        g_object_unref(cancellable);
        if (menuCommandSource) g_source_remove(menuCommandSource);
        if (watchId) g_bus_unwatch_name(watchId);
        if (watcherSignalsId) g_dbus_connection_signal_unsubscribe(connection, watcherSignalsId);
        if (hostNamesSignalId) g_dbus_connection_signal_unsubscribe(connection, hostNamesSignalId);
        if (monitorNamesSignalId)
            g_dbus_connection_signal_unsubscribe(connection, monitorNamesSignalId);
        DropMenu();
        if (menuServer) g_object_unref(menuServer);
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

    void Take(const StatusNotifierContent& next) {
        content = next;
        themedIconName = IconThemeHolds(next.iconName) ? next.iconName : "";
    }

    const char* Status() const { return content.needsAttention ? "NeedsAttention" : "Active"; }

    GVariant* Property(const gchar* name) const {
        const std::string property = name;
        if (property == "Category") return g_variant_new_string("ApplicationStatus");
        if (property == "Id") return g_variant_new_string(content.id.c_str());
        if (property == "Title") return g_variant_new_string(content.title.c_str());
        if (property == "Status") return g_variant_new_string(Status());
        if (property == "WindowId") return g_variant_new_int32(0);
        // Icons come by name from the standard theme folders or as pixmaps.
        if (property == "IconThemePath") return g_variant_new_string("");
        if (property == "Menu") return g_variant_new_object_path(kMenuPath);
        if (property == "ItemIsMenu") return g_variant_new_boolean(FALSE);
        if (property == "IconName") return g_variant_new_string(themedIconName.c_str());
        if (property == "OverlayIconName" || property == "AttentionIconName" ||
            property == "AttentionMovieName") {
            return g_variant_new_string("");
        }
        if (property == "IconPixmap") return PixmapsVariant(content.icon);
        if (property == "AttentionIconPixmap") {
            return PixmapsVariant(content.attentionIcon.empty() ? content.icon
                                                                : content.attentionIcon);
        }
        if (property == "OverlayIconPixmap") return PixmapsVariant({});
        if (property == "ToolTip") {
            // Hosts read the tooltip's texts as markup.
            return g_variant_new("(s@a(iiay)ss)", "", PixmapsVariant({}),
                                 EscapeMarkup(content.title).c_str(),
                                 EscapeMarkup(content.description).c_str());
        }
        return nullptr;
    }

    void Emit(const char* signal, GVariant* parameters = nullptr) const {
        g_dbus_connection_emit_signal(connection, nullptr, kItemPath, kItemInterface, signal,
                                      parameters, nullptr);
    }

    void SetState(HostState next) {
        if (next == state) return;
        state = next;
        if (handlers.onHostState) handlers.onHostState(next);
    }

    // ------------------------------------------------------------ the menu

    void DropMenu() {
        if (!menuRoot) return;
        for (GList* child = dbusmenu_menuitem_get_children(menuRoot); child; child = child->next)
            g_signal_handlers_disconnect_by_data(child->data, this);
        g_object_unref(menuRoot);
        menuRoot = nullptr;
    }

    void BuildMenu() {
        DbusmenuMenuitem* root = dbusmenu_menuitem_new();
        for (const StatusNotifierMenuEntry& entry : content.menu) {
            DbusmenuMenuitem* item = dbusmenu_menuitem_new();
            dbusmenu_menuitem_property_set(item, DBUSMENU_MENUITEM_PROP_LABEL, entry.label.c_str());
            g_object_set_data(G_OBJECT(item), "command", GUINT_TO_POINTER(entry.command));
            g_signal_connect(item, DBUSMENU_MENUITEM_SIGNAL_ITEM_ACTIVATED,
                             G_CALLBACK(&Bus::OnMenuItemActivated), this);
            dbusmenu_menuitem_child_append(root, item);
            g_object_unref(item);
        }
        dbusmenu_server_set_root(menuServer, root);
        DropMenu();
        menuRoot = root;
    }

    // The command runs once the menu library has answered the host: it may
    // end the program, item and menu with it, or open a window for a while.
    static void OnMenuItemActivated(DbusmenuMenuitem* item, guint, gpointer self) {
        Bus* bus = static_cast<Bus*>(self);
        bus->pendingMenuCommand = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), "command"));
        if (!bus->menuCommandSource) bus->menuCommandSource = g_idle_add(&Bus::RunMenuCommand, bus);
    }

    static gboolean RunMenuCommand(gpointer self) {
        Bus* bus = static_cast<Bus*>(self);
        bus->menuCommandSource = 0;
        // A copy: the command (Exit) may end the item and its handlers.
        const auto run = bus->handlers.onMenuCommand;
        if (run) run(bus->pendingMenuCommand);
        return G_SOURCE_REMOVE;
    }

    // ------------------------------------------------- the watcher and host

    // Registers the item with the watcher now owning its name; whether a
    // host shows it is asked once the watcher took it.
    void Register(const std::string& watcher) {
        if (registeredWith != watcher)
            registeredWithXApp = NameOwner(connection, kXAppWatcherName) == watcher;
        registeredWith = watcher;
        SetState(HostState::Waiting);
        g_dbus_connection_call(
            connection, kWatcherName, kWatcherPath, kWatcherName, "RegisterStatusNotifierItem",
            g_variant_new("(s)", serviceName.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, kNoTimeout,
            cancellable, &Bus::OnRegistered, this);
    }

    static void OnRegistered(GObject* connection, GAsyncResult* result, gpointer self) {
        GError* error = nullptr;
        GVariant* reply =
            g_dbus_connection_call_finish(G_DBUS_CONNECTION(connection), result, &error);
        if (reply) {
            g_variant_unref(reply);
            static_cast<Bus*>(self)->AskWatcher();
            return;
        }
        if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
            PrintErrorLine(std::string("the notification area did not take the icon: ") +
                           error->message);
            static_cast<Bus*>(self)->SetState(HostState::NotShown);
        }
        g_error_free(error);
    }

    void AskWatcher() {
        g_dbus_connection_call(
            connection, kWatcherName, kWatcherPath, "org.freedesktop.DBus.Properties", "GetAll",
            g_variant_new("(s)", kWatcherName), G_VARIANT_TYPE("(a{sv})"), G_DBUS_CALL_FLAGS_NONE,
            kNoTimeout, cancellable, &Bus::OnWatcherReport, this);
    }

    static void OnWatcherReport(GObject* connection, GAsyncResult* result, gpointer self) {
        GError* error = nullptr;
        GVariant* reply =
            g_dbus_connection_call_finish(G_DBUS_CONNECTION(connection), result, &error);
        if (!reply) {
            const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
            g_error_free(error);
            if (!cancelled) static_cast<Bus*>(self)->SetState(HostState::NotShown);
            return;
        }
        Bus* bus = static_cast<Bus*>(self);
        WatcherReport report = ReportOf(reply);
        g_variant_unref(reply);
        report.hostsNamedOnBus = bus->registeredWithXApp;
        const char* unique = g_dbus_connection_get_unique_name(bus->connection);
        const bool shown =
            HostShowsItem(report, bus->hosts, {bus->serviceName, unique ? unique : ""});
        if (shown) {
            bus->registrationsLeft = kRegistrations;
            bus->SetState(HostState::Shown);
        } else if (HostPresent(report, bus->hosts) && bus->registrationsLeft > 0 &&
                   !bus->registeredWith.empty()) {
            --bus->registrationsLeft;
            bus->Register(bus->registeredWith);
        } else {
            bus->SetState(HostState::NotShown);
        }
    }

    // Items come and go, hosts register: ask again. A host that appears
    // after the item was dropped gets the item again.
    static void OnWatcherSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                const gchar* signal, GVariant*, gpointer self) {
        Bus* bus = static_cast<Bus*>(self);
        if (bus->registeredWith.empty()) return;
        if (std::string(signal) == "StatusNotifierHostRegistered" &&
            bus->state == HostState::NotShown) {
            bus->Register(bus->registeredWith);
            return;
        }
        bus->AskWatcher();
    }

    // A host's name came or went: a panel started or died while its
    // watcher may live on. A host that comes gets the item again.
    static void OnNameOwnerChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                   const gchar*, GVariant* parameters, gpointer self) {
        Bus* bus = static_cast<Bus*>(self);
        const gchar* name = nullptr;
        const gchar* newOwner = nullptr;
        g_variant_get(parameters, "(&s&s&s)", &name, nullptr, &newOwner);
        if (!TrayHostNames::IsHostName(name)) return;
        bus->hosts.Follow(name, newOwner);
        if (bus->registeredWith.empty()) return;
        if (*newOwner && bus->state == HostState::NotShown) {
            bus->registrationsLeft = kRegistrations;
            bus->Register(bus->registeredWith);
            return;
        }
        bus->AskWatcher();
    }

    guint FollowNamesIn(const char* nameSpace) {
        return g_dbus_connection_signal_subscribe(
            connection, "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
            "/org/freedesktop/DBus", nameSpace, G_DBUS_SIGNAL_FLAGS_MATCH_ARG0_NAMESPACE,
            &Bus::OnNameOwnerChanged, this, nullptr);
    }

    // The hosts' names on the bus now, and from now on as they change.
    void FollowHostNames() {
        hostNamesSignalId = FollowNamesIn("org.kde");
        monitorNamesSignalId = FollowNamesIn("org.x.StatusIconMonitor");
        GVariant* reply = g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "ListNames", nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, kNoTimeout,
            nullptr, nullptr);
        if (!reply) return;
        GVariantIter* names = nullptr;
        g_variant_get(reply, "(as)", &names);
        const gchar* name = nullptr;
        // The owner's unique name does not matter, only that there is one.
        while (g_variant_iter_next(names, "&s", &name)) hosts.Follow(name, "present");
        g_variant_iter_free(names);
        g_variant_unref(reply);
    }

    static void OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                             const gchar* method, GVariant* parameters,
                             GDBusMethodInvocation* invocation, gpointer self) {
        const Bus* bus = static_cast<const Bus*>(self);
        const std::string name = method;
        if (name == "ProvideXdgActivationToken") {
            const gchar* token = nullptr;
            g_variant_get(parameters, "(&s)", &token);
            const std::string kept = token ? token : "";
            g_dbus_method_invocation_return_value(invocation, nullptr);
            if (bus->handlers.onActivationToken) bus->handlers.onActivationToken(kept);
            return;
        }
        // Answer first: the press may open a window that runs for a while.
        g_dbus_method_invocation_return_value(invocation, nullptr);
        // A copy: a menu chosen from a popup (Exit) may end the item.
        const auto press = bus->handlers.onPress;
        if (!press) return;
        if (name == "Activate" || name == "SecondaryActivate") press(Press::Primary);
        if (name == "ContextMenu") press(Press::Context);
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
        if (bus->registeredWith == owner) return;
        bus->registrationsLeft = kRegistrations;
        bus->Register(owner);
    }

    static void OnWatcherVanished(GDBusConnection*, const gchar*, gpointer self) {
        Bus* bus = static_cast<Bus*>(self);
        bus->registeredWith.clear();
        bus->SetState(HostState::NotShown);
    }
};

std::unique_ptr<StatusNotifierItem> StatusNotifierItem::Create(const StatusNotifierContent& content,
                                                               Handlers handlers) {
    GDBusConnection* connection = SessionBus();
    if (!connection) return nullptr;
    auto bus = std::make_unique<Bus>();
    bus->connection = connection;
    bus->Take(content);

    bus->introspection = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    static const GDBusInterfaceVTable vtable = {
        &Bus::OnMethodCall, &Bus::OnGetProperty, nullptr, {}};
    bus->objectId = g_dbus_connection_register_object(bus->connection, kItemPath,
                                                      bus->introspection->interfaces[0], &vtable,
                                                      bus.get(), nullptr, nullptr);
    if (!bus->objectId) return nullptr;
    // The menu library exports on GLib's shared session connection, which
    // is the item's.
    bus->menuServer = dbusmenu_server_new(kMenuPath);
    bus->BuildMenu();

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

    bus->FollowHostNames();
    bus->watcherSignalsId = g_dbus_connection_signal_subscribe(
        bus->connection, kWatcherName, kWatcherName, nullptr, kWatcherPath, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, &Bus::OnWatcherSignal, bus.get(), nullptr);
    if (const std::string watcher = NameOwner(bus->connection, kWatcherName); !watcher.empty())
        bus->Register(watcher);
    bus->watchId = g_bus_watch_name_on_connection(
        bus->connection, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE, &Bus::OnWatcherAppeared,
        &Bus::OnWatcherVanished, bus.get(), nullptr);
    // Handlers from here on: the state Create leaves is read with State().
    bus->handlers = std::move(handlers);

    std::unique_ptr<StatusNotifierItem> item(new StatusNotifierItem);
    item->m_bus = std::move(bus);
    return item;
}

StatusNotifierItem::~StatusNotifierItem() = default;

StatusNotifierItem::HostState StatusNotifierItem::State() const {
    return m_bus->state;
}

void StatusNotifierItem::Update(const StatusNotifierContent& content) {
    Bus& bus = *m_bus;
    const StatusNotifierContent before = bus.content;
    const std::string themedBefore = bus.themedIconName;
    bus.Take(content);
    const bool iconChanged = content.icon != before.icon || bus.themedIconName != themedBefore;
    const bool attentionChanged = content.attentionIcon != before.attentionIcon || iconChanged;
    const bool titleChanged = content.title != before.title;
    const bool tipChanged = titleChanged || content.description != before.description;
    const bool statusChanged = content.needsAttention != before.needsAttention;
    if (content.menu != before.menu) bus.BuildMenu();
    if (iconChanged) bus.Emit("NewIcon");
    if (attentionChanged) bus.Emit("NewAttentionIcon");
    if (titleChanged) bus.Emit("NewTitle");
    if (tipChanged) bus.Emit("NewToolTip");
    if (statusChanged) bus.Emit("NewStatus", g_variant_new("(s)", bus.Status()));
}
