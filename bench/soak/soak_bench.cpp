// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A long run of the program in a real X window, driven as a user drives it:
// mouse clicks and key presses sent through the X server (XTEST), nothing
// through the program's insides or the accessibility bus. It measures how
// the program's resident memory grows, per 1000 of each kind of use, after a
// warm-up:
//   calculations    entries typed, "Oblicz" clicked, the area read back and
//                   checked against the area rules;
//   refusals        an entry that is not a number, "Oblicz", the "wpisz dane"
//                   box answered with Enter;
//   shape switches  by the option buttons and by the "Plik" menu, in turn,
//                   each 25th checked by a calculation.
// The area is read back as the user's selection (PRIMARY) after selecting
// the result box's text: the program takes the selection only once it has
// handled every earlier click and key, so each reading is the area of the
// calculation just made. Controls are found from the layout table.
//
// Calculations do grow the program, by about 16 bytes a typed key: each
// entry box keeps its undo history (Ctrl+Z) until its text is replaced as a
// whole, which a refusal does. That is the line edit's undo, not a leak.
//
// Usage: soak_bench [--calculations N] [--refusals N] [--switches N] PROGRAM
// (needs an X display without a window manager; exit status 1 if any answer
// was wrong)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "area/calculation.h"
#include "bench/x_client.h"
#include "window/layout_table.h"

namespace {

using bench::Die;
using bench::Own;
using bench::Point;
using bench::Reply;

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(10);

// Keysyms used here.
constexpr xcb_keysym_t kControl = 0xffe3, kReturn = 0xff0d, kEnd = 0xff57, kBackSpace = 0xff08;

class Session {
public:
    explicit Session(const char* program) {
        connection_ = bench::ConnectWatchingRoot(&root_);
        bench::RequireExtension(connection_, &xcb_test_id, "XTEST");
        self_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, self_, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        primary_ = XCB_ATOM_PRIMARY;
        utf8_ = bench::InternAtom(connection_, "UTF8_STRING");
        reading_ = bench::InternAtom(connection_, "SOAK_READING");
        keyboard_.emplace(connection_);
        Start(program);
    }

    ~Session() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        xcb_disconnect(connection_);
    }
    Session(const Session&) = delete;  // one program and one connection, ended once
    Session& operator=(const Session&) = delete;

    long ResidentKilobytes() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
        Die("the program has ended");
    }

    // ------------------------------------------------------------ input

    void Click(Point at) {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, at.x, at.y, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    void Key(xcb_keysym_t keysym, bool control = false) {
        const xcb_keycode_t code = Keycode(keysym);
        if (control)
            xcb_test_fake_input(connection_, XCB_KEY_PRESS, Keycode(kControl), XCB_CURRENT_TIME, XCB_NONE, 0,
                                0, 0);
        xcb_test_fake_input(connection_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        if (control)
            xcb_test_fake_input(connection_, XCB_KEY_RELEASE, Keycode(kControl), XCB_CURRENT_TIME, XCB_NONE,
                                0, 0, 0);
    }

    // Replaces a box's text as a user does: click, erase, type. It erases
    // rather than selects, so that only Read takes the selection.
    void Type(std::string_view box, std::string_view old, std::string_view text) {
        Click(PointOf(box));
        Key(kEnd);
        for (std::size_t i = 0; i < old.size(); ++i) Key(kBackSpace);
        for (char c : text) Key(static_cast<unsigned char>(c));
    }

    // ------------------------------------------------------------ the window

    // Where a user clicks a control, on the root window.
    Point PointOf(std::string_view name) const {
        const Point at = bench::ClickPoint(name, [this](int twips) { return ToPixels(twips); });
        return {client_.x + at.x, client_.y + at.y};
    }

    int ToPixels(int twips) const { return twips * width_ / window::kClientWidthTwips; }

    // The text of a box as the selection gives it: take the selection, select
    // the box's text, wait for the program to take the selection back, ask
    // for it. The program handles input in order, so the text is the one the
    // box holds after every earlier click and key. Empty after a timeout.
    std::string Read(std::string_view box) {
        xcb_set_selection_owner(connection_, self_, primary_, XCB_CURRENT_TIME);
        Click(PointOf(box));
        Key('a', true);
        selectionCleared_ = false;
        xcb_flush(connection_);
        if (!WaitFor([&] { return selectionCleared_; })) return {};
        selection_.reset();
        xcb_convert_selection(connection_, self_, primary_, utf8_, reading_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        if (!WaitFor([&] { return selection_.has_value(); })) return {};
        if (*selection_ == XCB_NONE) return {};
        auto property = Own(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 1, self_, reading_, XCB_ATOM_ANY, 0, 1 << 16),
            nullptr));
        if (!property) return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(property.get())),
                           xcb_get_property_value_length(property.get()));
    }

    // Clicks "Oblicz" and answers the message box that must follow with
    // Enter. False if no box came, or it did not go.
    bool AnswerRefusal() {
        mappedBox_ = XCB_NONE;
        Click(PointOf("Command1"));
        xcb_flush(connection_);
        if (!WaitFor([&] { return mappedBox_ != XCB_NONE; })) return false;
        const xcb_window_t box = mappedBox_;
        // Qt gives the box the focus itself; the key must wait for it.
        if (!WaitFor([&] { return InputFocus() == box; })) return false;
        unmapped_ = XCB_NONE;
        Key(kReturn);
        xcb_flush(connection_);
        return WaitFor([&] { return unmapped_ == box; });
    }

    // "Plik", then the entry at this index, by the mouse.
    bool ChooseMenuEntry(int index) {
        popup_ = XCB_NONE;
        Click({form_.x + 15, form_.y + menuBarHeight_ / 2});
        xcb_flush(connection_);
        if (!WaitFor([&] { return popup_ != XCB_NONE; })) return false;
        const xcb_window_t popup = popup_;
        auto geometry =
            Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, popup), nullptr));
        if (!geometry) return false;
        const int entryHeight = geometry->height / static_cast<int>(window::kMenu.size() - 1);
        unmapped_ = XCB_NONE;
        Click({geometry->x + geometry->width / 2, geometry->y + entryHeight * index + entryHeight / 2});
        xcb_flush(connection_);
        return WaitFor([&] { return unmapped_ == popup; });
    }

    void Flush() { xcb_flush(connection_); }

private:
    xcb_keycode_t Keycode(xcb_keysym_t keysym) const { return keyboard_->Keycode(keysym); }

    std::string Name(xcb_window_t window) {
        auto reply = Own(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 256),
            nullptr));
        if (!reply) return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
    }

    xcb_window_t InputFocus() {
        auto reply = Own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        return reply ? reply->focus : XCB_NONE;
    }

    void Start(const char* program) {
        pid_ = fork();
        if (pid_ < 0) Die("cannot start the program");
        if (pid_ == 0) {
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            setenv("LC_ALL", "C.UTF-8", 1);  // the decimal mark is "."
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
        if (!WaitFor([&] { return form_.window != XCB_NONE; })) Die("the window Form1 did not appear");
        const bench::Placement place = bench::Locate(connection_, form_.window, root_);
        form_.x = place.x;
        form_.y = place.y;
        // The window is the menu bar over the client area of the table.
        // The window follows the user's text size: its width gives the scale.
        width_ = place.width;
        menuBarHeight_ = place.height - ToPixels(window::kClientHeightTwips);
        client_ = {form_.x, form_.y + menuBarHeight_};
        // Let the first frame be drawn before any input.
        const auto settle = Clock::now() + std::chrono::milliseconds(500);
        while (Clock::now() < settle) Pump(std::chrono::milliseconds(50));
    }

    // Handles the X events that have come, waiting at most this long for one.
    void Pump(std::chrono::milliseconds wait) {
        xcb_flush(connection_);
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        if (!event) {
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(wait.count()));
            event = xcb_poll_for_event(connection_);
        }
        for (; event; event = xcb_poll_for_event(connection_)) {
            Handle(event);
            std::free(event);
        }
        if (xcb_connection_has_error(connection_)) Die("the X connection broke");
    }

    void Handle(const xcb_generic_event_t* event) {
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (map->override_redirect) {
                popup_ = map->window;
                break;
            }
            const std::string name = Name(map->window);
            if (name == window::kWindowCaption && form_.window == XCB_NONE) form_.window = map->window;
            if (name == window::kApplicationTitle) mappedBox_ = map->window;
            break;
        }
        case XCB_UNMAP_NOTIFY:
            unmapped_ = reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window;
            break;
        case XCB_SELECTION_NOTIFY:
            selection_ = reinterpret_cast<const xcb_selection_notify_event_t*>(event)->property;
            break;
        case XCB_SELECTION_CLEAR:
            selectionCleared_ = true;
            break;
        default:
            break;
        }
    }

    bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = Clock::now() + kTimeout;
        while (!done()) {
            if (Clock::now() > deadline) return false;
            Pump(std::chrono::milliseconds(5));
        }
        return true;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE, self_ = XCB_NONE;
    xcb_atom_t primary_ = XCB_NONE, utf8_ = XCB_NONE, reading_ = XCB_NONE;
    std::optional<bench::Keyboard> keyboard_;  // read once connected
    pid_t pid_ = -1;
    struct {
        xcb_window_t window = XCB_NONE;
        int x = 0, y = 0;
    } form_;
    int width_ = window::kClientWidthTwips / window::kTwipsPerPixel;
    int menuBarHeight_ = 0;
    Point client_{0, 0};
    xcb_window_t mappedBox_ = XCB_NONE, popup_ = XCB_NONE, unmapped_ = XCB_NONE;
    std::optional<xcb_atom_t> selection_;
    bool selectionCleared_ = false;
};

// ---------------------------------------------------------------- the run

class Soak {
public:
    explicit Soak(Session& session) : s_(session) {}

    // Entries that differ from one calculation to the next, with fractions.
    void Calculate() {
        ++n_;
        const std::string a = std::to_string(2 + n_ % 997) + "." + std::to_string(n_ % 10);
        const std::string b = std::to_string(3 + n_ % 89);
        const std::string r = std::to_string(2 + n_ % 500) + ".5";
        if (circle_) {
            s_.Type("Text3", radius_, r);
            radius_ = r;
        } else {
            s_.Type("Text1", sideA_, a);
            s_.Type("Text2", sideB_, b);
            sideA_ = a;
            sideB_ = b;
        }
        s_.Click(s_.PointOf("Command1"));
        const area::CalculationResult expected =
            area::Calculate({sideA_, sideB_, radius_, circle_ ? area::Shape::Circle : area::Shape::Rectangle},
                            area::NumberRules({".", ","}));
        const std::string shown = s_.Read("Text4");
        if (expected.outcome != area::CalculationResult::Outcome::Area || shown != expected.areaText) {
            ++wrong_;
            if (wrong_ <= 5)
                std::fprintf(stderr, "wrong: %s a=%s b=%s r=%s: shown \"%s\", expected \"%s\"\n",
                             circle_ ? "circle" : "rectangle", sideA_.c_str(), sideB_.c_str(),
                             radius_.c_str(), shown.c_str(), expected.areaText.c_str());
        }
        Check();
    }

    // Every refusal empties all three entries.
    void Refuse() {
        if (circle_)
            s_.Type("Text3", radius_, "x");
        else
            s_.Type("Text1", sideA_, "x");
        if (!s_.AnswerRefusal()) {
            ++wrong_;
            std::fprintf(stderr, "wrong: no \"wpisz dane\" box, or it did not close\n");
        }
        Check();
        sideA_ = sideB_ = radius_ = "";
    }

    // By the option buttons and by the menu, in turn.
    void Switch() {
        ++switches_;
        circle_ = !circle_;
        if (switches_ % 2) {
            s_.Click(s_.PointOf(circle_ ? "Option2" : "Option1"));
        } else if (!s_.ChooseMenuEntry(circle_ ? 1 : 0)) {
            ++wrong_;
            std::fprintf(stderr, "wrong: the menu did not open or close\n");
        }
        Check();
    }

    // Puts numbers in all three entries, the hidden one too.
    void FillEntries() {
        for (int i = 0; i < 2; ++i) {
            Switch();
            if (circle_) {
                s_.Type("Text3", radius_, "2");
                radius_ = "2";
            } else {
                s_.Type("Text1", sideA_, "3");
                s_.Type("Text2", sideB_, "4");
                sideA_ = "3";
                sideB_ = "4";
            }
        }
        Calculate();
    }

    int Wrong() const { return wrong_; }

private:
    // Past a few wrong answers the window is no longer where the run thinks.
    void Check() const {
        if (wrong_ >= 10) Die("10 wrong answers: the run stops");
    }

    Session& s_;
    bool circle_ = false;
    long n_ = 0;
    long switches_ = 0;
    int wrong_ = 0;
    std::string sideA_, sideB_, radius_;
};

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

}  // namespace

int main(int argc, char* argv[]) {
    long calculations = 10000, refusals = 2000, switches = 2000;
    const char* program = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 < argc && option == "--calculations")
            calculations = std::atol(argv[++i]);
        else if (i + 1 < argc && option == "--refusals")
            refusals = std::atol(argv[++i]);
        else if (i + 1 < argc && option == "--switches")
            switches = std::atol(argv[++i]);
        else
            program = argv[i];
    }
    if (!program) Die("usage: soak_bench [--calculations N] [--refusals N] [--switches N] PROGRAM");

    Session session(program);
    Soak soak(session);

    // Warm-up: each kind of use, until the program's caches are filled.
    for (int i = 0; i < 20; ++i) soak.Refuse();
    soak.FillEntries();
    for (int i = 0; i < 100; ++i) soak.Switch();
    for (int i = 0; i < 300; ++i) soak.Calculate();
    for (int i = 0; i < 100; ++i) soak.Refuse();
    soak.FillEntries();

    struct Phase {
        const char* kind;
        long count;
        std::function<void(long)> step;
        double kilobytes = 0, seconds = 0;
    };
    Phase phases[] = {
        {"calculations", calculations,
         [&](long i) {
             if (i == calculations / 2) soak.Switch();  // half of them on the circle
             soak.Calculate();
         }},
        {"shape switches", switches,
         [&](long i) {
             soak.Switch();
             if (i % 25 == 24) soak.Calculate();
         }},
        {"refusals", refusals, [&](long) { soak.Refuse(); }},
    };
    const long startKilobytes = session.ResidentKilobytes();
    const auto start = Clock::now();
    for (Phase& phase : phases) {
        const long before = session.ResidentKilobytes();
        const auto begun = Clock::now();
        for (long i = 0; i < phase.count; ++i) phase.step(i);
        session.Flush();
        phase.seconds = Seconds(begun);
        phase.kilobytes = static_cast<double>(session.ResidentKilobytes() - before);
    }
    const long endKilobytes = session.ResidentKilobytes();

    std::printf("soak: %ld calculations, %ld shape switches, %ld refusals through the X server in %.1f s\n",
                calculations, switches, refusals, Seconds(start));
    std::printf("resident memory after the warm-up = %.1f MB, at the end = %.1f MB\n",
                startKilobytes / 1024.0, endKilobytes / 1024.0);
    for (const Phase& phase : phases) {
        std::printf("growth per 1000 %s = %.1f kB\n", phase.kind,
                    phase.count ? phase.kilobytes * 1000.0 / static_cast<double>(phase.count) : 0.0);
    }
    std::printf("calculations a second = %.0f\n", static_cast<double>(calculations) / phases[0].seconds);
    std::printf("wrong answers = %d\n", soak.Wrong());
    return soak.Wrong() == 0 ? 0 : 1;
}
