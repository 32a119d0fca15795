// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgchangekind.h"
#include "studio/model/core/tpgclass.h"
#include "studio/model/core/tpgproplist.h"

#include <cstdint>
#include <memory>

namespace studio {

class TpgContainer;
class TpgElementList;
class TpgStorage;
struct TpgPropInfo;

// A node of a scene. Its appearance is nothing but properties, looked up by id in its own
// list, then its style and clone source, its parent (for inherited properties) and finally
// the container's shared defaults (GetProp). It lives in one container, which numbers it.
//
// Prefer CreateWithParent / TpgContainer::CreateElement to constructing a class directly
// with a container: they insert the element only once it is fully constructed, so listeners
// of the ElementAdd notice see its real class.
//
// Freeing an element detaches its children first (with ElementListRemove notices): they
// stay in the container as top-level elements, so nothing is lost and no child keeps a
// pointer to a freed parent. Free the subtree yourself when that is what you mean.
class TpgElement
{
public:
    static const TpgElementClass StaticClass;
    virtual const TpgElementClass &Class() const { return StaticClass; }

    TpgElement(TpgContainer *container, TpgElement *parent);
    virtual ~TpgElement();
    TpgElement(const TpgElement &) = delete;
    TpgElement &operator=(const TpgElement &) = delete;

    // Constructs the class with (parent's container, parent), then AfterCreate.
    static TpgElement *CreateWithParent(const TpgElementClass &elementClass, TpgElement *parent);
    // A new element of elementClass (the source's class or a descendant, else "Wrong class
    // for copy operation") in the source's container under parent, with a copy of each of
    // the source's own values. Children are not copied.
    static TpgElement *CreateCopy(const TpgElementClass &elementClass, TpgElement *source,
                                  TpgElement *parent);

    int32_t Id() const { return m_id; }
    TpgContainer *Container() const { return m_container; }
    TpgElement *Parent() const { return m_parent; }
    void SetParent(TpgElement *parent);
    bool Stored() const { return m_stored; }
    bool MayHaveChildren() const { return m_mayHaveChildren; }

    TpgPropList &OwnProps() { return m_props; }
    const TpgPropList &OwnProps() const { return m_props; }

    // The object that supplies this element's value for the id; see the class comment of
    // TpgProp for how to use it. Raises "Unknown property type with id %d" and "No such
    // property for class %s". Null only for an element without a container.
    TpgProp *GetProp(int32_t id);
    // The lookup behind GetProp without creating a default: the object or null, and where it
    // was found. info is looked up when null and passed on through the chain.
    TpgProp *FindProp(int32_t id, const TpgPropInfo *&info, TpgElement *&owner);

    virtual TpgProp *FindStyledProp(int32_t id, const TpgPropInfo *info, TpgElement *&owner);
    virtual bool AcceptsProp(const TpgPropInfo &info);
    virtual void AddChild(TpgElement *child);
    virtual void RemoveChild(TpgElement *child);
    virtual void Changing(int32_t argumentId, TpgChangeKind kind);
    virtual void Changed(int32_t argumentId, TpgChangeKind kind);
    virtual void AfterCreate() { }
    virtual void BeforeSave() { }
    virtual void AfterLoad() { }
    virtual int32_t ChildCount() const;
    virtual TpgElement *GetChild(int32_t index);
    // Frees the own values without notices. The child list is structure, not a value, and
    // stays, so the children keep a parent that lists them.
    virtual void ClearProps();

    // Raises "Sub-elements not allowed in this element" unless the element may have children.
    TpgElementList &ChildList();
    int32_t GetIndex() const;
    // Moves the element to the index in its parent's child list by exchanging it with the
    // element there; no notice.
    void SetIndex(int32_t index);

    // A handle that reads this element until it is freed and null after; references hold it.
    std::shared_ptr<TpgElement *> Handle();

protected:
    void SetMayHaveChildren(bool value) { m_mayHaveChildren = value; }
    void SetStored(bool value) { m_stored = value; }

private:
    friend class TpgContainer;
    friend class TpgStoredContainer;

    // Numbers the element in the container and appends it to the parent's children.
    void Attach(TpgContainer *container, TpgElement *parent);
    void DetachChildren();
    // The child list when the element may have children and has one, else null.
    const TpgElementList *ExistingChildList() const;
    TpgProp *FindPropInChain(int32_t id, const TpgPropInfo *&info, TpgElement *&owner);

    int32_t m_id = 0;
    TpgContainer *m_container = nullptr;
    TpgElement *m_parent = nullptr;
    TpgPropList m_props;
    bool m_stored = true;
    bool m_mayHaveChildren = false;
    std::shared_ptr<TpgElement *> m_handle;
};

// An element that counted references point at (a resource). When its last use goes, it
// stays in the container but loses its own values.
class TpgRefElement : public TpgElement
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgElement::TpgElement;

    int32_t UseCount() const { return m_useCount; }
    void AddUse() { ++m_useCount; }
    void ReleaseUse();

private:
    int32_t m_useCount = 0;
};

} // namespace studio
