// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgpropcontext.h"

namespace studio {

// Keeps one asking and owner pair per thread; Forget clears whichever of the two points at the
// given element, on the calling thread only.
TpgPropContext &TpgPropContext::Current()
{
    thread_local TpgPropContext context;
    return context;
}

void TpgPropContext::Forget(const TpgElement *element)
{
    TpgPropContext &context = Current();
    if (context.asking == element)
        context.asking = nullptr;
    if (context.owner == element)
        context.owner = nullptr;
}

} // namespace studio
