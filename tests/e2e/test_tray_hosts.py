"""The tray icon on the desktops that host it, and the way back to a window
that no tray shows: the item's menu and the properties hosts read, a host
that drops the item (the tests' watcher), GNOME Shell with the AppIndicator
extension, and minimising where there is no tray (openbox, xfwm4, mutter).
GNOME Shell is heavy: its cases are few."""

import time

import dbus
import pytest
from Xlib import X, Xatom
from Xlib.protocol import event as xevent

from harness import (
    CLOCK,
    MAIN_TITLE,
    Settings,
    TimedOut,
    due_card,
    holds_for,
    ini_value,
    paid_card,
    wait_until,
)
from harness.desktops import GnomeShell, LxqtPanel, registered_items
from PIL import ImageChops
from test_tray_icon import activate, start_hidden, wait_item

ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"


def item_object(session_bus, item, path="/StatusNotifierItem"):
    return session_bus.connection.get_object(item.split("/")[0], path)


def menu_entries(session_bus, item):
    """The item's menu as the host reads it: [(id, label)] of the top level."""
    menu_path = str(
        item_object(session_bus, item).Get(ITEM, "Menu", dbus_interface=dbus.PROPERTIES_IFACE)
    )
    menu = item_object(session_bus, item, menu_path)
    _revision, (_root, _props, children) = menu.GetLayout(0, -1, [], dbus_interface=MENU)
    return menu, [(int(child[0]), str(child[1].get("label", ""))) for child in children]


def choose(session_bus, item, label):
    """The host's click on the menu entry with that label."""
    menu, entries = menu_entries(session_bus, item)
    entry = next(id for id, text in entries if text == label)
    menu.Event(
        dbus.Int32(entry),
        "clicked",
        dbus.Int32(0, variant_level=1),
        dbus.UInt32(0),
        dbus_interface=MENU,
    )


def raw_pixmaps(session_bus, item, name):
    """A pixmap property as {size: ARGB bytes}."""
    value = item_object(session_bus, item).Get(ITEM, name, dbus_interface=dbus.PROPERTIES_IFACE)
    return {int(width): bytes(data) for width, _height, data in value}


def rgb_at(argb, size, x, y):
    offset = (y * size + x) * 4
    return tuple(argb[offset + 1 : offset + 4])


def window_state(display, window):
    atoms = display._property(display._window(window), "_NET_WM_STATE") or []
    return {display.x.get_atom_name(atom) for atom in atoms}


def allowed_actions(display, window):
    atoms = display._property(display._window(window), "_NET_WM_ALLOWED_ACTIONS") or []
    return {display.x.get_atom_name(atom) for atom in atoms}


def press_taskbar_entry(display, window):
    """What a taskbar sends when the user presses a window's entry:
    _NET_ACTIVE_WINDOW from a pager (source 2) with the time of the press
    (mutter does not raise a window for a request without one)."""
    x = display.x
    clock = display.root.create_window(
        0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask
    )
    clock.change_property(x.intern_atom("_DK_NOW"), Xatom.STRING, 8, b"now")
    x.flush()
    while (now := x.next_event()).type != X.PropertyNotify:
        pass
    clock.destroy()
    request = xevent.ClientMessage(
        window=display._window(window),
        client_type=x.intern_atom("_NET_ACTIVE_WINDOW"),
        data=(32, [2, now.time, 0, 0, 0]),
    )
    display.root.send_event(
        request, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask
    )
    x.flush()


def type_into(display, window, key):
    """A key typed into the window once it has the focus, given as a taskbar
    gives it (xdotool's request carries no time, which mutter may ignore)."""
    press_taskbar_entry(display, window)
    wait_until(lambda: display.focused_within(window), what=f"the focus in window {window}")
    display.type_keys(key)


def settled(take):
    """A picture once two taken a moment apart are the same."""
    pictures = [take()]

    def same_twice():
        time.sleep(0.3)
        pictures.append(take())
        return pictures[-2].tobytes() == pictures[-1].tobytes() and pictures[-1]

    return wait_until(same_twice, what="the picture to settle", interval=0)


def exit_and_expect_saved(case, program, ui, main):
    """The Exit path: the question of run type 2, then the program ends with
    0 and has written its window position."""
    ui.answer("^Please confirm$", "yes", other_than=main)
    assert program.wait_exit() == 0
    assert ini_value(case.ini, "Summary", "X") is not None, "the window position was not saved"


# ------------------------------------------------------------------ the menu


def test_sni_menu_opens_the_window_and_exits(case, display, program, ui, session_bus, watcher):
    """The item's menu holds "Open Duedatekeeper" and "Exit"; the first brings
    the hidden window back, the second ends the program as the Exit button
    does (its question, then the save)."""
    item, main = start_hidden(case, program, watcher)
    assert (
        item_object(session_bus, item).Get(ITEM, "ItemIsMenu", dbus_interface=dbus.PROPERTIES_IFACE)
        == False
    )
    _menu, entries = menu_entries(session_bus, item)
    assert [label for _id, label in entries] == ["Open Duedatekeeper", "Exit"]
    choose(session_bus, item, "Open Duedatekeeper")
    program.expect_main_window_back(main)
    display.minimise(main)
    wait_until(
        lambda: not display.iconic(main) and not display.visible(main),
        what="the window hidden, not minimised, while the icon shows",
    )
    choose(session_bus, item, "Exit")
    exit_and_expect_saved(case, program, ui, main)


# ------------------------------------------------------------ what hosts read


def test_sni_properties_hosts_ask_for(case, program, session_bus, watcher):
    """IconThemePath, Menu and IconName, which hosts read and drop an item
    without: IconName names the installed icon while the picture is the plain
    one, and is empty while a mark must show."""
    icons = case.home / ".local/share/icons/hicolor/48x48/apps"
    icons.mkdir(parents=True)
    (icons / "duedatekeeper.png").write_bytes(b"")
    case.env["XDG_DATA_HOME"] = str(case.home / ".local/share")
    item, _main = start_hidden(case, program, watcher)
    item_properties = item_object(session_bus, item)

    def read(name):
        return item_properties.Get(ITEM, name, dbus_interface=dbus.PROPERTIES_IFACE)

    assert (read("IconThemePath"), read("Menu"), read("IconName")) == (
        "",
        "/MenuBar",
        "duedatekeeper",
    )
    introspection = item_properties.Introspect(dbus_interface="org.freedesktop.DBus.Introspectable")
    for signal in ("NewIconThemePath", "NewMenu", "NewIcon", "NewStatus", "NewToolTip"):
        assert f'name="{signal}"' in introspection, f"no signal {signal}"


def test_sni_tooltip_is_markup_and_attention_shows(case, program, session_bus, watcher, constants):
    """A card named "Store & <more>" reaches the tooltip escaped as markup;
    the attention picture is the icon on a disc of the mark's colour, not the
    normal picture, and no theme icon hides the mark."""
    Settings(run_type=2, cards=[due_card(65, "Store & <more>")]).write(case.app_dir)
    program.start(CLOCK)
    item = wait_item(program, watcher)
    main = program.main_window()
    tip = watcher.property(item, "ToolTip")
    assert tip[:3] == ["", [], "Duedatekeeper"]
    assert tip[3] == "Store &amp; &lt;more&gt;: DUE in 15 days", f"tooltip {tip}"
    assert watcher.property(item, "Status") == "NeedsAttention"
    assert watcher.property(item, "IconName") == ""
    normal = raw_pixmaps(session_bus, item, "IconPixmap")
    attention = raw_pixmaps(session_bus, item, "AttentionIconPixmap")
    assert sorted(attention) == sorted(normal) == constants.tray_icon_sizes
    due = constants.mark_colours["due"]
    for size in constants.tray_icon_sizes:
        assert attention[size] != normal[size]
        # The disc shows left of the icon, where the normal picture has none.
        assert rgb_at(attention[size], size, 1, size // 2) == due, size
        assert rgb_at(normal[size], size, 1, size // 2) != due, size
    program.signal()
    program.wait_exit()
    assert main


@pytest.mark.desktop_host
def test_xfce_panel_shows_the_markup_tooltip(case, display, program, xfce_panel):
    """xfce4-panel reads the tooltip as markup: with "Store & <more>" escaped
    it shows the tip (unescaped, it showed an empty box and logged that the
    markup failed)."""
    xfce_panel.settle()
    Settings(run_type=2, cards=[due_card(65, "Store & <more>")]).write(case.app_dir)
    program.start(CLOCK)
    main = program.main_window()
    centre = wait_until(xfce_panel.icon_centre, what="the icon in the panel")
    panel = display.geometry(xfce_panel.window)
    below = (0, panel.y + panel.height, display.width // 3, panel.y + panel.height + 120)
    before = display.screenshot().crop(below)
    display.xdotool("mousemove", "--sync", panel.x + centre[0], panel.y + centre[1])

    def tip_box():
        changed = ImageChops.difference(before, display.screenshot().crop(below)).getbbox()
        return changed if changed and changed[2] - changed[0] > 60 else None

    box = wait_until(tip_box, what="the tooltip under the icon")
    display.save_screenshot("xfce-tooltip")
    print(f"tooltip {box[2] - box[0]}x{box[3] - box[1]} pixels")
    assert "Failed to set text" not in case.processes.log("panel"), case.processes.log("panel")
    program.signal()
    program.wait_exit()
    assert main


# ------------------------------------------------------------ a host drops it


def test_sni_dropped_item_minimises(case, display, program, session_bus, watcher):
    """A host that drops the item leaves no icon: with no XEmbed tray either,
    the hidden window is minimised, where the taskbar shows it. Listed again,
    the item takes the window back into the tray, and a press on it shows
    the window."""
    item, main = start_hidden(case, program, watcher)
    watcher.drop_items()
    wait_until(lambda: display.iconic(main), what="the window minimised once the item was dropped")
    watcher.relist_items()
    wait_until(
        lambda: not display.iconic(main) and not display.visible(main),
        what="the window hidden again once the item is listed",
    )
    activate(session_bus, item)
    program.expect_main_window_back(main)


def test_sni_dropped_item_to_xembed(case, display, program, session_bus, watcher, tray):
    """With an XEmbed tray on the display, the dropped item's place is taken
    by the XEmbed icon and the window stays hidden; a press on that icon
    shows the window. Listed again, the item comes back and the XEmbed icon
    goes."""
    item, main = start_hidden(case, program, watcher)
    assert not tray.icons(), "the XEmbed icon shows beside the item"
    watcher.drop_items()
    icon = tray.wait_icon()
    holds_for(
        lambda: not display.visible(main) and not display.iconic(main),
        1,
        "the window came out while the XEmbed icon was there",
    )
    display.click(icon, 5, 5)
    program.expect_main_window_back(main)
    watcher.relist_items()
    wait_until(lambda: not tray.icons(), what="the XEmbed icon to go once the item is back")


# ------------------------------------------------------------ LXQt


def icon_in(display, window, empty):
    """The centre of what appeared in the window since the picture empty."""
    changed = (
        ImageChops.difference(empty, display.picture(window))
        .convert("L")
        .point(lambda v: 255 if v > 38 else 0)
    )
    box = changed.getbbox()
    if not box or not 8 <= box[2] - box[0] <= 64:
        return None
    return (box[0] + box[2]) // 2, (box[1] + box[3]) // 2


@pytest.mark.desktop_host
def test_lxqt_panel_shows_the_item(case, display, program, session_bus):
    """LXQt's panel reads every property it asks for (it logged "No such
    property" for Menu and IconThemePath before), draws the icon, and a click
    on it shows the hidden window."""
    panel = LxqtPanel(case, display, session_bus, pytest.skip)
    empty = display.wait_settled(panel.window)
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    main = program.main_window_hidden()
    # The window may be found hidden before it was first shown: the item is
    # registered by the time the program puts the window away.
    wait_until(
        lambda: any(i.startswith(f"{ITEM}-{program.pid}-") for i in registered_items(session_bus)),
        what=lambda: f"the item of {program.pid} among {registered_items(session_bus)}",
    )
    centre = wait_until(lambda: icon_in(display, panel.window, empty), what="the icon in the panel")
    display.save_screenshot("lxqt-panel")
    display.click(panel.window, *centre)
    program.expect_main_window_back(main)
    assert "No such property" not in panel.log(), panel.log()[-500:]


# ------------------------------------------------------------ GNOME Shell


@pytest.fixture
def gnome_shell(case, display, session_bus, logind):
    return GnomeShell(case, display, session_bus, logind, pytest.skip)


@pytest.mark.desktop_host
@pytest.mark.display(wm="none")
def test_gnome_shell_appindicator_keeps_the_item(
    case, display, program, ui, session_bus, gnome_shell
):
    """GNOME Shell with the AppIndicator extension: the extension keeps the
    item (it drops one without Id or Menu a second after reading it) and
    draws it in the top bar, a double click on it (the extension's Activate)
    brings the hidden window back, and the menu's Exit ends the program and
    saves."""
    bar = (display.width * 3 // 4, 0, display.width, 32)  # right of the clock
    empty = settled(lambda: display.screenshot().crop(bar))
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    prefix = f"{ITEM}-{program.pid}-"
    item = wait_until(
        lambda: next((i for i in gnome_shell.items() if i.startswith(prefix)), None),
        what=lambda: f"the extension to list the item, not {gnome_shell.items()}",
    )
    main = program.main_window_hidden()
    holds_for(
        lambda: any(i.startswith(prefix) for i in gnome_shell.items()),
        3,
        "the extension dropped the item",
    )

    def icon_in_bar():
        box = ImageChops.difference(empty, display.screenshot().crop(bar)).getbbox()
        return box if box and 8 <= box[2] - box[0] <= 48 else None

    box = wait_until(
        icon_in_bar,
        what=lambda: "the icon in the top bar, not a change at "
        + str(ImageChops.difference(empty, display.screenshot().crop(bar)).getbbox()),
    )
    display.save_screenshot("gnome-shell")
    display.xdotool(
        "mousemove",
        "--sync",
        bar[0] + (box[0] + box[2]) // 2,
        (box[1] + box[3]) // 2,
        "click",
        "--repeat",
        "2",
        "--delay",
        "80",
        "1",
    )
    program.expect_main_window_back(main)
    choose(session_bus, item, "Exit")
    exit_and_expect_saved(case, program, ui, main)


# ------------------------------------------------------------ minimise, no tray


def minimise_and_back(display, program):
    """No tray: the message, then the window minimised for real (iconic, its
    window manager allows minimise), and a press on its taskbar entry (the
    _NET_ACTIVE_WINDOW request a taskbar sends) brings it back."""
    Settings(run_type=2, cards=[paid_card(65)]).write(program.case.app_dir)
    program.start(CLOCK)
    # The box comes once the start has waited a while for a tray.
    main = program.wait_window(MAIN_TITLE, visible=False)
    box = program.wait_window(MAIN_TITLE, other_than=main)
    type_into(display, box, "Return")
    display.wait_hidden(box)
    wait_until(lambda: display.iconic(main), what="the window minimised")
    assert "_NET_WM_ACTION_MINIMIZE" in allowed_actions(display, main), allowed_actions(
        display, main
    )
    # mutter now and then takes the first press for one that came too early
    # and only marks the window; a user presses again.
    for _press in range(3):
        press_taskbar_entry(display, main)
        try:
            wait_until(lambda: display.visible(main) and not display.iconic(main), timeout=3)
            break
        except TimedOut:
            pass
    assert display.visible(main) and not display.iconic(main), (
        f"the window did not come back from the taskbar: iconic {display.iconic(main)}, "
        f"state {window_state(display, main)}"
    )
    type_into(display, main, "Escape")
    program.wait_exit()


@pytest.mark.parametrize(
    "wm",
    [
        pytest.param("openbox", marks=pytest.mark.display(wm="openbox")),
        pytest.param("xfwm4", marks=[pytest.mark.display(wm="xfwm4"), pytest.mark.desktop_host]),
    ],
)
def test_no_tray_minimises_for_real(display, program, wm):
    assert display.wm == wm
    minimise_and_back(display, program)


@pytest.mark.desktop_host
@pytest.mark.display(wm="none")
def test_no_tray_minimises_for_real_under_mutter(case, display, program, session_bus, logind):
    """Stock GNOME: GNOME Shell without the extension, so no tray at all."""
    GnomeShell(case, display, session_bus, logind, pytest.skip, appindicator=False)
    minimise_and_back(display, program)


def test_xembed_right_press_opens_the_menu(case, display, program, tray):
    """The XEmbed icon's right press shows the same menu as a popup: its
    first entry, "Open Duedatekeeper", brings the hidden window back."""
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    icon = tray.wait_icon()
    main = program.main_window_hidden()

    def shown():
        return set(display.search("--onlyvisible", "--pid", program.pid))

    before = shown()
    g = display.geometry(icon)
    display.xdotool("mousemove", "--sync", g.x + g.width // 2, g.y + g.height // 2, "click", 3)
    wait_until(lambda: shown() - before, what="the icon's menu")
    assert not program.windows(MAIN_TITLE), "the right press showed the window, not the menu"
    display.type_keys("Down")
    display.type_keys("Return")
    program.expect_main_window_back(main)
