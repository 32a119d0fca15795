// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgtransform.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgcurvedtransform.h"
#include "studio/model/geometry/tpgprojectivetransform.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace studio {

// Provides the fallbacks a transform class inherits when it does not override them, and a registry
// that links ids to class descriptors. Copy creates an object through the descriptor's create
// function and fills it with Assign, and the default inverse mapping is built on such a copy. The
// registry is kept sorted by id for binary search.
const TpgTransformClass TpgTransform::StaticClass = { "TpgTransform", nullptr, nullptr };

void TpgTransform::Assign(const TpgTransform &)
{
    // The base holds no values.
}

void TpgTransform::Concat(const TpgTransform *)
{
    throw TpgError("Cannot concat transform");
}

bool TpgTransform::Invert()
{
    return false;
}

bool TpgTransform::InverseTransformPoint(const TpgPoint &in, TpgPoint &out) const
{
    // Invert changes the object it is called on, so a const query has to work on a copy.
    std::unique_ptr<TpgTransform> inverse = Copy();
    if (!inverse || !inverse->Invert())
        return false;
    inverse->TransformPoint(in, out);
    return true;
}

void TpgTransform::TransformPoints(const TpgPoint *source, TpgPoint *destination, int count) const
{
    for (int i = 0; i < count; ++i)
        TransformPoint(source[i], destination[i]);
}

std::unique_ptr<TpgTransform> TpgTransform::Copy() const
{
    // Abstract classes have no create function, so there is nothing to copy into.
    if (!Class().create)
        return nullptr;
    std::unique_ptr<TpgTransform> copy(Class().create());
    copy->Assign(*this);
    return copy;
}

namespace {

// Sorted by id; the entries never move, so the pointers handed out stay valid.
std::vector<std::unique_ptr<TpgTransformInfo>> &Registry()
{
    // A local static is built on first use, so registration works whatever the order of static
    // initialisation.
    static std::vector<std::unique_ptr<TpgTransformInfo>> infos;
    return infos;
}

auto LowerBound(int32_t id)
{
    auto &infos = Registry();
    return std::lower_bound(
        infos.begin(), infos.end(), id,
        [](const std::unique_ptr<TpgTransformInfo> &info, int32_t key) { return info->id < key; });
}

} // namespace

void RegisterTransform(int32_t id, const TpgTransformClass &transformClass, const char *name)
{
    // The first entry whose id is not below the wanted one: either the match or the place to
    // insert. With 1 and 3 registered, id 2 finds entry 3 and goes in before it.
    auto it = LowerBound(id);
    if (it != Registry().end() && (*it)->id == id)
        throw TpgError("Duplicate transform registered");
    auto info = std::make_unique<TpgTransformInfo>();
    info->id = id;
    info->name = name ? name : "";
    // Only the address is kept, so the descriptor must outlive the registry.
    info->transformClass = &transformClass;
    Registry().insert(it, std::move(info));
}

const TpgTransformInfo *FindTransformInfo(int32_t id)
{
    auto it = LowerBound(id);
    if (it != Registry().end() && (*it)->id == id)
        return it->get();
    return nullptr;
}

const TpgTransformInfo *FindTransformInfoByClass(const TpgTransformClass &transformClass)
{
    // The order is by id, which does not help here, so the search is linear.
    for (const auto &info : Registry()) {
        if (info->transformClass == &transformClass)
            return info.get();
    }
    return nullptr;
}

void RegisterTransformClasses()
{
    static std::once_flag once;
    // A second run would raise the duplicate error for id 1.
    std::call_once(once, [] {
        RegisterTransform(1, TpgAffineTransform::StaticClass, "Affine");
        RegisterTransform(2, TpgProjectiveTransform::StaticClass, "Projective");
        RegisterTransform(3, TpgCurvedTransform::StaticClass, "Curved");
    });
}

} // namespace studio
