// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgtransformlist.h"

#include "studio/model/geometry/tpgaffinetransform.h"

#include <algorithm>
#include <cstring>

namespace studio {

namespace {

// Applies a sequence of transforms as one mapping in which the last item acts first and item 0
// last. For larger batches of points it builds a merged copy of itself, with neighbouring affine
// items folded into one matrix, and keeps that as a cache. The list's own editing methods drop the
// cache; an item changed directly is not noticed. Whether items are deleted with the list depends
// on m_ownsItems.
bool IsAffineClass(const TpgTransform *transform)
{
    return dynamic_cast<const TpgAffineTransform *>(transform) != nullptr;
}

void CopyPoints(const TpgPoint *source, TpgPoint *destination, int count)
{
    // memmove allows the two arrays to overlap, and the count test keeps a negative count from
    // turning into a huge size.
    if (source != destination && count > 0)
        std::memmove(destination, source, sizeof(TpgPoint) * static_cast<size_t>(count));
}

} // namespace

TpgTransformList::~TpgTransformList()
{
    DropCache();
    Clear();
}

void TpgTransformList::Add(TpgTransform *transform)
{
    if (!transform)
        return;
    DropCache();
    m_items.push_back(transform);
}

void TpgTransformList::InsertFirst(TpgTransform *transform)
{
    if (!transform)
        return;
    DropCache();
    m_items.insert(m_items.begin(), transform);
}

void TpgTransformList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    DropCache();
    // Fetched before the erase, which removes the list's only pointer to the item.
    TpgTransform *item = m_items[static_cast<size_t>(index)];
    m_items.erase(m_items.begin() + index);
    if (m_ownsItems)
        delete item;
}

void TpgTransformList::Clear()
{
    DropCache();
    if (m_ownsItems) {
        for (TpgTransform *item : m_items)
            delete item;
    }
    m_items.clear();
}

void TpgTransformList::DropCache()
{
    m_cache.reset();
}

void TpgTransformList::TransformPoint(const TpgPoint &in, TpgPoint &out) const
{
    if (m_cache) {
        m_cache->TransformPoint(in, out);
        return;
    }
    out = in;
    // With a shift by 5 as item 0 and a doubling as item 1, x = 1 becomes 2 and then 7.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        (*it)->TransformPoint(out, out);
}

void TpgTransformList::TransformPoints(const TpgPoint *source, TpgPoint *destination,
                                       int count) const
{
    // Merging costs allocations, so it is done only for more than four points and only where two
    // affine items are neighbours. Once built, the cache also serves single points and small
    // batches.
    if (count > 4 && !m_cache && HasAdjacentAffines())
        m_cache = MergedCopy();
    if (m_cache)
        m_cache->ApplyToPoints(source, destination, count);
    else
        ApplyToPoints(source, destination, count);
}

void TpgTransformList::ApplyToPoints(const TpgPoint *source, TpgPoint *destination, int count) const
{
    if (count <= 0)
        return;
    const size_t n = m_items.size();
    if (n == 0) {
        CopyPoints(source, destination, count);
        return;
    }
    const size_t size = static_cast<size_t>(count);
    // The scratch buffers only grow, so repeated calls reuse their memory.
    if (m_scratch1.size() < size)
        m_scratch1.resize(size);
    if (n == 1) {
        if (source == destination) {
            m_items[0]->TransformPoints(source, m_scratch1.data(), count);
            CopyPoints(m_scratch1.data(), destination, count);
        } else {
            m_items[0]->TransformPoints(source, destination, count);
        }
        return;
    }
    // With two items one intermediate buffer is enough; the second is needed from three items on.
    if (n > 2 && m_scratch2.size() < size)
        m_scratch2.resize(size);
    TpgPoint *from = m_scratch1.data();
    TpgPoint *to = n > 2 ? m_scratch2.data() : nullptr;
    m_items[n - 1]->TransformPoints(source, from, count);
    // Runs from the second-last item down to item 1, swapping the buffers each time. Four items go
    // source to scratch1, scratch2, scratch1, destination. With two items i starts at 0 and the
    // loop is skipped.
    for (size_t i = n - 2; i >= 1; --i) {
        m_items[i]->TransformPoints(from, to, count);
        std::swap(from, to);
    }
    // The destination is first written here, after the source has been read in full, so both may
    // be the same array.
    m_items[0]->TransformPoints(from, destination, count);
}

bool TpgTransformList::InverseTransformPoint(const TpgPoint &in, TpgPoint &out) const
{
    if (m_cache)
        return m_cache->InverseTransformPoint(in, out);
    out = in;
    // Undoes the mapping from the outside in, so the order is the opposite of TransformPoint: 7
    // goes back through the shift to 2 and through the doubling to 1.
    for (const TpgTransform *item : m_items) {
        if (!item->InverseTransformPoint(out, out))
            return false;
    }
    return true;
}

bool TpgTransformList::HasAdjacentAffines() const
{
    for (size_t i = 1; i < m_items.size(); ++i) {
        if (IsAffineClass(m_items[i - 1]) && IsAffineClass(m_items[i]))
            return true;
    }
    return false;
}

std::unique_ptr<TpgTransformList> TpgTransformList::MergedCopy() const
{
    auto copy = std::make_unique<TpgTransformList>();
    // The copy holds objects of its own, made below, and must delete them.
    copy->m_ownsItems = true;
    TpgAffineTransform *run = nullptr; // the merged matrix of the current affine run
    for (const TpgTransform *item : m_items) {
        if (IsAffineClass(item)) {
            if (run) {
                // Concat makes the given transform act first, which matches the list, where later
                // items act before earlier ones.
                run->Concat(item);
            } else {
                // A new matrix is filled instead of reusing the item, because later Concat calls
                // modify it.
                auto affine = std::make_unique<TpgAffineTransform>();
                affine->Assign(*item);
                run = affine.get();
                copy->m_items.push_back(affine.release());
            }
            continue;
        }
        // Matrices cannot be merged across a non-affine item. Affine, affine, projective, affine
        // becomes three items.
        run = nullptr;
        if (std::unique_ptr<TpgTransform> other = item->Copy())
            copy->m_items.push_back(other.release());
    }
    return copy;
}

bool TpgTransformList::Invert()
{
    // Borrowed items belong to someone else and must not be changed.
    if (!m_ownsItems)
        return false;
    DropCache();
    // The inverse of a chain is the chain of inverses in opposite order.
    std::reverse(m_items.begin(), m_items.end());
    bool result = true;
    for (TpgTransform *item : m_items)
        result = item->Invert();
    return result;
}

bool TpgTransformList::IsAffine() const
{
    // Asks for the current mapping, not the class, so a projective item with a parallelogram
    // target counts. An empty list is affine.
    return std::all_of(m_items.begin(), m_items.end(),
                       [](const TpgTransform *item) { return item->IsAffine(); });
}

double TpgTransformList::GetScale(int kind) const
{
    // An empty list keeps scale 1; items scaling by 2 and 3 give 6.
    double scale = 1.0;
    for (const TpgTransform *item : m_items)
        scale *= item->GetScale(kind);
    return scale;
}

} // namespace studio
