// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgviewport.h"

namespace studio {

// A view port whose content is the bitmap of the image resource that "Image" refers to.
class TpgImageView : public TpgViewPort
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgViewPort::TpgViewPort;
};

} // namespace studio
