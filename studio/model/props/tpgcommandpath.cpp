// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpgcommandpath.h"

namespace studio {

int32_t TpgCommandPath::ValuesOfCode(int32_t code)
{
    switch (code) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 16:
    case 17:
        return 2;
    case 6:
    case 7:
    case 8:
    case 9:
        return 1;
    case 10:
    case 11:
        return 6;
    case 12:
    case 13:
    case 14:
    case 15:
        return 4;
    case 18:
    case 19:
        return 7;
    default: // close, and the codes replay skips
        return 0;
    }
}

void TpgCommandPath::AddCommand(uint8_t code)
{
    m_commands.push_back({ code, uint16_t(m_values.size()) });
}

void TpgCommandPath::AddValues(const double *values, int32_t n)
{
    if (n > 0)
        m_values.insert(m_values.end(), values, values + n);
}

void TpgCommandPath::Reset()
{
    m_values.clear();
    m_commands.clear();
}

void TpgCommandPath::SetValues(const double *values, int32_t n)
{
    m_values.assign(values, values + (n > 0 ? n : 0));
}

void TpgCommandPath::SetCommands(const Command *commands, int32_t n)
{
    m_commands.assign(commands, commands + (n > 0 ? n : 0));
}

bool TpgCommandPath::IsConsistent() const
{
    for (const Command &command : m_commands) {
        if (int64_t(command.valueIndex) + ValuesOfCode(command.code) > int64_t(m_values.size()))
            return false;
    }
    return true;
}

} // namespace studio
