# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The protections that Debian gives the programs it packages, for every
# build: fortified string and memory functions (they need the optimiser, so
# not in Debug builds), a stack protector, stack clash protection,
# control-flow protection, a position-independent executable, and
# relocations made read-only after an immediate binding at start.
# The package build turns this off: dpkg-buildflags gives the same flags.
# The sanitizer and fuzzer builds turn it off too: fortified functions
# would bypass the sanitizers' checks.
option(POLE_FIGURY_HARDENING "Build with Debian's hardening flags" ON)

if(POLE_FIGURY_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
        -fstack-protector-strong
        -fstack-clash-protection
        -fcf-protection)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
