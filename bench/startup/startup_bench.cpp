// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up cost of a window program, measured from outside in the same run
// against baseline programs: the time from process start to the first frame
// drawn in its window (the first X Damage report on a mapped top-level
// window), and the peak resident memory and CPU time of the whole run.
// After the first frame the window is asked to close (WM_DELETE_WINDOW), as
// a window manager does, and the program must end with exit code 0.
//
// The ratios are taken against the first baseline; each further baseline
// gets ratios of its own, on lines that name it.
//
// With --wayland the programs run as native clients of the Wayland
// compositor named by WAYLAND_DISPLAY, and the first frame is the first
// commit of a surface with a buffer attached, read from the client's own
// protocol log (WAYLAND_DEBUG=client, on a pipe). Only the compositor can ask
// a Wayland window to close, so each program is then ended with SIGTERM.
//
// Usage: startup_bench [--runs N] [--wayland] PROGRAM BASELINE [BASELINE...]
//        (needs an X display, or with --wayland a Wayland compositor)
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bench/x_client.h"

namespace {

using bench::Die;
using bench::Summarize;
using bench::Summary;

using Clock = std::chrono::steady_clock;

struct Run {
    double startupMs = 0;
    double peakRssMb = 0;
    double cpuMs = 0;  // user and system time of the whole run: steadier than startupMs on a busy machine
};

double CpuMs(const rusage& usage) {
    const auto ms = [](timeval t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

class Display {
public:
    Display() {
        connection_ = bench::ConnectWatchingRoot(&root_);
        damageEvent_ = bench::DamageNotifyEvent(connection_);
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;  // one connection, closed once
    Display& operator=(const Display&) = delete;

    // Starts the program and gives the time to its first drawn frame; then
    // closes its window and gives its peak memory.
    Run Measure(const std::string& program) {
        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid < 0) Die("fork failed");
        if (pid == 0) {
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }

        std::set<xcb_window_t> created, mapped;
        xcb_window_t window = XCB_NONE;
        Clock::time_point firstFrame;
        while (window == XCB_NONE) {
            auto event = bench::Own(xcb_wait_for_event(connection_));
            if (!event) Die("lost the X connection");
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
                if (create->width > 1 && create->height > 1) {
                    created.insert(create->window);
                    xcb_damage_create(connection_, xcb_generate_id(connection_), create->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(connection_);
                }
            } else if (type == XCB_MAP_NOTIFY) {
                mapped.insert(reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window);
            } else if (type == damageEvent_) {
                auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
                if (mapped.count(damage->drawable)) {
                    window = damage->drawable;
                    firstFrame = Clock::now();
                }
            }
        }

        bench::AskToClose(connection_, window);

        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid) Die("wait4 failed");
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Die(program + " did not end with exit code 0");
        // Drain what the closed window left behind.
        while (bench::Own(xcb_poll_for_event(connection_))) {
        }
        return {std::chrono::duration<double, std::milli>(firstFrame - start).count(),
                static_cast<double>(usage.ru_maxrss) / 1024.0, CpuMs(usage)};
    }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    uint8_t damageEvent_ = 0;
};

// Starts programs as Wayland clients and reads their protocol log.
class WaylandDisplay {
public:
    WaylandDisplay() {
        if (!std::getenv("WAYLAND_DISPLAY")) Die("WAYLAND_DISPLAY is not set");
    }

    Run Measure(const std::string& program) {
        int log[2];
        if (pipe(log) != 0) Die("pipe failed");
        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid < 0) Die("fork failed");
        if (pid == 0) {
            dup2(log[1], STDERR_FILENO);
            close(log[0]);
            close(log[1]);
            unsetenv("DISPLAY");
            setenv("QT_QPA_PLATFORM", "wayland", 1);
            setenv("WAYLAND_DEBUG", "client", 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(log[1]);

        // "-> wl_surface@7.attach(wl_buffer@19, 0, 0)", then "-> wl_surface@7.commit()";
        // libwayland 1.23 and later write wl_surface#7 and wl_buffer#19.
        std::map<std::string, bool> hasBuffer;
        std::string pending;
        Clock::time_point firstFrame;
        bool framed = false;
        char chunk[4096];
        while (!framed) {
            const ssize_t got = read(log[0], chunk, sizeof chunk);
            if (got <= 0) Die(program + " ended before its first frame");
            pending.append(chunk, static_cast<std::size_t>(got));
            for (std::size_t end; !framed && (end = pending.find('\n')) != std::string::npos;
                 pending.erase(0, end + 1)) {
                const std::string_view line(pending.data(), end);
                const std::size_t request = line.find("-> wl_surface");
                if (request == std::string_view::npos) continue;
                const std::string_view call = line.substr(request + 3);
                if (call.size() <= 10 || (call[10] != '@' && call[10] != '#')) continue;
                const std::string surface(call.substr(0, call.find('.')));
                if (call.find(".attach(wl_buffer") != std::string_view::npos) {
                    hasBuffer[surface] = true;
                } else if (call.find(".commit()") != std::string_view::npos && hasBuffer[surface]) {
                    firstFrame = Clock::now();
                    framed = true;
                }
            }
        }

        kill(pid, SIGTERM);
        while (read(log[0], chunk, sizeof chunk) > 0) {
        }
        close(log[0]);
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid) Die("wait4 failed");
        const bool ended = (WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                           (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
        if (!ended) Die(program + " did not end cleanly on SIGTERM");
        return {std::chrono::duration<double, std::milli>(firstFrame - start).count(),
                static_cast<double>(usage.ru_maxrss) / 1024.0, CpuMs(usage)};
    }
};

void Print(const char* what, const std::string& name, const char* unit, const Summary& s) {
    std::printf("%-9s %-14s median %8.2f %s   min %8.2f   max %8.2f\n", what, name.c_str(), s.median, unit,
                s.min, s.max);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

template <typename Launcher>
int Compare(Launcher& display, const std::vector<std::string>& programs, int runs) {
    for (const std::string& program : programs) display.Measure(program);  // warm the caches for all
    const std::size_t count = programs.size();
    std::vector<std::vector<double>> startup(count), memory(count), cpu(count);
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < count; ++p) {  // interleaved, so that all see the same machine
            const Run r = display.Measure(programs[p]);
            startup[p].push_back(r.startupMs);
            memory[p].push_back(r.peakRssMb);
            cpu[p].push_back(r.cpuMs);
        }
    }
    std::printf("%d runs each; program %s, baseline %s", runs, programs[0].c_str(), programs[1].c_str());
    for (std::size_t p = 2; p < count; ++p) std::printf(", further baseline %s", programs[p].c_str());
    std::printf("\n");
    std::vector<Summary> s(count), m(count), c(count);
    for (std::size_t p = 0; p < count; ++p) {
        s[p] = Summarize(startup[p]);
        m[p] = Summarize(memory[p]);
        c[p] = Summarize(cpu[p]);
        Print("startup", BaseName(programs[p]), "ms", s[p]);
        Print("peak RSS", BaseName(programs[p]), "MB", m[p]);
        Print("CPU time", BaseName(programs[p]), "ms", c[p]);
    }
    std::printf("ratio startup = %.2f\n", s[0].median / s[1].median);
    std::printf("ratio memory = %.2f\n", m[0].median / m[1].median);
    std::printf("ratio CPU time = %.2f\n", c[0].median / c[1].median);
    for (std::size_t p = 2; p < count; ++p) {
        std::printf("ratio startup against %s = %.2f\n", BaseName(programs[p]).c_str(),
                    s[0].median / s[p].median);
        std::printf("ratio memory against %s = %.2f\n", BaseName(programs[p]).c_str(),
                    m[0].median / m[p].median);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 15;
    bool wayland = false;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--wayland") == 0)
            wayland = true;
        else
            programs.emplace_back(argv[i]);
    }
    if (programs.size() < 2 || runs < 1)
        Die("usage: startup_bench [--runs N] [--wayland] PROGRAM BASELINE [BASELINE...]");

    if (wayland) {
        WaylandDisplay display;
        return Compare(display, programs, runs);
    }
    Display display;
    return Compare(display, programs, runs);
}
