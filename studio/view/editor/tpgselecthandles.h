// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

namespace studio {

class TpgHandle
{
public:
    virtual ~TpgHandle() = default;
};

} // namespace studio
