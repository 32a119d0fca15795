// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>
#include <vector>

namespace studio {

class TpgPath;

// The stored outline of a path shape: all numbers of all commands in one array, and the
// commands as (code, index of the command's first value). The vocabulary is that of SVG path
// data, from which the importer fills it; each odd code above 1 is the relative form of the
// code before it, whose points are offsets from the current point.
//
// The index is kept in 32 bits: files of earlier versions held it in 16, which wrapped past
// 65,535 values and replayed long outlines from the wrong values.
//
//   TpgCommandPath outline;
//   const double move[] = {10, 10}, line[] = {20, 10};
//   outline.AddCommand(TpgCommandPath::MoveTo); outline.AddValues(move, 2);
//   outline.AddCommand(TpgCommandPath::LineTo); outline.AddValues(line, 2);
//   outline.Replay(path);  // path: Clear, MoveTo(10, 10), LineTo(20, 10)
class TpgCommandPath
{
public:
    // Command codes; the number of values each takes is in ValuesOfCode.
    enum Code : uint8_t {
        ClosePath = 1, // 0 values
        MoveTo = 2, // x, y
        MoveToRel = 3,
        LineTo = 4, // x, y
        LineToRel = 5,
        HLineTo = 6, // x
        HLineToRel = 7,
        VLineTo = 8, // y
        VLineToRel = 9,
        CubicTo = 10, // x1, y1, x2, y2, x, y
        CubicToRel = 11,
        SmoothCubicTo = 12, // x2, y2, x, y
        SmoothCubicToRel = 13,
        QuadTo = 14, // x1, y1, x, y
        QuadToRel = 15,
        SmoothQuadTo = 16, // x, y
        SmoothQuadToRel = 17,
        ArcTo = 18, // rx, ry, x-axis rotation in degrees, large-arc flag, sweep flag, x, y
        ArcToRel = 19,
    };

    struct Command
    {
        uint8_t code = 0;
        int32_t valueIndex = 0;
        bool operator==(const Command &) const = default;
    };

    // The number of values a command code takes; 0 for a code outside 1 .. 19.
    static int32_t ValuesOfCode(int32_t code);

    int32_t ValueCount() const { return int32_t(m_values.size()); }
    int32_t CommandCount() const { return int32_t(m_commands.size()); }
    const std::vector<double> &Values() const { return m_values; }
    const std::vector<Command> &Commands() const { return m_commands; }
    // Null when the respective count is 0.
    const double *FirstValue() const { return m_values.empty() ? nullptr : m_values.data(); }
    const Command *FirstCommand() const { return m_commands.empty() ? nullptr : m_commands.data(); }

    // A command whose first value is the next value to be added.
    void AddCommand(uint8_t code);
    // Nothing for n of 0 or less.
    void AddValues(const double *values, int32_t n);
    // Both counts to 0; the arrays keep their memory for the next outline.
    void Reset();
    void SetValues(const double *values, int32_t n);
    void SetCommands(const Command *commands, int32_t n);

    // Every command's values lie inside the value array.
    bool IsConsistent() const;

    // Clears the path and draws the outline onto it. The last control point of a smooth
    // curve is the previous curve's second control point, or after a line or an arc the
    // point where that segment started; move and close leave it as it was. Points reach the
    // path in single precision. Unknown codes, and a command whose values are not all there,
    // are skipped.
    void Replay(TpgPath &path) const;

    bool operator==(const TpgCommandPath &other) const
    {
        return m_values == other.m_values && m_commands == other.m_commands;
    }

private:
    std::vector<double> m_values;
    std::vector<Command> m_commands;
};

} // namespace studio
