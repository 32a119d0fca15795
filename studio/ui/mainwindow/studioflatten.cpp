// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioflatten.h"

#include "studio/model/geometry/tpgcolorformat.h"
#include "studio/model/props/tpgeditoroptionsprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/scene/tpggraphic.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgresource.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/render/tpgrenderer.h"

#include <vector>

namespace studio {

namespace {

bool IsBackground(TpgElement *element)
{
    auto *graphic = dynamic_cast<TpgGraphic *>(element);
    if (!graphic)
        return false;
    TpgEditorOptionsProp *options = graphic->GetEditorOptions();
    return options && (options->GetOptions() & eoBackground);
}

// Frees the background graphics, last first; freeing one takes its children along, so each
// is looked up again by id. The pictures only they showed go too: a resource keeps its bitmap
// when its last user goes, and a changed one would be embedded in every later project.
void FreeBackground(TpgScene &scene)
{
    TpgViewPort *root = scene.RootViewPort();
    std::vector<int32_t> ids;
    std::vector<int32_t> usedResources;
    for (TpgElement *element : scene.Elements()) {
        ids.push_back(element->Id());
        if (auto *resource = dynamic_cast<TpgResource *>(element);
            resource && resource->UseCount() > 0)
            usedResources.push_back(element->Id());
    }
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        TpgElement *element = scene.FindElement(*it);
        if (element && element != root && IsBackground(element))
            delete element;
    }
    for (const int32_t id : usedResources) {
        auto *resource = dynamic_cast<TpgResource *>(scene.FindElement(id));
        if (resource && resource->UseCount() == 0)
            delete resource;
    }
}

// The scene, or only its background graphics, into a plain ARGB picture on transparency.
void RenderScene(TpgSceneEditor &editor, bool backgroundOnly, TpgBitmap &rendered)
{
    rendered.SetColorFormat(cfRGBA8);
    TpgRenderer *renderer = editor.Renderer();
    renderer->SetBackgroundOnly(backgroundOnly);
    try {
        editor.RenderToBitmap(rendered, 0);
    } catch (...) {
        renderer->SetBackgroundOnly(false);
        throw;
    }
    renderer->SetBackgroundOnly(false);
}

void ReplaceBackground(TpgSceneEditor &editor, TpgScene &scene, int mode, const TpgBitmap &rendered)
{
    editor.SetScene(nullptr);
    if (mode == 0)
        scene.Clear();
    else
        FreeBackground(scene);

    TpgViewPort *root = scene.RootViewPort();
    auto *view = static_cast<TpgImageView *>(
        TpgElement::CreateWithParent(TpgImageView::StaticClass, root));
    TpgBitmap *bitmap = view->GetBitmap();
    bitmap->Assign(rendered);
    // A picture of its own, not a file: marked changed, the project embeds it.
    bitmap->Changed();
    SetPixelSize(view, rendered.Width(), rendered.Height());
    view->GetEditorOptions()->SetOptions(view, eoBackground);
    view->SetIndex(0);
    SetPixelSize(root, rendered.Width(), rendered.Height());
    editor.SetScene(&scene);
}

} // namespace

void SetPixelSize(TpgViewPort *viewPort, int width, int height)
{
    viewPort->GetWidth()->SetValue(viewPort, width);
    viewPort->GetWidth()->SetUnit(viewPort, luNone);
    viewPort->GetHeight()->SetValue(viewPort, height);
    viewPort->GetHeight()->SetUnit(viewPort, luNone);
}

void FlattenShapes(TpgSceneEditor &editor, int mode)
{
    TpgScene *scene = editor.Scene();
    if (!scene)
        return;
    TpgBitmap rendered;
    RenderScene(editor, mode == 1, rendered);
    ReplaceBackground(editor, *scene, mode, rendered);
}

void FlattenSelected(TpgSceneEditor &editor)
{
    TpgScene *scene = editor.Scene();
    if (!scene)
        return;
    struct Marked
    {
        int32_t id;
        uint8_t options;
    };
    std::vector<Marked> marked;
    TpgSelectorList &selection = editor.Selection();
    for (int i = 0; i < selection.Count(); ++i) {
        auto *graphic
            = dynamic_cast<TpgGraphic *>(scene->FindElement(selection.Item(i)->ElementId()));
        if (!graphic)
            continue;
        TpgEditorOptionsProp *options = graphic->GetEditorOptions();
        marked.push_back({ graphic->Id(), options->GetOptions() });
        options->SetOptions(graphic, options->GetOptions() | eoBackground);
    }
    TpgBitmap rendered;
    try {
        RenderScene(editor, true, rendered);
    } catch (...) {
        // Nothing was flattened: the shapes must not stay background, where the editor's
        // hit test passes over them and the next flatten would take them along.
        for (const Marked &m : marked) {
            if (auto *graphic = dynamic_cast<TpgGraphic *>(scene->FindElement(m.id)))
                graphic->GetEditorOptions()->SetOptions(graphic, m.options);
        }
        throw;
    }
    ReplaceBackground(editor, *scene, 1, rendered);
}

} // namespace studio
