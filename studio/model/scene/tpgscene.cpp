// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgscene.h"

#include "studio/model/core/tpgstringprop.h"
#include "studio/model/core/tpgstyleable.h"
#include "studio/model/props/tpgeditoroptionsprop.h"
#include "studio/model/scene/tpgviewport.h"

namespace studio {

// Keeps a document's listeners, passes change notices on to them, and finds or makes the root view
// port. BeforeChange and AfterChange hand a notice to Notify unless an update bracket is open, and
// Notify calls the listeners in the order they were added. AddListener returns a plain pointer to
// an object the list holds, so callers should not use it after removing that listener.
TpgSceneListener *TpgSceneListenerList::AddListener(const void *owner)
{
    auto listener = std::make_shared<TpgSceneListener>();
    listener->Owner = owner;
    m_listeners.push_back(listener);
    return listener.get();
}

void TpgSceneListenerList::RemoveListener(const void *owner)
{
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
        // One entry goes per call: an owner registered twice is still heard through its second
        // listener.
        if ((*it)->Owner == owner) {
            // A notice under way may still hold it; emptied, it hears nothing more.
            (*it)->OnBeforeChange = nullptr;
            (*it)->OnAfterChange = nullptr;
            m_listeners.erase(it);
            return;
        }
    }
}

TpgSceneListener *TpgSceneListenerList::GetListener(int32_t index) const
{
    // The sign is tested before the conversion, since -1 as a size_t would be a huge index.
    return index >= 0 && index < Count() ? m_listeners[size_t(index)].get() : nullptr;
}

void TpgSceneListenerList::Notify(Phase phase, TpgScene *scene, int32_t elementId,
                                  int32_t argumentId, TpgChangeKind kind) const
{
    if (m_listeners.empty())
        return;
    // A copy, so a listener may change the list from inside its event.
    const std::vector<std::shared_ptr<TpgSceneListener>> listeners = m_listeners;
    for (const std::shared_ptr<TpgSceneListener> &listener : listeners) {
        // Copied as well: the event may replace or clear itself while it runs.
        const TpgSceneListener::Event event
            = phase == Phase::Before ? listener->OnBeforeChange : listener->OnAfterChange;
        if (event)
            event(scene, elementId, argumentId, kind);
    }
}

void TpgSceneListenerList::Clear()
{
    m_listeners.clear();
}

TpgScene::TpgScene() = default;

TpgScene::~TpgScene()
{
    // No listener hears the elements go.
    m_listeners.Clear();
}

void TpgScene::BeforeChange(int32_t elementId, int32_t argumentId, TpgChangeKind kind)
{
    // The notices that open and close a bracket get through only when sent while the count is 0.
    if (UpdateCount() > 0)
        return;
    m_listeners.Notify(TpgSceneListenerList::Phase::Before, this, elementId, argumentId, kind);
}

void TpgScene::AfterChange(int32_t elementId, int32_t argumentId, TpgChangeKind kind)
{
    if (UpdateCount() > 0)
        return;
    m_listeners.Notify(TpgSceneListenerList::Phase::After, this, elementId, argumentId, kind);
}

void TpgScene::Clear()
{
    TpgStoredContainer::Clear();
    // Reset after the elements have gone, so a root looked up while they are being removed is not
    // kept either.
    m_rootViewPort.reset();
}

TpgViewPort *TpgScene::RootViewPort()
{
    if (m_rootViewPort) {
        TpgElement *root = *m_rootViewPort;
        // The handle reads null once the root is freed; the container test also turns down a root
        // that no longer belongs to this scene.
        if (root && root->Container() == this)
            return static_cast<TpgViewPort *>(root);
        m_rootViewPort.reset();
    }
    for (TpgElement *element : Elements()) {
        if (!element->Parent() && &element->Class() == &TpgViewPort::StaticClass) {
            m_rootViewPort = element->Handle();
            return static_cast<TpgViewPort *>(element);
        }
    }
    auto *root = static_cast<TpgViewPort *>(CreateElement(TpgViewPort::StaticClass));
    // Kept before the options are set, so a listener that asks for the root during that change
    // gets this one and not a second.
    m_rootViewPort = root->Handle();
    root->GetEditorOptions()->SetOptions(root, eoBackground);
    return root;
}

TpgStyleable *TpgScene::FindByName(const std::string &name)
{
    for (TpgElement *element : Elements()) {
        // The cast below checks nothing itself, so elements of other classes must be skipped here.
        if (!element->Class().InheritsFrom(&TpgStyleable::StaticClass))
            continue;
        auto *styleable = static_cast<TpgStyleable *>(element);
        if (styleable->GetName()->GetValue() == name)
            return styleable;
    }
    return nullptr;
}

} // namespace studio
