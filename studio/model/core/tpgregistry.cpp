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
#include <unordered_map>
#include <vector>

namespace studio {

namespace {

// Ids below this are found through a table indexed by the id; the file walks look up every
// property and element they meet, so this is what a look-up costs per value.
constexpr int32_t DenseIds = 4096;

// Sorted by id, with the table of ids below DenseIds (position in the list, or -1) rebuilt
// whenever an entry goes in. Filled at start-up and never changed afterwards.
template<class Info> struct Registry
{
    std::vector<Info> entries;
    std::vector<int32_t> positions;

    typename std::vector<Info>::iterator LowerBound(int32_t id)
    {
        return std::lower_bound(entries.begin(), entries.end(), id,
                                [](const Info &info, int32_t key) { return info.id < key; });
    }

    // The result points into the entries vector, so a later Insert may leave it dangling; pointers
    // are stable only once registration is over.
    const Info *Find(int32_t id)
    {
        // As unsigned, a negative id becomes huge and misses the table, like an id past its end;
        // both go to the binary search. The table is only as long as the highest id it covers,
        // plus one.
        if (uint32_t(id) < positions.size()) {
            const int32_t position = positions[size_t(id)];
            return position < 0 ? nullptr : &entries[size_t(position)];
        }
        const auto it = LowerBound(id);
        return it != entries.end() && it->id == id ? &*it : nullptr;
    }

    // Does not check for duplicates: callers must call Find first, or two entries would share an
    // id.
    void Insert(Info info)
    {
        const auto it = LowerBound(info.id);
        entries.insert(it, std::move(info));
        // An insertion in the middle shifts the position of each later entry, so the table is
        // rebuilt from scratch.
        positions.clear();
        // Entries are sorted, so the first id at or above DenseIds ends the loop. Ids -5, 1, 3 and
        // 5000 give the table -1, 1, -1, 2: index 3 holds position 2, and -5 and 5000 stay with
        // the binary search.
        for (size_t i = 0; i < entries.size() && entries[i].id < DenseIds; ++i) {
            if (entries[i].id < 0)
                continue;
            // Growing fills the gaps between registered ids with -1, which Find reads as absent.
            positions.resize(std::max(positions.size(), size_t(entries[i].id) + 1), -1);
            positions[size_t(entries[i].id)] = int32_t(i);
        }
    }
};

Registry<TpgElementInfo> &ElementRegistry()
{
    // Built on the first call, so registration does not depend on the initialization order of
    // globals.
    static Registry<TpgElementInfo> registry;
    return registry;
}

Registry<TpgPropInfo> &PropRegistry()
{
    static Registry<TpgPropInfo> registry;
    return registry;
}

// The lowest id of each registered element class, for the writer.
std::unordered_map<const TpgElementClass *, int32_t> &ElementIdsByClass()
{
    static std::unordered_map<const TpgElementClass *, int32_t> ids;
    return ids;
}

} // namespace

void RegisterElement(int32_t id, const TpgElementClass &elementClass, const char *name)
{
    auto &registry = ElementRegistry();
    if (registry.Find(id))
        throw TpgError("Duplicate element with id " + std::to_string(id) + " registered");
    registry.Insert(TpgElementInfo { id, name, &elementClass });
    // emplace keeps an existing entry, so a class registered under 7 and then 5 reaches the next
    // test, which lowers its id to 5.
    auto [it, added] = ElementIdsByClass().emplace(&elementClass, id);
    if (!added && id < it->second)
        it->second = id;
}

void RegisterProperty(int32_t id, const TpgPropClass &propClass, const char *name,
                      const TpgElementClass &owner, uint8_t flags, const char *defaultText)
{
    auto &registry = PropRegistry();
    // Checked before anything is inserted, so a refused id leaves the registry unchanged.
    if (registry.Find(id))
        throw TpgError("Duplicate property with id " + std::to_string(id) + " registered");
    // A null default text is stored as empty, because a std::string cannot be built from null;
    // CreateProp then leaves the object at its class's initial value.
    registry.Insert(
        TpgPropInfo { id, &owner, flags, name, defaultText ? defaultText : "", &propClass });
}

const TpgElementInfo *FindElementInfo(int32_t id)
{
    return ElementRegistry().Find(id);
}

const TpgPropInfo *FindPropInfo(int32_t id)
{
    return PropRegistry().Find(id);
}

const TpgElementInfo *FindElementInfoByClass(const TpgElementClass &elementClass)
{
    // Keyed by the address of the class object, so a class registered under several ids yields the
    // entry with the lowest one.
    const auto &ids = ElementIdsByClass();
    const auto it = ids.find(&elementClass);
    return it == ids.end() ? nullptr : FindElementInfo(it->second);
}

// A second call throws at the first RegisterElement, since that id is already present.
void RegisterCoreClasses()
{
    RegisterElement(TpgClassId::Element, TpgElement::StaticClass, "Element");
    RegisterElement(TpgClassId::Styleable, TpgStyleable::StaticClass, "Styleable");
    RegisterElement(TpgClassId::Style, TpgStyle::StaticClass, "Style");

    // Zero flags: the element list is not marked as inherited, allowed in a style or stored as a
    // property.
    RegisterProperty(TpgPropId::Elements, TpgElementListProp::StaticClass, "Elements",
                     TpgElement::StaticClass, 0, "");
    RegisterProperty(TpgPropId::Clone, TpgRefProp::StaticClass, "Clone", TpgStyleable::StaticClass,
                     TpgPropFlag::Inherited | TpgPropFlag::Style | TpgPropFlag::Stored, "");
    // Carries no Inherited flag, unlike Clone above, so an unset style is not marked to come from
    // the parent.
    RegisterProperty(TpgPropId::Style, TpgStyleProp::StaticClass, "Style",
                     TpgStyleable::StaticClass, TpgPropFlag::Style | TpgPropFlag::Stored, "");
    RegisterProperty(TpgPropId::Name, TpgStringProp::StaticClass, "Name", TpgStyleable::StaticClass,
                     TpgPropFlag::Stored, "");
}

} // namespace studio
