// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgtransform.h"

#include <memory>
#include <vector>

namespace studio {

// An ordered chain of transforms, item 0 the outermost: a point p maps to
// T0(T1(...Tn-1(p))) and back through T0⁻¹ first.
//
// A list made by the constructor only refers to its items (they belong to the elements); a
// MergedCopy owns them. Batches of more than four points through a list with adjacent affine
// items go through a merged copy kept as a cache, so each run of affine transforms costs one
// matrix per point. The cache shows the items as they were when it was built: changing the
// values of an item already in the list is not seen until the list changes or DropCache runs.
class TpgTransformList
{
public:
    TpgTransformList() = default;
    ~TpgTransformList();
    TpgTransformList(const TpgTransformList &) = delete;
    TpgTransformList &operator=(const TpgTransformList &) = delete;

    bool OwnsItems() const { return m_ownsItems; }
    int Count() const { return static_cast<int>(m_items.size()); }
    TpgTransform *Item(int index) const { return m_items.at(static_cast<size_t>(index)); }

    // Appends; none is ignored.
    void Add(TpgTransform *transform);
    // Inserts at the front (outermost); none is ignored.
    void InsertFirst(TpgTransform *transform);
    // Removes the item (and frees it when the list owns it).
    void Delete(int index);
    void Clear();

    void TransformPoint(const TpgPoint &in, TpgPoint &out) const;
    void TransformPoints(const TpgPoint *source, TpgPoint *destination, int count) const;
    void ApplyToPoints(const TpgPoint *source, TpgPoint *destination, int count) const;
    // Stops at the first item that cannot be inverted and returns false.
    bool InverseTransformPoint(const TpgPoint &in, TpgPoint &out) const;
    bool HasAdjacentAffines() const;
    // An owning list with each run of adjacent affine items merged into one matrix and every
    // other item copied.
    std::unique_ptr<TpgTransformList> MergedCopy() const;
    // Reverses the order and inverts every item; the result of the last item's Invert. A list
    // that does not own its items leaves them alone and returns false: inverting would change
    // the elements' own transforms.
    bool Invert();
    bool IsAffine() const;
    double GetScale(int kind) const;
    double OverallScale() const { return GetScale(skOverall); }
    void DropCache();

private:
    std::vector<TpgTransform *> m_items;
    bool m_ownsItems = false;
    mutable std::unique_ptr<TpgTransformList> m_cache;
    mutable std::vector<TpgPoint> m_scratch1;
    mutable std::vector<TpgPoint> m_scratch2;
};

} // namespace studio
