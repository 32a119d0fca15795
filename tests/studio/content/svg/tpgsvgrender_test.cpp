// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// An imported drawing drawn by the studio's renderer: view box, transform and paints reach the
// picture.
#include "studio/content/svg/tpgsvgimporter.h"

#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/view/render/tpgcanvas.h"
#include "studio/view/render/tpgrenderer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>

using namespace studio;

TEST(SvgRender, ImportedDrawingDraws)
{
    RegisterModelClasses();
    // A 10 x 10 view box on 100 x 100 pixels: red left half, a blue square moved into the
    // bottom right by its transform, an unfilled outline that leaves the top right bare.
    QByteArray bytes = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'"
                       " viewBox='0 0 10 10'>"
                       "<rect width='5' height='10' style='fill:#ff0000'/>"
                       "<g fill='blue'><rect width='5' height='5' transform='translate(5 5)'/></g>"
                       "<path d='M5 0h5v5h-5z' fill='none' stroke='lime' stroke-width='1'/>"
                       "</svg>";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TpgScene scene;
    TpgSvgImporter().Import(buffer, scene);

    TpgBitmapCanvas canvas;
    canvas.SetSize(100, 100);
    TpgRenderer renderer;
    renderer.SetCanvas(&canvas);
    renderer.SetScene(&scene);
    renderer.RenderElement(scene.RootViewPort(), nullptr);
    const QImage &picture = canvas.Picture();

    EXPECT_EQ(QColor(picture.pixel(25, 50)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(picture.pixel(75, 75)), QColor(0, 0, 255));
    EXPECT_EQ(qAlpha(picture.pixel(75, 25)), 0); // inside the outline, not filled
    EXPECT_EQ(QColor(picture.pixel(97, 25)), QColor(0, 255, 0)); // on the outline's right edge
}
