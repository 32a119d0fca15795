// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/controls/tpgsynctree.h"

#include "studio/model/core/tpgchangekind.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgviewport.h"

#include <QAbstractItemModel>

namespace studio {

// Rows are the children of an element; a node's internal id is its element's id, so a node
// never holds a pointer that a scene change could leave dangling.
class TpgSyncTreeModel : public QAbstractItemModel
{
public:
    TpgScene *scene = nullptr;
    int32_t rootId = 0; // 0: no root node

    // Looks the element up by id on each call, so an index whose element is gone gives null; the
    // model's methods below check for that.
    TpgElement *ElementOf(const QModelIndex &index) const
    {
        if (!scene || !index.isValid())
            return nullptr;
        return scene->FindElement(int32_t(index.internalId()));
    }

    // Changes the scene and the root id together between begin and end, so the view drops its old
    // indexes. A scene without a root view port leaves rootId at 0 and the tree empty. The id is
    // not read again until the next reset.
    void Reset(TpgScene *newScene)
    {
        beginResetModel();
        scene = newScene;
        TpgViewPort *root = scene ? scene->RootViewPort() : nullptr;
        rootId = root ? root->Id() : 0;
        endResetModel();
    }

    QModelIndex index(int row, int column, const QModelIndex &parent) const override
    {
        if (column != 0 || row < 0)
            return {};
        // The invisible top level holds one node at most, the root view port at row 0.
        if (!parent.isValid())
            return row == 0 && rootId ? createIndex(0, 0, quintptr(rootId)) : QModelIndex();
        TpgElement *element = ElementOf(parent);
        if (!element || row >= element->ChildCount())
            return {};
        TpgElement *child = element->GetChild(row);
        return child ? createIndex(row, 0, quintptr(child->Id())) : QModelIndex();
    }

    // Finds the parent's row by searching the grandparent's children, so the cost grows with the
    // number of the parent's siblings. The root, and an index whose element is gone, have no
    // parent.
    QModelIndex parent(const QModelIndex &child) const override
    {
        TpgElement *element = ElementOf(child);
        if (!element || element->Id() == rootId)
            return {};
        TpgElement *up = element->Parent();
        if (!up)
            return {};
        // The root is at row 0 here whatever its place among its own siblings; a search could
        // return another row and disagree with index().
        if (up->Id() == rootId)
            return createIndex(0, 0, quintptr(rootId));
        TpgElement *upper = up->Parent();
        if (!upper)
            return {};
        for (int32_t i = 0; i < upper->ChildCount(); ++i) {
            if (upper->GetChild(i) == up)
                return createIndex(i, 0, quintptr(up->Id()));
        }
        return {};
    }

    int rowCount(const QModelIndex &parent) const override
    {
        if (!parent.isValid())
            return rootId ? 1 : 0;
        TpgElement *element = ElementOf(parent);
        return element ? element->ChildCount() : 0;
    }

    int columnCount(const QModelIndex &) const override { return 1; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        TpgElement *element = ElementOf(index);
        // The caption is read afresh on each request, so a new name shows when the view next asks,
        // without a reset.
        return element ? TpgSyncTree::ElementCaption(element) : QString();
    }

    QVariant headerData(int, Qt::Orientation, int) const override { return {}; }
};

TpgSyncTree::TpgSyncTree(QWidget *parent)
    : QTreeView(parent)
    , m_model(std::make_unique<TpgSyncTreeModel>())
{
    setModel(m_model.get());
    setHeaderHidden(false);
    setUniformRowHeights(true);
}

TpgSyncTree::~TpgSyncTree()
{
    // The listener's callback captures this, so it has to go first. The view then lets go of the
    // model, which as a member is destroyed before the QTreeView base.
    SetScene(nullptr);
    setModel(nullptr);
}

void TpgSyncTree::SetScene(TpgScene *scene)
{
    if (scene == m_scene)
        return;
    // The previous scene must still be alive here, since the listener is removed through it.
    if (m_scene)
        m_scene->Listeners().RemoveListener(this);
    m_scene = scene;
    if (m_scene) {
        TpgSceneListener *listener = m_scene->Listeners().AddListener(this);
        listener->OnAfterChange = [this](TpgScene *, int32_t, int32_t, TpgChangeKind kind) {
            SceneNotice(int(kind));
        };
    }
    Rebuild();
}

TpgElement *TpgSyncTree::ElementOfNode(const QModelIndex &node) const
{
    return m_model->ElementOf(node);
}

QString TpgSyncTree::ElementCaption(TpgElement *element)
{
    if (!element)
        return {};
    if (auto *styleable = dynamic_cast<TpgStyleable *>(element)) {
        if (TpgStringProp *name = styleable->GetName(); name && name->IsOwn(element)) {
            const QString text = QString::fromStdString(name->GetAsText());
            if (!text.isEmpty())
                return text;
        }
    }
    return QString::fromLatin1(element->Class().name).mid(3);
}

void TpgSyncTree::Rebuild()
{
    // A model reset also collapses the expanded nodes and clears the selection in the view.
    m_model->Reset(m_scene);
}

void TpgSyncTree::SceneNotice(int kind)
{
    switch (TpgChangeKind(kind)) {
    case TpgChangeKind::ListClear:
        // Empties the model but keeps m_scene and the listener, so a later structure change brings
        // the tree back through Rebuild.
        m_model->Reset(nullptr);
        break;
    case TpgChangeKind::ListUpdate:
    case TpgChangeKind::ElementListAdd:
    // A removed child would otherwise leave a node the view still counts.
    case TpgChangeKind::ElementListRemove:
    case TpgChangeKind::ElementRemove:
        Rebuild();
        break;
    default:
        break;
    }
}

} // namespace studio
