// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <memory>

class PasswordHashJob;
class SecretStore;
class SettingsStore;

// Every user setting of the client and the values the directory server sends when a session
// starts, in one record that the whole client reads and writes directly. LoadSettings fills it
// once at start-up; SaveSettings writes it back when the main window closes and on the Options
// dialog's OK. Texts are held as QString; the wire and the store convert at their edges.
//
// Fields named after a stored value keep that value's name without blanks; the others live
// only in memory. The login password is never stored in the settings: the store holds a
// salted hash of it (for the check-point), and the password itself goes to the keyring only
// while "Save Password" is on.
struct userrec
{
    // In memory only.
    bool LoggedIn = false;
    int ServerFeatures = 0;
    bool FirstRun = false;
    int UnlockedFeatures = 0;
    double TransferRate = 0;
    QString ProximityZip;

    // User
    QString CompanyName, Contact, Title, MailAddress, MailCity, MailState, MailZip, MailCountry,
        Phone, Fax, Email;
    int Subtype = 0;

    // Communications
    QString ServerName;
    bool ConnectOnStart = false;
    bool StayAliveAuto = false;
    bool StayAlive = false;
    int StayAliveMins = 0;
    int CacheCleanCnt = 0;
    QString UpdatePublicKey; // hex; program files of an update must be signed with its key
    // Read only: the host that stands in for the directory service's own (a demo's or a test
    // bed's server, so that no fallback leaves the machine); empty for the service's host.
    QString DefaultServer;

    // Login
    int CompanyID = 0;
    QString LoginID;
    QString Password;     // in memory; kept for the next run only in the keyring
    QString PasswordHash; // stored; salted hash of the password, empty when there is none
    // In memory: the hash of Password while it is still to be made; PasswordHash is empty
    // until SettlePasswordHash takes it in.
    std::shared_ptr<PasswordHashJob> PasswordHashInProgress;
    bool SavePassword = false;
    int LoginTime = 0; // in memory: seconds since 1970 of the last successful login

    // Security
    int PasswordFor = 0;

    // Printer
    QString Header;
    int HeaderAlign = 0;
    bool HeaderLogo = false;
    QString FontName;
    double LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
    bool DuplexPrinting = false;

    // Pricing
    QString PricingName;
    int CatPriceType = 0, NetPriceType = 0;
    double CatPercent = 0, NetPercent = 0;
    bool AdjustExtraCharges = false;
    QString CurrencyCode, CurrencySymbol;
    double CurrencyFactor = 0;

    // Paths
    QString PersonalIDPath;

    // Misc
    bool PersIDEnterFromDetail = false, UseRegularPhoneNums = false, ShowPageNum = false,
         ShowCoName = false, ShowCatPageOnIndexClick = false, DisableWebLinks = false,
         DisableEmailLinks = false, ShowListPics = false, RememberLastSearch = false,
         ProximitySortInCountry = false;
    int PrintListOps = 0;
    char PrintOpsRptType = 0;
    int PrintDtlOps = 0;
    int DefaultExportFilter = 0;
    int LastSuppSearchType = 0;
    bool ShowNets = false;
    int ProdListType = 0;
    char ThumbnailRes = 0; // in memory: 'L' or 'H'
    char ThumbnailPicRes = 0;
    int ProductClipOptions = 0;
    QString RequestContactPref;
    bool RequestCall4Chgs = false, RequestDelConfirm = false;
    QString RequestMyShipInfo;
    bool RequestClientShip = false; // in memory
    bool RequestsAllowed = false;   // in memory

    // Messages
    bool HidePicResMsg = false;
    char DefaultPicRes = 0;
    bool HideClipMsg = false, HideRateMsg = false, HideExitMsg = false,
         HideTemplateNotChangedMsg = false, HideAdminLoginMsg = false, HideAddToPresMsg = false,
         AddToPresNow = false, HideCloseTabMsg = false, HideLowScreenResMsg = false;
    std::array<int, 4> MMAdID{};
    std::array<bool, 4> MMAdLink{};
    std::array<QString, 10> NewsText, NewsLink;
    std::array<QString, 5> TopCatName;
    std::array<int, 5> TopCatNum{};
    std::array<QString, 5> TopProdName, TopProdTPC;
    std::array<QString, 5> NewSuppName;
    std::array<int, 5> NewSuppID{};
    std::array<QString, 5> TradeshowName;
    std::array<int, 5> TradeshowRecID{};
    QDate LoginAlertShownOn;
    QString LoginAlertTxt;
    int MMDistLogoID = 0;
    QString MMDistLogoLink;

    // PrefGroups
    std::array<QString, 5> PrefGroupLabel;
    bool PrefGroupSort = false;

    // Project Center
    int LastSavedFolder = 0;
    int LastOpenedFolder = 0; // in memory
};

// The process's settings.
extern userrec Settings;

// The host of the directory service used when none is set and when the set one fails: the
// test override, else Settings.DefaultServer, else the service's own host.
QString DefaultServerHost();
// Tests put a stand-in server in its place, so a connect never reaches out to the service
// (empty: the service's host again).
void SetDefaultServerHostOverride(const QString &host);

// The personal-ID file used when none is set: "personal.dat" in the per-user Data folder (the
// program folder is only read).
QString DefaultPersonalIdPath();

// Sets the password of the login in memory together with its stored hash (made here, at the
// hash's full cost), replacing any hash still in progress.
void SetPassword(userrec &settings, const QString &password);

// Takes a hash still in progress into settings.PasswordHash: waiting for it when wait is set,
// else only when it is done. True when settings.PasswordHash is final. Whatever reads
// PasswordHash (the check-point, SaveSettings) settles it first.
bool SettlePasswordHash(userrec &settings, bool wait = true);

// Fills settings from the store (and the saved password from the keyring). today is the
// date "yesterday" is counted from; defaultPersonalIdPath the personal-ID file used when
// none is set. Settings files that were damaged and set aside (SettingsStore) are reported to
// the user here, once. A saved password without a stored hash (the first start after it was
// saved) gets its hash as a job (PasswordHashInProgress), made when first needed unless
// started on a worker thread before, so the start does not wait for it.
void LoadSettings(userrec &settings, SettingsStore &store, SecretStore &secrets,
                  const QString &defaultPersonalIdPath, QDate today = QDate::currentDate());
// Writes every stored field; false when the store could not be written.
bool SaveSettings(const userrec &settings, SettingsStore &store, SecretStore &secrets);

// The same for the process's Settings with the user's own store and keyring. A hash to be
// made is started on a worker thread once the event loop turns again (after the window being
// built has been shown), and taken into Settings on the GUI thread when done.
void LoadSettings();
bool SaveSettings();
