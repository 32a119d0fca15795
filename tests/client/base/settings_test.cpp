// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/settings.h"

#include "common/passwordhash.h"
#include "common/scrambletext.h"
#include "common/updatesignature.h"
#include "common/win1252codec.h"
#include "platform/settingsstore.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/memorysecretstore.h"
#include "tests/support/tempsettings.h"
#include "tests/support/testdata.h"

#include <QFile>
#include <QLocale>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

// Checks how the settings record goes to its INI file and secret store and comes back. The fixture
// saves through one store object and loads through a newly opened one, so a value has to reach the
// file to be seen again. STORED_FIELDS drives the tests of defaults and of the round trip, while
// tables of raw texts check what loading makes of odd input. The password tests follow a secret
// between record, secret store and file. The QDate printer here makes failed comparisons readable.
static void PrintTo(QDate date, std::ostream *os)
{
    *os << date.toString(Qt::ISODate).toStdString();
}

namespace {

// Passed to LoadSettings as the current day, so results that depend on it stay fixed.
const QDate kToday(2024, 3, 15);
// What LoginAlertShownOn becomes when no readable date is stored: the day before kToday.
const QDate kYesterday(2024, 3, 14);
const QString kPersonalPath = u"/home/u/.local/share/TAVO/TAVO-Zidede/Data/personal.dat"_s;
// The name the password has in the secret store. Tests plant and look up secrets under it, so it
// must match the name LoadSettings and SaveSettings use.
const QString kSecretKey = u"Login Password"_s;

userrec loadFrom(TempSettings &temp, SecretStore &secrets)
{
    // A new record each time, so a value from an earlier load cannot pass for one read from the
    // file.
    userrec s;
    LoadSettings(s, temp.reopen(), secrets, kPersonalPath, kToday);
    return s;
}

class SettingsFixture : public ::testing::Test
{
protected:
    // Loads as the next start would: the file read again through a new store object.
    userrec load() { return loadFrom(temp, secrets); }
    // Writes through the store object that is open now; the reopen in load() then replaces that
    // object.
    bool save(const userrec &s) { return SaveSettings(s, temp.store(), secrets); }
    void put(const QString &section, const QString &name, const QString &text)
    {
        temp.store().writeString(section, name, text);
    }
    QString stored(const QString &section, const QString &name)
    {
        return temp.store().readString(section, name, u"<missing>"_s);
    }
    // The names in the file exactly as written, "Section/Name".
    QStringList storedKeys()
    {
        // Pending writes must be on disk before a second QSettings object reads the same file.
        temp.store().sync();
        QSettings ini(temp.fileName(), QSettings::IniFormat);
        QStringList keys = ini.allKeys();
        keys.sort();
        return keys;
    }
    QByteArray fileBytes()
    {
        // The file is read past the store here, so whatever the store still holds has to be
        // written out first.
        temp.store().sync();
        QFile file(temp.fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // googletest builds a new fixture for each test, so each one starts with its own file and an
    // empty secret store.
    TempSettings temp;
    MemorySecretStore secrets;
};

using SettingsLoad = SettingsFixture;
using SettingsSave = SettingsFixture;
using SettingsPassword = SettingsFixture;

// Every stored field but Email (read and written under different names) and the password.
#define STORED_FIELDS(X)                                                                           \
    X(CompanyName) X(Contact) X(Title) X(MailAddress) X(MailCity) X(MailState) X(MailZip)          \
    X(MailCountry) X(Phone) X(Fax) X(Subtype)                                                      \
    X(ServerName) X(ConnectOnStart) X(StayAliveAuto) X(StayAlive) X(StayAliveMins)                 \
    X(CacheCleanCnt) X(UpdatePublicKey)                                                            \
    X(CompanyID) X(LoginID) X(SavePassword)                                                        \
    X(PasswordFor)                                                                                 \
    X(Header) X(HeaderAlign) X(HeaderLogo) X(FontName) X(LeftMargin) X(RightMargin) X(TopMargin)   \
    X(BottomMargin) X(DuplexPrinting)                                                              \
    X(CurrencyCode) X(CurrencySymbol) X(CurrencyFactor) X(PricingName) X(CatPriceType)             \
    X(CatPercent) X(NetPriceType) X(NetPercent) X(AdjustExtraCharges)                              \
    X(PrefGroupLabel) X(PrefGroupSort)                                                             \
    X(PersonalIDPath)                                                                              \
    X(RememberLastSearch) X(ProximitySortInCountry) X(UseRegularPhoneNums) X(ShowPageNum)          \
    X(ShowCoName) X(ShowCatPageOnIndexClick) X(DisableWebLinks) X(DisableEmailLinks)               \
    X(ShowListPics) X(PrintListOps) X(PrintOpsRptType) X(PrintDtlOps) X(DefaultExportFilter)       \
    X(LastSuppSearchType) X(PersIDEnterFromDetail) X(ShowNets) X(ProdListType) X(ThumbnailPicRes)  \
    X(ProductClipOptions) X(RequestMyShipInfo) X(RequestContactPref) X(RequestCall4Chgs)           \
    X(RequestDelConfirm)                                                                           \
    X(HidePicResMsg) X(DefaultPicRes) X(HideClipMsg) X(HideRateMsg) X(HideExitMsg)                 \
    X(HideTemplateNotChangedMsg) X(HideAdminLoginMsg) X(HideAddToPresMsg) X(AddToPresNow)          \
    X(HideCloseTabMsg) X(HideLowScreenResMsg) X(MMAdID) X(MMAdLink) X(NewsText) X(NewsLink)        \
    X(TopCatName) X(TopCatNum) X(TopProdName) X(TopProdTPC) X(NewSuppName) X(NewSuppID)            \
    X(TradeshowName) X(TradeshowRecID) X(MMDistLogoID) X(MMDistLogoLink) X(LoginAlertShownOn)      \
    X(LoginAlertTxt)                                                                               \
    X(LastSavedFolder)

// Moves a loaded value away from its default; texts carry the characters an INI file escapes.
void vary(QString &v, int seed)
{
    // The seed makes the text of each field different, so two fields stored under each other's
    // names show up.
    v = u"v%1 \"é€\", a=b; #c @d"_s.arg(seed);
}
void vary(int &v, int seed)
{
    v += 100 + seed;
}
void vary(bool &v, int)
{
    // Flipped rather than set to true, since several flags default to true and would not change.
    v = !v;
}
void vary(double &v, int seed)
{
    // Added to the default instead of replacing it, which keeps the margins above the least values
    // that loading enforces.
    v += 1.375 + seed;
}
void vary(QDate &v, int seed)
{
    v = QDate(2023, 11, 1).addDays(seed);
}
void vary(char &, int) {} // letters only take certain values: set by hand
// Elements get distinct values: seed 12 gives 120, 121 and so on, and with up to ten elements an
// array does not run into the next seed's range. The overloads for the element types must stand
// above this template, because for int or bool elements a later one would not be found.
template <typename T, std::size_t N>
void vary(std::array<T, N> &a, int seed)
{
    for (std::size_t i = 0; i < N; ++i)
        vary(a[i], seed * 10 + int(i));
}

TEST_F(SettingsLoad, EmptyStoreGivesTheDefaults)
{
    userrec expected; // every other stored value defaults to empty, 0 or off
    expected.ServerName = DefaultServerHost();
    expected.ConnectOnStart = true;
    expected.StayAliveAuto = true;
    expected.StayAliveMins = 4;
    expected.UpdatePublicKey = QString::fromLatin1(UpdateSignature::defaultPublicKeyHex());
    expected.SavePassword = true;
    expected.PasswordFor = 17825792;
    expected.FontName = u"Arial"_s;
    expected.LeftMargin = 0.25;
    expected.RightMargin = 0.25;
    expected.TopMargin = 0.4;
    expected.BottomMargin = 0.25;
    expected.CurrencyCode = u"USD"_s;
    expected.CurrencySymbol = u"$"_s;
    expected.CurrencyFactor = 1;
    expected.PricingName = u"Custom Pricing"_s;
    expected.PersonalIDPath = kPersonalPath;
    expected.ThumbnailPicRes = 'A';
    expected.DefaultPicRes = 'H';
    expected.HidePicResMsg = true;
    expected.AddToPresNow = true;
    expected.NewsText[0] = u"Welcome to TAVO Zidede!"_s;
    expected.Subtype = 2;
    expected.HeaderAlign = 1;
    expected.ProximitySortInCountry = true;
    expected.ShowListPics = true;
    expected.PrintOpsRptType = 'B';
    expected.PersIDEnterFromDetail = true;
    expected.ShowNets = true;
    expected.RequestContactPref = u"P"_s;
    expected.RequestCall4Chgs = true;
    expected.LoginAlertShownOn = kYesterday;

    // Values that are not in the file are set before the load, to see which of them it leaves
    // alone.
    userrec s;
    s.UnlockedFeatures = 3;
    s.ProximityZip = u"10001"_s;
    s.LastOpenedFolder = 7;
    LoadSettings(s, temp.store(), secrets, kPersonalPath, kToday);

// One comparison for each listed field, with the field's name in the message. A field added to
// STORED_FIELDS is checked here and in the round trip without further code, provided its default
// is set above when it is not empty, 0 or off.
#define COMPARE(field) EXPECT_EQ(s.field, expected.field) << #field;
    STORED_FIELDS(COMPARE)
#undef COMPARE
    EXPECT_EQ(s.Email, QString());
    EXPECT_EQ(s.Password, QString());
    // Not stored itself but derived from ThumbnailPicRes, where the default 'A' gives 'H'.
    EXPECT_EQ(s.ThumbnailRes, 'H');
    EXPECT_TRUE(s.FirstRun); // no login ID
    // Run-time state: only the last opened folder is reset.
    EXPECT_EQ(s.LastOpenedFolder, 0);
    EXPECT_EQ(s.UnlockedFeatures, 3);
    EXPECT_EQ(s.ProximityZip, u"10001"_s);
}

TEST_F(SettingsSave, EveryFieldSurvivesSaveAndLoad)
{
    // Starts from the loaded defaults, not from a bare userrec, so that vary() moves each value
    // away from what an absent name would give.
    userrec expected = load();
    int seed = 0;
// The seed goes up with each field, which keeps neighbouring fields of one type apart.
#define VARY(field) vary(expected.field, ++seed);
    STORED_FIELDS(VARY)
#undef VARY
    // Values the rules would change.
    expected.ProdListType = 3;
    expected.PrintOpsRptType = 'E';
    expected.ThumbnailPicRes = 'L';
    expected.DefaultPicRes = 'S';
    expected.ServerName = u"dir.example.com:81"_s;
    expected.Email = u"me@example.com"_s;
    ASSERT_TRUE(save(expected));

    const userrec loaded = load();
#define COMPARE(field) EXPECT_EQ(loaded.field, expected.field) << #field;
    STORED_FIELDS(COMPARE)
#undef COMPARE
    EXPECT_EQ(loaded.ThumbnailRes, 'L');
    // LoginID was varied to a text that is not empty, and an empty one is what makes a first run.
    EXPECT_FALSE(loaded.FirstRun);
    // Written as "E-Mail", read as "Email": empty until the session start refills it.
    EXPECT_EQ(loaded.Email, QString());
}

TEST_F(SettingsSave, WritesEveryValueUnderItsName)
{
    userrec s = load();
    // Without a password the name "Password Hash" would be missing from the file. The password
    // itself goes to the secret store and so has no name in the list below.
    SetPassword(s, u"pw"_s);
    ASSERT_TRUE(save(s));

    // The complete list, compared as a whole: a name too many fails as much as a missing one.
    // Spellings such as "E-Mail" and "MMDistlogoID" are the ones in the file, not those of the
    // fields.
    QStringList expected = {
        u"User/Company Name"_s, u"User/Contact"_s, u"User/Title"_s, u"User/MailAddress"_s,
        u"User/MailCity"_s, u"User/MailState"_s, u"User/MailZip"_s, u"User/MailCountry"_s,
        u"User/Phone"_s, u"User/Fax"_s, u"User/E-Mail"_s, u"User/Subtype"_s,
        u"Communications/Server Name"_s, u"Communications/ConnectOnStart"_s,
        u"Communications/StayAliveAuto"_s, u"Communications/Stay Alive"_s,
        u"Communications/Stay Alive Mins"_s, u"Communications/CacheCleanCnt"_s,
        u"Communications/Update Public Key"_s,
        u"Login/Company ID"_s, u"Login/LoginID"_s, u"Login/Password Hash"_s,
        u"Login/Save Password"_s, u"Security/Password For"_s,
        u"Printer/Header"_s, u"Printer/HeaderAlign"_s, u"Printer/HeaderLogo"_s,
        u"Printer/FontName"_s, u"Printer/LeftMargin"_s, u"Printer/RightMargin"_s,
        u"Printer/TopMargin"_s, u"Printer/BottomMargin"_s, u"Printer/DuplexPrinting"_s,
        u"Pricing/CurrencyCode"_s, u"Pricing/CurrencySymbol"_s, u"Pricing/CurrencyFactor"_s,
        u"Pricing/Name"_s, u"Pricing/CatPriceType"_s, u"Pricing/CatPercent"_s,
        u"Pricing/NetPriceType"_s, u"Pricing/NetPercent"_s, u"Pricing/AdjustExtraCharges"_s,
        u"PrefGroups/PrefGroupSort"_s, u"Paths/Personal ID Path"_s,
        u"Misc/RememberLastSearch"_s, u"Misc/ProximitySortInCountry"_s,
        u"Misc/Use Regular Phone Nums"_s, u"Misc/Show Page Num"_s, u"Misc/ShowCoName"_s,
        u"Misc/ShowCatPageOnIndexClick"_s, u"Misc/DisableWebLinks"_s,
        u"Misc/DisableEmailLinks"_s, u"Misc/Show List Pics"_s, u"Misc/PrintListOps"_s,
        u"Misc/Print Ops Rpt Type"_s, u"Misc/PrintDtlOps"_s, u"Misc/Default Export Filter"_s,
        u"Misc/LastSuppSearchType"_s, u"Misc/Pers ID Enter From Detail"_s, u"Misc/Show Nets"_s,
        u"Misc/ProdListType"_s, u"Misc/ThumbnailPicRes"_s, u"Misc/ProductClipOptions"_s,
        u"Misc/RequestMyShipInfo"_s, u"Misc/RequestContactPref"_s, u"Misc/RequestCall4Chgs"_s,
        u"Misc/RequestDelConfirm"_s,
        u"Messages/Hide Pic Res Msg"_s, u"Messages/Default Pic Res"_s,
        u"Messages/Hide Clip Msg"_s, u"Messages/Hide Rate Msg"_s, u"Messages/Hide Exit Msg"_s,
        u"Messages/HideTemplateNotChangedMsg"_s, u"Messages/HideAdminLoginMsg"_s,
        u"Messages/HideAddToPresMsg"_s, u"Messages/AddToPresNow"_s,
        u"Messages/HideCloseTabMsg"_s, u"Messages/HideLowScreenResMsg"_s,
        u"Messages/MMDistlogoID"_s, u"Messages/MMDistLogoLink"_s,
        u"Messages/LoginAlertShownOn"_s, u"Messages/LoginAlertTxt"_s,
        u"Project Center/LastSavedFolder"_s,
    };
    // Arrays are stored one name per element, with the index from 0 joined to the name:
    // PrefGroupLabel0 to PrefGroupLabel4.
    for (int n = 0; n < 5; ++n) {
        const QString d = QString::number(n);
        expected << u"PrefGroups/PrefGroupLabel"_s + d;
        for (const char *name : {"TopCatName", "TopCatNum", "TopProdName", "TopProdTPC",
                                 "NewSuppName", "NewSuppID", "TradeshowName", "TradeshowRecID"})
            expected << u"Messages/"_s + QLatin1String(name) + d;
    }
    for (int n = 0; n < 4; ++n)
        expected << u"Messages/MMAdID"_s + QString::number(n)
                 << u"Messages/MMAdLink"_s + QString::number(n);
    // These names have a blank before the index, unlike the other arrays.
    for (int n = 0; n < 10; ++n)
        expected << u"Messages/News Text "_s + QString::number(n)
                 << u"Messages/News Link "_s + QString::number(n);
    // storedKeys() sorts too, so the comparison does not depend on the order in the file.
    expected.sort();

    EXPECT_EQ(storedKeys(), expected);
}

TEST_F(SettingsSave, NumbersLettersAndDatesAreWrittenAsText)
{
    userrec s = load();
    // 1.1 has no exact binary form. The text must still be "1.1", with no further digits, and the
    // fifteen digits of the next value must all be kept.
    s.CatPercent = 1.1;
    s.NetPercent = -12.3456789012345;
    // Day and month below ten show that the date is written without leading zeros: 3/4/2024.
    s.LoginAlertShownOn = QDate(2024, 3, 4);
    ASSERT_TRUE(save(s));

    const struct
    {
        QString section, name, text;
    } cases[] = {
        {u"Printer"_s, u"LeftMargin"_s, u"0.25"_s},
        {u"Printer"_s, u"TopMargin"_s, u"0.4"_s},
        {u"Pricing"_s, u"CurrencyFactor"_s, u"1"_s},
        {u"Pricing"_s, u"CatPercent"_s, u"1.1"_s},
        {u"Pricing"_s, u"NetPercent"_s, u"-12.3456789012345"_s},
        {u"Misc"_s, u"Print Ops Rpt Type"_s, u"B"_s},
        {u"Misc"_s, u"ThumbnailPicRes"_s, u"A"_s},
        {u"Messages"_s, u"Default Pic Res"_s, u"H"_s},
        {u"Messages"_s, u"LoginAlertShownOn"_s, u"3/4/2024"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(stored(c.section, c.name), c.text) << qPrintable(c.name);
}

TEST_F(SettingsSave, NumbersIgnoreTheDefaultLocale)
{
    // German writes a decimal comma. A margin stored as "1,5" would be unreadable to the next
    // load, which takes the default 0.25 for it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    userrec s = load();
    s.LeftMargin = 1.5;
    const bool saved = save(s);
    const userrec loaded = load();
    // Put back before the first ASSERT, which would leave the function on failure and keep the
    // German locale for later tests.
    QLocale::setDefault(QLocale::c());

    ASSERT_TRUE(saved);
    EXPECT_EQ(stored(u"Printer"_s, u"LeftMargin"_s), u"1.5"_s);
    EXPECT_EQ(loaded.LeftMargin, 1.5);
}

TEST_F(SettingsSave, FailsWhenTheStoreCannotBeWritten)
{
    // A plain file where the store's folder should be: even root cannot write there.
    QFile blocker(temp.folder() + u"/blocker"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto store = SettingsStore::atFile(blocker.fileName() + u"/TAVO-Zidede.ini"_s);
    // load() still uses the fixture's own working file; only the save goes to the blocked path.
    EXPECT_FALSE(SaveSettings(load(), *store, secrets));
}

// Stored texts and what the rules make of them.
TEST(SettingsRules, StoredTextsAreClampedAndDefaulted)
{
    using Show = std::function<QString(const userrec &)>;
    // Each of these turns one loaded field into text, so that fields of different types can share
    // one table.
    const Show serverName = [](const userrec &s) { return s.ServerName; };
    const Show stayAliveMins = [](const userrec &s) { return QString::number(s.StayAliveMins); };
    // Takes a pointer to the member, so one helper serves the margins, percentages and the
    // currency factor.
    const auto number = [](double userrec::*field) {
        return Show([field](const userrec &s) { return QString::number(s.*field); });
    };
    const Show fontName = [](const userrec &s) { return s.FontName; };
    const Show path = [](const userrec &s) { return s.PersonalIDPath; };
    const Show prodListType = [](const userrec &s) { return QString::number(s.ProdListType); };
    // Two letters: the stored choice, then the resolution derived from it. "AH" means choice 'A'
    // with resolution 'H'.
    const Show thumbnail = [](const userrec &s) -> QString {
        return QString(QChar(s.ThumbnailPicRes)) + QChar(s.ThumbnailRes);
    };
    const Show picRes = [](const userrec &s) { return QString(QChar(s.DefaultPicRes)); };
    const Show rptType = [](const userrec &s) { return QString(QChar(s.PrintOpsRptType)); };
    const Show alertDay = [](const userrec &s) {
        return s.LoginAlertShownOn.toString(Qt::ISODate);
    };

    // Each row is one stored text and the value loaded from it. Unreadable numbers give the
    // default, while readable ones below the least value are raised to it: "many" minutes become
    // 4, but 1, 0 and -7 become 2. There is no such cut at 500. Numbers must be finite and have a
    // decimal point, so "inf" and "1,5" count as unreadable.
    const struct
    {
        // Blanks are treated by field: the server name is trimmed, while a font name keeps its
        // leading blank and falls back to Arial only when there is nothing else in it.
        QString section, name, text;
        Show show;
        // Letters differ as well. ThumbnailPicRes and the report type take the first character, so
        // "High" gives H and "Detail" gives D, but Default Pic Res accepts "S" only as the whole
        // text: "SH" and "s" give H. Dates need month, day and year made of plain digits, the year
        // with two or four of them; anything else gives the day before kToday.
        QString expected;
    } cases[] = {
        {u"Communications"_s, u"Server Name"_s, u"   "_s, serverName, DefaultServerHost()},
        {u"Communications"_s, u"Server Name"_s, u" dir.example.com:81 "_s, serverName,
         u"dir.example.com:81"_s},
        {u"Communications"_s, u"Stay Alive Mins"_s, u"1"_s, stayAliveMins, u"2"_s},
        {u"Communications"_s, u"Stay Alive Mins"_s, u"0"_s, stayAliveMins, u"2"_s},
        {u"Communications"_s, u"Stay Alive Mins"_s, u"-7"_s, stayAliveMins, u"2"_s},
        {u"Communications"_s, u"Stay Alive Mins"_s, u"500"_s, stayAliveMins, u"500"_s},
        {u"Communications"_s, u"Stay Alive Mins"_s, u"many"_s, stayAliveMins, u"4"_s},
        {u"Printer"_s, u"TopMargin"_s, u"0.1"_s, number(&userrec::TopMargin), u"0.4"_s},
        {u"Printer"_s, u"LeftMargin"_s, u"wide"_s, number(&userrec::LeftMargin), u"0.25"_s},
        {u"Printer"_s, u"LeftMargin"_s, u"1,5"_s, number(&userrec::LeftMargin), u"0.25"_s},
        {u"Printer"_s, u"RightMargin"_s, u" 0.75 "_s, number(&userrec::RightMargin), u"0.75"_s},
        {u"Printer"_s, u"BottomMargin"_s, u"-1"_s, number(&userrec::BottomMargin), u"0.25"_s},
        {u"Printer"_s, u"BottomMargin"_s, u"inf"_s, number(&userrec::BottomMargin), u"0.25"_s},
        {u"Pricing"_s, u"CatPercent"_s, u"ten"_s, number(&userrec::CatPercent), u"0"_s},
        {u"Pricing"_s, u"NetPercent"_s, u"nan"_s, number(&userrec::NetPercent), u"0"_s},
        {u"Pricing"_s, u"CurrencyFactor"_s, u""_s, number(&userrec::CurrencyFactor), u"1"_s},
        {u"Pricing"_s, u"CurrencyFactor"_s, u"1.35"_s, number(&userrec::CurrencyFactor),
         u"1.35"_s},
        {u"Printer"_s, u"FontName"_s, u"  "_s, fontName, u"Arial"_s},
        {u"Printer"_s, u"FontName"_s, u" Tahoma"_s, fontName, u" Tahoma"_s},
        {u"Paths"_s, u"Personal ID Path"_s, u""_s, path, kPersonalPath},
        {u"Misc"_s, u"ProdListType"_s, u"5"_s, prodListType, u"0"_s},
        {u"Misc"_s, u"ProdListType"_s, u"4"_s, prodListType, u"4"_s},
        {u"Misc"_s, u"ThumbnailPicRes"_s, u"S"_s, thumbnail, u"LL"_s},
        {u"Misc"_s, u"ThumbnailPicRes"_s, u"L"_s, thumbnail, u"LL"_s},
        {u"Misc"_s, u"ThumbnailPicRes"_s, u"High"_s, thumbnail, u"HH"_s},
        {u"Misc"_s, u"ThumbnailPicRes"_s, u""_s, thumbnail, u"AH"_s},
        {u"Messages"_s, u"Default Pic Res"_s, u"S"_s, picRes, u"S"_s},
        {u"Messages"_s, u"Default Pic Res"_s, u"s"_s, picRes, u"H"_s},
        {u"Messages"_s, u"Default Pic Res"_s, u"SH"_s, picRes, u"H"_s},
        {u"Misc"_s, u"Print Ops Rpt Type"_s, u""_s, rptType, u"B"_s},
        {u"Misc"_s, u"Print Ops Rpt Type"_s, u"Detail"_s, rptType, u"D"_s},
        {u"Messages"_s, u"LoginAlertShownOn"_s, u"3/4/2024"_s, alertDay, u"2024-03-04"_s},
        {u"Messages"_s, u"LoginAlertShownOn"_s, u" 12/31/23 "_s, alertDay, u"2023-12-31"_s},
        {u"Messages"_s, u"LoginAlertShownOn"_s, u"01/02/2024"_s, alertDay, u"2024-01-02"_s},
        {u"Messages"_s, u"LoginAlertShownOn"_s, u"2024-03-04"_s, alertDay, u"2024-03-14"_s},
        {u"Messages"_s, u"LoginAlertShownOn"_s, u"13/1/2024"_s, alertDay, u"2024-03-14"_s},
        {u"Messages"_s, u"LoginAlertShownOn"_s, u"2/30/2024"_s, alertDay, u"2024-03-14"_s},
        {u"Messages"_s, u"LoginAlertShownOn"_s, u"1/2/123"_s, alertDay, u"2024-03-14"_s},
        {u"Messages"_s, u"LoginAlertShownOn"_s, u"1/+2/2024"_s, alertDay, u"2024-03-14"_s},
        {u"Messages"_s, u"LoginAlertShownOn"_s, u"1/2/2024/5"_s, alertDay, u"2024-03-14"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.name + u" = \""_s + c.text + u'"'));
        TempSettings temp;
        MemorySecretStore secrets;
        // Written past SaveSettings, because the texts in question are ones a save might not
        // produce.
        temp.store().writeString(c.section, c.name, c.text);
        EXPECT_EQ(c.show(loadFrom(temp, secrets)), c.expected);
    }
}

TEST(SettingsRules, TheDefaultServerStandsInForTheServicesHost)
{
    // This test works on the global Settings, since DefaultServerHost() takes no record and has to
    // reflect the default server just loaded. The global is put back at the end.
    const userrec kept = Settings;
    Settings = userrec();
    // Taken while the record is empty, so it is the built-in host and not a stored default.
    const QString serviceHost = DefaultServerHost();
    const QString standIn = u"127.0.0.1:4567"_s;
    const struct
    {
        // nullopt leaves the name out of the file, which is a different start from a stored blank
        // text; both must lead to the same default.
        std::optional<QString> defaultServer, serverName;
        QString expectedServer, expectedDefault;
    } cases[] = {
        {std::nullopt, std::nullopt, serviceHost, serviceHost},
        {u"  "_s, u" "_s, serviceHost, serviceHost},
        {u" 127.0.0.1:4567 "_s, std::nullopt, standIn, standIn},
        {standIn, u"   "_s, standIn, standIn},
        {standIn, u"dir.example.com"_s, u"dir.example.com"_s, standIn},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.defaultServer.value_or(u"<none>"_s) + u" / "_s
                                + c.serverName.value_or(u"<none>"_s)));
        TempSettings temp;
        MemorySecretStore secrets;
        if (c.defaultServer)
            temp.store().writeString(u"Communications"_s, u"Default Server"_s, *c.defaultServer);
        if (c.serverName)
            temp.store().writeString(u"Communications"_s, u"Server Name"_s, *c.serverName);
        LoadSettings(Settings, temp.reopen(), secrets, kPersonalPath, kToday);
        EXPECT_EQ(Settings.ServerName, c.expectedServer);
        EXPECT_EQ(DefaultServerHost(), c.expectedDefault);

        // A test's stand-in comes first; saving leaves the value as it was stored.
        SetDefaultServerHostOverride(u"127.0.0.1:1"_s);
        EXPECT_EQ(DefaultServerHost(), u"127.0.0.1:1"_s);
        // The override holds for the whole process, so it is taken back before the save and the
        // next case.
        SetDefaultServerHostOverride({});
        ASSERT_TRUE(SaveSettings(Settings, temp.store(), secrets));
        // The save must neither add the name nor drop it: it exists afterwards exactly when the
        // case stored it.
        EXPECT_EQ(temp.reopen().valueExists(u"Communications"_s, u"Default Server"_s),
                  c.defaultServer.has_value());
    }
    Settings = kept;
}

TEST_F(SettingsLoad, ADamagedFileKeepsWhatReadsAndTellsTheUserOnce)
{
    // Has to exist before the damaged file is loaded, since that load shows a warning box.
    FakePrompts prompts;
    userrec before = load();
    before.LoginID = u"jsmith"_s;
    before.Header = u"Acme Promotions"_s;
    before.PrefGroupLabel[0] = u"Gold"_s;
    before.ServerName = u"dir.example.com:81"_s;
    ASSERT_TRUE(save(before));
    // A hand edit left a quote open above everything else.
    const QByteArray damaged = "[Notes]\nTodo=\"call Jo\n\n" + fileBytes();
    {
        // The inner block closes the file, and so writes it out, before the load reads it.
        QFile file(temp.fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    }

    const userrec after = load();
    EXPECT_EQ(after.LoginID, u"jsmith"_s);
    EXPECT_FALSE(after.FirstRun);
    EXPECT_EQ(after.Header, u"Acme Promotions"_s);
    EXPECT_EQ(after.PrefGroupLabel[0], u"Gold"_s);
    EXPECT_EQ(after.ServerName, u"dir.example.com:81"_s);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, u"warning"_s);
    const QString aside = temp.fileName() + u".damaged-"_s;
    EXPECT_TRUE(prompts.shown[0].text.contains(aside)) << prompts.shown[0].text.toStdString();
    // The path of the copy is read from the message itself, from the known prefix to the end of
    // the text. This relies on the path being the last thing the message says.
    QFile copy(prompts.shown[0].text.mid(prompts.shown[0].text.indexOf(aside)).trimmed());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The copy holds the whole file as it was found, the broken part included.
    EXPECT_EQ(copy.readAll(), damaged);

    // Saved and loaded again: the values stay, and nothing more is said.
    ASSERT_TRUE(save(after));
    EXPECT_EQ(load().Header, u"Acme Promotions"_s);
    EXPECT_EQ(prompts.shown.size(), 1);
}

TEST_F(SettingsLoad, NewInstallErasesAllButGroupLabelsAndPath)
{
    // This marker makes the next load wipe the file. The values below are planted to show what
    // goes and what stays.
    put(u"User"_s, u"New Install"_s, u"YES"_s);
    put(u"User"_s, u"Company Name"_s, u"Acme"_s);
    put(u"Login"_s, u"LoginID"_s, u"acme1"_s);
    // Differs from the default, so ShowNets being true after the load proves that the stored value
    // is gone.
    put(u"Misc"_s, u"Show Nets"_s, u"0"_s);
    // A section that the settings record does not read is erased along with the rest.
    put(u"Requests"_s, u"Kept By Others"_s, u"x"_s);
    put(u"PrefGroups"_s, u"PrefGroupLabel2"_s, u"Preferred"_s);
    put(u"Paths"_s, u"Personal ID Path"_s, u"/data/mine.dat"_s);
    secrets.write(kSecretKey, u"secret"_s);

    const userrec s = load();
    EXPECT_TRUE(s.FirstRun);
    EXPECT_EQ(s.CompanyName, QString());
    EXPECT_EQ(s.LoginID, QString());
    EXPECT_TRUE(s.ShowNets);
    EXPECT_EQ(s.PrefGroupLabel[2], u"Preferred"_s);
    EXPECT_EQ(s.PersonalIDPath, u"/data/mine.dat"_s);
    // The wipe reaches the secret store as well; otherwise the old password would come back
    // without its login ID.
    EXPECT_TRUE(secrets.secrets.isEmpty());

    // Opened again to see that the erasure is in the file. The marker must be gone too, or each
    // later start would wipe the settings again.
    temp.reopen();
    EXPECT_FALSE(temp.store().valueExists(u"User"_s, u"New Install"_s));
    EXPECT_FALSE(temp.store().valueExists(u"Requests"_s, u"Kept By Others"_s));
}

TEST_F(SettingsLoad, NewInstallOnlyForExactlyYes)
{
    // The comparison minds upper and lower case, so this text is not the marker and everything
    // stays.
    put(u"User"_s, u"New Install"_s, u"yes"_s);
    put(u"User"_s, u"Company Name"_s, u"Acme"_s);
    put(u"Login"_s, u"LoginID"_s, u"acme1"_s);

    const userrec s = load();
    EXPECT_FALSE(s.FirstRun);
    EXPECT_EQ(s.CompanyName, u"Acme"_s);
    EXPECT_EQ(s.LoginID, u"acme1"_s);
}

TEST(SettingsRules, OldPrintOptionsBecomeBitsAndAreRemoved)
{
    // The position in this list is the number of the bit that the option becomes.
    const QStringList oldNames = {u"Print Ops Supp Contact"_s, u"Print Ops Nets"_s,
                                  u"Print Ops PrCode"_s, u"Print Ops ItemNum"_s,
                                  u"Print Ops Ratings"_s};
    const struct
    {
        QStringList texts; // by old name; empty: absent
        // A stored "0" sets the bit; "1" or an absent name leaves it clear. Zeros at positions 1,
        // 3 and 4 give 2 + 8 + 16 = 26. In the last row one old name is enough for the stored
        // PrintListOps of 4 to be passed over, which gives 0.
        int expected;
    } cases[] = {
        {{u"0"_s, u"1"_s, {}, {}, {}}, 1},
        {{u"1"_s, u"0"_s, u"1"_s, u"0"_s, u"0"_s}, 2 | 8 | 16},
        {{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}, 31},
        {{u"1"_s, {}, {}, {}, {}}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.texts.join(u',')));
        TempSettings temp;
        MemorySecretStore secrets;
        temp.store().writeInteger(u"Misc"_s, u"PrintListOps"_s, 4); // ignored while old ones exist
        for (int i = 0; i < oldNames.size(); ++i) {
            if (!c.texts[i].isEmpty())
                temp.store().writeString(u"Misc"_s, oldNames[i], c.texts[i]);
        }
        EXPECT_EQ(loadFrom(temp, secrets).PrintListOps, c.expected);
        // The old names must be gone from the file after one load. If they stayed, they would
        // override the new value at each start.
        temp.reopen();
        for (const QString &name : oldNames)
            EXPECT_FALSE(temp.store().valueExists(u"Misc"_s, name)) << qPrintable(name);
    }
}

TEST(SettingsRules, LoginIdDefaultsToTheCompanyNumber)
{
    // The company number stands in only when no login ID is stored, and "0" counts as having no
    // number. FirstRun follows from the result: it is true exactly when the login ID ends up
    // empty.
    const struct
    {
        QString companyId;
        std::optional<QString> loginId;
        QString expected;
        bool firstRun;
    } cases[] = {
        {u"12345"_s, std::nullopt, u"12345"_s, false},
        {u"12345"_s, u""_s, u""_s, true}, // a stored empty ID is kept
        {u"0"_s, std::nullopt, u""_s, true},
        {u"12345"_s, u"acme"_s, u"acme"_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.companyId + u'/' + c.loginId.value_or(u"(none)"_s)));
        TempSettings temp;
        MemorySecretStore secrets;
        temp.store().writeString(u"Login"_s, u"Company ID"_s, c.companyId);
        if (c.loginId)
            temp.store().writeString(u"Login"_s, u"LoginID"_s, *c.loginId);
        const userrec s = loadFrom(temp, secrets);
        EXPECT_EQ(s.LoginID, c.expected);
        EXPECT_EQ(s.FirstRun, c.firstRun);
    }
}

TEST_F(SettingsSave, EmailIsWrittenAsEMail)
{
    userrec s = load();
    s.Email = u"me@example.com"_s;
    ASSERT_TRUE(save(s));
    // The names are looked up in a newly opened store, so the result is what the file holds.
    temp.reopen();
    EXPECT_EQ(stored(u"User"_s, u"E-Mail"_s), u"me@example.com"_s);
    EXPECT_FALSE(temp.store().valueExists(u"User"_s, u"Email"_s));
}

TEST_F(SettingsSave, DistributorLogoIdReplacesTheOtherSpelling)
{
    // Stored under the spelling with a capital L, which loading must still accept.
    put(u"Messages"_s, u"MMDistLogoID"_s, u"77"_s);
    userrec s = load();
    EXPECT_EQ(s.MMDistLogoID, 77);
    s.MMDistLogoID = 78;
    ASSERT_TRUE(save(s));
    // Looked up in the list of names as the file has them, because the two spellings differ only
    // in the case of one letter.
    EXPECT_TRUE(storedKeys().contains(u"Messages/MMDistlogoID"_s));
    EXPECT_FALSE(storedKeys().contains(u"Messages/MMDistLogoID"_s));
    EXPECT_EQ(load().MMDistLogoID, 78);
}

QByteArray scrambled(const QString &password)
{
    // The order matters: the text first becomes Windows-1252 bytes, and those bytes are scrambled.
    // The migration test turns the result back into text to plant it in the file.
    return ScrambleText(Win1252Codec::fromUnicode(password));
}

TEST_F(SettingsPassword, KeptInTheSecretStoreOnlyAndNeverInTheFile)
{
    const QString password = u"Tr0ub4dor&3"_s;
    for (const bool savePassword : {true, false}) {
        SCOPED_TRACE(savePassword ? "Save Password on" : "Save Password off");
        // An old secret is planted in both rounds. With saving on it must be replaced by the new
        // password, with saving off it must be removed.
        secrets.secrets.insert(kSecretKey, u"stale"_s);
        userrec s = load();
        s.SavePassword = savePassword;
        SetPassword(s, password);
        ASSERT_TRUE(save(s));

        const QByteArray file = fileBytes();
        EXPECT_FALSE(file.contains(password.toUtf8()));
        // The scrambled form must not appear in the file either, only the hash.
        EXPECT_FALSE(file.contains(scrambled(password)));
        EXPECT_EQ(secrets.secrets.contains(kSecretKey), savePassword);

        const userrec loaded = load();
        // The hash is stored whether or not the password is kept, so with saving off the loaded
        // record has no password but can still check one.
        EXPECT_EQ(loaded.Password, savePassword ? password : QString());
        EXPECT_TRUE(PasswordHash::verify(password, loaded.PasswordHash.toLatin1()));
        EXPECT_FALSE(PasswordHash::verify(u"wrong"_s, loaded.PasswordHash.toLatin1()));
    }
}

TEST_F(SettingsPassword, EmptyPasswordLeavesNothingBehind)
{
    userrec s = load();
    // A first password leaves both traces, the secret and the stored hash, so that the empty one
    // has something to remove.
    SetPassword(s, u"first"_s);
    ASSERT_TRUE(save(s));
    SetPassword(s, QString());
    ASSERT_TRUE(save(s));

    EXPECT_FALSE(secrets.secrets.contains(kSecretKey));
    EXPECT_FALSE(temp.store().valueExists(u"Login"_s, u"Password Hash"_s));
    EXPECT_EQ(load().Password, QString());
}

// The first start after the password was saved: the load does not make the slow hash; the
// password serves the login at once, the hash is made when needed and saved, and a new
// password replaces it.
TEST_F(SettingsPassword, HashIsLeftToAJobWhenOnlyTheSecretIsKept)
{
    // Saving is on and the secret is there, but no hash is stored: the state that leaves a hash to
    // be made after the load.
    put(u"Login"_s, u"Save Password"_s, u"1"_s);
    secrets.write(kSecretKey, u"kept"_s);
    {
        userrec s = load();
        EXPECT_EQ(s.Password, u"kept"_s);
        ASSERT_TRUE(s.PasswordHashInProgress);
        EXPECT_TRUE(s.PasswordHash.isEmpty());
        // Called with false while the hash is still to be made, it returns false and leaves the
        // record waiting.
        EXPECT_FALSE(SettlePasswordHash(s, false));

        // Saved before anyone made it: the save makes it rather than drop it.
        ASSERT_TRUE(save(s));
        EXPECT_TRUE(
            PasswordHash::verify(u"kept"_s, stored(u"Login"_s, u"Password Hash"_s).toLatin1()));
        // After the save the hash exists, so the same call now moves it into the record and clears
        // the flag.
        EXPECT_TRUE(SettlePasswordHash(s, false));
        EXPECT_FALSE(s.PasswordHashInProgress);
        EXPECT_TRUE(PasswordHash::verify(u"kept"_s, s.PasswordHash.toLatin1()));
    }
    // With the hash stored, a start leaves none to make.
    EXPECT_FALSE(load().PasswordHashInProgress);
    {
        // Without the stored hash the next load again leaves one to be made for "kept". Setting a
        // new password before that is settled must win, so the hash in the record has to fit
        // "typed".
        temp.store().deleteKey(u"Login"_s, u"Password Hash"_s);
        userrec s = load();
        SetPassword(s, u"typed"_s);
        EXPECT_TRUE(SettlePasswordHash(s, false));
        EXPECT_TRUE(PasswordHash::verify(u"typed"_s, s.PasswordHash.toLatin1()));
        EXPECT_FALSE(PasswordHash::verify(u"kept"_s, s.PasswordHash.toLatin1()));
    }
}

TEST_F(SettingsPassword, OldScrambledPasswordIsMigratedAndRemoved)
{
    // The é lies outside ASCII, so the password survives only if Windows-1252 is used in both
    // directions.
    const QString password = u"Old$ecret é"_s;
    for (const bool savePassword : {true, false}) {
        SCOPED_TRACE(savePassword ? "Save Password on" : "Save Password off");
        // The first round leaves its secret behind, which would hide a mistake in the round with
        // saving off.
        secrets.secrets.clear();
        put(u"Login"_s, u"Save Password"_s, savePassword ? u"1"_s : u"0"_s);
        put(u"Login"_s, u"Password"_s, Win1252Codec::toUnicode(scrambled(password)));

        // Gone from the file during the load itself, not at the next save.
        userrec s;
        LoadSettings(s, temp.reopen(), secrets, kPersonalPath, kToday);
        // Opened directly and not through fileBytes(), whose sync() could write the change out and
        // hide that the load had not done so.
        QFile file(temp.fileName());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The line break in front ties the match to the start of a line, so the name "Save
        // Password" does not count as a hit.
        EXPECT_FALSE(file.readAll().contains(QByteArray("\nPassword=")));
        EXPECT_FALSE(temp.store().valueExists(u"Login"_s, u"Password"_s));

        // The password serves this session in both rounds. With saving off it is only in the
        // record, and the secret store gives an empty text.
        EXPECT_EQ(s.Password, password);
        EXPECT_TRUE(PasswordHash::verify(password, s.PasswordHash.toLatin1()));
        EXPECT_EQ(secrets.read(kSecretKey), savePassword ? password : QString());
        // The hash is written during the load as well, because the old form it was made from is
        // already gone from the file.
        EXPECT_TRUE(PasswordHash::verify(
            password, stored(u"Login"_s, u"Password Hash"_s).toLatin1()));
    }
}

} // namespace
