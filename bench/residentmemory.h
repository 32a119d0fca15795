// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <fstream>
#include <string>

// A field of /proc/self/status in KiB; -1 where there is none.
inline long StatusKiB(const std::string &field)
{
    std::ifstream status("/proc/self/status");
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

// The process's resident set ("VmRSS") in KiB; -1 where there is none.
inline long ResidentKiB()
{
    return StatusKiB("VmRSS:");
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
