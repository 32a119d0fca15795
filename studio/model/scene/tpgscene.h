// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgstoredcontainer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace studio {

class TpgScene;
class TpgStyleable;
class TpgViewPort;

// One observer of a scene: the editor, the viewer, the shape list, the main window's
// modified flag. Either event may be left empty.
struct TpgSceneListener
{
    using Event = std::function<void(TpgScene *sender, int32_t elementId, int32_t argumentId,
                                     TpgChangeKind kind)>;

    // The object that registered the listener; the key it is removed by.
    const void *Owner = nullptr;
    Event OnBeforeChange;
    Event OnAfterChange;
};

// The listeners of a scene, in the order they were added.
//
//   TpgSceneListener *listener = scene.Listeners().AddListener(this);
//   listener->OnAfterChange = [this](TpgScene *, int32_t id, int32_t, TpgChangeKind) { ... };
//   ...
//   scene.Listeners().RemoveListener(this);
//
// A listener may add or remove listeners from inside its event: one removed then is not
// called again, one added then hears from the next change on.
class TpgSceneListenerList
{
public:
    // A listener with that owner and no events, appended; the caller assigns the events.
    TpgSceneListener *AddListener(const void *owner);
    // Removes the first listener of that owner; nothing when there is none.
    void RemoveListener(const void *owner);
    // Null outside 0 .. Count() - 1.
    TpgSceneListener *GetListener(int32_t index) const;
    int32_t Count() const { return int32_t(m_listeners.size()); }

private:
    friend class TpgScene;
    enum class Phase { Before, After };
    void Notify(Phase phase, TpgScene *scene, int32_t elementId, int32_t argumentId,
                TpgChangeKind kind) const;
    void Clear();

    std::vector<std::shared_ptr<TpgSceneListener>> m_listeners;
};

// The studio's document: the one container that owns every element of the picture being
// decorated, that the project file stores, the viewer draws and the main window edits. It
// passes every change notice on to its listeners, except inside an update bracket, where
// they hear only the ListUpdate notices that open and close it.
//
// The scene always has a root view port: the first top-level plain view port, made on
// request when there is none, sized by the main window to the picture.
class TpgScene : public TpgStoredContainer
{
public:
    TpgScene();
    ~TpgScene() override;

    TpgSceneListenerList &Listeners() { return m_listeners; }

    void BeforeChange(int32_t elementId, int32_t argumentId, TpgChangeKind kind) override;
    void AfterChange(int32_t elementId, int32_t argumentId, TpgChangeKind kind) override;
    // Empties the scene; the next RootViewPort makes a new root.
    void Clear() override;

    // The first top-level element, by id, whose class is exactly TpgViewPort (an image view
    // does not qualify), found once and kept. When there is none, a new top-level view port
    // with the editor options {eoBackground}.
    TpgViewPort *RootViewPort();
    // The first styleable element, by id, whose "Name" equals name byte for byte; null when
    // none.
    TpgStyleable *FindByName(const std::string &name);

private:
    // A handle rather than a pointer: the root may be freed like any element, and a freed
    // root must never be handed out.
    std::shared_ptr<TpgElement *> m_rootViewPort;
    TpgSceneListenerList m_listeners;
};

} // namespace studio
