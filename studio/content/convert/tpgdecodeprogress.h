// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgerror.h"

#include <cstdint>
#include <functional>

namespace studio {

// How far a long decode or conversion has come, told now and then (done of total); giving
// false asks it to stop at once, which it does by raising TpgCancelled. The window behind it
// may run its events in the call.
using TpgProgress = std::function<bool(int64_t done, int64_t total)>;

// The user stopped a decode or conversion: nothing was made and nothing needs telling.
class TpgCancelled : public TpgError
{
public:
    TpgCancelled()
        : TpgError("Cancelled")
    { }
};

// Tells progress, when there is one, and raises TpgCancelled when it says stop.
inline void ReportProgress(const TpgProgress &progress, int64_t done, int64_t total)
{
    if (progress && !progress(done, total))
        throw TpgCancelled();
}

} // namespace studio
