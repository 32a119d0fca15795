// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

namespace studio {

class TpgElement;

// Which element asked last on this thread (the most recent GetProp) and where that lookup
// found the object. A property object's setters act on the asking element, so a lookup on one
// thread never redirects a setter on another.
struct TpgPropContext
{
    TpgElement *asking = nullptr;
    TpgElement *owner = nullptr;

    static TpgPropContext &Current();
    // Forgets an element that is being freed, so no setter can reach it afterwards.
    static void Forget(const TpgElement *element);
};

} // namespace studio
