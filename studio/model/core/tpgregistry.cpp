// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgregistry.h"

#include "studio/model/core/tpgcoreids.h"
#include "studio/model/core/tpgelement.h"
#include "studio/model/core/tpgelementlistprop.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgrefprop.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/core/tpgstyle.h"
#include "studio/model/core/tpgstyleprop.h"

#include <algorithm>
#include <vector>

namespace studio {

namespace {

// Sorted by id. Filled at start-up and never changed afterwards.
std::vector<TpgElementInfo> &ElementRegistry()
{
    static std::vector<TpgElementInfo> registry;
    return registry;
}

std::vector<TpgPropInfo> &PropRegistry()
{
    static std::vector<TpgPropInfo> registry;
    return registry;
}

template<class Info>
typename std::vector<Info>::iterator LowerBound(std::vector<Info> &registry, int32_t id)
{
    return std::lower_bound(registry.begin(), registry.end(), id,
                            [](const Info &info, int32_t key) { return info.id < key; });
}

template<class Info> const Info *FindById(std::vector<Info> &registry, int32_t id)
{
    const auto it = LowerBound(registry, id);
    return it != registry.end() && it->id == id ? &*it : nullptr;
}

} // namespace

void RegisterElement(int32_t id, const TpgElementClass &elementClass, const char *name)
{
    auto &registry = ElementRegistry();
    const auto it = LowerBound(registry, id);
    if (it != registry.end() && it->id == id)
        throw TpgError("Duplicate element with id " + std::to_string(id) + " registered");
    registry.insert(it, TpgElementInfo { id, name, &elementClass });
}

void RegisterProperty(int32_t id, const TpgPropClass &propClass, const char *name,
                      const TpgElementClass &owner, uint8_t flags, const char *defaultText)
{
    auto &registry = PropRegistry();
    const auto it = LowerBound(registry, id);
    if (it != registry.end() && it->id == id)
        throw TpgError("Duplicate property with id " + std::to_string(id) + " registered");
    registry.insert(
        it, TpgPropInfo { id, &owner, flags, name, defaultText ? defaultText : "", &propClass });
}

const TpgElementInfo *FindElementInfo(int32_t id)
{
    return FindById(ElementRegistry(), id);
}

const TpgPropInfo *FindPropInfo(int32_t id)
{
    return FindById(PropRegistry(), id);
}

const TpgElementInfo *FindElementInfoByClass(const TpgElementClass &elementClass)
{
    for (const TpgElementInfo &info : ElementRegistry()) {
        if (info.elementClass == &elementClass)
            return &info;
    }
    return nullptr;
}

void RegisterCoreClasses()
{
    RegisterElement(TpgClassId::Element, TpgElement::StaticClass, "Element");
    RegisterElement(TpgClassId::Styleable, TpgStyleable::StaticClass, "Styleable");
    RegisterElement(TpgClassId::Style, TpgStyle::StaticClass, "Style");

    RegisterProperty(TpgPropId::Elements, TpgElementListProp::StaticClass, "Elements",
                     TpgElement::StaticClass, 0, "");
    RegisterProperty(TpgPropId::Clone, TpgRefProp::StaticClass, "Clone", TpgStyleable::StaticClass,
                     TpgPropFlag::Inherited | TpgPropFlag::Style | TpgPropFlag::Stored, "");
    RegisterProperty(TpgPropId::Style, TpgStyleProp::StaticClass, "Style",
                     TpgStyleable::StaticClass, TpgPropFlag::Style | TpgPropFlag::Stored, "");
    RegisterProperty(TpgPropId::Name, TpgStringProp::StaticClass, "Name", TpgStyleable::StaticClass,
                     TpgPropFlag::Stored, "");
}

} // namespace studio
