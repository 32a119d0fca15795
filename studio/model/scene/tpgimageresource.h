// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgresource.h"

namespace studio {

// A resource whose content is a picture.
class TpgImageResource : public TpgResource
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgResource::TpgResource;
};

} // namespace studio
