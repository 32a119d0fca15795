// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpgtransformprop.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgstorage.h"
#include "studio/model/geometry/tpgcurvedtransform.h"

namespace studio {

// Holds one owned transform or none and stores it behind an Int id. Reading finds the class by
// that id, creates an instance and lets it read its own values; writing looks the id up from the
// class and lets the transform write itself. Copying goes through the transform's own Copy, so the
// copy shares no object with its source. Comparing is done here, field by field for the known
// classes.
const TpgPropClass TpgTransformProp::StaticClass
    = { "TpgTransformProp", &TpgStoredProp::StaticClass, &CreatePropOf<TpgTransformProp> };

TpgTransformProp::~TpgTransformProp() = default;

void TpgTransformProp::SetTransform(TpgElement *element, std::unique_ptr<TpgTransform> transform)
{
    const Context context = ChangeContext(element);
    // Two nulls match as well: an own value is then left alone, while an inherited one goes on and
    // stores none for the element. On a match the argument must be released, or its destructor
    // would delete the transform that m_transform still owns.
    if (transform.get() == m_transform.get()) {
        // Already held here: it stays here, and an element that inherits it gets a copy.
        TpgTransform *held = transform.release();
        if (!context.inherited)
            return;
        transform = held ? held->Copy() : nullptr;
    }
    Changing(context.element);
    WritableAs<TpgTransformProp>(context.element)->m_transform = std::move(transform);
    Changed(context.element);
}

void TpgTransformProp::CopyValue(const TpgProp &source)
{
    if (const auto *other = dynamic_cast<const TpgTransformProp *>(&source)) {
        if (other == this)
            return;
        m_transform = other->m_transform ? other->m_transform->Copy() : nullptr;
    }
}

void TpgTransformProp::ReadValue(TpgStorage &storage)
{
    // Cleared first and set again only after a full read, so an unknown id or an exception from
    // the storage leaves none, not the old transform.
    m_transform.reset();
    const TpgTransformInfo *info = FindTransformInfo(storage.ReadInt());
    if (!info || !info->transformClass->create)
        return;
    std::unique_ptr<TpgTransform> transform(info->transformClass->create());
    transform->ReadFromStorage(storage);
    m_transform = std::move(transform);
}

void TpgTransformProp::WriteValue(TpgStorage &storage)
{
    if (!m_transform) {
        storage.WriteInt(0);
        return;
    }
    const TpgTransformInfo *info = FindTransformInfoByClass(m_transform->Class());
    // Checked before the id is written, so this property has put nothing into the storage when it
    // raises.
    if (!info)
        throw TpgError("Unregistered transform when writing");
    storage.WriteInt(info->id);
    m_transform->WriteToStorage(storage);
}

namespace {

bool SameTransform(const TpgTransform &a, const TpgTransform &b)
{
    // The static casts of b below rely on this: once the classes are equal, a cast that succeeds
    // for a fits b too.
    if (&a.Class() != &b.Class())
        return false;
    if (const auto *affine = dynamic_cast<const TpgAffineTransform *>(&a))
        return affine->Matrix() == static_cast<const TpgAffineTransform &>(b).Matrix();
    // From here on the checks fall through, so a class that derives from several of these types is
    // compared on each part.
    if (const auto *uv = dynamic_cast<const TpgUVTransform *>(&a)) {
        const auto &other = static_cast<const TpgUVTransform &>(b);
        if (uv->X() != other.X() || uv->Y() != other.Y() || uv->Width() != other.Width()
            || uv->Height() != other.Height())
            return false;
    }
    if (const auto *projective = dynamic_cast<const TpgProjectiveTransform *>(&a)) {
        const auto &other = static_cast<const TpgProjectiveTransform &>(b);
        for (int i = 0; i < 4; ++i) {
            if (!(projective->Corner(i) == other.Corner(i)))
                return false;
        }
    }
    if (const auto *curved = dynamic_cast<const TpgCurvedTransform *>(&a)) {
        const auto &other = static_cast<const TpgCurvedTransform &>(b);
        if (curved->BendX() != other.BendX() || curved->BendY() != other.BendY())
            return false;
    }
    // A class that matches no cast above counts as equal by its class alone, so a new transform
    // with values of its own needs a branch here.
    return true;
}

} // namespace

bool TpgTransformProp::SameValue(const TpgTransformProp &other) const
{
    if (!m_transform || !other.m_transform)
        return !m_transform && !other.m_transform;
    return SameTransform(*m_transform, *other.m_transform);
}

} // namespace studio
