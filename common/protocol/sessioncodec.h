// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <optional>

// The texts of the connect and the account: login (10), session start's request (11; its
// reply is SessionStartRecord), the update list's and update file's requests (12, 13), the
// account information (15), the home page's ad rotation (20) and the web link base (1067).

// Login: "login id, scrambled password, takeover, client version, 0, computer name, (empty), 0".
struct LoginRequest
{
    QByteArray loginId;
    QByteArray scrambledPassword; // ScrambleText of the password, sent as it is
    bool takeover = false; // disconnect another session of the account
    QByteArray clientVersion;
    QByteArray computerName;

    bool operator==(const LoginRequest &) const = default;
};

QByteArray EncodeLoginRequest(const LoginRequest &request);
// The fields the request carries; missing ones stay empty (an old client sends fewer).
LoginRequest DecodeLoginRequest(QByteArrayView payload);

// The login's answer: "status, company id"; the status is OK..., BADID, BADPWD,
// ALREADY_LOGGED_IN, ACCT_NOT_ALLOWED or LOGIN_NO_ACCESS (or whatever a refusal says).
struct LoginReply
{
    QByteArray status;
    int companyId = 0;

    bool operator==(const LoginReply &) const = default;
};

QByteArray EncodeLoginReply(const LoginReply &reply);
// An empty reply gives an empty status; a company id that is no number gives 0.
LoginReply DecodeLoginReply(QByteArrayView reply);

// Session start: "stay alive auto, stay alive, stay alive minutes, currency code, IM status",
// each followed by a tab.
struct SessionStartRequest
{
    bool stayAliveAuto = false;
    bool stayAlive = false;
    int stayAliveMins = 0;
    QByteArray currencyCode;
    int imStatus = 0;

    bool operator==(const SessionStartRequest &) const = default;
};

QByteArray EncodeSessionStartRequest(const SessionStartRequest &request);
// The fields the request carries; what is missing or no number stays at its default.
SessionStartRequest DecodeSessionStartRequest(QByteArrayView payload);

// The update list's request: "1\t" once the user declined an optional update in this
// connect, else "0\t".
QByteArray EncodeUpdateListRequest(bool declined);
bool DecodeUpdateListRequest(QByteArrayView payload);

// The update file's request (13): the file's name as the list gave it, as text. The reply is
// the file followed by its 8-byte FILETIME.
QByteArray EncodeUpdateFileRequest(const QByteArray &listedName);
QByteArray DecodeUpdateFileRequest(QByteArrayView payload);
// The standard presentation template: asked for by this name with the update file's request,
// whether or not an update is on offer.
inline constexpr char kStandardTemplateFile[] = "standard.tpt";

// Which web address the base is asked for.
enum class WebLinkSite { Presentations = 0, Store = 1 };
// "0\t" or "1\t"; the reply is the address as text, empty when the account has none.
QByteArray EncodeWebLinkRequest(WebLinkSite site);
// Nothing for any other first field.
std::optional<WebLinkSite> DecodeWebLinkRequest(QByteArrayView payload);

// The account information (15): ten texts as the window shows them; the numbers (subtype,
// main account) stay texts. A tab, CR, LF or zero byte inside one becomes a blank.
struct AccountInfo
{
    QByteArray companyName;
    QByteArray contact;
    QByteArray address;
    QByteArray cityLine; // "City, ST Zip"
    QByteArray phone;
    QByteArray fax;
    QByteArray email;
    QByteArray subscription;
    QByteArray subtype;
    QByteArray mainAccount;

    bool operator==(const AccountInfo &) const = default;
};

QByteArray EncodeAccountInfo(const AccountInfo &info);
// Fields the reply does not reach stay empty.
AccountInfo DecodeAccountInfo(QByteArrayView reply);

// The home page's ad rotation (20): for each of the three rotating slots "picture id, link
// flag", all tab-separated.
struct RotatedAd
{
    qint32 pictureId = 0;
    bool link = false;

    bool operator==(const RotatedAd &) const = default;
};
inline constexpr int RotatedAdSlots = 3;
using AdRotation = std::array<RotatedAd, RotatedAdSlots>;

QByteArray EncodeAdRotation(const AdRotation &ads);
// A slot the reply does not reach gets picture 0 without a link.
AdRotation DecodeAdRotation(QByteArrayView reply);
