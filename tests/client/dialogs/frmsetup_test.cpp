// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmsetup.h"

#include "client/base/featurepassword.h"
#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/dialogs/setuphooks.h"
#include "client/dialogs/setuprules.h"
#include "client/mainwindow/mainactions.h"
#include "client/mainwindow/maincommands.h"
#include "client/print/dmprint.h"
#include "client/widgets/picturebox.h"
#include "common/passwordhash.h"
#include "common/protocol/commands.h"
#include "common/protocol/optionscodec.h"
#include "common/wireframe.h"
#include "tests/client/support/decimalfieldcases.h"
#include "tests/client/support/fakecommandbinder.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/memorysecretstore.h"
#include "tests/support/tempsettings.h"
#include "tests/support/testdata.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "tests/client/support/loggedinpeer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// --- Rules without a window ---------------------------------------------------------------

TEST(SetupRules, TheProtectionMaskCarriesItsTwoFixedBitsAndOneBitPerBox)
{
    // One row per set of features, with the stored integer it must give; the loop below runs it
    // both ways, from features to mask and back.
    struct Case
    {
        ProtectedFeatures features;
        int mask;
    };
    // The features are named one by one, so a box added to ProtectedFeatures later stays unset
    // here until this line and the last row's sum are extended together.
    ProtectedFeatures all;
    all.StartUp = all.SupplierInfo = all.NetPrices = all.NetSearchSort = all.OptionsAccountInfo
        = all.EditSupplierPersonalInfo = all.SupplierRequests = true;
    ProtectedFeatures startUp;
    startUp.StartUp = true;
    ProtectedFeatures nets;
    nets.NetPrices = nets.NetSearchSort = true;
    ProtectedFeatures personal;
    personal.EditSupplierPersonalInfo = personal.SupplierRequests = true;
    // 17825792 is 16777216 + 1048576, bits 24 and 20, which are set even when no feature is
    // protected. The boxes add their own bits on top: startUp gives 17825792 + 16 = 17825808, and
    // the two net price boxes give 17825792 + 64 + 128 = 17825984. Both sums come back in the
    // dialog tests as the text of "Password For" in the settings file.
    const Case cases[] = {
        { {}, 17825792 },
        { startUp, 17825792 + 16 },
        { nets, 17825792 + 64 + 128 },
        { personal, 17825792 + 1024 + 2048 },
        { all, 17825792 + 16 + 32 + 64 + 128 + 256 + 1024 + 2048 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ProtectionMask(c.features), c.mask);
        // The way back has to drop the fixed bits, or the first row would not compare equal to a
        // ProtectedFeatures with no box set.
        EXPECT_EQ(ProtectedFeaturesOf(c.mask), c.features) << c.mask;
    }
    // Feature 512 has no box and the stored value always carries the fixed bits.
    EXPECT_EQ(ProtectedFeaturesOf(512 | 17825792), ProtectedFeatures {});
}

// ReadMargin and MarginTooSmall look at the same text and must agree. Empty or blank text gives
// the margin's default without a notice, a number below the minimum gives the minimum with a
// notice, and text that is no number gives nullopt and is not called too small as well, so one
// mistake does not lead to two messages.
TEST(SetupRules, MarginsReadWithTheirDefaultsAndMinimums)
{
    struct Case
    {
        QString text;
        Margin margin;
        // What would be saved; nullopt means the text cannot be read, which is different from an
        // empty text with its default.
        std::optional<double> saved;
        bool tooSmall;
    };
    // The minimum is included: at the top "0.3" is raised to 0.4 and flagged, while "0.4" passes
    // as it is. A comma counts as a thousands separator where three digits follow, so "1,000" is
    // 1000, but "1,5" is refused rather than read as 15 or 1.5. The values are compared exactly,
    // so the raised value has to be the very constant 0.4 or 0.25.
    const Case cases[] = {
        { u""_s, Margin::Left, 0.25, false },
        { u"  "_s, Margin::Top, 0.4, false },
        { u"0.2"_s, Margin::Top, 0.4, true },
        { u"0.3"_s, Margin::Top, 0.4, true },
        { u"0.4"_s, Margin::Top, 0.4, false },
        { u"0"_s, Margin::Bottom, 0.25, true },
        { u".5"_s, Margin::Right, 0.5, false },
        { u"1."_s, Margin::Left, 1.0, false },
        { u"1,000"_s, Margin::Left, 1000.0, false },
        { u"1,5"_s, Margin::Top, std::nullopt, false },
        { u"."_s, Margin::Left, std::nullopt, false },
        { u"abc"_s, Margin::Right, std::nullopt, false },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ReadMargin(c.text, c.margin), c.saved) << c.text.toStdString();
        EXPECT_EQ(MarginTooSmall(c.text, c.margin), c.tooSmall) << c.text.toStdString();
    }
}

// The second argument of ReadPercent is the value for empty text and nothing else: "." is refused
// even though 100 is passed with it. Type 4 is the one catalog price type whose empty percent
// means 100; the others tested here mean 0.
TEST(SetupRules, PercentsReadEmptyAsTheirTypeSaysAndRefuseWhatIsNoNumber)
{
    EXPECT_EQ(ReadPercent(u""_s, 0), 0.0);
    EXPECT_EQ(ReadPercent(u""_s, EmptyCatPercent(4)), 100.0);
    EXPECT_EQ(ReadPercent(u"12.5"_s, 0), 12.5);
    // The same comma rule as for margins: "1,250" has three digits after the comma and reads as
    // 1250, "12,5" has one and is refused.
    EXPECT_EQ(ReadPercent(u"1,250"_s, 0), 1250.0);
    EXPECT_EQ(ReadPercent(u"12,5"_s, 0), std::nullopt);
    EXPECT_EQ(ReadPercent(u"."_s, 100), std::nullopt);
    for (int type : { 0, 1, 2, 3, 5 })
        EXPECT_EQ(EmptyCatPercent(type), 0) << type;
    EXPECT_EQ(EmptyCatPercent(4), 100);
    // The limit itself is excluded: 99.99 passes and 100 does not. By the usual definition of a
    // gross margin, 100% would leave no share of the price for the cost, so no price could be
    // worked out from a cost.
    EXPECT_TRUE(GrossMarginAllowed(99.99));
    EXPECT_FALSE(GrossMarginAllowed(100));
    EXPECT_FALSE(GrossMarginAllowed(250));
}

// The result is an index into the list, ready for a combo box, where -1 means that nothing is
// selected. The search runs in two steps, the wanted code first and USD second, and a list without
// either is left unselected instead of falling back to its first entry.
TEST(SetupRules, TheCurrencyChosenIsTheCurrentCodeElseUsdElseNone)
{
    // CAD is listed twice on purpose: the first match, index 1, has to win over index 3. USD sits
    // at index 2, so a fallback cannot be mistaken for the first or the last entry.
    const QStringList list = { u"AUD Australian Dollars (1.52)"_s, u"CAD Canadian Dollars (1.37)"_s,
                               u"USD U.S. Dollars (1)"_s, u"CAD Canadian Dollars (old)"_s };
    struct Case
    {
        QStringList currencies;
        QString code;
        int chosen;
    };
    const Case cases[] = {
        { list, u"CAD"_s, 1 },
        { list, u"EUR"_s, 2 },
        { list, QString(), 2 },
        { list, u"CA"_s, 2 }, // a code is three characters, not a prefix
        { { u"AUD Australian Dollars"_s, u"EUR Euros"_s }, u"GBP"_s, -1 },
        { {}, u"USD"_s, -1 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChooseCurrencyItem(c.currencies, c.code), c.chosen) << c.code.toStdString();
}

// Cleaning and encoding are two steps: CleanGroupLabels trims and removes what would break the
// list, and GroupLabelsRequest joins the result. The request is built from the clean labels here,
// since the position of a label between the tildes is all that tells the reader which group it
// belongs to.
TEST(SetupRules, GroupLabelsAreTrimmedAndJoinedWithTildes)
{
    struct Case
    {
        GroupLabelTexts labels;
        GroupLabelTexts clean;
        QByteArray request; // without its zero byte
    };
    // Five labels need four tildes, so five empty ones give "~~~~" and an empty label in the
    // middle still keeps its place. In the last row "A~B" becomes "AB" and the lone "~" becomes
    // empty, which gives the two tildes in a row before "Caf\xe9"; the e-acute travels as the
    // single Windows-1252 byte 0xE9.
    const Case cases[] = {
        { { u" Gold "_s, u""_s, u"Silver"_s, u""_s, u""_s },
          { u"Gold"_s, u""_s, u"Silver"_s, u""_s, u""_s },
          "Gold~~Silver~~" },
        { {}, {}, "~~~~" },
        // A '~' or tab would shift the labels after it on the server.
        { { u"A~B"_s, u"\tC "_s, u"D\tE"_s, u"~"_s, u"Caf\u00e9"_s },
          { u"AB"_s, u"C"_s, u"DE"_s, u""_s, u"Caf\u00e9"_s },
          "AB~C~DE~~Caf\xe9" },
    };
    for (const Case &c : cases) {
        const GroupLabelTexts clean = CleanGroupLabels(c.labels);
        EXPECT_EQ(clean, c.clean);
        EXPECT_EQ(GroupLabelsRequest(clean), WireFrame::textPayload(c.request));
    }
}

// The first argument says whether the choice is left to auto-detection, the second whether
// stay-alive is on. The prefix "Auto: " depends on the first alone and the word after it on the
// second alone, so the four calls cover the whole table.
TEST(SetupRules, StayAliveStatusNamesAutoDetectAndTheChoice)
{
    EXPECT_EQ(StayAliveStatusText(true, true), u"Auto: On"_s);
    EXPECT_EQ(StayAliveStatusText(true, false), u"Auto: Off"_s);
    EXPECT_EQ(StayAliveStatusText(false, true), u"On"_s);
    EXPECT_EQ(StayAliveStatusText(false, false), u"Off"_s);
}

// --- The dialog -----------------------------------------------------------------------------

// The process's Settings loaded from an empty temporary store (every default), the dialog's
// save going to that store, the font dialog and help scripted.
class SetupDialogTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        // Anything that would connect stays on this machine.
        SetDefaultServerHostOverride(u"127.0.0.1"_s);
        // Settings is shared by the whole process, so it is replaced by a fresh record first;
        // otherwise values set by the test before could survive the load.
        Settings = userrec();
        LoadSettings(Settings, temp.store(), secrets, DefaultPersonalIdPath());
        // Takes the place of the dialog's own way of saving: counts the call and writes to the
        // temporary store. The lambda holds this, so TearDown must take the hook out before the
        // fixture is destroyed.
        setupHooks().saveSettings = [this] {
            ++saves;
            return SaveSettings(Settings, temp.store(), secrets);
        };
        // Reads chosenFont at the time of the call, so a test may set it after SetUp, as long as
        // it does so before clicking the font button.
        setupHooks().chooseFont = [this](QWidget *, const QString &) { return chosenFont; };
        // The logo is a file of its own outside the temporary store, so one left behind by another
        // test would otherwise show up in this one.
        QFile::remove(ReportHeaderLogoPath());
    }
    // Undoes SetUp's changes to process-wide state. The hooks are put back to empty ones because
    // they point into this fixture, and the base class is torn down last, in the reverse of
    // SetUp's order.
    void TearDown() override
    {
        QFile::remove(ReportHeaderLogoPath());
        setupHooks() = SetupHooks {};
        SetDefaultServerHostOverride({});
        LoggedInPeerTest::TearDown();
    }

    // Shows the dialog without running its own event loop, so the test goes on and drives it by
    // clicks. The caller owns the dialog, and closing it does not delete it: tests still read
    // result() and the edits after OK.
    std::unique_ptr<TfrmSetup> openDialog(const QString &startPage = {})
    {
        auto form = std::make_unique<TfrmSetup>(nullptr, startPage);
        form->show();
        return form;
    }
    // A value as the settings file holds it after the save, read by the next run's store.
    QString stored(const QString &section, const QString &name)
    {
        // The fallback "<missing>" keeps a key that was not written apart from one that was
        // written with an empty value.
        return temp.reopen().readString(section, name, u"<missing>"_s);
    }
    // The server name stands for the whole file: a save writes it, so if the key is absent from a
    // newly opened store, no save reached the file. Tests use it to confirm that a refused OK or a
    // discarded change left nothing behind.
    bool anythingSaved()
    {
        return temp.reopen().valueExists(u"Communications"_s, u"Server Name"_s);
    }
    static QByteArray currencyList(const QList<QByteArray> &currencies)
    {
        return EncodeCurrencyListReply(currencies);
    }

    TempSettings temp;
    // Stands in for the place where the clear password is kept, so a test can look up "Login
    // Password" directly and see whether it was stored.
    MemorySecretStore secrets;
    // Calls of the save hook, whether or not a value changed; 0 shows that OK stopped before
    // saving.
    int saves = 0;
    // What the scripted font dialog returns; it stays empty unless a test sets it.
    std::optional<QString> chosenFont;
    // Records the help topics asked for.
    FakeCommandBinder commands { true };
};

// Changes at least one control on nine of the dialog's pages, presses OK once and compares the
// file key by key, so an option saved under another option's key, or overwritten by one, shows up.
// The currency page is the one left out.
TEST_F(SetupDialogTest, OkSavesEveryPageIntoTheSettingsFile)
{
    // The currency, which goes to the new session: below.
    peer.expectRequest(Command::SavePrefGroupLabels,
                       WireFrame::textPayload("Gold~Silver~Bronze~~House"))
        .sendReply(EncodeStatusReply({ true, {} }))
        .expectClosed(); // a new server and login end the session
    // The peer expects the labels first and the close after them: the labels go out on the session
    // that is still open, and the new server name and login end it afterwards. If the dialog
    // disconnected first, the label request would not arrive.
    connectToPeer();
    chosenFont = u"Times New Roman"_s;
    auto form = openDialog();
    TfrmSetup &f = *form;
    // Without a start page the dialog opens on the Communications page.
    ASSERT_EQ(f.PageControl1->currentWidget(), f.CommTab);

    // Pairs one key of the settings file with the step that changes it. The value is the text
    // expected in the file, after trimming and number formatting, not the text entered.
    struct Case
    {
        const char16_t *section;
        const char16_t *name;
        const char16_t *value;
        std::function<void()> change;
    };
    // The steps run from top to bottom in one dialog, and some depend on earlier ones.
    // HideAddToPresMsg is clicked before AddToPresNow, because the second is disabled until the
    // first is checked and Qt ignores click() on a disabled button. CatPrc2 and NetPrc1 are chosen
    // because the percent is taken from the chosen type's edit. Check boxes are toggled from their
    // defaults, so an expected "0" means that the option starts switched on.
    const Case cases[] = {
        { u"Communications", u"Server Name", u"other.example.com",
          [&] { f.servername->setText(u"  other.example.com "_s); } },
        { u"Communications", u"ConnectOnStart", u"0", [&] { f.connectonstart->click(); } },
        { u"Communications", u"Stay Alive", u"1", [&] { f.StayAliveOn->click(); } },
        { u"Communications", u"StayAliveAuto", u"0", [&] { f.StayAliveAuto->click(); } },
        { u"Communications", u"Stay Alive Mins", u"7", [&] { f.StayAliveMin->setValue(7); } },
        { u"Login", u"LoginID", u"4242", [&] { f.coid->setText(u"4242 "_s); } },
        { u"Login", u"Save Password", u"1",
          [&] {
              // Both edits need the same text; if they differ, OK stops with a message before
              // anything is saved.
              f.pwd->setText(u"Secret1"_s);
              f.confpwd->setText(u"Secret1"_s);
          } },
        { u"Security", u"Password For", u"17825984",
          [&] {
              // Two boxes on top of the fixed bits: 17825792 + 64 + 128 = 17825984.
              f.pnets->click();
              f.psort->click();
          } },
        { u"Printer", u"Header", u"Acme Promo",
          [&] { f.RptHeaderTxt->setPlainText(u"  Acme Promo \n"_s); } },
        { u"Printer", u"HeaderAlign", u"2", [&] { f.RptHeaderAlign->setCurrentIndex(2); } },
        { u"Printer", u"FontName", u"Times New Roman", [&] { f.ChangeFontBtn->click(); } },
        { u"Printer", u"LeftMargin", u"0.5", [&] { f.lmarg->setText(u"0.5"_s); } },
        { u"Printer", u"RightMargin", u"0.3", [&] { f.rmarg->setText(u".3"_s); } },
        { u"Printer", u"TopMargin", u"0.6", [&] { f.tmarg->setText(u"0.6"_s); } },
        { u"Printer", u"BottomMargin", u"0.75", [&] { f.bmarg->setText(u"0.75"_s); } },
        { u"Printer", u"DuplexPrinting", u"1", [&] { f.duplexprinting->click(); } },
        { u"Pricing", u"Name", u"Retail", [&] { f.priceprofile->setText(u"Retail"_s); } },
        { u"Pricing", u"CatPriceType", u"2", [&] { f.CatPrc2->click(); } },
        { u"Pricing", u"CatPercent", u"15", [&] { f.CatPrc2Percent->setText(u"15"_s); } },
        { u"Pricing", u"NetPriceType", u"1", [&] { f.NetPrc1->click(); } },
        { u"Pricing", u"NetPercent", u"5", [&] { f.NetPrc1Percent->setText(u"5"_s); } },
        { u"Pricing", u"AdjustExtraCharges", u"1", [&] { f.AdjustExtraCharges->click(); } },
        { u"PrefGroups", u"PrefGroupLabel0", u"Gold",
          [&] { f.PrefGroupLbl1->setText(u"Gold"_s); } },
        { u"PrefGroups", u"PrefGroupLabel1", u"Silver",
          [&] { f.PrefGroupLbl2->setText(u" Silver"_s); } },
        { u"PrefGroups", u"PrefGroupLabel2", u"Bronze",
          [&] { f.PrefGroupLbl3->setText(u"Bronze"_s); } },
        { u"PrefGroups", u"PrefGroupLabel4", u"House",
          [&] { f.PrefGroupLbl5->setText(u"House"_s); } },
        { u"PrefGroups", u"PrefGroupSort", u"1", [&] { f.PrefGroupSort->click(); } },
        { u"Paths", u"Personal ID Path", u"/data/ids.dat",
          [&] { f.PersIDPath->setText(u" /data/ids.dat "_s); } },
        { u"Misc", u"Pers ID Enter From Detail", u"0", [&] { f.PersIDEnterFromDtl->click(); } },
        { u"Messages", u"Default Pic Res", u"S", [&] { f.StdRes->click(); } },
        { u"Messages", u"Hide Clip Msg", u"1", [&] { f.HideClipMsg->click(); } },
        { u"Messages", u"Hide Rate Msg", u"1", [&] { f.HideRateMsg->click(); } },
        { u"Messages", u"Hide Exit Msg", u"1", [&] { f.HideExitMsg->click(); } },
        { u"Messages", u"HideCloseTabMsg", u"1", [&] { f.HideCloseTabMsg->click(); } },
        { u"Messages", u"HideAddToPresMsg", u"1", [&] { f.HideAddToPresMsg->click(); } },
        { u"Messages", u"AddToPresNow", u"0", [&] { f.AddToPresNow->click(); } },
        { u"Misc", u"RememberLastSearch", u"1", [&] { f.RememberLastSearch->click(); } },
        { u"Misc", u"Show List Pics", u"0", [&] { f.ShowListPics->click(); } },
        { u"Misc", u"ProximitySortInCountry", u"0", [&] { f.ProximitySortInCountry->click(); } },
        { u"Misc", u"Show Page Num", u"1", [&] { f.ShowPageNum->click(); } },
        { u"Misc", u"ShowCatPageOnIndexClick", u"1", [&] { f.ShowCatPageOnIndexClick->click(); } },
        { u"Misc", u"ShowCoName", u"1", [&] { f.ShowCoName->click(); } },
        { u"Misc", u"Use Regular Phone Nums", u"1", [&] { f.UseRegPhoneBox->click(); } },
        { u"Misc", u"DisableWebLinks", u"1", [&] { f.DblClickWebLinks->click(); } },
        { u"Misc", u"DisableEmailLinks", u"1", [&] { f.DblClickEmailLinks->click(); } },
        { u"Misc", u"ThumbnailPicRes", u"L", [&] { f.ThumbSRes->click(); } },
    };
    // The changes are all made before the single OK, so they have to survive one another and the
    // one save.
    for (const Case &c : cases)
        c.change();
    f.OKBtn->click();

    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // No box at all, not even for the password: the protected features do change here, but
    // Settings held no password when the dialog was opened.
    EXPECT_EQ(ShownBoxes(prompts), QStringList());
    for (const Case &c : cases) {
        EXPECT_EQ(stored(QString::fromUtf16(c.section), QString::fromUtf16(c.name)),
                  QString::fromUtf16(c.value))
            << QString::fromUtf16(c.name).toStdString();
    }
    // What is not written as such.
    EXPECT_EQ(Settings.ThumbnailRes, 'L');
    EXPECT_EQ(Settings.Password, u"Secret1"_s);
    // The password itself is not in the file, just a hash of it. The check succeeds with "secret1"
    // for "Secret1", so the hash does not depend on upper or lower case, while the clear text in
    // the secret store keeps its case.
    EXPECT_TRUE(
        PasswordHash::verify(u"secret1"_s, stored(u"Login"_s, u"Password Hash"_s).toLatin1()));
    EXPECT_EQ(secrets.secrets.value(u"Login Password"_s), u"Secret1"_s);
    // The edit shows the cleaned label after OK, without the blank that was typed in front of it.
    EXPECT_EQ(f.PrefGroupLbl2->text(), u"Silver"_s);
    EXPECT_FALSE(cm.IsConnected(false));
    expectPeerDone();
}

// A length limit on an edit can cut a longer value as soon as it is put in, and OK would then save
// the shortened text. This test loads values that are too long, presses OK without touching them
// and expects them back whole, then checks that typing is still limited.
TEST_F(SetupDialogTest, LengthLimitsBoundTypingButKeepWhatIsLoadedOrChosenWhole)
{
    // Values longer than their edits take (the server name takes 50, the login 30, the
    // password 20, the pricing name 15, the personal-ID path 80, the header 500).
    const QString server = u"directory."_s + QString(45, u's') + u".example.com"_s;
    // Each value goes past its limit: the server has 10 + 45 + 12 = 67 characters against 50, the
    // login 35 against 30, the password 28 against 20, the pricing name 23 against 15, the path 11
    // + 71 + 4 = 86 against 80, and the header 300 + 1 + 299 = 600 against 500.
    const QString login = QString(35, u'7');
    const QString password = u"correct horse battery staple"_s;
    const QString profile = u"Trade show pricing 2026"_s;
    const QString path = u"/home/user/"_s + QString(71, u'p') + u".dat"_s;
    const QString header = QString(300, u'h') + u'\n' + QString(299, u'h');
    Settings.ServerName = server;
    Settings.LoginID = login;
    SetPassword(Settings, password);
    Settings.PricingName = profile;
    Settings.PersonalIDPath = path;
    Settings.Header = header;
    // Logged in: a server name or login cut short would end the session.
    connectToPeer();

    auto form = openDialog();
    form->OKBtn->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Settings.ServerName, server);
    EXPECT_EQ(Settings.LoginID, login);
    EXPECT_EQ(Settings.Password, password);
    EXPECT_EQ(Settings.PricingName, profile);
    EXPECT_EQ(Settings.Header, header);
    EXPECT_EQ(path.size(), 86);
    EXPECT_EQ(stored(u"Paths"_s, u"Personal ID Path"_s), path);
    // The session is still there, so OK saw the server name and the login as unchanged.
    EXPECT_TRUE(cm.IsConnected(true));

    // Browse and Default Path put in whole paths too.
    auto again = openDialog();
    // 12 + 80 + 4 = 96 characters, past the 80 that can be typed.
    const QString chosen = u"/mnt/shared/"_s + QString(80, u'c') + u".dat"_s;
    prompts.fileNames.enqueue(chosen);
    again->PersIDBrowse->click();
    EXPECT_EQ(again->PersIDPath->text(), chosen);
    // The default path is derived from the data folder, so a folder of 85 characters makes the
    // default longer than the limit as well.
    SetDataLocationOverride(u"/srv/"_s + QString(80, u'd'));
    prompts.questionAnswers.enqueue(true);
    again->PersIDDefPath->click();
    EXPECT_EQ(again->PersIDPath->text(), DefaultPersonalIdPath());
    EXPECT_GT(again->PersIDPath->text().size(), 80);
    // The override is process-wide and has to be lifted before the next test asks for a default
    // path. The edit keeps the long text that was already put in.
    SetDataLocationOverride(std::nullopt);

    // Typing stops at the limit; a longer text may shrink but not grow again.
    QLineEdit *box = again->PersIDPath;
    // The text is longer than 80, so taking one character away still leaves at least 80 and no
    // room for a new one. That is why "xyz" is dropped both before and after the Backspace.
    const QString whole = box->text();
    box->setFocus();
    box->end(false);
    QTest::keyClicks(box, u"xyz"_s);
    EXPECT_EQ(box->text(), whole);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, u"xyz"_s);
    EXPECT_EQ(box->text(), whole.chopped(1));
    // The first key replaces the whole selection, which makes room again; 80 of the 90 keys are
    // then taken and the last ten dropped.
    box->selectAll();
    QTest::keyClicks(box, QString(90, u'k'));
    EXPECT_EQ(box->text(), QString(80, u'k'));
    expectPeerDone();
}

// OK saves and closes even if nothing was changed, and writes the defaults out too, such as the
// top margin of 0.4. Saved starts as true, which is what lets Cancel close without asking.
TEST_F(SetupDialogTest, OkWithNothingChangedSavesAndClosesWithoutAQuestion)
{
    auto form = openDialog();
    EXPECT_TRUE(form->Saved);
    form->OKBtn->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(stored(u"Printer"_s, u"TopMargin"_s), u"0.4"_s);

    // Cancel with nothing changed closes without one too.
    auto again = openDialog();
    again->CancelBtn->click();
    EXPECT_FALSE(again->isVisible());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// Each row makes one change in a new dialog and then tries both ways out: the first Cancel is
// answered No and must keep the dialog open, the second attempt is answered Yes and must close it.
// Settings has to be the same afterwards, which also gives the next row the same starting point.
TEST_F(SetupDialogTest, CancelAfterAnyChangeAsksAndDiscardingKeepsTheOldValues)
{
    struct Case
    {
        const char *what;
        std::function<void(TfrmSetup &)> change;
    };
    const Case cases[] = {
        { "one character typed", [](TfrmSetup &f) { QTest::keyClick(f.servername, Qt::Key_X); } },
        // The window sees typed characters before its controls, even read-only ones.
        { "a character typed into the font name",
          [](TfrmSetup &f) { QTest::keyClick(f.fontname, Qt::Key_Z); } },
        { "a character the margin edit drops",
          [](TfrmSetup &f) { QTest::keyClick(f.lmarg, Qt::Key_Q); } },
        // Mouse-only changes count as well.
        { "connect on start clicked", [](TfrmSetup &f) { f.connectonstart->click(); } },
        { "a price type chosen", [](TfrmSetup &f) { f.CatPrc3->click(); } },
        { "a thumbnail quality chosen", [](TfrmSetup &f) { f.ThumbBRes->click(); } },
        { "the header alignment chosen",
          [](TfrmSetup &f) { f.RptHeaderAlign->setCurrentIndex(0); } },
        { "preference-group sort clicked", [](TfrmSetup &f) { f.PrefGroupSort->click(); } },
        { "the server set to its default", [](TfrmSetup &f) { f.SetToDefaultBtn->click(); } },
        { "the prices reset", [](TfrmSetup &f) { f.PriceResetBtn->click(); } },
    };
    // A copy, taken before the first dialog opens, to compare with after each discard.
    const userrec before = Settings;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The prompt recorder is shared by the rows, so its lists are emptied for the exact
        // comparisons below.
        prompts.shown.clear();
        prompts.questionDefaults.clear();
        auto form = openDialog();
        c.change(*form);

        form->CancelBtn->click(); // answered No
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(ShownBoxes(prompts), QStringList { u"question|Changes Not Saved"_s });
        // No is the default button, so pressing Enter without reading keeps the dialog and its
        // changes.
        EXPECT_EQ(prompts.questionDefaults, QList { Prompts::Answer::No });

        prompts.questionAnswers.enqueue(true);
        // reject() is called directly to show that the question does not hang on the Cancel button
        // alone.
        form->reject(); // Escape and the close button
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(saves, 0);
        EXPECT_EQ(Settings.ServerName, before.ServerName);
        EXPECT_EQ(Settings.ConnectOnStart, before.ConnectOnStart);
        EXPECT_EQ(Settings.CatPriceType, before.CatPriceType);
        EXPECT_EQ(Settings.HeaderAlign, before.HeaderAlign);
    }
    EXPECT_FALSE(anythingSaved());
}

// The margins and percents take every key typed (a ',' dropped would make "1,5" 15) and are
// read whole when left, within their lengths; a stored text that is no number is refused at OK
// (below).
TEST_F(SetupDialogTest, MarginAndPercentEditsAreNumberFields)
{
    auto form = openDialog();
    const QList<QLineEdit *> boxes = form->numberEdits();
    // Four margins, five catalog percents and one net percent make ten. An edit added to the
    // dialog but not to numberEdits() would not be checked by the loop below.
    ASSERT_EQ(boxes.size(), 10);
    for (QLineEdit *box : boxes) {
        // The percent edits of price types that are not chosen are disabled, and a disabled edit
        // takes no keys, so it is enabled for the check.
        box->setEnabled(true);
        ExpectNumberField(box, DecimalValidator::Kind::Amount);
    }
}

// A margin that is too small does not stop OK, unlike one that cannot be read: the notice is
// shown, the value is raised, and the dialog saves and closes.
TEST_F(SetupDialogTest, MarginsBelowTheirMinimumAreNoticedAndRaisedAndEmptyOnesTakeTheDefault)
{
    struct Case
    {
        // A pointer to member, because the table is built before the dialogs exist and each row
        // opens one of its own.
        QLineEdit *TfrmSetup::*edit;
        const char16_t *text;
        const char16_t *name;
        const char16_t *saved;
        bool notice;
    };
    // "0.2" at the top is raised to 0.4 and "0" at the bottom to 0.25, both with the notice. The
    // empty left margin also ends up at 0.25, but silently, since leaving it empty is a valid way
    // to ask for the default. "1" is stored as "1", without added decimals.
    const Case cases[] = {
        { &TfrmSetup::tmarg, u"0.2", u"TopMargin", u"0.4", true },
        { &TfrmSetup::lmarg, u"", u"LeftMargin", u"0.25", false },
        { &TfrmSetup::bmarg, u"0", u"BottomMargin", u"0.25", true },
        { &TfrmSetup::rmarg, u"1", u"RightMargin", u"1", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        prompts.shown.clear();
        auto form = openDialog();
        ((*form).*c.edit)->setText(QString::fromUtf16(c.text));
        form->OKBtn->click();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(ShownBoxes(prompts),
                  c.notice ? QStringList { u"information|Margins Too Small"_s } : QStringList());
        EXPECT_EQ(stored(u"Printer"_s, QString::fromUtf16(c.name)), QString::fromUtf16(c.saved));
    }
}

// OK reads the number fields before it takes anything over. The first problem found gives one box,
// brings the page of the field to the front and puts the cursor in it; Settings and the file stay
// as they were.
TEST_F(SetupDialogTest, OkRefusesANumberFieldItCannotReadAndAGrossMarginOf100)
{
    struct Case
    {
        const char *what;
        // Makes the faulty entry and returns the edit concerned, so that the loop can check where
        // the focus went.
        std::function<QLineEdit *(TfrmSetup &)> enter;
        QWidget *TfrmSetup::*page;
        QString box;
        QString text;
    };
    // The common end of the messages. It takes the description of a number from the validator, so
    // the test follows if that wording changes.
    const QString notANumber = u"is not "_s + DecimalValidator::describe(DecimalValidator::Kind::Amount)
        + u".  Please correct it or clear it."_s;
    const Case cases[] = {
        { "top margin",
          [](TfrmSetup &f) {
              f.tmarg->setText(u"1,5"_s);
              return f.tmarg;
          },
          &TfrmSetup::ReportsTab, u"information|Invalid number"_s,
          u"The top margin \"1,5\" "_s + notANumber },
        { "top margin typed and left",
          [](TfrmSetup &f) {
              // This entry is typed, not set, and then left. On leaving, the edit goes back to
              // "0.5", so at OK its text is a valid number again. The dialog must still remember
              // that "1,5" was refused and say so once, instead of saving 0.5 without a word.
              f.tmarg->setText(u"0.5"_s);
              f.tmarg->selectAll();
              QTest::keyClicks(f.tmarg, u"1,5"_s);
              LeaveNumberField(f.tmarg);
              return f.tmarg;
          },
          &TfrmSetup::ReportsTab, u"information|Invalid number"_s,
          u"The top margin \"1,5\" was not taken: it is not "_s
              + DecimalValidator::describe(DecimalValidator::Kind::Amount)
              + u".  The top margin holds \"0.5\" again; correct it, or save again to keep that."_s },
        { "catalog markup",
          [](TfrmSetup &f) {
              // The type is chosen first, because the percent edit of a type that is not chosen is
              // not read and its text would cause no message.
              f.CatPrc2->click();
              f.CatPrc2Percent->setText(u"5,5"_s);
              return f.CatPrc2Percent;
          },
          &TfrmSetup::PriceTab, u"information|Invalid number"_s,
          u"The catalog markup percent \"5,5\" "_s + notANumber },
        { "net markup",
          [](TfrmSetup &f) {
              f.NetPrc1->click();
              f.NetPrc1Percent->setText(u"."_s);
              return f.NetPrc1Percent;
          },
          &TfrmSetup::PriceTab, u"information|Invalid number"_s,
          u"The net price markup percent \".\" "_s + notANumber },
        { "gross margin of 100",
          [](TfrmSetup &f) {
              // 100 is a readable number, so it passes the number check and is stopped by the
              // limit for gross margins, with a warning of its own.
              f.CatPrc5->click();
              f.CatPrc5Percent->setText(u"100"_s);
              return f.CatPrc5Percent;
          },
          &TfrmSetup::PriceTab, u"warning|Invalid percentage"_s,
          u"The gross profit margin must be less than 100%."_s },
        { "gross margin above 100",
          [](TfrmSetup &f) {
              f.CatPrc5->click();
              f.CatPrc5Percent->setText(u"250"_s);
              return f.CatPrc5Percent;
          },
          &TfrmSetup::PriceTab, u"warning|Invalid percentage"_s,
          u"The gross profit margin must be less than 100%."_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.shown.clear();
        auto form = openDialog();
        // A widget can hold the keyboard focus only in the active window. Activation may fail,
        // depending on the platform, so the focus check below is made only if it worked.
        QApplication::setActiveWindow(form.get());
        QLineEdit *box = c.enter(*form);
        form->OKBtn->click();

        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(ShownBoxes(prompts), QStringList { c.box });
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].text, c.text);
        EXPECT_EQ(form->PageControl1->currentWidget(), (*form).*c.page);
        if (QApplication::activeWindow() == form.get()) {
            EXPECT_TRUE(box->hasFocus());
        }
        EXPECT_EQ(saves, 0);
        // Also shows that the price type clicked in some rows was not carried over into Settings
        // ahead of the check.
        EXPECT_EQ(Settings.CatPriceType, 0);
    }
    EXPECT_FALSE(anythingSaved());

    // A percent edit of a type not chosen is not read.
    auto form = openDialog();
    form->CatPrc5Percent->setText(u"1,5"_s);
    form->OKBtn->click();
    EXPECT_FALSE(form->isVisible());
}

// Calls the handler for leaving the edit directly, so the warning is tested apart from the one at
// OK and does not depend on real focus changes. 100 warns and 99.5 does not.
TEST_F(SetupDialogTest, LeavingTheGrossMarginAt100Warns)
{
    auto form = openDialog();
    form->PageControl1->setCurrentWidget(form->PriceTab);
    form->CatPrc5->click();
    form->CatPrc5Percent->setText(u"100"_s);
    form->CatPrc5PercentExit();
    EXPECT_EQ(ShownBoxes(prompts), QStringList { u"warning|Invalid percentage"_s });
    prompts.shown.clear();
    form->CatPrc5Percent->setText(u"99.5"_s);
    form->CatPrc5PercentExit();
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// An empty percent is saved as a number, and which number depends on the price type: 100 for type
// 4, and 0 for the others in the table. A percent that was entered, like 12.5 for type 3, is saved
// as it is.
TEST_F(SetupDialogTest, EmptyPercentsSaveWhatTheirTypeSays)
{
    struct Case
    {
        QRadioButton *TfrmSetup::*choice;
        const char16_t *text;
        const char16_t *type;
        const char16_t *percent;
    };
    const Case cases[] = {
        { &TfrmSetup::CatPrc4, u"", u"4", u"100" }, { &TfrmSetup::CatPrc1, u"", u"1", u"0" },
        { &TfrmSetup::CatPrc5, u"", u"5", u"0" },   { &TfrmSetup::CatPrc3, u"12.5", u"3", u"12.5" },
        { &TfrmSetup::CatPrc0, u"", u"0", u"0" },
    };
    // The position in this list is the number of the price type, so indexOf() turns the button of
    // a row into the type used for the percent edit and the expected state.
    const QList<QRadioButton *TfrmSetup::*> buttons
        = { &TfrmSetup::CatPrc0, &TfrmSetup::CatPrc1, &TfrmSetup::CatPrc2,
            &TfrmSetup::CatPrc3, &TfrmSetup::CatPrc4, &TfrmSetup::CatPrc5 };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.type).toStdString());
        // Start from another type with a percent, so the one chosen here replaces it.
        Settings.CatPriceType = 2;
        Settings.CatPercent = 7;
        auto form = openDialog();
        ((*form).*c.choice)->click();
        const int type = int(buttons.indexOf(c.choice));
        // Type 0 has no percent edit, so there is nothing to fill in for it; the check of the
        // enabled edits below starts at 1 for the same reason.
        if (type > 0)
            form->catPercentEdits().at(type)->setText(QString::fromUtf16(c.text));
        // Only the chosen type's edit is enabled.
        for (int other = 1; other < 6; ++other)
            EXPECT_EQ(form->catPercentEdits().at(other)->isEnabled(), other == type);
        form->OKBtn->click();
        EXPECT_EQ(stored(u"Pricing"_s, u"CatPriceType"_s), QString::fromUtf16(c.type));
        EXPECT_EQ(stored(u"Pricing"_s, u"CatPercent"_s), QString::fromUtf16(c.percent));
    }
    // The net price has one percent edit of its own; left empty, it is saved as 0.
    auto form = openDialog();
    form->NetPrc1->click();
    form->NetPrc1Percent->clear();
    form->OKBtn->click();
    EXPECT_EQ(stored(u"Pricing"_s, u"NetPriceType"_s), u"1"_s);
    EXPECT_EQ(stored(u"Pricing"_s, u"NetPercent"_s), u"0"_s);
}

// A change to the protected features needs the current password even if features are unlocked at
// the moment, and it withdraws those unlocks. The first OK finds no password waiting in the
// prompts and counts as refused, so the same dialog can be tried again.
TEST_F(SetupDialogTest, ChangingTheProtectedFeaturesAsksForThePasswordAndLocksEverythingAgain)
{
    SetPassword(Settings, u"Secret"_s);
    Settings.UnlockedFeatures = FeatureBit::OptionsAccountInfo | FeatureBit::NetPrices;
    auto form = openDialog();
    form->pstartup->click();

    // Refused: nothing saved, the window stays.
    form->OKBtn->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ShownBoxes(prompts), QStringList { u"password|"_s });
    EXPECT_EQ(Settings.PasswordFor, kNoFeatureProtected);
    EXPECT_EQ(saves, 0);

    // One click on OK uses up both entries: after a wrong password it asks again, and "SECRET" is
    // accepted for "Secret" because case is ignored.
    prompts.passwords << u"wrong"_s << u"SECRET"_s;
    form->OKBtn->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Settings.UnlockedFeatures, 0);
    // 17825792 + 16 for the start-up box.
    EXPECT_EQ(stored(u"Security"_s, u"Password For"_s), u"17825808"_s);

    // An unchanged choice asks nothing.
    prompts.shown.clear();
    // Unlocks one feature again, to show that an OK without a change to the boxes leaves the
    // unlock alone.
    Settings.UnlockedFeatures = FeatureBit::StartUp;
    auto again = openDialog();
    EXPECT_TRUE(again->pstartup->isChecked());
    again->OKBtn->click();
    EXPECT_FALSE(again->isVisible());
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(Settings.UnlockedFeatures, FeatureBit::StartUp);
}

// The two password edits are compared with case, "one" against "One", although the stored hash
// ignores it. A colon in the login does not stop OK; it switches off saving the password, even
// with the box checked, and the login is stored whole.
TEST_F(SetupDialogTest, PasswordsMustMatchAndALoginWithAColonIsNeverSavedWithItsPassword)
{
    auto form = openDialog();
    form->pwd->setText(u"one"_s);
    form->confpwd->setText(u"One"_s);
    form->OKBtn->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ShownBoxes(prompts), QStringList { u"information|Passwords Do Not Match"_s });
    EXPECT_EQ(saves, 0);

    form->confpwd->setText(u"one"_s);
    form->coid->setText(u"4242:ann"_s);
    ASSERT_TRUE(form->SavePwd->isChecked());
    form->OKBtn->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(Settings.SavePassword);
    EXPECT_EQ(Settings.LoginID, u"4242:ann"_s);
    // The check-point's hash follows the new password.
    EXPECT_TRUE(PasswordHash::verify(u"ONE"_s, Settings.PasswordHash.toLatin1()));
    // With saving switched off, the clear password must not reach the secret store; the hash is
    // kept all the same.
    EXPECT_FALSE(secrets.secrets.contains(u"Login Password"_s));
}

// The labels in Settings are replaced as a whole after the server's reply, in the trimmed form
// that was sent. The cleared ones must replace "b", "d" and "e" by empty text instead of leaving
// the old names.
TEST_F(SetupDialogTest, AcceptedLabelsAreSentTrimmedAndKeptOnlyAfterTheServerSaidYes)
{
    peer.expectRequest(Command::SavePrefGroupLabels, WireFrame::textPayload("Gold~~Silver~~"))
        .sendReply(EncodeStatusReply({ true, {} }));
    connectToPeer();
    // Five old labels that are not empty, so a label that was missed would show up in the
    // comparison after OK.
    Settings.PrefGroupLabel = { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s };
    auto form = openDialog(u"PrefGroup"_s);
    EXPECT_EQ(form->PageControl1->currentWidget(), form->PrefGroupTab);
    QTest::keyClicks(form->PrefGroupLbl1, u"x"_s);
    form->PrefGroupLbl1->setText(u" Gold "_s);
    form->PrefGroupLbl2->clear();
    form->PrefGroupLbl3->setText(u"Silver  "_s);
    form->PrefGroupLbl4->clear();
    form->PrefGroupLbl5->clear();
    EXPECT_TRUE(form->GroupLabelsChanged);
    form->OKBtn->click();

    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->PrefGroupLbl1->text(), u"Gold"_s);
    EXPECT_EQ(Settings.PrefGroupLabel,
              (std::array<QString, 5> { u"Gold"_s, u""_s, u"Silver"_s, u""_s, u""_s }));
    EXPECT_EQ(stored(u"PrefGroups"_s, u"PrefGroupLabel2"_s), u"Silver"_s);
    expectPeerDone();
}

// The group labels are shared through the server: they keep to what the wire carries, however
// they arrive.
TEST_F(SetupDialogTest, TheGroupLabelsKeepToWhatTheWireCarries)
{
    auto form = openDialog(u"PrefGroup"_s);
    for (QLineEdit *label : { form->PrefGroupLbl1, form->PrefGroupLbl2, form->PrefGroupLbl3,
                              form->PrefGroupLbl4, form->PrefGroupLbl5 })
        ExpectWin1252Field(label);
}

// The labels are sent before any setting is taken over, so a refusal can stop the whole save. The
// changed server name proves it: it is neither put into Settings nor used to end the session.
TEST_F(SetupDialogTest, ARefusedLabelSaveKeepsTheDialogOpenWithTheServersReasonAndSavesNothing)
{
    struct Case
    {
        QByteArray reply;
        QString text;
    };
    // The server's own reason is shown if there is one. A refusal with an empty reason and a reply
    // with no content both lead to the same general sentence.
    const Case cases[] = {
        { EncodeStatusReply({ false, "Only administrators may rename groups" }),
          u"Only administrators may rename groups"_s },
        { EncodeStatusReply({ false, {} }), u"The server refused the preference group labels."_s },
        // An empty reply is a refusal without a reason, not a server out of reach.
        { WireFrame::textPayload({}), u"The server refused the preference group labels."_s },
    };
    connectToPeer();
    for (const Case &c : cases) {
        // Queued once per row on the one connection, which lasts because a refused save does not
        // disconnect. Settings keeps its empty label, so "Gold" counts as a change in every new
        // dialog and is sent again.
        peer.expectRequest(Command::SavePrefGroupLabels, WireFrame::textPayload("Gold~~~~"))
            .sendReply(c.reply);
        prompts.shown.clear();
        auto form = openDialog();
        form->servername->setText(u"elsewhere"_s);
        form->PrefGroupLbl1->setText(u"Gold"_s);
        form->OKBtn->click();

        EXPECT_TRUE(form->isVisible());
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].kind, u"warning"_s);
        EXPECT_EQ(prompts.shown[0].caption, u"Save Preference Group Labels"_s);
        EXPECT_EQ(prompts.shown[0].text, c.text);
        EXPECT_EQ(form->PrefGroupLbl1->text(), u"Gold"_s);
        EXPECT_TRUE(form->GroupLabelsChanged);
        EXPECT_EQ(Settings.PrefGroupLabel[0], QString());
        EXPECT_EQ(Settings.ServerName, u"127.0.0.1"_s);
        EXPECT_EQ(saves, 0);
        EXPECT_TRUE(cm.IsConnected(true));
    }
    EXPECT_FALSE(anythingSaved());
    expectPeerDone();
}

// Labels that cannot be sent stop OK just as a refusal does, since saving them here alone would
// set them apart from the server's. The last loop makes sure that being offline is not reported as
// a refusal by the server.
TEST_F(SetupDialogTest, OfflineALabelChangeKeepsTheDialogOpenAndTheCurrencyListIsNotChosenFrom)
{
    refuseConnect();
    auto form = openDialog();
    form->PrefGroupLbl2->setText(u"Silver"_s);
    form->OKBtn->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(saves, 0);

    // The currency page offline keeps the list of the dialog's design, which is not chosen from.
    auto other = openDialog();
    other->PageControl1->setCurrentWidget(other->CurrencyTab);
    // The entry shown, "U.S. Dollars", does not begin with a three-letter code as the server's
    // entries do, so there would be nothing to send; the list is therefore disabled and does not
    // count as a change.
    EXPECT_EQ(other->CurrencyList->count(), 6);
    EXPECT_EQ(other->CurrencyList->currentText(), u"U.S. Dollars"_s);
    EXPECT_FALSE(other->CurrencyList->isEnabled());
    EXPECT_FALSE(other->CurrencyChanged);
    for (const FakePrompts::Shown &box : std::as_const(prompts.shown))
        EXPECT_NE(box.caption, u"Save Preference Group Labels"_s);
}

// Unlike the labels, a currency that cannot be sent does not hold up OK: the other options are
// saved, the old currency stays, and there is no box with the caption of a refusal.
TEST_F(SetupDialogTest, ACurrencyChosenWhileOnlineButSavedOfflineIsLeftAsItWas)
{
    peer.expectRequest(Command::CurrencyList)
        .sendReply(currencyList({ "CAD Canadian Dollars (1.365)", "USD U.S. Dollars (1)" }));
    connectToPeer();
    auto form = openDialog();
    form->PageControl1->setCurrentWidget(form->CurrencyTab);
    form->CurrencyList->setCurrentIndex(0);
    form->HideExitMsg->click();
    // Waits for the list to be asked for and answered before the connection is cut below.
    expectPeerDone();

    cm.Disconnect();
    refuseConnect();
    form->OKBtn->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Settings.CurrencyCode, u"USD"_s);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(stored(u"Messages"_s, u"Hide Exit Msg"_s), u"1"_s);
    for (const FakePrompts::Shown &box : std::as_const(prompts.shown))
        EXPECT_NE(box.caption, u"Save Currency"_s);
}

// A new login ends the session at OK; the currency goes to the session of the new login, never
// to the old one (here the new one cannot be made, so the currency stays).
TEST_F(SetupDialogTest, TheCurrencyIsSentAfterTheDisconnectThatANewLoginCauses)
{
    peer.expectRequest(Command::CurrencyList)
        .sendReply(currencyList({ "CAD Canadian Dollars (1.365)", "USD U.S. Dollars (1)" }))
        .expectClosed();
    // Applies to the connection that the new login would need; the first session, to the peer, is
    // made all the same.
    refuseConnect();
    connectToPeer();
    auto form = openDialog();
    form->PageControl1->setCurrentWidget(form->CurrencyTab);
    form->CurrencyList->setCurrentIndex(0);
    form->coid->setText(u"4242"_s);
    form->OKBtn->click();
    expectPeerDone();
    // Entry 0 is the request for the list. value(1) gives an empty array if there is no second
    // entry, so this shows that no SetCurrency was sent before the close.
    EXPECT_EQ(peer.received().value(1), QByteArray()) << "a request on the old login's session";
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Settings.LoginID, u"4242"_s);
    EXPECT_EQ(Settings.CurrencyCode, u"USD"_s);
    EXPECT_EQ(stored(u"Login"_s, u"LoginID"_s), u"4242"_s);
}

// Three visits to the page, three requests. The list is filled again each time and the selection
// worked out anew from Settings, so a choice that was not saved is lost when the page is left and
// opened again.
TEST_F(SetupDialogTest, TheCurrencyListIsLoadedAtEveryVisitAndChoosesByCode)
{
    const QByteArray noUsd = currencyList({ "AUD Australian Dollars (1.52)", "EUR Euros (0.91)" });
    const QByteArray withUsd
        = currencyList({ "AUD Australian Dollars (1.52)", "USD U.S. Dollars (1)" });
    peer.expectRequest(Command::CurrencyList)
        .sendReply(noUsd)
        .expectRequest(Command::CurrencyList)
        .sendReply(withUsd)
        .expectRequest(Command::CurrencyList)
        .sendReply(withUsd);
    connectToPeer();
    // In neither list, so the first visit, without USD, selects nothing, and the second falls back
    // to USD.
    Settings.CurrencyCode = u"GBP"_s;
    auto form = openDialog();
    form->PageControl1->setCurrentWidget(form->CurrencyTab);
    EXPECT_EQ(form->CurrencyList->count(), 2);
    EXPECT_EQ(form->CurrencyList->currentIndex(), -1);
    EXPECT_TRUE(form->CurrencyList->isEnabled());

    form->CurrencyList->setCurrentIndex(0);
    EXPECT_TRUE(form->CurrencyChanged);
    // Another page has to come first: the tab widget reports no change when the current page is
    // set again.
    form->PageControl1->setCurrentWidget(form->MiscTab);
    form->PageControl1->setCurrentWidget(form->CurrencyTab);
    EXPECT_FALSE(form->CurrencyChanged);
    EXPECT_EQ(form->CurrencyList->currentText(), u"USD U.S. Dollars (1)"_s);

    // Changed while the dialog is open, to show that the next visit reads Settings again and does
    // not use a code remembered from the start.
    Settings.CurrencyCode = u"AUD"_s;
    form->PageControl1->setCurrentWidget(form->MiscTab);
    form->PageControl1->setCurrentWidget(form->CurrencyTab);
    EXPECT_EQ(form->CurrencyList->currentIndex(), 0);
    expectPeerDone();
}

// A refusal is told with the server's reason and leaves the currency as it was; the labels the
// server took and the other options are saved all the same.
TEST_F(SetupDialogTest, ACurrencyChangeTakesTheServersSymbolAndFactorOrIsLeftWithTheReason)
{
    struct Case
    {
        QByteArray reply;
        QString box; // the warning's text; empty: the change was taken
    };
    // The accepted change comes last, because it sets Settings to CAD; in a later row the first
    // entry would already be selected and choosing it would be no change. The second row answers
    // with a plain status, without symbol and factor, which also has to be read as a refusal.
    const Case cases[] = {
        { EncodeSetCurrencyReply({ { false, "Currency changes are closed today" }, {}, 0 }),
          u"Currency changes are closed today"_s },
        { EncodeStatusReply({ false, {} }), u"The server refused the currency change."_s },
        { WireFrame::textPayload({}), u"The server refused the currency change."_s },
        { EncodeSetCurrencyReply({ { true, {} }, "C$", 1.365 }), QString() },
    };
    connectToPeer();
    for (const Case &c : cases) {
        // The order of one OK on an open session: the list was asked for on visiting the page,
        // then the labels go out, then the currency. By the time the currency is refused the
        // labels have been accepted, so the dialog saves and closes instead of staying open.
        peer.expectRequest(Command::CurrencyList)
            .sendReply(currencyList({ "CAD Canadian Dollars (1.365)", "USD U.S. Dollars (1)" }))
            .expectRequest(Command::SavePrefGroupLabels, WireFrame::textPayload("Gold~~~~"))
            .sendReply(EncodeStatusReply({ true, {} }))
            .expectRequest(Command::SetCurrency, WireFrame::textPayload("CAD"))
            .sendReply(c.reply);
        prompts.shown.clear();
        // Puts back what the row before saved. Otherwise the click would switch HideExitMsg off,
        // and "Gold" would be no change, so the expected label request would not come.
        Settings.HideExitMsg = false;
        Settings.PrefGroupLabel[0].clear();
        auto form = openDialog();
        form->PageControl1->setCurrentWidget(form->CurrencyTab);
        // Entry 0 is a change only if USD is selected now; were it not, the rest of the row would
        // prove nothing.
        ASSERT_EQ(form->CurrencyList->currentText(), u"USD U.S. Dollars (1)"_s);
        form->CurrencyList->setCurrentIndex(0);
        form->PrefGroupLbl1->setText(u"Gold"_s);
        form->HideExitMsg->click();
        form->OKBtn->click();
        // Lets the peer finish its script for this row before the next row adds to it.
        EXPECT_TRUE(peer.waitIdle());

        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(Settings.HideExitMsg);
        EXPECT_EQ(stored(u"PrefGroups"_s, u"PrefGroupLabel0"_s), u"Gold"_s);
        if (c.box.isEmpty()) {
            EXPECT_TRUE(prompts.shown.isEmpty());
            EXPECT_EQ(Settings.CurrencyCode, u"CAD"_s);
            // Symbol and factor come from the server's reply, not from the text "(1.365)" in the
            // list.
            EXPECT_EQ(Settings.CurrencySymbol, u"C$"_s);
            EXPECT_EQ(Settings.CurrencyFactor, 1.365);
            EXPECT_EQ(stored(u"Pricing"_s, u"CurrencyCode"_s), u"CAD"_s);
        } else {
            ASSERT_EQ(prompts.shown.size(), 1);
            EXPECT_EQ(prompts.shown[0].kind, u"warning"_s);
            EXPECT_EQ(prompts.shown[0].caption, u"Save Currency"_s);
            EXPECT_EQ(prompts.shown[0].text, c.box);
            EXPECT_EQ(Settings.CurrencyCode, u"USD"_s);
            EXPECT_EQ(stored(u"Pricing"_s, u"CurrencyCode"_s), u"USD"_s);
        }
    }
    expectPeerDone();
}

// Which changes end the session at OK: a new server, stay-alive choice or login, and only while
// logged in.
struct DisconnectCase
{
    // Names the row in the test output, through PrintTo.
    const char *what;
    std::function<void(TfrmSetup &)> change;
    // Put into Settings.LoggedIn after connecting, so a connection can exist without a login.
    bool loggedIn;
    bool disconnects;
};

// GoogleTest finds this overload by the type of its argument and prints the name of the row;
// without it, a failure would show the parameter as raw bytes.
void PrintTo(const DisconnectCase &c, std::ostream *os)
{
    *os << c.what;
}

// Adds parameters to the existing fixture. WithParamInterface is used since the fixture already
// derives from a test class, and TestWithParam would bring in a second one.
class SetupDisconnectTest : public SetupDialogTest,
                            public ::testing::WithParamInterface<DisconnectCase>
{
};

TEST_P(SetupDisconnectTest, OkDisconnectsOnlyForWhatTheSessionWasMadeWith)
{
    const DisconnectCase &c = GetParam();
    // The peer is told to expect a close just in the rows that should cause one; in the others,
    // the connection check after OK shows that it is still open.
    if (c.disconnects)
        peer.expectClosed();
    connectToPeer();
    // Comes after connectToPeer() so that it overrides the login state which connecting left
    // behind.
    Settings.LoggedIn = c.loggedIn;
    auto form = openDialog();
    c.change(*form);
    form->OKBtn->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(cm.IsConnected(false), !c.disconnects);
    expectPeerDone();
}

// Server, stay-alive and login changes count while logged in. Blanks around the name do not, as
// the name is trimmed before it is compared, and neither does an option like the sort that has no
// part in the session. In the last row the server does change, but without a login the connection
// is left alone.
INSTANTIATE_TEST_SUITE_P(
    Changes, SetupDisconnectTest,
    ::testing::Values(
        DisconnectCase { "server", [](TfrmSetup &f) { f.servername->setText(u"other"_s); }, true,
                         true },
        DisconnectCase { "stay alive", [](TfrmSetup &f) { f.StayAliveOn->click(); }, true, true },
        DisconnectCase { "login", [](TfrmSetup &f) { f.coid->setText(u"99"_s); }, true, true },
        DisconnectCase { "sort", [](TfrmSetup &f) { f.PrefGroupSort->click(); }, true, false },
        DisconnectCase { "blanks around the same server",
                         [](TfrmSetup &f) { f.servername->setText(u" 127.0.0.1 "_s); }, true,
                         false },
        DisconnectCase { "server while not logged in",
                         [](TfrmSetup &f) { f.servername->setText(u"other"_s); }, false, false }));

// For this subtype three of the ten pages are hidden, which leaves seven. Asking for a hidden one
// as the start page must not bring it up: the dialog opens on Communications instead.
TEST_F(SetupDialogTest, Subtype7SeesNeitherPricesGroupsNorPersonalIdsNorTheirSecurityBoxes)
{
    Settings.Subtype = 7;
    auto form = openDialog(u"PrefGroup"_s);
    // isHidden() is asked instead of isVisible() because the boxes lie on a page that is not in
    // front: isVisible() would be false for all of them, hidden or not.
    for (QCheckBox *box :
         { form->pnets, form->psort, form->psuppinf, form->psupppers, form->prequests })
        EXPECT_TRUE(box->isHidden()) << box->objectName().toStdString();
    EXPECT_FALSE(form->pstartup->isHidden());
    EXPECT_FALSE(form->psetup->isHidden());
    QStringList visibleTabs;
    for (int i = 0; i < form->PageControl1->count(); ++i)
        if (form->PageControl1->isTabVisible(i))
            visibleTabs << form->PageControl1->tabText(i);
    EXPECT_EQ(visibleTabs,
              (QStringList { u"Comm&unications"_s, u"&Login"_s, u"&Security"_s, u"&Reports"_s,
                             u"Curre&ncy"_s, u"Messages"_s, u"&Miscellaneous"_s }));
    EXPECT_EQ(form->PageControl1->currentWidget(), form->CommTab);
}

// The topic is looked up at the click from the page in front, so one dialog can go through the ten
// pages and the recorded list must match in order.
TEST_F(SetupDialogTest, HelpOpensTheTopicOfThePageShown)
{
    refuseConnect(); // the currency page asks the server
    auto form = openDialog();
    const std::pair<QWidget * TfrmSetup::*, int> topics[] = {
        { &TfrmSetup::CommTab, 4 },       { &TfrmSetup::LoginTab, 13 },
        { &TfrmSetup::SecurityTab, 32 },  { &TfrmSetup::ReportsTab, 22 },
        { &TfrmSetup::CurrencyTab, 8 },   { &TfrmSetup::PriceTab, 21 },
        { &TfrmSetup::PrefGroupTab, 19 }, { &TfrmSetup::PersIDTab, 18 },
        { &TfrmSetup::MessagesTab, 45 },  { &TfrmSetup::MiscTab, 14 },
    };
    QList<int> expected;
    for (const auto &[page, topic] : topics) {
        form->PageControl1->setCurrentWidget((*form).*page);
        form->HelpBtn->click();
        expected << topic;
    }
    EXPECT_EQ(commands.helpContexts, expected);
}

// Choosing and erasing work at different times: a chosen picture is written to the logo path at
// once, before OK, whereas Erase only marks the logo and the file goes at OK. Four cases follow
// one another here and build on the file left by the one before.
TEST_F(SetupDialogTest, TheHeaderLogoIsReplacedAtOnceAndErasedAtOk)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(u"logo.png"_s);
    QImage image(60, 30, QImage::Format_RGB32);
    // QImage leaves its pixels uninitialised, so they are filled before saving.
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    const QString notAPicture = dir.filePath(u"logo.jpg"_s);
    {
        // The block closes the file, so its content is on disk before the dialog tries to read it.
        // The name ends in .jpg but the content is text, so judging by the extension would not be
        // enough.
        QFile file(notAPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }

    auto form = openDialog();
    form->PageControl1->setCurrentWidget(form->ReportsTab);
    prompts.fileNames.enqueue(picture);
    form->SelectImgBtn->click();
    EXPECT_TRUE(form->HeaderLogoOn->isChecked());
    EXPECT_TRUE(QFile::exists(ReportHeaderLogoPath()));
    // The picture keeps its size of 60 by 30; it is not scaled on the way in.
    EXPECT_EQ(QImage(ReportHeaderLogoPath()).size(), QSize(60, 30));

    // A file that is no picture: the logo is switched off, the file stays as it was.
    prompts.fileNames.enqueue(notAPicture);
    form->SelectImgBtn->click();
    EXPECT_FALSE(form->HeaderLogoOn->isChecked());
    EXPECT_TRUE(form->HeaderLogo->isHidden());
    EXPECT_EQ(ShownBoxes(prompts),
              (QStringList { u"open|Select Header Logo"_s, u"open|Select Header Logo"_s,
                             u"warning|Could not open picture"_s }));
    EXPECT_TRUE(QFile::exists(ReportHeaderLogoPath()));

    prompts.fileNames.enqueue(picture);
    form->SelectImgBtn->click();
    form->OKBtn->click();
    EXPECT_TRUE(Settings.HeaderLogo);

    // Shown again on the Reports page; Erase asks, and the file goes at OK.
    auto again = openDialog();
    again->PageControl1->setCurrentWidget(again->ReportsTab);
    EXPECT_FALSE(again->HeaderLogo->isHidden());
    EXPECT_FALSE(again->HeaderLogo->isEmpty());
    prompts.shown.clear();
    prompts.questionAnswers.enqueue(true);
    again->EraseBtn->click();
    EXPECT_EQ(ShownBoxes(prompts), QStringList { u"question|Are you sure?"_s });
    // After the confirmation the file is still there; it goes with the OK below.
    EXPECT_TRUE(QFile::exists(ReportHeaderLogoPath()));
    again->OKBtn->click();
    EXPECT_FALSE(Settings.HeaderLogo);
    EXPECT_FALSE(QFile::exists(ReportHeaderLogoPath()));
    EXPECT_EQ(stored(u"Printer"_s, u"HeaderLogo"_s), u"0"_s);

    // A logo that went missing counts as none.
    Settings.HeaderLogo = true;
    auto third = openDialog();
    third->PageControl1->setCurrentWidget(third->ReportsTab);
    EXPECT_FALSE(third->HeaderLogoOn->isChecked());
    third->OKBtn->click();
    EXPECT_FALSE(Settings.HeaderLogo);
}

// The default path is put in only after a Yes, and No is the default answer, so a path typed by
// hand is not lost by accident. A path of blanks is trimmed to nothing at OK and replaced by the
// default.
TEST_F(SetupDialogTest, ThePersonalIdFileDefaultsToTheUsersDataFolder)
{
    auto form = openDialog();
    form->PersIDPath->setText(u"/elsewhere/ids.dat"_s);
    form->PersIDDefPath->click(); // answered No
    EXPECT_EQ(form->PersIDPath->text(), u"/elsewhere/ids.dat"_s);
    EXPECT_EQ(prompts.questionDefaults, QList { Prompts::Answer::No });
    prompts.questionAnswers.enqueue(true);
    form->PersIDDefPath->click();
    EXPECT_EQ(form->PersIDPath->text(), DefaultPersonalIdPath());
    EXPECT_TRUE(DefaultPersonalIdPath().startsWith(GetAppDataDir()));

    form->PersIDPath->setText(u"  "_s);
    form->OKBtn->click();
    EXPECT_EQ(Settings.PersonalIDPath, DefaultPersonalIdPath());
}

// Controls that have no effect under the current choice are disabled. The starting values are set
// here and not left to the defaults, so that each click below has a known direction.
TEST_F(SetupDialogTest, TheDependentControlsFollowTheirChoices)
{
    Settings.StayAlive = false;
    Settings.StayAliveAuto = true;
    Settings.HidePicResMsg = false;
    Settings.HideAddToPresMsg = false;
    auto form = openDialog();
    EXPECT_FALSE(form->StayAliveMin->isEnabled());
    EXPECT_EQ(form->StayAliveStatus->text(), u"Auto: Off"_s);
    EXPECT_FALSE(form->StdRes->isEnabled());
    EXPECT_FALSE(form->AddToPresNow->isEnabled());
    EXPECT_FALSE(form->NetPrc1Percent->isEnabled());

    form->StayAliveOn->click();
    form->StayAliveAuto->click();
    form->HidePicResMsg->click();
    form->HideAddToPresMsg->click();
    form->NetPrc1->click();
    EXPECT_TRUE(form->StayAliveMin->isEnabled());
    // With auto-detection switched off, the status names the user's own choice, without the "Auto:
    // " in front.
    EXPECT_EQ(form->StayAliveStatus->text(), u"On"_s);
    EXPECT_TRUE(form->StdRes->isEnabled());
    EXPECT_TRUE(form->HiRes->isEnabled());
    EXPECT_TRUE(form->AddToPresNow->isEnabled());
    EXPECT_TRUE(form->NetPrc1Percent->isEnabled());
}

// ShowOptionsDialog returns only after the dialog has closed, so the test cannot click in between.
// It queues a callback beforehand, which runs in the dialog's event loop, notes what is shown and
// closes it.
TEST_F(SetupDialogTest, ShowOptionsDialogPassesTheCheckPointAndOpensOnTheAskedPage)
{
    QString seenPage;
    TfrmSetup *seen = nullptr;
    // Has to be called right before whatever opens the dialog. The inner callback refers to the
    // locals of this test, so it must have run before the test ends.
    const auto closeWhenShown = [&] {
        QTimer::singleShot(0, [&] {
            // Kept just for comparison with nullptr: the dialog is gone by the time the test looks
            // at it, so it must not be dereferenced.
            seen = frmSetup;
            if (frmSetup) {
                seenPage = frmSetup->PageControl1->currentWidget()->objectName();
                // Nothing was changed, so Cancel closes without the question about unsaved
                // changes.
                frmSetup->CancelBtn->click();
            }
        });
    };
    closeWhenShown();
    // False because the dialog was cancelled.
    EXPECT_FALSE(ShowOptionsDialog(nullptr, u"PrefGroup"_s));
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seenPage, u"PrefGroupTab"_s);
    EXPECT_EQ(frmSetup, nullptr);

    // Tools > Options: the Communications page.
    QMainWindow window;
    MainActions actions(&window);
    // Connects the real commands to the actions, so that the menu entry opens the dialog. Inside
    // this test the name hides the fixture's recorder.
    MainCommands commands(actions, &window);
    seen = nullptr;
    closeWhenShown();
    actions.ToolsOptions->trigger();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seenPage, u"CommTab"_s);

    // A protected options feature refused: no dialog.
    SetPassword(Settings, u"Secret"_s);
    // Protects the options themselves. No password is waiting in the prompts, so the check-point
    // refuses.
    Settings.PasswordFor = kNoFeatureProtected | FeatureBit::OptionsAccountInfo;
    seen = nullptr;
    closeWhenShown();
    EXPECT_FALSE(ShowOptionsDialog(nullptr));
    // No dialog ran an event loop, so the queued callback is still pending. It runs here, while
    // the locals it refers to still exist, and finds frmSetup null.
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(ShownBoxes(prompts), QStringList { u"password|"_s });
}

} // namespace
