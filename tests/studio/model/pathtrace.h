// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// Outlines written as text for tables of cases, and command paths read from path data:
//
//   TpgRecordingPath path;
//   PathFromData("M 10 10 L 20 10 S 30 30 40 40").Replay(path);
//   Trace(path)  // "M(10 10) L(20 10) C(30 10 30 30 40 40)"
//
// Trace prints numbers to 6 significant digits. PathFromData takes the SVG letters and
// "#<code>" for a raw command code (taking no values), each followed by its numbers.

#include "studio/model/geometry/tpgrecordingpath.h"
#include "studio/model/props/tpgcommandpath.h"

#include <cctype>
#include <sstream>
#include <string>

namespace studio::test {

inline std::string Trace(const TpgRecordingPath &path)
{
    static const char letters[] = "MLCQAEZ";
    std::ostringstream out;
    for (const TpgRecordingPath::Call &call : path.Calls()) {
        if (out.tellp() > 0)
            out << ' ';
        out << letters[static_cast<int>(call.op)];
        if (call.op == TpgRecordingPath::Op::Close)
            continue;
        out << '(';
        for (size_t i = 0; i < call.args.size(); ++i)
            out << (i ? " " : "") << call.args[i];
        out << ')';
    }
    return out.str();
}

inline TpgCommandPath PathFromData(const std::string &data)
{
    static const std::string letters = "ZMLHVCSQTA";
    TpgCommandPath path;
    std::istringstream in(data);
    std::string token;
    while (in >> token) {
        if (token[0] == '#') {
            path.AddCommand(uint8_t(std::stoi(token.substr(1))));
        } else if (std::isalpha(static_cast<unsigned char>(token[0]))) {
            const auto index = letters.find(char(std::toupper(token[0])));
            const bool relative = std::islower(static_cast<unsigned char>(token[0]));
            path.AddCommand(uint8_t(index == 0 ? 1 : 2 * index + (relative ? 1 : 0)));
        } else {
            const double value = std::stod(token);
            path.AddValues(&value, 1);
        }
    }
    return path;
}

} // namespace studio::test
