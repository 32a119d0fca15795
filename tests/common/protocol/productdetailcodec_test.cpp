// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/productdetailcodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductDetailCodec, PreferredMarkIsTheIdATabAndTheMark)
{
    EXPECT_EQ(EncodeProductPreferredRequest("500001", true), QByteArray("500001\t1\0", 9));
    EXPECT_EQ(EncodeProductPreferredRequest("500001", false), QByteArray("500001\t0\0", 9));
    EXPECT_EQ(DecodeProductPreferredRequest(EncodeProductPreferredRequest("500004", true)),
              (ProductPreferredRequest { 500004, true }));
    // A tab inside the id field cannot add a field.
    EXPECT_EQ(EncodeProductPreferredRequest("5\t1", false), QByteArray("51\t0\0", 5));
}

TEST(ProductDetailCodec, MalformedPreferredMarksDoNotDecode)
{
    const char *const payloads[]
        = { "", "500001", "500001\t", "500001\t2", "500001\t1\t", "x\t1", "\t1", "500001\tyes" };
    for (const char *payload : payloads) {
        EXPECT_EQ(DecodeProductPreferredRequest(WireFrame::textPayload(payload)), std::nullopt)
            << payload;
    }
}

} // namespace
