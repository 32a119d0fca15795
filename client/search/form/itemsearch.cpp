// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/itemsearch.h"

#include "client/base/messageboxes.h"
#include "client/session/searchcriteria.h"
#include "client/session/searchsession.h"
#include "common/win1252codec.h"

#include <QCoreApplication>

// Drives a search in one supplier's catalog as a loop over two callbacks, one asking for the texts
// and one running the search. Each round builds fresh criteria from the texts, which stay in a
// variable outside the loop so that the next question can show them again. The loop ends when
// products are found or the texts come back empty; if either callback is unset, it returns false
// without asking.
QString ItemSearchText(const QString &typed)
{
    return typed.trimmed().toUpper();
}

void SetItemSearchCriteria(SearchCriteria &criteria, qint32 supplierId,
                           const ItemSearchTexts &texts)
{
    // The clearing has to come first, since it would wipe the supplier and the texts set below.
    ClearSearchCriteria(criteria);
    criteria.SupplierId = supplierId;
    SetCriteriaText(criteria.ItemNumbers, Win1252Codec::fromUnicode(texts.ItemNumber));
    SetCriteriaText(criteria.ItemName, Win1252Codec::fromUnicode(texts.ItemName));
    SetCriteriaText(criteria.Keywords, Win1252Codec::fromUnicode(texts.Keywords));
}

bool RunItemSearch(qint32 supplierId, const ItemSearchAsk &ask, const ProductSearchRun &run,
                   QWidget *owner)
{
    if (!ask || !run)
        return false;
    ItemSearchTexts texts;
    for (;;) {
        texts = ask(texts);
        if (texts.isEmpty())
            return false;
        SearchCriteria criteria;
        SetItemSearchCriteria(criteria, supplierId, texts);
        if (run(criteria))
            return true;
        ShowInfoBox(QCoreApplication::translate("TfrmItemSrch", "No Matches Found"),
                    QCoreApplication::translate(
                        "TfrmItemSrch",
                        "No matching products were found for this supplier.  Please make sure "
                        "that the criteria you entered is correct or enter fewer criteria to "
                        "locate the item you are trying to find."),
                    owner);
    }
}
