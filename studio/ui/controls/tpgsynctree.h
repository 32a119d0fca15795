// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QTreeView>

#include <cstdint>
#include <memory>

namespace studio {

class TpgElement;
class TpgScene;
class TpgSyncTreeModel;

// A tree that mirrors the element tree under the scene's root view port, one node per
// element labelled with its name or kind. Nodes learn their children when they are expanded;
// the tree rebuilds when the scene is cleared or its structure changes.
class TpgSyncTree : public QTreeView
{
    Q_OBJECT

public:
    explicit TpgSyncTree(QWidget *parent = nullptr);
    ~TpgSyncTree() override;

    TpgScene *Scene() const { return m_scene; }
    // Not owned; the tree stops listening to the previous scene.
    void SetScene(TpgScene *scene);
    // The scene's element of the node's id; null without a scene or when it is gone.
    TpgElement *ElementOfNode(const QModelIndex &node) const;
    // The element's own name when it has one, else its class name without its first three
    // letters ("ViewPort", "ImageView", "Rectangle", "Text").
    static QString ElementCaption(TpgElement *element);
    void Rebuild();

private:
    void SceneNotice(int kind);

    TpgScene *m_scene = nullptr;
    std::unique_ptr<TpgSyncTreeModel> m_model;
};

} // namespace studio
