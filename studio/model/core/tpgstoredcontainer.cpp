// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgstoredcontainer.h"

#include "studio/model/core/tpgelement.h"
#include "studio/model/core/tpgelementlistprop.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgprop.h"
#include "studio/model/core/tpgregistry.h"
#include "studio/model/core/tpgstorage.h"

namespace studio {

namespace {

// Walks a tree of elements to write it as a token stream and builds it again from one. Saving
// starts at the top-level elements and recurses through WriteElement, with WriteProp putting out
// each property between its opening and closing tokens. Loading mirrors this with ReadElement and
// ReadProp, then resolves references in a second pass once the whole stream is in. Classes and
// properties the registry doesn't know are skipped with a warning, while broken nesting or ids
// raise TpgError. The update count brackets a load, so BeginUpdate and EndUpdate must stay paired
// on its error path too.
const char CouldNotRead[] = "Could not read file";

std::string UnexpectedMarker(TpgStorageMarker marker, const std::string &position)
{
    return std::string("Warning: unexpected marker \"") + MarkerName(marker) + "\" at " + position;
}

} // namespace

// The notices stand on both sides of the base class's Clear, the first while the elements are
// still there and the second once they are gone.
void TpgStoredContainer::Clear()
{
    BeforeChange(0, 0, TpgChangeKind::ListClear);
    TpgContainer::Clear();
    AfterChange(0, 0, TpgChangeKind::ListClear);
}

// Brackets nest, and just the outermost pair gives notice: two calls take the count from 0 to 2,
// with BeforeChange at the first, and AfterChange waits for the second EndUpdate.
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
        // Elements with a parent are passed over here because WriteElement reaches them through
        // that parent; writing them here as well would put them in the stream twice.
        for (TpgElement *element : Elements()) {
            if (!element->Parent() && element->Stored())
                WriteElement(*storage, *element, 1);
        }
        storage->WriteMarker(TpgStorageMarker::EndOfFile);
    } catch (...) {
        // EndWrite has to run on the error path too, since a storage may hold collected bytes and
        // a buffer until then.
        storage->EndWrite();
        throw;
    }
    storage->EndWrite();
}

void TpgStoredContainer::LoadFromStorage(TpgStorage *storage)
{
    // Comes before the null check, so loading from a null storage still empties the container.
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
                ReadElement(*storage, nullptr, 1);
            else
                storage->Warn(UnexpectedMarker(marker, storage->PositionText()));
        }
        // References may point forwards as well as backwards in the file.
        for (TpgElement *element : Elements()) {
            const TpgPropList &props = element->OwnProps();
            for (int32_t i = 0; i < props.Count(); ++i) {
                if (auto *stored = props.At(i)->AsStored())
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

void TpgStoredContainer::WriteProp(TpgStorage &storage, TpgProp &prop)
{
    const TpgPropInfo *info = FindPropInfo(prop.Id());
    if (!info) {
        storage.Warn(std::string("Warning: unregistered property class \"") + prop.Class().name
                     + "\" encountered, skipped.");
        return;
    }
    if (!info->Has(TpgPropFlag::Stored))
        return;
    // Both markers are written even when AsStored gives null, so a property without a stored value
    // still reads back as a balanced pair.
    storage.WriteMarker(TpgStorageMarker::PropStart);
    storage.WritePropHeader(prop.Id());
    if (auto *stored = prop.AsStored())
        stored->WriteValue(storage);
    storage.WriteMarker(TpgStorageMarker::PropClose);
}

void TpgStoredContainer::WriteElement(TpgStorage &storage, TpgElement &element, int depth)
{
    const TpgElementInfo *info = FindElementInfoByClass(element.Class());
    if (!info) {
        storage.Warn(std::string("Warning: unregistered element class \"") + element.Class().name
                     + "\" encountered, skipped.");
        return;
    }
    // The reader refuses deeper nesting, so a file written here always loads again.
    if (depth > MaxDepth)
        throw TpgError("Elements nested too deeply");
    // Runs before the properties and children are looped over, so what it changes in them is still
    // written.
    element.BeforeSave();
    storage.WriteMarker(TpgStorageMarker::ElementStart);
    storage.WriteElementHeader(info->id, element.Id());
    TpgPropList &props = element.OwnProps();
    for (int32_t i = 0; i < props.Count(); ++i)
        WriteProp(storage, *props.At(i));
    for (int32_t i = 0; i < element.ChildCount(); ++i) {
        TpgElement *child = element.GetChild(i);
        if (child->Stored())
            WriteElement(storage, *child, depth + 1);
    }
    storage.WriteMarker(TpgStorageMarker::ElementClose);
}

void TpgStoredContainer::ReadElement(TpgStorage &storage, TpgElement *parent, int depth)
{
    if (depth > MaxDepth)
        throw TpgError(CouldNotRead);
    int32_t classId = 0;
    int32_t elementId = 0;
    // The header is consumed before the class is looked up, so that SkipElement starts right
    // behind it and the warning can name the id.
    storage.ReadElementHeader(classId, elementId);
    const TpgElementInfo *info = FindElementInfo(classId);
    if (!info) {
        storage.Warn("Warning: unknown element with class \"" + storage.ElementClassText()
                     + "\" id " + std::to_string(classId) + " encountered, skipped.");
        storage.SkipElement();
        return;
    }
    // Id 0 stands for no element in references, and ids are handed out from 1.
    if (elementId <= 0 || !storage.Scene())
        throw TpgError(CouldNotRead);
    std::unique_ptr<TpgElement> created = info->CreateElement();
    TpgElement *element = created.get();
    // Set ahead of InsertLoaded, which thus already sees the id from the file. Until the release
    // below, the unique_ptr frees the element if the insertion throws.
    element->m_id = elementId;
    InsertLoaded(element);
    created.release(); // the scene owns it now
    element->SetParent(parent);
    element->m_container = this;
    element->AfterCreate();

    for (;;) {
        const TpgStorageMarker marker = storage.ReadMarker();
        if (marker == TpgStorageMarker::ElementClose)
            break;
        // Properties and children may come in mixed order. PropClose is passed over silently
        // because ReadProp leaves it for this loop.
        if (marker == TpgStorageMarker::ElementStart) {
            ReadElement(storage, element, depth + 1);
        } else if (marker == TpgStorageMarker::PropStart) {
            ReadProp(storage, *element);
        } else if (marker != TpgStorageMarker::PropClose) {
            // A token that doesn't belong here ends the element early: it is put back so that the
            // skip begins with it. What was read up to then stays, and AfterLoad still runs.
            storage.Warn(UnexpectedMarker(marker, storage.PositionText()));
            storage.UnreadMarker();
            storage.SkipElement();
            break;
        }
    }
    element->AfterLoad();
}

void TpgStoredContainer::ReadProp(TpgStorage &storage, TpgElement &element)
{
    int32_t propId = 0;
    storage.ReadPropHeader(propId);
    const TpgPropInfo *info = FindPropInfo(propId);
    if (!info) {
        storage.Warn("Warning: unknown property with class \"" + storage.PropClassText() + "\" id "
                     + std::to_string(propId) + " encountered, skipped.");
        storage.SkipProp();
        return;
    }
    std::unique_ptr<TpgProp> prop = info->CreateProp();
    // The child list is built from nested elements; a stray one in the file must not
    // replace it (the children would keep a parent that no longer lists them).
    if (prop->Class().InheritsFrom(&TpgElementListProp::StaticClass))
        return;
    if (auto *stored = prop->AsStored())
        stored->ReadValue(storage);
    // Added only after ReadValue has returned, so a property whose value fails to read never
    // enters the element's list.
    element.OwnProps().AddReplacing(std::move(prop));
}

} // namespace studio
