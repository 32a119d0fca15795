// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/matchlisthook.h"

#include "client/session/sessions.h"

namespace {

// Sends a tab's new hits to the installed hook, or to a placeholder when none is set. The hook is
// one program-wide value: a later SetMatchListHook replaces it, and an empty one brings the
// placeholder back.
MatchListHook matchListHook;

} // namespace

void SetMatchListHook(MatchListHook hook)
{
    matchListHook = std::move(hook);
}

bool ShowMatchList(int slot)
{
    if (matchListHook)
        return matchListHook(slot);
    if (slot < 0 || slot >= SessionSlotCount)
        return false;
    return ShowSessionPlaceholder(MatchListPlaceholderTitle(Sessions[slot].ResultCount));
}

QString MatchListPlaceholderTitle(int resultCount)
{
    return resultCount == 1
        ? QStringLiteral("Product Match List: 1 product found")
        : QStringLiteral("Product Match List: %1 products found").arg(resultCount);
}
