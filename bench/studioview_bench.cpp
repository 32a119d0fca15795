// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The studio's renderer painting a 12-megapixel scene at fit zoom offscreen, beside QPainter
// alone in the same run:
// - ours: a 4000 x 3000 photo (an image view, as the studio shows it) with a few shapes, a
//   text and a logo, rendered onto a 1000 x 750 bitmap canvas through the view transform that
//   fits it, with the anti-aliasing the viewer uses (smooth pictures);
// - baseline: QPainter drawing the same photo, as a QImage of the format our renderer keeps,
//   scaled into an image of the same size with the same smoothing. The baseline draws the photo
//   only, so the ratio includes what the shapes, the text and the logo cost.
#include "bench/ratioreporter.h"
#include "studio/content/raster/tpgimagecopies.h"
#include "studio/content/raster/tpgrasterformats.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgprojectivetransform.h"
#include "studio/model/props/tpgeditoroptionsprop.h"
#include "studio/model/props/tpghlengthlistprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpglengthprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/props/tpgvlengthlistprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/scene/tpgellipse.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgtext.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/view/render/tpgcanvas.h"
#include "studio/view/render/tpgrenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <memory>

using namespace studio;

namespace {

const QSize kPhoto(4000, 3000);
const QSize kView(1000, 750);

QImage Photo()
{
    QImage image(kPhoto, QImage::Format_RGB888);
    QRandomGenerator noise(7);
    for (int y = 0; y < image.height(); ++y) {
        uint8_t *row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(noise.bounded(9)) - 4;
            row[3 * x] = uint8_t(qBound(0, 70 + x * 140 / kPhoto.width() + grain, 255));
            row[3 * x + 1] = uint8_t(qBound(0, 80 + y * 130 / kPhoto.height() + grain, 255));
            row[3 * x + 2] = uint8_t(qBound(0, 150 + ((x + y) / 30) % 40 + grain, 255));
        }
    }
    return image;
}

template<class T> T *Child(TpgElement *parent)
{
    return static_cast<T *>(TpgElement::CreateWithParent(T::StaticClass, parent));
}

TpgImageView *AddPicture(TpgElement *parent, const QImage &picture, double x, double y, double w,
                         double h)
{
    auto *view = Child<TpgImageView>(parent);
    view->GetX()->SetValue(view, x);
    view->GetY()->SetValue(view, y);
    view->GetWidth()->SetValue(view, w);
    view->GetHeight()->SetValue(view, h);
    BitmapToColorMap(picture, view->GetBitmap());
    return view;
}

struct Fixture
{
    QImage photo = Photo();
    // What our renderer keeps of the photo, drawn by the baseline.
    QImage baselinePhoto = photo.convertToFormat(QImage::Format_RGB32);
    TpgScene scene;
    TpgBitmapCanvas canvas;
    TpgRenderer renderer;
    TpgAffineTransform fit;

    Fixture()
    {
        RegisterModelClasses();
        RegisterRasterFormats();
        TpgViewPort *root = scene.RootViewPort();
        root->GetWidth()->SetValue(root, kPhoto.width());
        root->GetHeight()->SetValue(root, kPhoto.height());
        TpgImageView *background = AddPicture(root, photo, 0, 0, kPhoto.width(), kPhoto.height());
        background->GetEditorOptions()->SetOptions(background, eoBackground);

        for (int i = 0; i < 4; ++i) {
            auto *rect = Child<TpgRectangle>(root);
            rect->X()->SetValue(rect, 300 + i * 800);
            rect->Y()->SetValue(rect, 400);
            rect->Width()->SetValue(rect, 500);
            rect->Height()->SetValue(rect, 300);
            rect->Rx()->SetValue(rect, 40);
            rect->GetFill()->SetColor(rect, 0xC0FF8000u - uint32_t(i) * 0x3000);
            rect->GetStroke()->SetColor(rect, 0xFF000000);
            rect->GetStrokeWidth()->SetValue(rect, 8);
        }
        auto *ellipse = Child<TpgEllipse>(root);
        ellipse->Cx()->SetValue(ellipse, 2000);
        ellipse->Cy()->SetValue(ellipse, 1800);
        ellipse->Rx()->SetValue(ellipse, 700);
        ellipse->Ry()->SetValue(ellipse, 400);
        ellipse->GetFill()->SetColor(ellipse, 0x8000A0FF);

        auto *text = Child<TpgText>(root);
        text->Text()->SetValue(text, "Promotional mugs");
        text->X()->Add(text, luNone, 400);
        text->Y()->Add(text, luNone, 2600);
        text->GetFontSize()->SetValue(text, 200);
        text->GetFill()->SetColor(text, 0xFF202020);

        QImage logoPicture(200, 200, QImage::Format_ARGB32);
        logoPicture.fill(0xFFE00070);
        TpgImageView *logo = AddPicture(root, logoPicture, 2800, 2000, 600, 600);
        auto corners = std::make_unique<TpgProjectiveTransform>();
        corners->SetX(2800);
        corners->SetY(2000);
        corners->SetWidth(600);
        corners->SetHeight(600);
        corners->SetCorner(0, { 2850, 1950 });
        corners->SetCorner(1, { 3500, 2050 });
        corners->SetCorner(2, { 3400, 2700 });
        corners->SetCorner(3, { 2800, 2600 });
        logo->GetTransform()->SetTransform(logo, std::move(corners));

        canvas.SetSize(kView.width(), kView.height());
        renderer.SetCanvas(&canvas);
        renderer.SetScene(&scene);
        renderer.SetAntiAlias(2);
        fit.Scale(double(kView.width()) / kPhoto.width(), double(kView.height()) / kPhoto.height());
    }
    ~Fixture() { renderer.SetScene(nullptr); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void OursFitPaint(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        f.canvas.FillDeviceRect(f.canvas.DeviceRect(), 0xFFFFFFFF);
        f.renderer.RenderElement(f.scene.RootViewPort(), &f.fit);
        benchmark::DoNotOptimize(f.canvas.Picture().constBits());
    }
}

void QPainterFitPaint(benchmark::State &state)
{
    Fixture &f = fixture();
    QImage target(kView, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), kView), f.baselinePhoto);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The scene is built and the photo converted once, outside every timing.
    fixture().renderer.RenderElement(fixture().scene.RootViewPort(), &fixture().fit);
    RunTimedPair({ "StudioFitPaint", OursFitPaint }, { "QPainterFitPaint", QPainterFitPaint },
                 "12-megapixel scene painted offscreen at fit zoom: renderer / QPainter", "<=2");
    benchmark::Shutdown();
    return 0;
}
