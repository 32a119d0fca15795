// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgcoresceneviewer.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpglengths.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/view/render/tpgrenderer.h"

namespace studio {

// Keeps a viewer tied to one scene. Binding hands the scene to the renderer, sizes the content
// from the root view port and subscribes to the scene's change events, whose handlers repaint the
// view. SetScene and the destructor both go through BindScene, which drops the old subscription
// before making a new one. Painting reaches the scene in RenderContent, which draws the root view
// port under the current view transform.
TpgCoreSceneViewer::TpgCoreSceneViewer(std::unique_ptr<TpgRenderer> renderer)
    : TpgViewer(std::move(renderer))
{ }

TpgCoreSceneViewer::~TpgCoreSceneViewer()
{
    // The view may already be gone: leaving the scene repaints nothing.
    SetView(TpgViewLink());
    // The listener's callbacks capture this viewer, so they must be removed before it goes.
    BindScene(nullptr);
}

void TpgCoreSceneViewer::SetScene(TpgScene *scene)
{
    BindScene(scene);
}

void TpgCoreSceneViewer::BindScene(TpgScene *scene)
{
    if (scene == m_scene)
        return;
    if (m_scene)
        m_scene->Listeners().RemoveListener(this);
    m_scene = scene;
    Renderer()->SetScene(scene);
    if (scene) {
        TpgViewPort *root = scene->RootViewPort();
        try {
            // Both lengths are resolved before SetContentSize runs, so a throw from either one
            // leaves width and height as they were.
            SetContentSize(ResolveLength(root, *root->GetWidth(), Resolution()),
                           ResolveLength(root, *root->GetHeight(), Resolution()));
        } catch (const TpgError &) {
            // A root sized in units that do not resolve keeps the size the viewer had.
        }
        TpgSceneListener *listener = scene->Listeners().AddListener(this);
        listener->OnBeforeChange
            = [this](TpgScene *, int32_t id, int32_t argument, TpgChangeKind kind) {
                  SceneChanging(id, argument, kind);
              };
        listener->OnAfterChange = [this](TpgScene *, int32_t id, int32_t argument,
                                         TpgChangeKind kind) { SceneChanged(id, argument, kind); };
    }
    Invalidate();
}

void TpgCoreSceneViewer::SceneChanging(int32_t, int32_t, TpgChangeKind)
{
    Invalidate();
}

void TpgCoreSceneViewer::SceneChanged(int32_t, int32_t, TpgChangeKind)
{
    Invalidate();
}

void TpgCoreSceneViewer::RenderContent()
{
    if (m_scene)
        Renderer()->RenderElement(m_scene->RootViewPort(), &Transform());
}

} // namespace studio
