// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgcontainer.h"

namespace studio {

class TpgProp;
class TpgStorage;

// A container that can be written to and read from a storage (the scene's base), with an
// update bracket that lets listeners see one ListUpdate around a batch of changes.
class TpgStoredContainer : public TpgContainer
{
public:
    // Elements nest at most this deep in a stream; deeper ones are refused both ways.
    static constexpr int MaxDepth = 256;

    TpgStoredContainer() = default;

    // What references into this container record when written from another one; 0.
    int32_t Number() const { return m_number; }
    void SetNumber(int32_t number) { m_number = number; }
    int32_t UpdateCount() const { return m_updateCount; }

    // Clear inside ListClear notices.
    void Clear() override;
    virtual void BeginUpdate();
    // Raises "Update begin/end mismatch error" below zero (the count stays at -1).
    virtual void EndUpdate();

    // Writes every stored top-level element with its subtree, then EndOfFile.
    void SaveToStorage(TpgStorage *storage);
    // Clears, then reads the whole stream inside one update bracket and resolves references.
    // On a failure the error reaches the caller and the container is left empty.
    void LoadFromStorage(TpgStorage *storage);

private:
    // The walk; depth counts the element being written or read, 1 at the top level.
    void WriteProp(TpgStorage &storage, TpgProp &prop);
    void WriteElement(TpgStorage &storage, TpgElement &element, int depth);
    // After ElementStart: reads the element with its properties and children.
    void ReadElement(TpgStorage &storage, TpgElement *parent, int depth);
    // After PropStart: reads the property into the element's own list; PropClose is left.
    void ReadProp(TpgStorage &storage, TpgElement &element);

    int32_t m_number = 0;
    int32_t m_updateCount = 0;
};

} // namespace studio
