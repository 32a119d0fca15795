// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpgcommandpath.h"

#include "studio/model/geometry/tpgpath.h"
#include "studio/model/geometry/tpgpoint.h"
#include "studio/model/geometry/tpgpointmath.h"

#include <cmath>

namespace studio {

namespace {

// Long imported outlines arrive a command at a time; growing by half keeps the copies few.
template<class T> void GrowFor(std::vector<T> &items, size_t needed)
{
    // Reserving only what is needed could reallocate at each call. A first command asks for 1 and
    // gets room for 5.
    if (needed > items.capacity())
        items.reserve(needed * 3 / 2 + 4);
}

// A flag value of an arc, rounded half to even as the importer's numbers always were.
bool Flag(double value)
{
    // True only strictly between 0.5 and 1.5 in the default rounding mode: 0.5 goes to 0 and 1.5
    // to 2, so neither sets the flag.
    return std::nearbyint(value) == 1.0;
}

} // namespace

// IsConsistent and Replay both take their bounds from this count, so it must cover the highest
// value index that Replay reads for the code.
int32_t TpgCommandPath::ValuesOfCode(int32_t code)
{
    switch (code) {
    case MoveTo:
    case MoveToRel:
    case LineTo:
    case LineToRel:
    case SmoothQuadTo:
    case SmoothQuadToRel:
        return 2;
    case HLineTo:
    case HLineToRel:
    case VLineTo:
    case VLineToRel:
        return 1;
    case CubicTo:
    case CubicToRel:
        return 6;
    case SmoothCubicTo:
    case SmoothCubicToRel:
    case QuadTo:
    case QuadToRel:
        return 4;
    case ArcTo:
    case ArcToRel:
        return 7;
    default: // close, and the codes replay skips
        return 0;
    }
}

void TpgCommandPath::AddCommand(uint8_t code)
{
    GrowFor(m_commands, m_commands.size() + 1);
    // The index is the present end of the values, so a command has to be added before its own
    // values. After a MoveTo with two values the next command gets index 2.
    m_commands.push_back({ code, int32_t(m_values.size()) });
}

void TpgCommandPath::AddValues(const double *values, int32_t n)
{
    if (n <= 0)
        return;
    // Growing can move the array, so values must not point into this outline's own numbers.
    GrowFor(m_values, m_values.size() + size_t(n));
    m_values.insert(m_values.end(), values, values + n);
}

void TpgCommandPath::Reset()
{
    m_values.clear();
    m_commands.clear();
}

void TpgCommandPath::SetValues(const double *values, int32_t n)
{
    // The commands stay as they are and their indices are not checked here; IsConsistent tells
    // whether the two arrays fit together.
    m_values.assign(values, values + (n > 0 ? n : 0));
}

void TpgCommandPath::SetCommands(const Command *commands, int32_t n)
{
    m_commands.assign(commands, commands + (n > 0 ? n : 0));
}

bool TpgCommandPath::IsConsistent() const
{
    for (const Command &command : m_commands) {
        // The sum is made in 64 bits because an index near the 32-bit limit plus up to 7 values
        // would overflow. A close may have an index equal to the value count, as it reads nothing.
        if (command.valueIndex < 0
            || int64_t(command.valueIndex) + ValuesOfCode(command.code) > int64_t(m_values.size()))
            return false;
    }
    return true;
}

void TpgCommandPath::Replay(TpgPath &path) const
{
    path.Clear();
    TpgPoint current; // P
    TpgPoint start; // S, where the subpath began
    TpgPoint control; // K, the last control point

    for (const Command &command : m_commands) {
        const int32_t count = ValuesOfCode(command.code);
        // The same bounds test as in IsConsistent, but here a bad command is passed over, leaving
        // current, start and control untouched for the next one.
        if (command.valueIndex < 0
            || int64_t(command.valueIndex) + count > int64_t(m_values.size()))
            continue;
        const double *v = m_values.data() + command.valueIndex;
        // ClosePath is odd too, so it is excluded by the first test; 5 is relative, 4 is not.
        const bool relative = command.code > ClosePath && command.code % 2 == 1;
        // Taken once per command, so all points of a relative curve are offsets from where the
        // curve starts, not from each other.
        const double originX = relative ? current.x : 0.0;
        const double originY = relative ? current.y : 0.0;
        const auto point = [&](int i) {
            // The sum is made in double and then rounded, and later relative commands start from
            // the rounded point.
            return TpgPoint { float(originX + v[i]), float(originY + v[i + 1]) };
        };
        const auto lineTo = [&](TpgPoint to) {
            path.LineTo(to.x, to.y);
            // Must come before current moves on, or control would become the end of the line
            // instead of its start.
            control = current;
            current = to;
        };
        const auto cubicTo = [&](TpgPoint c1, TpgPoint c2, TpgPoint to) {
            path.CubicTo(c1.x, c1.y, c2.x, c2.y, to.x, to.y);
            control = c2;
            current = to;
        };
        const auto quadTo = [&](TpgPoint c, TpgPoint to) {
            path.QuadTo(c.x, c.y, to.x, to.y);
            control = c;
            current = to;
        };

        switch (command.code) {
        case ClosePath:
            path.ClosePath();
            // A relative command after the close starts from here, even when no move comes
            // between.
            current = start;
            break;
        case MoveTo:
        case MoveToRel:
            current = start = point(0);
            path.MoveTo(current.x, current.y);
            break;
        case LineTo:
        case LineToRel:
            lineTo(point(0));
            break;
        case HLineTo:
        case HLineToRel:
            // Only x is stored, so y is carried over: from (10, 5) a relative 3 leads to (13, 5).
            lineTo({ float(originX + v[0]), current.y });
            break;
        case VLineTo:
        case VLineToRel:
            lineTo({ current.x, float(originY + v[0]) });
            break;
        case CubicTo:
        case CubicToRel:
            cubicTo(point(0), point(2), point(4));
            break;
        case SmoothCubicTo:
        case SmoothCubicToRel:
            // The reflected point is worked out before cubicTo replaces control and current.
            cubicTo(ReflectPoint(control, current), point(0), point(2));
            break;
        case QuadTo:
        case QuadToRel:
            quadTo(point(0), point(2));
            break;
        case SmoothQuadTo:
        case SmoothQuadToRel:
            quadTo(ReflectPoint(control, current), point(0));
            break;
        case ArcTo:
        case ArcToRel: {
            // Only the end point is offset in the relative form; radii, rotation and flags are
            // used as stored.
            const TpgPoint to = point(5);
            path.ArcTo(Flag(v[3]), Flag(v[4]), v[0], v[1], v[2], to.x, to.y);
            control = current;
            current = to;
            break;
        }
        // Unknown codes take 0 values, so they can pass the bounds test and end here without
        // effect.
        default:
            break;
        }
    }
}

} // namespace studio
