// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgstyleable.h"

namespace studio {

// A drawable element whose coordinates and sizes are lengths with units.
class TpgSizeable : public TpgStyleable
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgStyleable::TpgStyleable;
};

} // namespace studio
