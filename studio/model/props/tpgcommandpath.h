// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>
#include <vector>

namespace studio {

// The stored outline of a path shape: all numbers of all commands in one array, and the
// commands as (code, index of the command's first value). Indices are 16 bits, as stored;
// a command whose first value lies beyond 65 535 records its index modulo 65 536.
//
// Codes 1 to 19 are close, move, line, horizontal, vertical, cubic, smooth cubic, quadratic,
// smooth quadratic and arc; each odd code above 1 is the relative form of the code before it.
class TpgCommandPath
{
public:
    struct Command
    {
        uint8_t code = 0;
        uint16_t valueIndex = 0;
        bool operator==(const Command &) const = default;
    };

    // The number of values a command code takes; 0 for a code outside 1 .. 19.
    static int32_t ValuesOfCode(int32_t code);

    int32_t ValueCount() const { return int32_t(m_values.size()); }
    int32_t CommandCount() const { return int32_t(m_commands.size()); }
    const std::vector<double> &Values() const { return m_values; }
    const std::vector<Command> &Commands() const { return m_commands; }

    // A command whose first value is the next value to be added.
    void AddCommand(uint8_t code);
    void AddValues(const double *values, int32_t n);
    void Reset();
    void SetValues(const double *values, int32_t n);
    void SetCommands(const Command *commands, int32_t n);

    // Every command's values lie inside the value array.
    bool IsConsistent() const;

    bool operator==(const TpgCommandPath &) const = default;

private:
    std::vector<double> m_values;
    std::vector<Command> m_commands;
};

} // namespace studio
