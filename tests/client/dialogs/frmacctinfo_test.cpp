// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmacctinfo.h"

#include "client/base/settings.h"
#include "client/net/tcm.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/scriptedpeer.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "tests/client/support/loggedinpeer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class AcctInfoTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        // A blank record on every run keeps an account number left by another test from showing up
        // where 0 is expected.
        Settings = userrec();
    }
};

TEST_F(AcctInfoTest, MissingFieldsLeaveTheirBoxesEmptyAndTheAccountNumberIsZeroBeforeALogin)
{
    // The reply is scripted before connecting. Tabs separate the fields: the empty third one is
    // the first address line, and byte C9 is the single-byte form of É, which the window must
    // decode.
    peer.expectRequest(Command::AccountInfo)
        .sendReply(WireFrame::textPayload("Acme\tAnn Lee\t\t\xc9vry, ST 1\t"));
    connectToPeer();
    TfrmAcctInfo form;

    EXPECT_TRUE(form.LoadAccountInfo());
    EXPECT_EQ(form.coname->text(), u"Acme"_s);
    EXPECT_EQ(form.contact->text(), u"Ann Lee"_s);
    EXPECT_EQ(form.addr1->text(), QString());
    EXPECT_EQ(form.addr2->text(), u"\u00c9vry, ST 1"_s);
    // The reply ends after the second address line, so these boxes have no field of their own and
    // must stay empty.
    for (const QLineEdit *box : { form.phone, form.fax, form.email, form.subtype, form.mainacct })
        EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(form.AcctID->text(), u"0"_s);
    for (const QLineEdit *box : form.findChildren<QLineEdit *>())
        EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(form.PageControl1->currentWidget(), form.AcctTab);
    // Wait for the peer to finish before reading its failures, or a late one could be missed.
    EXPECT_TRUE(peer.waitIdle());
    EXPECT_EQ(peer.failures(), QStringList());
}

TEST_F(AcctInfoTest, AnEmptyReplyClosesTheWindow)
{
    peer.expectRequest(Command::AccountInfo).sendReply(QByteArray());
    connectToPeer();
    TfrmAcctInfo form;
    // A marker: it is still there at the end only if the empty reply does not overwrite the boxes.
    form.coname->setText(u"kept"_s);

    form.show();
    // The test never calls LoadAccountInfo itself; showing and activating the window is what
    // starts the request.
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isHidden(); }, 5000));
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.coname->text(), u"kept"_s);
    // The window goes away without telling the user anything.
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(peer.waitIdle());
    EXPECT_EQ(peer.failures(), QStringList());
}

} // namespace
