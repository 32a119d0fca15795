// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgchangekind.h"
#include "studio/view/viewer/tpgviewer.h"

namespace studio {

class TpgScene;

// A viewer bound to a scene: the content is sized from the root view port and the scene's
// root is rendered; every change of the scene repaints the whole view.
class TpgCoreSceneViewer : public TpgViewer
{
public:
    explicit TpgCoreSceneViewer(std::unique_ptr<TpgRenderer> renderer = nullptr);
    // Unbinds the scene without a word to the view, which may be gone already.
    ~TpgCoreSceneViewer() override;

    TpgScene *Scene() const { return m_scene; }
    // Not owned; null unbinds. The scene must outlive its binding.
    virtual void SetScene(TpgScene *scene);

protected:
    virtual void SceneChanging(int32_t elementId, int32_t argumentId, TpgChangeKind kind);
    virtual void SceneChanged(int32_t elementId, int32_t argumentId, TpgChangeKind kind);
    void RenderContent() override;
    // The scene viewer's binding alone, without what subclasses add to SetScene.
    void BindScene(TpgScene *scene);

private:
    TpgScene *m_scene = nullptr;
};

} // namespace studio
