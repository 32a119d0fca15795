// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Small scenes for the renderer's tests: a root view port of a given size drawn onto a bitmap
// canvas at one device pixel per unit, without anti-aliasing so edges fall on whole pixels.
#pragma once

#include "studio/content/raster/tpgrasterformats.h"
#include "studio/model/core/tpgfloatprop.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgcurvedtransform.h"
#include "studio/model/props/tpgeditoroptionsprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpglengthprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/raster/tpgrasterformat.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/view/render/tpgcanvas.h"
#include "studio/view/render/tpgrenderer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace studio::rendertest {

template<class T> T *Child(TpgElement *parent)
{
    return static_cast<T *>(TpgElement::CreateWithParent(T::StaticClass, parent));
}

inline void SetFill(TpgGraphic *g, uint32_t color)
{
    g->GetFill()->SetColor(g, color);
}

inline void SetStroke(TpgGraphic *g, uint32_t color, double width)
{
    g->GetStroke()->SetColor(g, color);
    g->GetStrokeWidth()->SetValue(g, width);
}

inline void SetTransform(TpgGraphic *g, std::unique_ptr<TpgTransform> transform)
{
    g->GetTransform()->SetTransform(g, std::move(transform));
}

inline void SetBackground(TpgGraphic *g)
{
    g->GetEditorOptions()->SetOptions(g, eoBackground);
}

inline TpgRectangle *AddRect(TpgElement *parent, double x, double y, double w, double h,
                             uint32_t fill)
{
    auto *r = Child<TpgRectangle>(parent);
    r->X()->SetValue(r, x);
    r->Y()->SetValue(r, y);
    r->Width()->SetValue(r, w);
    r->Height()->SetValue(r, h);
    if (fill)
        SetFill(r, fill);
    return r;
}

inline TpgViewPort *AddViewPort(TpgElement *parent, double x, double y, double w, double h)
{
    auto *v = Child<TpgViewPort>(parent);
    v->GetX()->SetValue(v, x);
    v->GetY()->SetValue(v, y);
    v->GetWidth()->SetValue(v, w);
    v->GetHeight()->SetValue(v, h);
    return v;
}

// An image view at x, y, w, h showing a pw x ph picture of the given pixels.
inline TpgImageView *AddPicture(TpgElement *parent, double x, double y, double w, double h,
                                int pw, int ph, const std::function<uint32_t(int, int)> &pixel)
{
    auto *image = Child<TpgImageView>(parent);
    image->GetX()->SetValue(image, x);
    image->GetY()->SetValue(image, y);
    image->GetWidth()->SetValue(image, w);
    image->GetHeight()->SetValue(image, h);
    TpgBitmap *bitmap = image->GetBitmap();
    bitmap->SetColorFormat(cfRGBA8);
    bitmap->SetSize(pw, ph);
    for (int py = 0; py < ph; ++py)
        for (int px = 0; px < pw; ++px)
            bitmap->SetPixel(px, py, pixel(px, py));
    bitmap->Changed();
    return image;
}

// A curved transform over the source rectangle, corners where the rectangle is (no
// projective change), bending by bendX and bendY.
inline std::unique_ptr<TpgCurvedTransform> Bend(double x, double y, double w, double h,
                                                double bendX, double bendY)
{
    auto curved = std::make_unique<TpgCurvedTransform>();
    curved->SetX(x);
    curved->SetY(y);
    curved->SetWidth(w);
    curved->SetHeight(h);
    curved->SetCorner(0, { float(x), float(y) });
    curved->SetCorner(1, { float(x + w), float(y) });
    curved->SetCorner(2, { float(x + w), float(y + h) });
    curved->SetCorner(3, { float(x), float(y + h) });
    curved->SetBendX(bendX);
    curved->SetBendY(bendY);
    return curved;
}

// Holds a scene, a canvas of the root's size and a renderer bound to both.
class RenderFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterModelClasses();
        ClearRasterFormats();
        RegisterRasterFormats();
    }

    void SetUp() override { Resize(100, 80); }
    void TearDown() override { renderer.SetScene(nullptr); }

    void Resize(int width, int height)
    {
        root = scene.RootViewPort();
        root->GetWidth()->SetValue(root, width);
        root->GetHeight()->SetValue(root, height);
        canvas.SetSize(width, height);
        renderer.SetCanvas(&canvas);
        renderer.SetScene(&scene);
    }

    // The scene rendered afresh onto a transparent canvas.
    QImage Render(const TpgAffineTransform *view = nullptr)
    {
        canvas.FillDeviceRect(canvas.DeviceRect(), 0);
        renderer.RenderElement(scene.RootViewPort(), view);
        return canvas.Picture().convertToFormat(QImage::Format_ARGB32);
    }

    TpgScene scene;
    TpgViewPort *root = nullptr;
    TpgBitmapCanvas canvas;
    TpgRenderer renderer;
};

inline uint32_t Pixel(const QImage &image, int x, int y)
{
    return image.pixel(x, y);
}

} // namespace studio::rendertest
