// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/sessionstart.h"

#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "common/protocol/sessionstartrecord.h"
#include "common/win1252codec.h"

#include <algorithm>
#include <array>
#include <iterator>

// Moves values between the settings and the session start exchange: request copies some settings
// out, and apply writes the reply's record back. apply asks carries for the fields it stores, so a
// short reply overwrites only what it reaches. The alert is not stored there but returned in the
// SessionStart; takeLoginAlert then decides with LoginAlertDue whether it shows, and records it in
// the settings. Call that only when ready to show the alert, since a true result has already
// marked it as shown.
SessionStartRequest SessionStart::request(const userrec &settings, int imStatus)
{
    return { .stayAliveAuto = settings.StayAliveAuto,
             .stayAlive = settings.StayAlive,
             .stayAliveMins = settings.StayAliveMins,
             .currencyCode = Win1252Codec::fromUnicode(settings.CurrencyCode),
             .imStatus = imStatus };
}

SessionStart SessionStart::apply(userrec &s, const SessionStartRecord &r)
{
    using Field = SessionStartRecord::Field;
    SessionStart result;
    // Without a subtype the whole reply counts as empty: started stays false and no setting
    // changes, the forced keep-alive included.
    if (!r.carries(Field::Subtype))
        return result;
    result.started = true;

    // A field the reply does not reach leaves its setting as it was.
    const auto take = [&r](int field, auto &out, const auto &value) {
        if (r.carries(field))
            out = value;
    };
    take(Field::Subtype, s.Subtype, r.subtype);
    // Row order matters: row i is read as field CompanyName + i, so Contact is + 1 and Email, the
    // last, + 10. A row moved or inserted shifts the fields of those after it.
    const struct
    {
        QString *field;
        const QString &value;
    } user[] = {
        { &s.CompanyName, r.companyName },
        { &s.Contact, r.contact },
        { &s.Title, r.title },
        { &s.MailAddress, r.mailAddress },
        { &s.MailCity, r.mailCity },
        { &s.MailState, r.mailState },
        { &s.MailZip, r.mailZip },
        { &s.MailCountry, r.mailCountry },
        { &s.Phone, r.phone },
        { &s.Fax, r.fax },
        { &s.Email, r.email },
    };
    for (int i = 0; i < int(std::size(user)); ++i)
        take(Field::CompanyName + i, *user[i].field, user[i].value);

    // Ids and links alternate: slot 0 takes FirstAd and FirstAd + 1, slot 1 takes FirstAd + 2 and
    // + 3.
    for (int n = 0; n < SessionStartRecord::AdSlots; ++n) {
        take(Field::FirstAd + 2 * n, s.MMAdID[n], r.adIds[n]);
        take(Field::FirstAd + 2 * n + 1, s.MMAdLink[n], r.adLinks[n]);
    }
    take(Field::DistLogoId, s.MMDistLogoID, r.distLogoId);
    take(Field::DistLogoLink, s.MMDistLogoLink, r.distLogoLink);
    for (int n = 0; n < SessionStartRecord::NewsItems; ++n) {
        take(Field::FirstNews + 2 * n, s.NewsText[n], r.newsTexts[n]);
        take(Field::FirstNews + 2 * n + 1, s.NewsLink[n], r.newsLinks[n]);
    }

    result.alertText = r.alertText;
    result.alertLink = r.alertLink;
    result.alertOnceADay = r.alertOnceADay;

    // Unlike the ads and news, each list here is a run of its own, with item n at the list's first
    // field plus n.
    for (int n = 0; n < SessionStartRecord::ListItems; ++n) {
        take(Field::TopCategoryNames + n, s.TopCatName[n], r.topCategoryNames[n]);
        take(Field::TopCategoryNumbers + n, s.TopCatNum[n], r.topCategoryNumbers[n]);
        take(Field::TopProductNames + n, s.TopProdName[n], r.topProductNames[n]);
        take(Field::TopProductCodes + n, s.TopProdTPC[n], r.topProductCodes[n]);
        take(Field::NewSupplierNames + n, s.NewSuppName[n], r.newSupplierNames[n]);
        take(Field::NewSupplierIds + n, s.NewSuppID[n], r.newSupplierIds[n]);
        take(Field::TradeShowNames + n, s.TradeshowName[n], r.tradeShowNames[n]);
        take(Field::TradeShowIds + n, s.TradeshowRecID[n], r.tradeShowIds[n]);
    }

    // One field carries all the labels, so they change together or not at all. The record must
    // hold at least as many as the settings do.
    if (r.carries(Field::PrefGroupLabels)) {
        for (size_t i = 0; i < s.PrefGroupLabel.size(); ++i)
            s.PrefGroupLabel[i] = r.prefGroupLabels.at(i);
    }
    take(Field::CurrencySymbol, s.CurrencySymbol, r.currencySymbol);
    take(Field::CurrencyFactor, s.CurrencyFactor, r.currencyFactor);

    if (r.carries(Field::Features)) {
        s.ServerFeatures = r.features;
        ApplyServerFeatures(s, s.ServerFeatures);
    }
    // The limit only lowers the interval: 10 minutes becomes 4, while 2 stays 2.
    if (r.forceStayAlive) {
        s.StayAlive = true;
        s.StayAliveMins = std::min(s.StayAliveMins, MaxForcedStayAliveMins);
    }
    return result;
}

bool SessionStart::takeLoginAlert(userrec &settings, QDate today) const
{
    if (alertText.isEmpty())
        return false;
    // An alert without the once-a-day flag shows at every session start, even with the same text.
    if (alertOnceADay && !LoginAlertDue(settings, alertText, today))
        return false;
    // Both values are needed: with the date alone, a new text on the same day would be held back.
    settings.LoginAlertShownOn = today;
    settings.LoginAlertTxt = alertText;
    return true;
}

bool LoginAlertDue(const userrec &settings, const QString &text, QDate today)
{
    // The date test is strict, so the same text shown today is not due, nor is one whose stored
    // date lies ahead of today.
    return text != settings.LoginAlertTxt || !settings.LoginAlertShownOn.isValid()
        || settings.LoginAlertShownOn < today;
}

void ApplyServerFeatures(userrec &settings, int features)
{
    if (features & SessionStart::FeatureNoSavePassword)
        settings.SavePassword = false;
    if (features & SessionStart::FeaturePrefGroupSort)
        settings.PrefGroupSort = true;
    if (features & SessionStart::FeatureShowCoName)
        settings.ShowCoName = true;
    // Assigned, not just switched on like the settings above: 0x900 turns on group sort and allows
    // requests, and a later 0x100 withdraws the requests but leaves the sort on.
    settings.RequestsAllowed = (features & SessionStart::FeatureRequests) != 0;
}
