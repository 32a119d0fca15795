// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/productlisttab.h"

#include "client/base/messageboxes.h"
#include "client/search/criteria/frmsrch.h"
#include "client/search/matchlist/matchlisthooks.h"
#include "client/session/searchcriteria.h"
#include "client/session/searchsession.h"
#include "client/session/sessions.h"

// Fills a tab from its argument: the criteria are emptied and given only the listed ids, the
// search runs without an owner window, and the result count decides between showing the match list
// and closing the tab.
void BuildProductListTab(int slot)
{
    SessionRec &rec = Sessions[slot];
    ClearSearchCriteria(rec.Criteria);
    SetCriteriaProductIds(rec.Criteria, rec.Argument);
    rec.CriteriaLine.clear();
    const SearchRunOutcome outcome = TfrmSrch::Execute(nullptr, slot);
    if (rec.ResultCount > 0) {
        // When the list cannot be shown, control falls through to the close below, without a
        // message.
        if (ShowResultsInMatchList(slot, nullptr))
            return;
    } else if (outcome == SearchRunOutcome::Ran) {
        ShowInfoBox(QStringLiteral("No Products Found"),
                    QStringLiteral("The product(s) you selected are no longer on the system."));
    }
    CloseCurrentTabOf(slot);
}
