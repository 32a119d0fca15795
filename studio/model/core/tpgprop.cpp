// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgprop.h"

#include "studio/model/core/tpgelement.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgpropcontext.h"

namespace studio {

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

void TpgProp::SetAsText(const std::string &) { }

void TpgProp::CopyValue(const TpgProp &) { }

TpgProp::Context TpgProp::GetContext() const
{
    if (m_id == 0)
        return { nullptr, false };
    const TpgPropContext &context = TpgPropContext::Current();
    if (!context.asking)
        throw TpgError("Internal thread exception");
    return { context.asking, context.asking != context.owner };
}

TpgProp *TpgProp::Writable(TpgElement *element)
{
    if (m_id == 0 || !element)
        return this;
    if (TpgProp *own = element->OwnProps().Find(m_id))
        return own;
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

void TpgProp::Assign(const TpgProp &source)
{
    const Context context = GetContext();
    Changing(context.element);
    Writable(context.element)->CopyValue(source);
    Changed(context.element);
}

void TpgProp::Reset()
{
    if (m_id == 0)
        return;
    const TpgPropContext &current = TpgPropContext::Current();
    TpgElement *element = current.asking;
    if (!element || element != current.owner)
        return;
    const int32_t id = m_id;
    element->Changing(id, TpgChangeKind::PropRemove);
    // Out of the list before it is freed: freeing a counted reference may reach the element.
    std::unique_ptr<TpgProp> own = element->OwnProps().Take(id);
    own.reset(); // may be this object
    // The next lookup finds the inherited value; until then nothing is own.
    TpgPropContext::Current().owner = nullptr;
    element->Changed(id, TpgChangeKind::PropRemove);
}

bool TpgProp::IsOwn() const
{
    const TpgPropContext &context = TpgPropContext::Current();
    return context.asking && context.asking == context.owner;
}

TpgContainer *TpgProp::Container() const
{
    const TpgPropContext &context = TpgPropContext::Current();
    return context.asking ? context.asking->Container() : nullptr;
}

QString TpgProp::GetAsWideText() const
{
    const std::string text = GetAsText();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void TpgProp::NotifyChanging()
{
    Changing(GetContext().element);
}

void TpgProp::NotifyChanged()
{
    Changed(GetContext().element);
}

void TpgStoredProp::ReadValue(TpgStorage &) { }

void TpgStoredProp::WriteValue(TpgStorage &) { }

void TpgStoredProp::ResolveAfterLoad(TpgStorage &) { }

} // namespace studio
