// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgbaseviewport.h"

namespace studio {

// A view port placed at X, Y with Width and Height in its parent's coordinates. The scene's
// first top-level one is the root view port, sized to the picture.
class TpgViewPort : public TpgBaseViewPort
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgBaseViewPort::TpgBaseViewPort;
};

} // namespace studio
