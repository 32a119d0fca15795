// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/frmordertrackdtl.h"

#include "common/protocol/commands.h"
#include "common/protocol/ordertrackcodec.h"
#include "common/protocol/recordid.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/win1252fieldcases.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

// The alert address keeps to what the wire carries, however it arrives, and goes as it shows.
TEST_F(OrderTrackDetailTest, TheAlertAddressKeepsToWhatTheWireCarries)
{
    TfrmOrderTrackDtl window(7, false);
    ExpectWin1252Field(window.alertEmail());

    TypeText(window.alertEmail(), QStringLiteral("zo\u00eb\u2603@example.com"));
    EXPECT_EQ(window.alertEmail()->text(), QStringLiteral("zo\u00eb@example.com"));
    peer.expectRequest(Command::OrderTrackAlerts,
                       EncodeOrderTrackAlerts({ 7, false, "zo\xeb@example.com" }))
        .sendReply(QByteArray(1, '\x01'));
    connectToPeer();
    window.findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
    expectPeerDone();
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

} // namespace
