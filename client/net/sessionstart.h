// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/sessioncodec.h"
#include "common/protocol/sessionstartrecord.h"

#include <QByteArray>
#include <QDate>
#include <QString>

struct userrec;

// The session start (command 11): the request the client sends after login and the reply that
// fills the per-login values of the settings: the account's address, the home page's ads,
// news and top lists, the preference group labels, the currency, the server's feature bits and
// the login alert. Pure: the caller sends the request and shows the alert.
struct SessionStart
{
    // The server's feature bits (reply field 90).
    static constexpr int FeatureNoSavePassword = 0x10;
    static constexpr int FeaturePrefGroupSort = 0x100;
    static constexpr int FeatureShowCoName = 0x400;
    static constexpr int FeatureRequests = 0x800;
    // The longest keep-alive interval the server allows when it forces the keep-alive.
    static constexpr int MaxForcedStayAliveMins = 4;

    // False when the reply was empty (nothing was applied).
    bool started = false;
    // The login alert the reply carries; empty text when there is none.
    QString alertText;
    QString alertLink;
    bool alertOnceADay = false;

    // The request's values from the settings.
    static SessionStartRequest request(const userrec &settings, int imStatus);

    // Stores the reply's fields in settings, then its feature bits and the forced keep-alive.
    // A reply with fewer fields fills only the values it carries; an empty one nothing.
    static SessionStart apply(userrec &settings, const SessionStartRecord &reply);

    // Whether the alert is to be shown now; when it is, it is marked as shown today (before
    // it shows, so a second session start the same day skips a once-a-day alert).
    bool takeLoginAlert(userrec &settings, QDate today) const;
};

// True when text differs from the alert shown last, or that one was shown before today.
bool LoginAlertDue(const userrec &settings, const QString &text, QDate today);

// Applies the server's feature bits: they only ever turn "Save Password" off and the company
// name column and group sort on; the right to send requests follows its bit both ways.
void ApplyServerFeatures(userrec &settings, int features);
