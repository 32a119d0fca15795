// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/ui/mainwindow/studiopixeltools.h"
#include "studio/ui/mainwindow/studiowindowhost.h"
#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/render/tpgcanvas.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace studio {

// The window as the pixel tools and shape commands see it: it records what they ask for and
// shows tool windows the way the studio window does (the tool in use is left first).
//
//   RecordingWindowHost host;
//   StudioPixelTools tools(editor, host);
//   host.Tools = &tools;
//   tools.UseFloodFill();   // host.Shown == tools.FloodFillFrame
class RecordingWindowHost : public StudioWindowHost
{
public:
    void SetHelpText(const QString &text) override { HelpTexts << text; }
    void ShowToolWindow(TfrToolWin *window) override
    {
        if (Tools) {
            if (!Tools->LeaveTool(Shown, window))
                return;
            Tools->KeepPreview();
        }
        Shown = window;
    }
    void PixelsChanged() override { ++PixelChanges; }
    bool RunGuarded(const std::function<void()> &action) override
    {
        action();
        return true;
    }
    void ShowMessage(const QString &text) override { Messages << text; }
    QWidget *DialogOwner() override { return &Owner; }

    StudioPixelTools *Tools = nullptr;
    TfrToolWin *Shown = nullptr;
    QStringList HelpTexts;
    QStringList Messages;
    int PixelChanges = 0;
    QWidget Owner;
};

// A scene with a grey photo of 40 by 30 pixels, shown by an editor, and the host around them.
class WindowHostFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModelClasses(); }

    void SetUp() override
    {
        editor.SetCanvas(std::make_unique<TpgBitmapCanvas>());
        TpgViewPort *root = scene.RootViewPort();
        auto *view = static_cast<TpgImageView *>(
            TpgElement::CreateWithParent(TpgImageView::StaticClass, root));
        photo = view->GetBitmap();
        photo->SetColorFormat(cfRGBA8);
        photo->SetSize(40, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                photo->SetPixel(x, y, kGrey);
        view->GetWidth()->SetValue(view, 40);
        view->GetHeight()->SetValue(view, 30);
        root->GetWidth()->SetValue(root, 40);
        root->GetHeight()->SetValue(root, 30);
        editor.SetScene(&scene);
        tools = std::make_unique<StudioPixelTools>(editor, host);
        tools->CreateToolWindows(&host.Owner, &images);
        host.Tools = tools.get();
    }
    void TearDown() override
    {
        host.Tools = nullptr;
        tools.reset();
        editor.SetScene(nullptr);
    }

    static constexpr uint32_t kGrey = 0xFF808080u;

    TpgScene scene;
    TpgSceneEditor editor;
    TpgBitmap *photo = nullptr;
    std::vector<QPixmap> images;
    RecordingWindowHost host;
    std::unique_ptr<StudioPixelTools> tools;
};

} // namespace studio
