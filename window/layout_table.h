// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls and menu as data: one row per control, in tab order,
// with geometry in twips (1440 to the inch, 15 to a logical pixel at the
// reference font; twips.h scales them with the user's text).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace window {

inline constexpr int kTwipsPerPixel = 15;

// The text the table was drawn for: the toolkit's default font, as a program
// gets it when no desktop theme sets one.
inline constexpr std::string_view kReferenceFontFamily = "Sans Serif";
inline constexpr int kReferenceFontPointSize = 9;

inline constexpr std::string_view kWindowCaption = "Form1";
inline constexpr std::string_view kApplicationTitle = "Pole figury";

// What the message box says for each outcome of a calculation that shows no
// area (area::CalculationResult::Outcome).
inline constexpr std::string_view kEnterDataMessage = "wpisz dane";            // RejectEntries
inline constexpr std::string_view kOutOfRangeMessage = "wynik poza zakresem";  // AreaOutOfRange
inline constexpr int kClientWidthTwips = 7485;                                 // below the menu bar
inline constexpr int kClientHeightTwips = 4395;

enum class ControlKind { StatusBar, TextBox, Label, Frame, OptionButton, CommandButton };

struct ControlRow {
    std::string_view name;
    ControlKind kind;
    std::string_view caption;    // UTF-8
    std::string_view container;  // empty: the client area
    int left, top, width, height;
};

// A table, one row a line: kept as written.
// clang-format off
inline constexpr std::array<ControlRow, 14> kControls{{
    {"StatusBar1", ControlKind::StatusBar,     "",            "",       0,    4020, 7485, 375},
    {"Text1",      ControlKind::TextBox,       "",            "",       1440, 600,  1575, 375},
    {"Text2",      ControlKind::TextBox,       "",            "",       1440, 1200, 1575, 375},
    {"Text3",      ControlKind::TextBox,       "",            "",       1440, 1800, 1575, 375},
    {"Label1",     ControlKind::Label,         "Bok a",       "",       240,  600,  975,  255},
    {"Label2",     ControlKind::Label,         "Bok b",       "",       240,  1200, 975,  255},
    {"Label3",     ControlKind::Label,         "Promien",     "",       240,  1920, 1095, 255},
    {"Frame1",     ControlKind::Frame,         "Opcje",       "",       4200, 600,  1935, 1815},
    {"Option1",    ControlKind::OptionButton,  "prostokąt",   "Frame1", 360,  360,  1215, 375},
    {"Option2",    ControlKind::OptionButton,  "koło",        "Frame1", 480,  960,  1215, 375},
    {"Command1",   ControlKind::CommandButton, "Oblicz",      "",       4080, 2760, 2175, 495},
    {"Text4",      ControlKind::TextBox,       "",            "",       1560, 2760, 1815, 375},
    {"Label4",     ControlKind::Label,         "POLE",        "",       240,  2760, 1215, 375},
    {"Label5",     ControlKind::Label,         "Pole figury", "",       240,  3720, 975,  255},
}};
// clang-format on

// The place in kControls of the row named `name`, or kControls.size().
constexpr std::size_t IndexOfControl(std::string_view name) {
    std::size_t index = 0;
    while (index < kControls.size() && kControls[index].name != name) ++index;
    return index;
}

// The same where the name is known when the program is built: a name that
// no row has, or a row of another kind, stops the build. Form1 keeps its
// controls by these places, so that a row renamed or removed cannot leave it
// without one.
consteval std::size_t ControlIndex(std::string_view name, ControlKind kind) {
    const std::size_t index = IndexOfControl(name);
    if (index == kControls.size() || kControls[index].kind != kind)
        throw "no row of kControls has this name and kind";
    return index;
}

// Each control in a container (a frame) comes after it, so that it is built
// into it.
consteval bool ContainersComeFirst() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const std::size_t container = IndexOfControl(kControls[i].container);
        if (!kControls[i].container.empty() &&
            (container >= i || kControls[container].kind != ControlKind::Frame))
            return false;
    }
    return true;
}
static_assert(ContainersComeFirst());

// Each label names the box beside it, for the keyboard and for screen readers.
struct BuddyRow {
    std::string_view label;
    std::string_view box;
};
inline constexpr std::array<BuddyRow, 4> kBuddies{{
    {"Label1", "Text1"},
    {"Label2", "Text2"},
    {"Label3", "Text3"},
    {"Label4", "Text4"},
}};

consteval bool BuddiesAreLabelsAndBoxes() {
    for (const BuddyRow& row : kBuddies) {
        const std::size_t label = IndexOfControl(row.label);
        const std::size_t box = IndexOfControl(row.box);
        if (label == kControls.size() || kControls[label].kind != ControlKind::Label ||
            box == kControls.size() || kControls[box].kind != ControlKind::TextBox)
            return false;
    }
    return true;
}
static_assert(BuddiesAreLabelsAndBoxes());

struct MenuRow {
    std::string_view name;
    std::string_view caption;
    std::string_view menu;  // empty: on the menu bar
};

inline constexpr std::array<MenuRow, 5> kMenu{{
    {"mplik", "Plik", ""},
    {"mprost", "prostokat", "mplik"},
    {"mkol", "kolo", "mplik"},
    {"mpus", "", "mplik"},
    {"mwyj", "Wyjscie", "mplik"},
}};

// The place in kMenu of the row named `name`, or kMenu.size().
constexpr std::size_t IndexOfMenuRow(std::string_view name) {
    std::size_t index = 0;
    while (index < kMenu.size() && kMenu[index].name != name) ++index;
    return index;
}

// The same where the name is known when the program is built: a name that
// no row has stops the build.
consteval std::size_t MenuIndex(std::string_view name) {
    const std::size_t index = IndexOfMenuRow(name);
    if (index == kMenu.size()) throw "no row of kMenu has this name";
    return index;
}

// Each entry's menu is a menu of the bar that comes before it.
consteval bool MenusComeFirst() {
    for (std::size_t i = 0; i < kMenu.size(); ++i) {
        const std::size_t menu = IndexOfMenuRow(kMenu[i].menu);
        if (!kMenu[i].menu.empty() && (menu >= i || !kMenu[menu].menu.empty())) return false;
    }
    return true;
}
static_assert(MenusComeFirst());

}  // namespace window
