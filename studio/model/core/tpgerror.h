// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <stdexcept>
#include <string>

namespace studio {

// Every failure of the studio's model, storage and transforms. The message is one of the
// fixed texts the studio shows at its error display ("Could not read file", ...).
class TpgError : public std::runtime_error
{
public:
    explicit TpgError(const std::string &message)
        : std::runtime_error(message)
    {}
};

} // namespace studio
