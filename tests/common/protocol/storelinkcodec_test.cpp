// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/storelinkcodec.h"

#include "common/protocol/sortkeyscodec.h"
#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

// Here each id is followed by a tab, the last one too: 7 + 7 + 1 = 15 bytes for two ids.
TEST(StoreLinkCodec, IdsRoundTrip)
{
    EXPECT_EQ(EncodeStoreLinkRequest({ 500001, 500004 }), QByteArray("500001\t500004\t\0", 15));
    const QList<qint32> lists[] = { {}, { 500001 }, { 500001, 500004, 510001 } };
    for (const QList<qint32> &ids : lists)
        EXPECT_EQ(DecodeStoreLinkRequest(EncodeStoreLinkRequest(ids)), ids);
}

TEST(StoreLinkCodec, MalformedRequestsDoNotDecode)
{
    // A missing last tab, an empty id, a space or ten digits refuse the whole request, not just
    // one id.
    const char *const payloads[]
        = { "500001", "500001\t500004", "500001\t\t", "x\t", "\t", "500001 \t", "1234567890\t" };
    for (const char *payload : payloads)
        EXPECT_EQ(DecodeStoreLinkRequest(WireFrame::textPayload(payload)), std::nullopt) << payload;
    // The limit itself still decodes, and repeated ids are allowed. The encoder does not shorten a
    // longer list; the decoder refuses it.
    const QList<qint32> most(kMaxIdListIds, 500001);
    EXPECT_EQ(DecodeStoreLinkRequest(EncodeStoreLinkRequest(most)), most);
    EXPECT_EQ(DecodeStoreLinkRequest(EncodeStoreLinkRequest(most + QList<qint32> { 500001 })),
              std::nullopt)
        << "more products than a search finds";
}

} // namespace
