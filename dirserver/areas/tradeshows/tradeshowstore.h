// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/tradeshows/tradeshowrow.h"

class DirStore;

// The trade shows that the home page's upcoming-shows list leads to, in the tables of a
// DirStore.
class TradeShowStore
{
public:
    explicit TradeShowStore(const DirStore &store);

    bool insertShow(const TradeShowRow &show) const;

private:
    const DirStore &m_store;
};
