// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgprop.h"

#include "studio/model/core/tpgelement.h"
#include "studio/model/core/tpgerror.h"

namespace studio {

// Gives property values their copy-on-write change path. A change such as Assign settles its
// target through ChangeContext, announces it with Changing, writes into the object Writable
// returns and ends with Changed. Standalone objects, with id 0, take the same path with a null
// element, so they write to themselves and send no notices.
const TpgPropClass TpgProp::StaticClass = { "TpgProp", nullptr, &CreatePropOf<TpgProp> };
const TpgPropClass TpgStoredProp::StaticClass
    = { "TpgStoredProp", &TpgProp::StaticClass, &CreatePropOf<TpgStoredProp> };

TpgProp::TpgProp(int32_t id)
    : m_id(id)
{ }

TpgProp::~TpgProp() = default;

std::string TpgProp::GetAsText() const
{
    return {};
}

void TpgProp::SetAsText(TpgElement *, const std::string &) { }

void TpgProp::CopyValue(const TpgProp &) { }

TpgProp::Context TpgProp::ChangeContext(TpgElement *element) const
{
    // A standalone object drops even an element that was passed in, which is why callers go on
    // with the returned context and not their own argument.
    if (m_id == 0)
        return { nullptr, false };
    if (!element)
        throw TpgError("Internal thread exception");
    return { element, !IsOwn(element) };
}

TpgProp *TpgProp::Writable(TpgElement *element)
{
    if (m_id == 0 || !element)
        return this;
    if (TpgProp *own = element->OwnProps().Find(m_id))
        return own;
    // The new object has this object's class but holds neither its value nor the registered
    // default text, so the caller must write the value next.
    std::unique_ptr<TpgProp> created(Class().create(m_id));
    TpgProp *result = created.get();
    element->OwnProps().Add(std::move(created));
    return result;
}

void TpgProp::Changing(TpgElement *element)
{
    if (element)
        element->Changing(m_id, TpgChangeKind::PropUpdate);
}

void TpgProp::Changed(TpgElement *element)
{
    if (element)
        element->Changed(m_id, TpgChangeKind::PropUpdate);
}

void TpgProp::Assign(TpgElement *element, const TpgProp &source)
{
    const Context context = ChangeContext(element);
    Changing(context.element);
    Writable(context.element)->CopyValue(source);
    Changed(context.element);
}

void TpgProp::Reset(TpgElement *element)
{
    if (m_id == 0 || !element || !element->OwnProps().Find(m_id))
        return;
    // Copied first because freeing the own object may destroy this one, and the closing notice
    // still needs the id.
    const int32_t id = m_id;
    element->Changing(id, TpgChangeKind::PropRemove);
    // Out of the list before it is freed: freeing a counted reference may reach the element.
    std::unique_ptr<TpgProp> own = element->OwnProps().Take(id);
    own.reset(); // may be this object
    element->Changed(id, TpgChangeKind::PropRemove);
}

bool TpgProp::IsOwn(const TpgElement *element) const
{
    // Compares addresses, since an inherited object carries the same id as the element's own
    // would.
    return element && m_id != 0 && element->OwnProps().Find(m_id) == this;
}

QString TpgProp::GetAsWideText() const
{
    const std::string text = GetAsText();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void TpgProp::NotifyChanging(TpgElement *element)
{
    Changing(ChangeContext(element).element);
}

void TpgProp::NotifyChanged(TpgElement *element)
{
    Changed(ChangeContext(element).element);
}

void TpgStoredProp::ReadValue(TpgStorage &) { }

void TpgStoredProp::WriteValue(TpgStorage &) { }

void TpgStoredProp::ResolveAfterLoad(TpgStorage &) { }

} // namespace studio
