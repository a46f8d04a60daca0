// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks that drive a window from outside, through the X
// server, share: ending with a message, owning xcb replies, atoms, the
// DAMAGE extension, keys by keysym, asking a window to close as a window
// manager does, where a window lies, the places in the layout table and
// where to click them, and a median with its spread.
#pragma once

#include <errno.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "window/layout_table.h"

namespace bench {

// Ends the benchmark with status 2, naming it.
[[noreturn]] inline void Die(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
    std::exit(2);
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T>
Reply<T> Own(T* reply) {
    return Reply<T>(reply, &std::free);
}

inline xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    auto reply = Own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    if (!reply) Die(std::string("no atom ") + name);
    return reply->atom;
}

inline void RequireExtension(xcb_connection_t* connection, xcb_extension_t* extension, const char* name) {
    const xcb_query_extension_reply_t* reply = xcb_get_extension_data(connection, extension);
    if (!reply || !reply->present) Die(std::string("the X server has no ") + name + " extension");
}

// Opens the display that DISPLAY names and asks to hear of the windows
// created, mapped and unmapped under its root, which is how a benchmark sees
// a program's window come and go.
inline xcb_connection_t* ConnectWatchingRoot(xcb_window_t* root) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) Die("cannot open the X display");
    *root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, *root, XCB_CW_EVENT_MASK, &mask);
    return connection;
}

// Sets DAMAGE up on the connection and gives the type of its notify event.
inline uint8_t DamageNotifyEvent(xcb_connection_t* connection) {
    RequireExtension(connection, &xcb_damage_id, "DAMAGE");
    std::free(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    return xcb_get_extension_data(connection, &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY;
}

// Asks a window to close (WM_DELETE_WINDOW), as a window manager does.
inline void AskToClose(xcb_connection_t* connection, xcb_window_t window) {
    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = window;
    close.type = InternAtom(connection, "WM_PROTOCOLS");
    close.data.data32[0] = InternAtom(connection, "WM_DELETE_WINDOW");
    close.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&close));
    xcb_flush(connection);
}

// The server's keyboard mapping, read once.
class Keyboard {
public:
    explicit Keyboard(xcb_connection_t* connection) {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        firstKeycode_ = setup->min_keycode;
        auto mapping = Own(xcb_get_keyboard_mapping_reply(
            connection,
            xcb_get_keyboard_mapping(connection, setup->min_keycode,
                                     setup->max_keycode - setup->min_keycode + 1),
            nullptr));
        if (!mapping) Die("cannot read the keyboard mapping");
        perKeycode_ = mapping->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(mapping.get()));
    }

    // The key that gives this keysym unshifted.
    xcb_keycode_t Keycode(xcb_keysym_t keysym) const {
        for (std::size_t i = 0; i < keysyms_.size(); i += perKeycode_)
            if (keysyms_[i] == keysym) return static_cast<xcb_keycode_t>(firstKeycode_ + i / perKeycode_);
        Die("no key for keysym " + std::to_string(keysym));
    }

private:
    xcb_keycode_t firstKeycode_ = 0;
    uint8_t perKeycode_ = 1;
    std::vector<xcb_keysym_t> keysyms_;
};

inline const window::ControlRow& Control(std::string_view name) {
    for (const window::ControlRow& row : window::kControls)
        if (row.name == name) return row;
    Die("no control " + std::string(name) + " in the layout table");
}

struct Point {
    int x, y;
};

// Where a window lies on the root window, and its size.
struct Placement {
    int x, y, width, height;
};

inline Placement Locate(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root) {
    auto geometry = Own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    auto origin = Own(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (!geometry || !origin) Die("cannot locate the window");
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

// Where a user clicks a control of the layout table, from the top left corner
// of the table's area, with `toPixels` turning twips into pixels: its centre,
// or for an option button its indicator at the left edge (a click in the
// middle of a wide option button misses).
template <typename ToPixels>
Point ClickPoint(std::string_view name, ToPixels toPixels) {
    const window::ControlRow& row = Control(name);
    int left = row.left;
    int top = row.top;
    if (!row.container.empty()) {
        left += Control(row.container).left;
        top += Control(row.container).top;
    }
    if (row.kind == window::ControlKind::OptionButton)
        return {toPixels(left) + 6, toPixels(top + row.height / 2)};
    return {toPixels(left + row.width / 2), toPixels(top + row.height / 2)};
}

struct Summary {
    double median, min, max;
};

inline Summary Summarize(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

}  // namespace bench
