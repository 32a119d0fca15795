// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgcontainer.h"

namespace studio {

class TpgStorage;

// A container that can be written to and read from a storage (the scene's base), with an
// update bracket that lets listeners see one ListUpdate around a batch of changes.
class TpgStoredContainer : public TpgContainer
{
public:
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
    int32_t m_number = 0;
    int32_t m_updateCount = 0;
};

} // namespace studio
