// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgstoredcontainer.h"

#include "studio/model/core/tpgelement.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgprop.h"
#include "studio/model/core/tpgstorage.h"

namespace studio {

void TpgStoredContainer::Clear()
{
    BeforeChange(0, 0, TpgChangeKind::ListClear);
    TpgContainer::Clear();
    AfterChange(0, 0, TpgChangeKind::ListClear);
}

void TpgStoredContainer::BeginUpdate()
{
    if (m_updateCount == 0)
        BeforeChange(0, 0, TpgChangeKind::ListUpdate);
    ++m_updateCount;
}

void TpgStoredContainer::EndUpdate()
{
    --m_updateCount;
    if (m_updateCount < 0)
        throw TpgError("Update begin/end mismatch error");
    if (m_updateCount == 0)
        AfterChange(0, 0, TpgChangeKind::ListUpdate);
}

void TpgStoredContainer::SaveToStorage(TpgStorage *storage)
{
    if (!storage)
        return;
    storage->BeginWrite();
    try {
        for (TpgElement *element : Elements()) {
            if (!element->Parent() && element->Stored())
                storage->WriteElement(*element);
        }
        storage->WriteMarker(TpgStorageMarker::EndOfFile);
    } catch (...) {
        storage->EndWrite();
        throw;
    }
    storage->EndWrite();
}

void TpgStoredContainer::LoadFromStorage(TpgStorage *storage)
{
    Clear();
    if (!storage)
        return;
    BeginUpdate();
    try {
        storage->BeginRead();
        for (;;) {
            const TpgStorageMarker marker = storage->ReadMarker();
            if (marker == TpgStorageMarker::EndOfFile)
                break;
            if (marker == TpgStorageMarker::FileVersion)
                storage->ReadFileVersion();
            else if (marker == TpgStorageMarker::ElementStart)
                storage->ReadElement(nullptr);
            else
                storage->Warn(std::string("Warning: unexpected marker \"") + MarkerName(marker)
                              + "\" at " + storage->PositionText());
        }
        // References may point forwards as well as backwards in the file.
        for (TpgElement *element : Elements()) {
            const TpgPropList &props = element->OwnProps();
            for (int32_t i = 0; i < props.Count(); ++i) {
                if (auto *stored = dynamic_cast<TpgStoredProp *>(props.At(i)))
                    stored->ResolveAfterLoad(*storage);
            }
        }
    } catch (...) {
        storage->EndRead();
        EndUpdate();
        // What was read so far holds unresolved references and half-read elements: nothing
        // of it may be drawn or saved.
        Clear();
        throw;
    }
    storage->EndRead();
    EndUpdate();
}

} // namespace studio
