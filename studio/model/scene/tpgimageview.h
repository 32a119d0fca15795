// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgviewport.h"

#include <string>

class QString;

namespace studio {

class TpgBitmap;
class TpgImageResource;

// A view port whose content is the bitmap of the image resource that "Image" refers to.
// Without an own ViewBox the view box is the picture's size, so the picture is fitted into X,
// Y, Width and Height by the aspect rules.
class TpgImageView : public TpgViewPort
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgViewPort::TpgViewPort;

    // The own ViewBox when there is one; otherwise (0, 0, picture width, picture height).
    // Asking for the picture makes the resource and an empty bitmap when there is none.
    void GetViewBox(double &minX, double &minY, double &width, double &height) override;

    // The resource "Image" refers to, made in the view's container when there is none. Null
    // when "Image" refers to a resource that holds no picture (a plain resource in a file).
    TpgImageResource *GetResource();
    // The resource's bitmap (see TpgImageResource::GetBitmap); null as GetResource is.
    TpgBitmap *GetBitmap();
    // The resource's "URI" := uri, then it loads.
    void SetUri(const std::string &uri);
    // Shows the picture file: SetUri("file://" and the percent-encoded name).
    void LoadFromFile(const QString &fileName);
};

} // namespace studio
