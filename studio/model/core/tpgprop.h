// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgclass.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

namespace studio {

class TpgContainer;
class TpgElement;
class TpgStorage;
class TpgStoredProp;

// A value of an element, identified by its property id. An object either lives in the own
// list of one element (or of a container's defaults element) or has id 0 and stands alone.
//
// An object found by TpgElement::GetProp does not know its element, so every operation that
// changes a value names the element it changes (copy on write):
//
//   static_cast<TpgFloatProp *>(element->GetProp(TpgPropId::Opacity))->SetValue(element, 0.5);
//
// If the value came from elsewhere (style, clone source, parent, default) the set gives the
// element its own object; the object the lookup returned is left as it was. A standalone
// object (id 0) changes itself and takes a null element.
class TpgProp
{
public:
    static const TpgPropClass StaticClass;
    virtual const TpgPropClass &Class() const { return StaticClass; }

    explicit TpgProp(int32_t id);
    virtual ~TpgProp();
    TpgProp(const TpgProp &) = delete;
    TpgProp &operator=(const TpgProp &) = delete;

    int32_t Id() const { return m_id; }
    // This object as a value the project file holds, or null; the file walks ask it of every
    // value, so it is one call rather than a dynamic_cast.
    virtual TpgStoredProp *AsStored() { return nullptr; }

    virtual std::string GetAsText() const;
    virtual void SetAsText(TpgElement *element, const std::string &text);
    // Copies the value of a source of a compatible class; other sources copy nothing.
    virtual void CopyValue(const TpgProp &source);

    // Copies the source's value into the element's own object, always with notices.
    void Assign(TpgElement *element, const TpgProp &source);
    // Drops the element's own value with this id (PropRemove notices), so the inherited one
    // shows again. Nothing when the element has none. May free this object: use nothing after.
    void Reset(TpgElement *element);
    // This object is the element's own value.
    bool IsOwn(const TpgElement *element) const;
    QString GetAsWideText() const;

    // Bracket a caller's own direct edit of this object with PropUpdate notices for the
    // element.
    void NotifyChanging(TpgElement *element);
    void NotifyChanged(TpgElement *element);

protected:
    struct Context
    {
        TpgElement *element;
        bool inherited;
    };
    // For id 0: (null, false). Otherwise the element, and whether this object is not its own
    // value; a null element raises "Internal thread exception" (nothing names the element to
    // change, and changing the shared object in place would change every element using it).
    Context ChangeContext(TpgElement *element) const;
    // The object that receives a new value for the element: this object for id 0, else the
    // element's own object, created at the class's initial value when it has none.
    TpgProp *Writable(TpgElement *element);
    template<class T> T *WritableAs(TpgElement *element)
    {
        return static_cast<T *>(Writable(element));
    }
    void Changing(TpgElement *element);
    void Changed(TpgElement *element);

private:
    int32_t m_id;
};

// A property that the project file can hold. The value layout is the class's own.
class TpgStoredProp : public TpgProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgProp::TpgProp;

    TpgStoredProp *AsStored() final { return this; }
    virtual void ReadValue(TpgStorage &storage);
    virtual void WriteValue(TpgStorage &storage);
    // Runs once the whole file is read, so values that name other elements can find them.
    virtual void ResolveAfterLoad(TpgStorage &storage);
};

} // namespace studio
