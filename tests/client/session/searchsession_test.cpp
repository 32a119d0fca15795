// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/searchsession.h"

#include "client/session/sessions.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The shape of a criteria record: fixed texts, numbers and the price-type letter.
struct Criteria
{
    char Keywords[8];
    qint32 CategoryNumber;
    double LowPrice;
    char PriceType;
};

TEST(SearchHistorySession, ClearSearchCriteria)
{
    Criteria criteria;
    std::memset(&criteria, 0x5a, sizeof criteria);

    ClearSearchCriteria(criteria);

    Criteria expected;
    std::memset(&expected, 0, sizeof expected);
    expected.PriceType = 'C';
    EXPECT_EQ(std::memcmp(criteria.Keywords, expected.Keywords, sizeof criteria.Keywords), 0);
    EXPECT_EQ(criteria.CategoryNumber, 0);
    EXPECT_EQ(criteria.LowPrice, 0.0);
    EXPECT_EQ(criteria.PriceType, 'C');
}

} // namespace
