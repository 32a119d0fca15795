// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/settings.h"

#include "client/base/folders.h"
#include "client/base/mdydate.h"
#include "client/base/passwordhashjob.h"
#include "client/base/messageboxes.h"
#include "common/numbertext.h"
#include "common/passwordhash.h"
#include "common/scrambletext.h"
#include "common/updatesignature.h"
#include "common/win1252codec.h"
#include "platform/keyringsecretstore.h"
#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;

userrec Settings;

namespace {

QString &defaultServerHostOverride()
{
    static QString host;
    return host;
}

QString defaultServerOf(const userrec &settings)
{
    if (!defaultServerHostOverride().isEmpty())
        return defaultServerHostOverride();
    if (!settings.DefaultServer.isEmpty())
        return settings.DefaultServer;
    return QStringLiteral("online.tavozidede.com");
}

} // namespace

QString DefaultServerHost()
{
    return defaultServerOf(Settings);
}

void SetDefaultServerHostOverride(const QString &host)
{
    defaultServerHostOverride() = host;
}

QString DefaultPersonalIdPath()
{
    return GetAppDataDir() + QStringLiteral("Data/personal.dat");
}

void SetPassword(userrec &settings, const QString &password)
{
    settings.PasswordHashInProgress.reset();
    settings.Password = password;
    settings.PasswordHash = QString::fromLatin1(PasswordHash::hash(password));
}

bool SettlePasswordHash(userrec &settings, bool wait)
{
    if (!settings.PasswordHashInProgress)
        return true;
    // result() makes the hash here when no worker has begun it.
    if (!wait && !settings.PasswordHashInProgress->isFinished())
        return false;
    settings.PasswordHash = QString::fromLatin1(settings.PasswordHashInProgress->result());
    settings.PasswordHashInProgress.reset();
    return true;
}

namespace {

const QString kUser = u"User"_s;
const QString kCommunications = u"Communications"_s;
const QString kLogin = u"Login"_s;
const QString kSecurity = u"Security"_s;
const QString kPrinter = u"Printer"_s;
const QString kPricing = u"Pricing"_s;
const QString kPrefGroups = u"PrefGroups"_s;
const QString kPaths = u"Paths"_s;
const QString kMisc = u"Misc"_s;
const QString kMessages = u"Messages"_s;
const QString kProjectCenter = u"Project Center"_s;

const QString kPasswordHash = u"Password Hash"_s;
// Where older versions kept the password itself, scrambled.
const QString kOldPassword = u"Password"_s;
// The key of the saved password in the secret store.
const QString kPasswordSecret = u"Login Password"_s;
const QString kDefaultPicRes = u"Default Pic Res"_s;

// A field of the record with the default it takes when its value is missing or unreadable.
template <typename T>
struct Bound
{
    T *field;
    T def;
};

// The kind of a value follows from its field: text, integer, flag, number, letter, date.
using Binding =
    std::variant<Bound<QString>, Bound<int>, Bound<bool>, Bound<double>, Bound<char>, Bound<QDate>>;

template <typename T>
Binding bind(T &field, std::type_identity_t<T> def = {})
{
    return Bound<T>{&field, def};
}

struct StoredValue
{
    QString section;
    QString name;
    Binding binding;
    QString writtenAs = {}; // when SaveSettings writes another name than the one read
};

// The values read and written the same way, in reading order. Values with rules of their own
// (the new-install mark, the old print options, the password, "Default Pic Res") are handled
// by LoadSettings and SaveSettings themselves; clamps are applied after reading.
std::vector<StoredValue> storedValues(userrec &s, const QString &personalIdPath, QDate yesterday)
{
    std::vector<StoredValue> v{
        {kUser, u"Company Name"_s, bind(s.CompanyName)},
        {kUser, u"Contact"_s, bind(s.Contact)},
        {kUser, u"Title"_s, bind(s.Title)},
        {kUser, u"MailAddress"_s, bind(s.MailAddress)},
        {kUser, u"MailCity"_s, bind(s.MailCity)},
        {kUser, u"MailState"_s, bind(s.MailState)},
        {kUser, u"MailZip"_s, bind(s.MailZip)},
        {kUser, u"MailCountry"_s, bind(s.MailCountry)},
        {kUser, u"Phone"_s, bind(s.Phone)},
        {kUser, u"Fax"_s, bind(s.Fax)},
        // Read and written under different names since the first versions; the session start
        // refills it at every login.
        {kUser, u"Email"_s, bind(s.Email), u"E-Mail"_s},
        {kUser, u"Subtype"_s, bind(s.Subtype, 2)},

        {kCommunications, u"Server Name"_s, bind(s.ServerName, defaultServerOf(s))},
        {kCommunications, u"ConnectOnStart"_s, bind(s.ConnectOnStart, true)},
        {kCommunications, u"StayAliveAuto"_s, bind(s.StayAliveAuto, true)},
        {kCommunications, u"Stay Alive"_s, bind(s.StayAlive, false)},
        {kCommunications, u"Stay Alive Mins"_s, bind(s.StayAliveMins, 4)},
        {kCommunications, u"CacheCleanCnt"_s, bind(s.CacheCleanCnt, 0)},
        {kCommunications, u"Update Public Key"_s,
         bind(s.UpdatePublicKey, QString::fromLatin1(UpdateSignature::defaultPublicKeyHex()))},

        {kLogin, u"Company ID"_s, bind(s.CompanyID, 0)},
        {kLogin, u"LoginID"_s, bind(s.LoginID)},
        {kLogin, u"Save Password"_s, bind(s.SavePassword, true)},

        {kSecurity, u"Password For"_s, bind(s.PasswordFor, 0x1100000)},

        {kPrinter, u"Header"_s, bind(s.Header)},
        {kPrinter, u"HeaderAlign"_s, bind(s.HeaderAlign, 1)},
        {kPrinter, u"HeaderLogo"_s, bind(s.HeaderLogo, false)},
        {kPrinter, u"FontName"_s, bind(s.FontName, u"Arial"_s)},
        {kPrinter, u"LeftMargin"_s, bind(s.LeftMargin, 0.25)},
        {kPrinter, u"RightMargin"_s, bind(s.RightMargin, 0.25)},
        {kPrinter, u"TopMargin"_s, bind(s.TopMargin, 0.4)},
        {kPrinter, u"BottomMargin"_s, bind(s.BottomMargin, 0.25)},
        {kPrinter, u"DuplexPrinting"_s, bind(s.DuplexPrinting, false)},

        {kPricing, u"CurrencyCode"_s, bind(s.CurrencyCode, u"USD"_s)},
        {kPricing, u"CurrencySymbol"_s, bind(s.CurrencySymbol, u"$"_s)},
        {kPricing, u"CurrencyFactor"_s, bind(s.CurrencyFactor, 1.0)},
        {kPricing, u"Name"_s, bind(s.PricingName, u"Custom Pricing"_s)},
        {kPricing, u"CatPriceType"_s, bind(s.CatPriceType, 0)},
        {kPricing, u"CatPercent"_s, bind(s.CatPercent, 0.0)},
        {kPricing, u"NetPriceType"_s, bind(s.NetPriceType, 0)},
        {kPricing, u"NetPercent"_s, bind(s.NetPercent, 0.0)},
        {kPricing, u"AdjustExtraCharges"_s, bind(s.AdjustExtraCharges, false)},
    };
    for (int n = 0; n < 5; ++n)
        v.push_back({kPrefGroups, u"PrefGroupLabel"_s + QString::number(n),
                     bind(s.PrefGroupLabel[n])});
    v.insert(v.end(), {
        {kPrefGroups, u"PrefGroupSort"_s, bind(s.PrefGroupSort, false)},

        {kPaths, u"Personal ID Path"_s, bind(s.PersonalIDPath, personalIdPath)},

        {kMisc, u"RememberLastSearch"_s, bind(s.RememberLastSearch, false)},
        {kMisc, u"ProximitySortInCountry"_s, bind(s.ProximitySortInCountry, true)},
        {kMisc, u"Use Regular Phone Nums"_s, bind(s.UseRegularPhoneNums, false)},
        {kMisc, u"Show Page Num"_s, bind(s.ShowPageNum, false)},
        {kMisc, u"ShowCoName"_s, bind(s.ShowCoName, false)},
        {kMisc, u"ShowCatPageOnIndexClick"_s, bind(s.ShowCatPageOnIndexClick, false)},
        {kMisc, u"DisableWebLinks"_s, bind(s.DisableWebLinks, false)},
        {kMisc, u"DisableEmailLinks"_s, bind(s.DisableEmailLinks, false)},
        {kMisc, u"Show List Pics"_s, bind(s.ShowListPics, true)},
        {kMisc, u"PrintListOps"_s, bind(s.PrintListOps, 0)},
        {kMisc, u"Print Ops Rpt Type"_s, bind(s.PrintOpsRptType, 'B')},
        {kMisc, u"PrintDtlOps"_s, bind(s.PrintDtlOps, 0)},
        {kMisc, u"Default Export Filter"_s, bind(s.DefaultExportFilter, 0)},
        {kMisc, u"LastSuppSearchType"_s, bind(s.LastSuppSearchType, 0)},
        {kMisc, u"Pers ID Enter From Detail"_s, bind(s.PersIDEnterFromDetail, true)},
        {kMisc, u"Show Nets"_s, bind(s.ShowNets, true)},
        {kMisc, u"ProdListType"_s, bind(s.ProdListType, 0)},
        {kMisc, u"ThumbnailPicRes"_s, bind(s.ThumbnailPicRes, 'A')},
        {kMisc, u"ProductClipOptions"_s, bind(s.ProductClipOptions, 0)},
        {kMisc, u"RequestMyShipInfo"_s, bind(s.RequestMyShipInfo)},
        {kMisc, u"RequestContactPref"_s, bind(s.RequestContactPref, u"P"_s)},
        {kMisc, u"RequestCall4Chgs"_s, bind(s.RequestCall4Chgs, true)},
        {kMisc, u"RequestDelConfirm"_s, bind(s.RequestDelConfirm, false)},

        {kMessages, u"Hide Pic Res Msg"_s, bind(s.HidePicResMsg, true)},
        {kMessages, u"Hide Clip Msg"_s, bind(s.HideClipMsg, false)},
        {kMessages, u"Hide Rate Msg"_s, bind(s.HideRateMsg, false)},
        {kMessages, u"Hide Exit Msg"_s, bind(s.HideExitMsg, false)},
        {kMessages, u"HideTemplateNotChangedMsg"_s, bind(s.HideTemplateNotChangedMsg, false)},
        {kMessages, u"HideAdminLoginMsg"_s, bind(s.HideAdminLoginMsg, false)},
        {kMessages, u"HideAddToPresMsg"_s, bind(s.HideAddToPresMsg, false)},
        {kMessages, u"AddToPresNow"_s, bind(s.AddToPresNow, true)},
        {kMessages, u"HideCloseTabMsg"_s, bind(s.HideCloseTabMsg, false)},
        {kMessages, u"HideLowScreenResMsg"_s, bind(s.HideLowScreenResMsg, false)},
    });
    for (int n = 0; n < 4; ++n) {
        const QString digit = QString::number(n);
        v.push_back({kMessages, u"MMAdID"_s + digit, bind(s.MMAdID[n], 0)});
        v.push_back({kMessages, u"MMAdLink"_s + digit, bind(s.MMAdLink[n], false)});
    }
    for (int n = 0; n < 10; ++n) {
        const QString digit = QString::number(n);
        v.push_back({kMessages, u"News Text "_s + digit,
                     bind(s.NewsText[n], n == 0 ? u"Welcome to TAVO Zidede!"_s : QString())});
        v.push_back({kMessages, u"News Link "_s + digit, bind(s.NewsLink[n])});
    }
    for (int n = 0; n < 5; ++n) {
        const QString digit = QString::number(n);
        v.insert(v.end(), {
            {kMessages, u"TopCatName"_s + digit, bind(s.TopCatName[n])},
            {kMessages, u"TopCatNum"_s + digit, bind(s.TopCatNum[n], 0)},
            {kMessages, u"TopProdName"_s + digit, bind(s.TopProdName[n])},
            {kMessages, u"TopProdTPC"_s + digit, bind(s.TopProdTPC[n])},
            {kMessages, u"NewSuppName"_s + digit, bind(s.NewSuppName[n])},
            {kMessages, u"NewSuppID"_s + digit, bind(s.NewSuppID[n], 0)},
            {kMessages, u"TradeshowName"_s + digit, bind(s.TradeshowName[n])},
            {kMessages, u"TradeshowRecID"_s + digit, bind(s.TradeshowRecID[n], 0)},
        });
    }
    v.insert(v.end(), {
        // Names match without regard to case, so both spellings reach one value.
        {kMessages, u"MMDistLogoID"_s, bind(s.MMDistLogoID, 0), u"MMDistlogoID"_s},
        {kMessages, u"MMDistLogoLink"_s, bind(s.MMDistLogoLink)},
        // The alert text goes before its day, the order the save has always written them in.
        {kMessages, u"LoginAlertTxt"_s, bind(s.LoginAlertTxt)},
        {kMessages, u"LoginAlertShownOn"_s, bind(s.LoginAlertShownOn, yesterday)},

        {kProjectCenter, u"LastSavedFolder"_s, bind(s.LastSavedFolder, 0)},
    });
    return v;
}

QString formatNumber(double value)
{
    return QString::number(value, 'g', 15);
}

QString letterText(char letter)
{
    return letter == 0 ? QString() : QString(Win1252Codec::toUnicode(letter));
}

template <class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

void readValue(const SettingsStore &store, const StoredValue &v)
{
    const auto text = [&] { return store.readString(v.section, v.name, QString()); };
    std::visit(Overloaded{
                   [&](const Bound<QString> &b) {
                       *b.field = store.readString(v.section, v.name, b.def);
                   },
                   [&](const Bound<int> &b) {
                       *b.field = store.readInteger(v.section, v.name, b.def);
                   },
                   [&](const Bound<bool> &b) {
                       *b.field = store.readBool(v.section, v.name, b.def);
                   },
                   [&](const Bound<double> &b) {
                       *b.field = ParseNumberText(text()).value_or(b.def);
                   },
                   [&](const Bound<char> &b) {
                       // The first character; an empty text gives the default.
                       const QString t = text();
                       *b.field = t.isEmpty() ? b.def : Win1252Codec::fromUnicode(t.at(0));
                   },
                   [&](const Bound<QDate> &b) {
                       const QDate date = ParseMdyDate(text());
                       *b.field = date.isValid() ? date : b.def;
                   },
               },
               v.binding);
}

void writeValue(SettingsStore &store, const StoredValue &v)
{
    const QString &name = v.writtenAs.isEmpty() ? v.name : v.writtenAs;
    std::visit(Overloaded{
                   [&](const Bound<QString> &b) { store.writeString(v.section, name, *b.field); },
                   [&](const Bound<int> &b) { store.writeInteger(v.section, name, *b.field); },
                   [&](const Bound<bool> &b) { store.writeBool(v.section, name, *b.field); },
                   [&](const Bound<double> &b) {
                       store.writeString(v.section, name, formatNumber(*b.field));
                   },
                   [&](const Bound<char> &b) {
                       store.writeString(v.section, name, letterText(*b.field));
                   },
                   [&](const Bound<QDate> &b) {
                       store.writeString(v.section, name, FormatMdyDate(*b.field));
                   },
               },
               v.binding);
}

// "YES" (exactly) asks for a fresh start: everything but the preference group labels and
// the personal-ID path goes, including values other parts keep in these sections.
bool eraseOnNewInstall(SettingsStore &store, SecretStore &secrets)
{
    if (store.readString(kUser, u"New Install"_s, u"NO"_s) != u"YES")
        return false;
    for (const QString &section : {kUser, kCommunications, kLogin, kSecurity, kPrinter, kPricing,
                                   kMisc, kMessages, u"Requests"_s, u"PresPublisher"_s,
                                   kProjectCenter}) {
        store.eraseSection(section);
    }
    secrets.remove(kPasswordSecret);
    return true;
}

// Older versions kept the list report options as five flags (default on); they become the
// bits of PrintListOps, a bit set for each option switched off, and are removed.
std::optional<int> takeOldPrintOptions(SettingsStore &store)
{
    const QString names[] = {u"Print Ops Supp Contact"_s, u"Print Ops Nets"_s,
                             u"Print Ops PrCode"_s, u"Print Ops ItemNum"_s,
                             u"Print Ops Ratings"_s};
    if (store.readString(kMisc, names[0], QString()).isEmpty())
        return std::nullopt;
    int bits = 0;
    for (int i = 0; i < 5; ++i) {
        if (!store.readBool(kMisc, names[i], true))
            bits |= 1 << i;
    }
    for (const QString &name : names)
        store.deleteKey(kMisc, name);
    return bits;
}

// Once for all the settings files this run found damaged: what was kept, and where the file
// as it was lies.
void reportSetAsideFiles()
{
    const QStringList files = SettingsStore::takeSetAsideFiles();
    if (files.isEmpty())
        return;
    QStringList names;
    for (const QString &file : files)
        names << QDir::toNativeSeparators(file);
    ShowWarningBox(u"Settings could not be read"_s,
                   u"Your settings file was damaged and could not be read completely.  The "
                   "settings that could be read were kept; the others are back at their "
                   "defaults.  The damaged file was kept as:\n\n"_s
                       + names.join(u'\n'));
}

void loadPassword(userrec &s, SettingsStore &store, SecretStore &secrets)
{
    s.PasswordHash = store.readString(kLogin, kPasswordHash, QString());
    s.Password = s.SavePassword ? secrets.read(kPasswordSecret) : QString();

    if (store.valueExists(kLogin, kOldPassword)) {
        // The scramble works on the bytes the old versions stored.
        const QString old = Win1252Codec::toUnicode(
            ScrambleText(Win1252Codec::fromUnicode(store.readString(kLogin, kOldPassword, {}))));
        if (!old.isEmpty()) {
            // Made at once: the hash replaces the old value in the store in the same step,
            // so an end of the run now loses neither. Once per installation.
            SetPassword(s, old);
            if (s.SavePassword)
                secrets.write(kPasswordSecret, old);
            store.writeString(kLogin, kPasswordHash, s.PasswordHash);
        }
        // Out of the settings at once, not at the next save.
        store.deleteKey(kLogin, kOldPassword);
        store.sync();
    }
    if (s.PasswordHash.isEmpty() && !s.Password.isEmpty()) {
        // Argon2id takes a good part of a second and tens of megabytes: not on the way to the
        // first window. The password itself is there for the login at once.
        s.PasswordHashInProgress = std::make_shared<PasswordHashJob>(s.Password);
    }
}

} // namespace

void LoadSettings(userrec &s, SettingsStore &store, SecretStore &secrets,
                  const QString &defaultPersonalIdPath, QDate today)
{
    s.FirstRun = eraseOnNewInstall(store, secrets);
    const std::optional<int> oldPrintOps = takeOldPrintOptions(store);
    // Before "Server Name", whose default it is; never written, the store keeps it.
    s.DefaultServer = store.readString(kCommunications, u"Default Server"_s, {}).trimmed();

    for (const StoredValue &value : storedValues(s, defaultPersonalIdPath, today.addDays(-1)))
        readValue(store, value);

    s.ServerName = s.ServerName.trimmed();
    if (s.ServerName.isEmpty())
        s.ServerName = defaultServerOf(s);
    s.StayAliveMins = std::max(s.StayAliveMins, 2);

    // Stores from before login IDs know the account by its company number only.
    if (s.CompanyID != 0 && !store.valueExists(kLogin, u"LoginID"_s))
        s.LoginID = QString::number(s.CompanyID);
    if (s.LoginID.isEmpty())
        s.FirstRun = true;
    loadPassword(s, store, secrets);

    if (s.FontName.trimmed().isEmpty())
        s.FontName = u"Arial"_s;
    s.LeftMargin = std::max(s.LeftMargin, 0.25);
    s.RightMargin = std::max(s.RightMargin, 0.25);
    s.TopMargin = std::max(s.TopMargin, 0.4);
    s.BottomMargin = std::max(s.BottomMargin, 0.25);

    if (s.PersonalIDPath.isEmpty())
        s.PersonalIDPath = defaultPersonalIdPath;

    if (oldPrintOps)
        s.PrintListOps = *oldPrintOps;
    if (s.ProdListType > 4)
        s.ProdListType = 0;
    if (s.ThumbnailPicRes == 'S')
        s.ThumbnailPicRes = 'L';
    s.ThumbnailRes = s.ThumbnailPicRes == 'L' ? 'L' : 'H';
    s.DefaultPicRes = store.readString(kMessages, kDefaultPicRes, u"H"_s) == u"S" ? 'S' : 'H';

    s.LastOpenedFolder = 0;
    reportSetAsideFiles();
}

bool SaveSettings(const userrec &settings, SettingsStore &store, SecretStore &secrets)
{
    // The table binds the fields of a record it may fill; saving only reads from this copy.
    userrec s = settings;
    SettlePasswordHash(s);
    for (const StoredValue &value : storedValues(s, QString(), QDate()))
        writeValue(store, value);
    store.writeString(kMessages, kDefaultPicRes, letterText(s.DefaultPicRes));

    if (s.PasswordHash.isEmpty())
        store.deleteKey(kLogin, kPasswordHash);
    else
        store.writeString(kLogin, kPasswordHash, s.PasswordHash);
    // The password itself only ever goes to the secret store, and only when the user asked.
    if (s.SavePassword && !s.Password.isEmpty())
        secrets.write(kPasswordSecret, s.Password);
    else
        secrets.remove(kPasswordSecret);

    return store.sync();
}

namespace {

KeyringSecretStore &userSecrets()
{
    static KeyringSecretStore secrets(QStringLiteral("TAVO-Zidede"),
                                      GetAppDataDir() + QStringLiteral("Data/credentials"));
    return secrets;
}

} // namespace

void LoadSettings()
{
    SettingsStore store;
    LoadSettings(Settings, store, userSecrets(), DefaultPersonalIdPath());
    if (Settings.PasswordHashInProgress && QCoreApplication::instance()) {
        // The start's window is shown before the next turn; the worker then takes no time from
        // it. A later SetPassword may have replaced the job by the time it is done.
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [job = std::weak_ptr(Settings.PasswordHashInProgress)] {
                               if (const auto started = job.lock()) {
                                   PasswordHashJob::start(started, [] {
                                       SettlePasswordHash(Settings, false);
                                   });
                               }
                           });
    }
}

bool SaveSettings()
{
    SettingsStore store;
    return SaveSettings(Settings, store, userSecrets());
}
