// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The Options dialog's server commands (currency list and change, preference-group labels) and
// the publications list, sent through the client's own connection to the stand-in and read with
// the shared codecs; the dialog's currency change after a change of login; and the
// publications' pages fetched from where the list says.
#include "clientserverfixture.h"

#include "tests/dirserver/httpexchange.h"

#include "client/dialogs/frmsetup.h"
#include "client/dialogs/setuphooks.h"
#include "client/dialogs/setuprules.h"

#include "common/protocol/commands.h"
#include "common/protocol/optionscodec.h"
#include "common/protocol/publicationscodec.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

class OptionsPublicationsE2e : public LoggedInFixture
{
protected:
    // A new session of loginId, as after the client reconnects.
    void reconnectAs(const QString &loginId)
    {
        tcm.CloseSocket();
        Settings.LoginID = loginId;
        Settings.LoggedIn = false;
        ASSERT_TRUE(tcm.EnsureConnected());
    }
};

TEST_F(OptionsPublicationsE2e, ANewCurrencyFromTheListReachesTheNextSession)
{
    const QList<QByteArray> list
        = DecodeCurrencyListReply(tcm.RequestText(Command::CurrencyList, {}));
    QList<QByteArray> codes;
    for (const QByteArray &currency : list)
        codes.append(CurrencyCodeOf(currency));
    EXPECT_EQ(codes, (QList<QByteArray> { "AUD", "GBP", "CAD", "EUR", "USD", "MXN" }));
    EXPECT_TRUE(list.contains("CAD Canadian Dollars (1.3650)"));

    EXPECT_EQ(DecodeSetCurrencyReply(
                  tcm.RequestText(Command::SetCurrency, EncodeSetCurrencyRequest("XYZ"))),
              (SetCurrencyReply { { false, "Unknown currency code XYZ." }, {}, 0 }));
    const SetCurrencyReply changed = DecodeSetCurrencyReply(
        tcm.RequestText(Command::SetCurrency, EncodeSetCurrencyRequest("CAD")));
    ASSERT_TRUE(changed.status.ok) << changed.status.error.constData();
    EXPECT_EQ(changed.symbol, "C$");
    EXPECT_DOUBLE_EQ(changed.factor, 1.365);

    // The dialog keeps the code; with the symbol and factor left as they were, the next session
    // start must bring the new ones.
    Settings.CurrencyCode = u"CAD"_s;
    Settings.CurrencySymbol = u"$"_s;
    Settings.CurrencyFactor = 1;
    ASSERT_NO_FATAL_FAILURE(reconnectAs(u"demo"_s));
    EXPECT_EQ(Settings.CurrencySymbol, u"C$"_s);
    EXPECT_DOUBLE_EQ(Settings.CurrencyFactor, 1.365);
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(OptionsPublicationsE2e, ACurrencyChosenWithANewLoginIsTheNewAccountsOwn)
{
    setupHooks().saveSettings = [] { return true; };
    const auto restore = qScopeGuard([] { setupHooks() = SetupHooks {}; });
    Settings.PasswordFor = kNoFeatureProtected;
    TfrmSetup form;
    form.show();
    form.coid->setText(u"demo2"_s);
    form.PageControl1->setCurrentWidget(form.CurrencyTab);
    const int canadian = form.CurrencyList->findText(u"CAD"_s, Qt::MatchStartsWith);
    ASSERT_GE(canadian, 0);
    form.CurrencyList->setCurrentIndex(canadian);
    form.OKBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(boxes().contains(u"warning|Save Currency"_s));
    EXPECT_EQ(Settings.LoginID, u"demo2"_s);
    EXPECT_EQ(Settings.CurrencyCode, u"CAD"_s);
    EXPECT_EQ(Settings.CurrencySymbol, u"C$"_s);
    EXPECT_TRUE(tcm.IsConnected(true));

    // Each account's own currency, as a session start that asks for none gives it.
    Settings.CurrencyCode.clear();
    ASSERT_NO_FATAL_FAILURE(reconnectAs(u"demo2"_s));
    EXPECT_EQ(Settings.CurrencySymbol, u"C$"_s);
    ASSERT_NO_FATAL_FAILURE(reconnectAs(u"demo"_s));
    EXPECT_EQ(Settings.CurrencySymbol, u"$"_s);
}

TEST_F(OptionsPublicationsE2e, LabelsAreSavedForTheAccountAndRefusedWhereShared)
{
    const PrefGroupLabels labels { "Preferred", "", "Gifts & Awards", "Local", "Rush" };
    EXPECT_EQ(DecodeStatusReply(tcm.RequestText(Command::SavePrefGroupLabels,
                                                EncodePrefGroupLabelsRequest(labels))),
              (StatusReply { true, {} }));
    EXPECT_EQ(
        DecodeStatusReply(tcm.RequestText(Command::SavePrefGroupLabels,
                                          EncodePrefGroupLabelsRequest({ QByteArray(51, 'x') }))),
        (StatusReply { false, "Preference group label 1 is longer than 50 characters." }));

    const std::array<QString, 5> expected
        = { u"Preferred"_s, QString(), u"Gifts & Awards"_s, u"Local"_s, u"Rush"_s };
    ASSERT_NO_FATAL_FAILURE(reconnectAs(u"demo"_s));
    EXPECT_EQ(Settings.PrefGroupLabel, expected);

    // demoalert shows demo's labels and is told why it cannot change them.
    ASSERT_NO_FATAL_FAILURE(reconnectAs(u"demoalert"_s));
    EXPECT_EQ(Settings.PrefGroupLabel, expected);
    const StatusReply shared = DecodeStatusReply(tcm.RequestText(
        Command::SavePrefGroupLabels, EncodePrefGroupLabelsRequest({ "A", "B", "C", "D", "E" })));
    EXPECT_FALSE(shared.ok);
    EXPECT_EQ(shared.error,
              "These preference group labels are shared from account 10001 and "
              "can only be changed there.");
}

TEST_F(OptionsPublicationsE2e, PublicationsListLeadsToPagesTheServerServes)
{
    const QList<PublicationRecord> publications
        = DecodePublicationsReply(tcm.RequestText(Command::Publications, {}), 50);
    ASSERT_EQ(publications.size(), 8);
    QList<QByteArray> groups;
    for (const PublicationRecord &p : publications) {
        if (!groups.contains(p.group))
            groups.append(p.group);
    }
    EXPECT_EQ(groups, (QList<QByteArray> { "Catalogs", "Magazines", "Guides & Charts" }));

    for (const PublicationRecord &p : publications) {
        SCOPED_TRACE(p.name.constData());
        const QUrl address(QString::fromLatin1(p.pageAddress));
        EXPECT_EQ(address.host(), u"127.0.0.1"_s);
        const HttpResponse page = HttpResponse::get(address);
        EXPECT_EQ(page.status, "HTTP/1.0 200 OK");
        EXPECT_EQ(page.title(), QString::fromLatin1(p.name));
    }
    // Asked again in the same run, the list is the same.
    EXPECT_EQ(DecodePublicationsReply(tcm.RequestText(Command::Publications, {}), 50),
              publications);
}

} // namespace
