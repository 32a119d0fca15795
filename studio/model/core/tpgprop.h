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

// A value of an element, identified by its property id. An object either lives in the own
// list of one element (or of a container's defaults element) or has id 0 and stands alone.
//
// An object found by TpgElement::GetProp does not know its element: the value-changing
// operations act on the element of this thread's latest GetProp (copy on write). So use the
// result at once:
//
//   static_cast<TpgFloatProp *>(element->GetProp(TpgPropId::Opacity))->SetValue(0.5);
//
// If the value came from elsewhere (style, clone source, parent, default) the set gives the
// asking element its own object; the object the lookup returned is left as it was.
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

    virtual std::string GetAsText() const;
    virtual void SetAsText(const std::string &text);
    // Copies the value of a source of a compatible class; other sources copy nothing.
    virtual void CopyValue(const TpgProp &source);

    // Copies the source's value into the asking element's own object, always with notices.
    void Assign(const TpgProp &source);
    // Drops the asking element's own value (PropRemove notices), so the inherited one shows
    // again. Nothing when the value is inherited. May free this object: use nothing after.
    void Reset();
    // The latest lookup found the value on the asking element itself.
    bool IsOwn() const;
    TpgContainer *Container() const;
    QString GetAsWideText() const;

    // Bracket a caller's own direct edit of this object with PropUpdate notices for the
    // asking element.
    void NotifyChanging();
    void NotifyChanged();

protected:
    struct Context
    {
        TpgElement *element;
        bool inherited;
    };
    // For id 0: (null, false). Otherwise the asking element, raising "Internal thread
    // exception" when this thread has not asked yet.
    Context GetContext() const;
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

    virtual void ReadValue(TpgStorage &storage);
    virtual void WriteValue(TpgStorage &storage);
    // Runs once the whole file is read, so values that name other elements can find them.
    virtual void ResolveAfterLoad(TpgStorage &storage);
};

} // namespace studio
