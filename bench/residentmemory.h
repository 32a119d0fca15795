// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <fstream>
#include <string>

// A process's resident set ("VmRSS" of /proc/<process>/status) in KiB, this process's by
// default; -1 where there is none.
inline long ResidentKiB(const std::string &process = "self")
{
    std::ifstream status("/proc/" + process + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}
