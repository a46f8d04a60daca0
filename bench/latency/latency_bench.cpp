// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the program answers a user, measured from outside in a real X
// window, against a bare QMainWindow with one QLineEdit in the same run.
// Input goes in through XTEST, as from a keyboard and a mouse; the answer is
// the first X Damage report after it over the box that shows the reply:
//   typing     a digit typed into the program's first box, until that box is
//              drawn again, against the same digit typed into the baseline's;
//   calculate  the release of the mouse button on "Oblicz" with the sides
//              entered, until the result box is drawn, against the same
//              release on the baseline's button, whose click writes a text
//              into its result box. Either button draws itself raised again,
//              and flushes that frame, before its click is reported: a click
//              costs two frames where a keystroke costs one, so the
//              keystroke is the wrong floor for it (that ratio is printed too).
// Both programs run side by side; their samples are interleaved, so that
// both see the same machine. Each ratio is a median over the median.
//
// Usage: latency_bench [--runs N] PROGRAM BASELINE   (needs an X display)
// The places of the boxes come from the layout table, at the reference font.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/x_client.h"
#include "window/layout_table.h"

namespace {

using bench::Control;
using bench::Die;
using bench::Point;
using bench::Summarize;
using bench::Summary;

using Clock = std::chrono::steady_clock;
using Event = bench::Reply<xcb_generic_event_t>;

constexpr int kQuietMs = 40;       // no frame for this long: the window is idle
constexpr int kTimeoutMs = 10000;  // no answer at all: something is wrong

int Pixels(int twips) { return twips / window::kTwipsPerPixel; }  // at the reference font

struct Rect {
    int x, y, width, height;

    bool Meets(xcb_rectangle_t other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }
};

// Where a control of the layout table lies in its window, inside its
// container if it has one. `clientTop` is where the area of the table begins
// below the window's top edge.
Rect RectOf(std::string_view name, int clientTop) {
    const window::ControlRow& row = Control(name);
    Rect rect{Pixels(row.left), clientTop + Pixels(row.top), Pixels(row.width), Pixels(row.height)};
    if (!row.container.empty()) {
        rect.x += Pixels(Control(row.container).left);
        rect.y += Pixels(Control(row.container).top);
    }
    return rect;
}

// A program's top-level window.
struct Window {
    pid_t pid = 0;
    xcb_window_t id = XCB_NONE;
    int x = 0, y = 0, width = 0, height = 0;  // on the root window

    // Where a user clicks a control, on the root window.
    Point PointOf(std::string_view name, int clientTop) const {
        const Point at = bench::ClickPoint(name, Pixels);
        return {x + at.x, y + clientTop + at.y};
    }
};

class Display {
public:
    Display() {
        connection_ = bench::ConnectWatchingRoot(&root_);
        damageEvent_ = bench::DamageNotifyEvent(connection_);
        bench::RequireExtension(connection_, &xcb_test_id, "XTEST");
        keyboard_.emplace(connection_);
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;  // one connection, closed once
    Display& operator=(const Display&) = delete;

    // Starts the program and waits until its window has drawn its first
    // frame and gone idle.
    Window Launch(const std::string& program) {
        Window window;
        window.pid = fork();
        if (window.pid < 0) Die("fork failed");
        if (window.pid == 0) {
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        std::vector<xcb_window_t> created, mapped;
        while (window.id == XCB_NONE) {
            Event event = Wait(kTimeoutMs);
            if (!event) Die(program + " showed no window");
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
                if (create->width > 1 && create->height > 1) {
                    // Every rectangle drawn is reported, each with its place.
                    xcb_damage_create(connection_, xcb_generate_id(connection_), create->window,
                                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                    xcb_flush(connection_);
                    created.push_back(create->window);
                }
            } else if (type == XCB_MAP_NOTIFY) {
                mapped.push_back(reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window);
            } else if (type == damageEvent_) {
                auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
                if (std::count(mapped.begin(), mapped.end(), notify->drawable) &&
                    std::count(created.begin(), created.end(), notify->drawable))
                    window.id = notify->drawable;
            }
        }
        Settle();
        Locate(window);
        return window;
    }

    void Move(Window& window, int x, int y) {
        const uint32_t position[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
        xcb_configure_window(connection_, window.id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
        xcb_flush(connection_);
        Settle();
        Locate(window);
    }

    // Asks the window to close, as a window manager does; the program must
    // end with exit code 0.
    void Close(const Window& window, const std::string& program) {
        bench::AskToClose(connection_, window.id);
        int status = 0;
        if (waitpid(window.pid, &status, 0) != window.pid) Die("waitpid failed");
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Die(program + " did not end with exit code 0");
    }

    // Gives the window the keyboard, as a window manager does when it is
    // clicked; there is none on the benchmark's X server.
    void Focus(const Window& window) {
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window.id, XCB_CURRENT_TIME);
        Settle();
    }

    void Click(Point at) {
        MoveTo(at);
        Fake(XCB_BUTTON_PRESS, 1);
        Fake(XCB_BUTTON_RELEASE, 1);
        Settle();
    }

    void Type(xcb_keysym_t keysym) {
        Fake(XCB_KEY_PRESS, Keycode(keysym));
        Fake(XCB_KEY_RELEASE, Keycode(keysym));
        Settle();
    }

    void MoveTo(Point at) { Fake(XCB_MOTION_NOTIFY, 0, at.x, at.y); }
    void PressButton() { Fake(XCB_BUTTON_PRESS, 1); }
    void ReleaseButton() { Fake(XCB_BUTTON_RELEASE, 1); }
    void PressKey(xcb_keysym_t keysym) { Fake(XCB_KEY_PRESS, Keycode(keysym)); }
    void ReleaseKey(xcb_keysym_t keysym) { Fake(XCB_KEY_RELEASE, Keycode(keysym)); }

    // Milliseconds from the input that `act` sends to the first frame that
    // the window draws over `target` (in the window) after it.
    double Latency(const Window& window, Rect target, const std::function<void()>& act) {
        Settle();
        act();
        xcb_flush(connection_);
        const Clock::time_point sent = Clock::now();
        for (;;) {
            Event event = Wait(kTimeoutMs);
            if (!event) Die("the window drew nothing in reply");
            if ((event->response_type & 0x7f) != damageEvent_) continue;
            const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
            if (notify->drawable == window.id && target.Meets(notify->area))
                return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        }
    }

    // Lets every window finish drawing: returns once no event has come for
    // a while.
    void Settle() {
        xcb_flush(connection_);
        while (Wait(kQuietMs)) {
        }
    }

private:
    xcb_keycode_t Keycode(xcb_keysym_t keysym) const { return keyboard_->Keycode(keysym); }

    void Fake(uint8_t type, uint8_t detail, int x = 0, int y = 0) {
        xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME,
                            type == XCB_MOTION_NOTIFY ? root_ : XCB_NONE, static_cast<int16_t>(x),
                            static_cast<int16_t>(y), 0);
        xcb_flush(connection_);
    }

    void Locate(Window& window) {
        const bench::Placement place = bench::Locate(connection_, window.id, root_);
        window.x = place.x;
        window.y = place.y;
        window.width = place.width;
        window.height = place.height;
    }

    // The next event, or none if none comes within `timeoutMs`.
    Event Wait(int timeoutMs) {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) return bench::Own(event);
            if (xcb_connection_has_error(connection_)) Die("lost the X connection");
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return bench::Own<xcb_generic_event_t>(nullptr);
            pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&descriptor, 1, static_cast<int>(left));
        }
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    uint8_t damageEvent_ = 0;
    std::optional<bench::Keyboard> keyboard_;  // read once connected
};

constexpr xcb_keysym_t kBackSpace = 0xff08;
constexpr xcb_keysym_t kDigit1 = '1', kDigit3 = '3', kDigit4 = '4', kDigit6 = '6';

void Print(const char* what, const Summary& s) {
    std::printf("%-28s median %7.2f ms   min %7.2f   max %7.2f\n", what, s.median, s.min, s.max);
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 50;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else
            programs.emplace_back(argv[i]);
    }
    if (programs.size() != 2 || runs < 1) Die("usage: latency_bench [--runs N] PROGRAM BASELINE");

    Display display;
    Window program = display.Launch(programs[0]);
    Window baseline = display.Launch(programs[1]);
    display.Move(program, 0, 0);  // side by side: each takes the input it is given
    display.Move(baseline, program.width + 20, 0);

    // The program's table starts below its menu bar; the baseline has none.
    const int programTop = program.height - Pixels(window::kClientHeightTwips);
    const Point programText1 = program.PointOf("Text1", programTop);
    const Point programCommand1 = program.PointOf("Command1", programTop);
    const Point baselineBox = baseline.PointOf("Text1", 0);
    const Point baselineButton = baseline.PointOf("Command1", 0);

    // Both first boxes hold one digit. The program's second side is 4, and
    // its radius box, hidden with the rectangle, holds a number too: every
    // box must, for a calculation.
    display.Focus(program);
    display.Click(programText1);
    display.Type(kDigit3);
    display.Click(program.PointOf("Text2", programTop));
    display.Type(kDigit4);
    display.Click(program.PointOf("Option2", programTop));
    display.Click(program.PointOf("Text3", programTop));
    display.Type(kDigit4);
    display.Click(program.PointOf("Option1", programTop));
    display.Focus(baseline);
    display.Click(baselineBox);
    display.Type(kDigit3);

    // A keystroke: the digit is typed after the one there and then erased.
    const auto typing = [&display](const Window& window, int clientTop) {
        display.Focus(window);
        display.Click(window.PointOf("Text1", clientTop));
        const double ms =
            display.Latency(window, RectOf("Text1", clientTop), [&] { display.PressKey(kDigit1); });
        display.ReleaseKey(kDigit1);
        display.Settle();
        display.Type(kBackSpace);
        return ms;
    };
    // A click on "Oblicz" once it is held down; the first side changes
    // between 3 and 6, so that each click draws a new area.
    bool six = false;
    const auto calculate = [&] {
        six = !six;
        display.Focus(program);
        display.Click(programText1);
        display.Type(kBackSpace);
        display.Type(six ? kDigit6 : kDigit3);
        display.MoveTo(programCommand1);
        display.PressButton();
        display.Settle();
        return display.Latency(program, RectOf("Text4", programTop), [&] { display.ReleaseButton(); });
    };

    // The same on the baseline's button, whose click changes its result box
    // each time; the first box is typed into as for the program.
    const auto click = [&] {
        display.Focus(baseline);
        display.Click(baselineBox);
        display.Type(kBackSpace);
        display.Type(six ? kDigit6 : kDigit3);
        display.MoveTo(baselineButton);
        display.PressButton();
        display.Settle();
        return display.Latency(baseline, RectOf("Text4", 0), [&] { display.ReleaseButton(); });
    };

    typing(program, programTop);  // warm every path
    typing(baseline, 0);
    calculate();
    click();
    std::vector<double> programTyping, baselineTyping, programCalculate, baselineClick;
    for (int run = 0; run < runs; ++run) {
        programTyping.push_back(typing(program, programTop));
        baselineTyping.push_back(typing(baseline, 0));
        programCalculate.push_back(calculate());
        baselineClick.push_back(click());
    }
    display.Close(program, programs[0]);
    display.Close(baseline, programs[1]);

    std::printf("%d samples each; program %s, baseline %s\n", runs, programs[0].c_str(), programs[1].c_str());
    const Summary typed = Summarize(programTyping);
    const Summary typedBaseline = Summarize(baselineTyping);
    const Summary calculated = Summarize(programCalculate);
    const Summary clicked = Summarize(baselineClick);
    Print("typing    program", typed);
    Print("typing    baseline", typedBaseline);
    Print("calculate program", calculated);
    Print("calculate baseline click", clicked);
    std::printf("ratio typing = %.2f\n", typed.median / typedBaseline.median);
    std::printf("ratio calculate = %.2f\n", calculated.median / clicked.median);
    std::printf("ratio calculate against a keystroke = %.2f\n", calculated.median / typedBaseline.median);
    return 0;
}
