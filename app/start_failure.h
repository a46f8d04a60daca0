// SPDX-FileCopyrightText: 2026 The pole-figury developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the toolkit's abort when no window system can be reached into one
// plain line on standard error and exit status 1.
#pragma once

// Lives across the construction of QApplication. While it is being built,
// Qt's messages are held back; if Qt gives up (a fatal message), the program
// says in one line what is wrong and exits with status 1 instead of
// aborting. Once Started() is called, the held messages go out as they would
// have, and Qt's own message handling is back in place.
class StartFailureReport {
public:
    StartFailureReport(int argc, char** argv);
    ~StartFailureReport();
    StartFailureReport(const StartFailureReport&) = delete;
    StartFailureReport& operator=(const StartFailureReport&) = delete;

    void Started();
};
