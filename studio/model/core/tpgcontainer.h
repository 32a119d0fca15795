// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgchangekind.h"
#include "studio/model/core/tpgclass.h"
#include "studio/model/core/tpgelementlist.h"

#include <cstdint>
#include <memory>

namespace studio {

class TpgElement;

// Owns every element of one document, sorted by id, and numbers new ones from 1 upwards
// (freeing the newest hands its id back). Its defaults element holds one default-valued
// object per property id that was looked up and found nowhere, shared by all elements.
// Every change of an element reaches BeforeChange / AfterChange.
class TpgContainer
{
public:
    TpgContainer();
    virtual ~TpgContainer();
    TpgContainer(const TpgContainer &) = delete;
    TpgContainer &operator=(const TpgContainer &) = delete;

    virtual void BeforeChange(int32_t elementId, int32_t argumentId, TpgChangeKind kind);
    virtual void AfterChange(int32_t elementId, int32_t argumentId, TpgChangeKind kind);
    // Frees every element without per-element notices and empties the defaults.
    virtual void Clear();

    // Gives the element the next id and inserts it (ElementAdd notices); "Too many elements"
    // once the highest id has been handed out (only a file can bring that about).
    void AddElement(TpgElement *element);
    // Takes the element out without freeing it (ElementRemove notices).
    void RemoveElement(TpgElement *element);
    TpgElement *FindElement(int32_t id) const;
    // A new top-level element of the class (no AfterCreate).
    TpgElement *CreateElement(const TpgElementClass &elementClass);

    const TpgElementList &Elements() const { return m_elements; }
    int32_t LastId() const { return m_lastId; }
    TpgElement &Defaults() { return *m_defaults; }

private:
    friend class TpgStoredContainer;

    // For the file reader: inserts an element that carries its id from the file.
    void InsertLoaded(TpgElement *element);

    TpgElementList m_elements { true };
    int32_t m_lastId = 0;
    std::unique_ptr<TpgElement> m_defaults;
};

} // namespace studio
