// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <fstream>
#include <string>

// A field of /proc/<process>/status in KiB, this process's by default; -1 where there is none.
inline long StatusKiB(const std::string &field, const std::string &process = "self")
{
    std::ifstream status("/proc/" + process + "/status");
    std::string key;
    while (status >> key) {
        if (key == field) {
            long kib = -1;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

// A process's resident set ("VmRSS") in KiB, this process's by default; -1 where there is none.
inline long ResidentKiB(const std::string &process = "self")
{
    return StatusKiB("VmRSS:", process);
}

// The highest resident set since the start or the last ResetPeakResident ("VmHWM"), in KiB.
inline long PeakResidentKiB()
{
    return StatusKiB("VmHWM:");
}

// Starts the peak over from the resident set as it is now.
inline void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
