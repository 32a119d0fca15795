// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgbaseviewport.h"

#include <memory>

namespace studio {

class TpgAffineTransform;
class TpgHLengthProp;
class TpgVLengthProp;

// A view port placed at X, Y with Width and Height in its parent's coordinates. The scene's
// first top-level one is the root view port, sized to the picture.
//
// The view transform is computed once and kept until the view port changes (any of its
// values, or its child list): drawing and hit tests ask for it over and over. Only the view
// port's own changes drop it: one placed or sized in percent keeps its transform when the
// view port above it is resized (the studio stores absolute values there).
class TpgViewPort : public TpgBaseViewPort
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    TpgViewPort(TpgContainer *container, TpgElement *parent);
    ~TpgViewPort() override;

    TpgHLengthProp *GetX();
    TpgVLengthProp *GetY();
    TpgHLengthProp *GetWidth();
    TpgVLengthProp *GetHeight();

    // Maps the view port's inner coordinates to its parent's. Computed on the first request
    // with that request's resolution and kept until the view port changes, whatever the
    // resolution of later requests. The object stays the view port's: do not free it. Raises
    // the length errors of ConvertLength; nothing is kept then.
    const TpgAffineTransform *ViewTransform(const TpgResolution &resolution);

    // Drops the kept view transform as well.
    void Changing(int32_t argumentId, TpgChangeKind kind) override;
    // The view box when it has a width and height above 0, else (0, 0, Width, Height); in
    // the inner coordinates, no corner rounding.
    void BuildPath(TpgPath &path, const TpgResolution &resolution) override;

private:
    std::unique_ptr<TpgAffineTransform> m_viewTransform;
};

} // namespace studio
