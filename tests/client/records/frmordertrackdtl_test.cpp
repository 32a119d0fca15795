// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/frmordertrackdtl.h"

#include "common/protocol/commands.h"
#include "common/protocol/ordertrackcodec.h"
#include "common/protocol/recordid.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"

#include <QLabel>

namespace {

class OrderTrackDetailTest : public LoggedInPeerTest
{ };

// The supplier's name and the order's numbers come from the server: what looks like HTML shows
// as written, also without the programs' label guard.
TEST_F(OrderTrackDetailTest, TheServersTextsShowAsWritten)
{
    OrderTrackDetail detail;
    detail.supplierId = 50001;
    detail.supplierName = "<img src=x><b>Acme</b>";
    detail.orderNumber = "<i>SO-1</i>";
    detail.trackingNumber = "<a href=\"file:///\">1Z999</a>";
    peer.expectRequest(Command::OrderTrackDetail, EncodeRecordId(7))
        .sendReply(WireFrame::textPayload(EncodeOrderTrackDetail(detail)));
    connectToPeer();
    TfrmOrderTrackDtl window(7, false);
    ASSERT_TRUE(window.LoadOrder());
    expectPeerDone();

    const struct
    {
        const char *name;
        QString text;
    } labels[] = {
        { "Supplier", QStringLiteral("<img src=x><b>Acme</b> (TAVO 50001)") },
        { "OrderNumLbl", QStringLiteral("Order <i>SO-1</i>") },
        { "ShipTrack", QStringLiteral("<a href=\"file:///\">1Z999</a>") },
    };
    for (const auto &l : labels) {
        SCOPED_TRACE(l.name);
        const auto *label = window.findChild<QLabel *>(QLatin1StringView(l.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), l.text);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

} // namespace
