// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/supplierdisplay.h"

#include "client/catalog/supplierrecord.h"
#include "client/session/sessions.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/client/catalog/samplerecords.h"
#include "tests/client/support/loggedinpeer.h"

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Checks how a contact's phone number is chosen and how a tab's supplier record is kept, reused or
// fetched again. Records are built as wire text, and the fetch tests run against a scripted peer
// that also shows how many requests were sent. EnsureSessionSupplier works on the global Sessions
// table, so the fixture saves the current tab's supplier text and restores it afterwards.
QByteArray record(const std::map<int, QString> &fields)
{
    return WireRecord(SupplierField::Count, fields);
}

// The tab's supplier record, put back after each test.
class SupplierDisplay : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        m_savedSupplier = Sessions[CurSession].SupplierText;
    }
    void TearDown() override
    {
        // Runs before the base class cleans up, in the reverse order of SetUp.
        Sessions[CurSession].SupplierText = m_savedSupplier;
        LoggedInPeerTest::TearDown();
    }

private:
    QByteArray m_savedSupplier;
};

// The order of choice is the contact's own number, then the supplier's toll-free number, then its
// regular one, with the extension added as " x12". Without a contact name the result is empty,
// even when a number is given.
TEST_F(SupplierDisplay, FormatContactPhone)
{
    const SupplierRecord regular(record({ { SupplierField::Phone, u"555-0100"_s } }));
    EXPECT_EQ(FormatContactPhone(regular, "Ann", "", "12"), QStringLiteral("555-0100 x12"));
    EXPECT_EQ(FormatContactPhone(regular, "Ann", "555-0142", ""), QStringLiteral("555-0142"));
    EXPECT_EQ(FormatContactPhone(regular, "", "555-0142", "12"), QString());

    const SupplierRecord tollFree(record({ { SupplierField::Phone, u"555-0100"_s },
                                           { SupplierField::TollFreePhone, u"800-555-0199"_s } }));
    EXPECT_EQ(FormatContactPhone(tollFree, "Ann", "", ""), QStringLiteral("800-555-0199"));
}

TEST_F(SupplierDisplay, EnsureSessionSupplier)
{
    QByteArray number;
    WireFrame::appendInt32(number, 42);
    const QByteArray fresh = record(
        { { SupplierField::Number, u"42"_s }, { SupplierField::CompanyName, u"Acme Pens"_s } });
    QByteArray gone;
    WireFrame::appendInt32(gone, 43);
    // Two requests are scripted for three calls, because the first call is answered from the
    // record already held.
    peer.expectRequest(Command::SupplierRecord, number)
        .sendReply(WireFrame::textPayload(fresh))
        .expectRequest(Command::SupplierRecord, gone)
        .sendReply(WireFrame::textPayload(""));
    connectToPeer();
    // The tab's own record, whichever tab is the current one.
    SessionRec &tab = Sessions[2];
    CurSession = 1;
    Sessions[1].SupplierText = record({ { SupplierField::Number, u"7"_s } });
    tab.SupplierText
        = record({ { SupplierField::Number, u"42"_s }, { SupplierField::CompanyName, u"Acme"_s } });

    // Held already: nothing is asked.
    EXPECT_TRUE(EnsureSessionSupplier(tab, 42, false));
    // The last argument forces a fetch although the number matches, so "Acme" becomes "Acme Pens".
    EXPECT_TRUE(EnsureSessionSupplier(tab, 42, true));
    EXPECT_EQ(tab.SupplierText, fresh);

    // An empty reply means the supplier is gone: the old record is cleared so it cannot pass for
    // supplier 43.
    EXPECT_FALSE(EnsureSessionSupplier(tab, 43, false));
    EXPECT_TRUE(tab.SupplierText.isEmpty());
    EXPECT_EQ(Sessions[1].SupplierText, record({ { SupplierField::Number, u"7"_s } }));
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("warning|Supplier No Longer Available!") });
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("This supplier is no longer available in the system."));
    expectPeerDone();
    EXPECT_EQ(peer.received().size(), 2);
}

TEST_F(SupplierDisplay, EnsureSessionSupplierWithoutConnection)
{
    ASSERT_NO_FATAL_FAILURE(refuseConnect());
    const QByteArray held = record({ { SupplierField::Number, u"42"_s } });
    SessionRec &tab = Sessions[CurSession];
    tab.SupplierText = held;

    // Failing to ask is not the same as being told the supplier is gone. The held record stays and
    // that warning is not shown.
    EXPECT_FALSE(EnsureSessionSupplier(tab, 43, false));
    EXPECT_EQ(tab.SupplierText, held);
    EXPECT_FALSE(boxes().contains(QStringLiteral("warning|Supplier No Longer Available!")));

    // An empty record belongs to no supplier, not even to number 0.
    tab.SupplierText.clear();
    EXPECT_FALSE(EnsureSessionSupplier(tab, 0, false));
}

} // namespace
