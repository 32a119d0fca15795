// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/publisherpreferences.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class Prompts;
class QWidget;
class TCM;
struct userrec;

// What the publisher window and its pages are handed instead of reaching for the program's
// globals: the prompts, the connection, the user's settings, the preferences and the choosers
// a test replaces. The window owns one and hands it to every page it makes.
struct PublisherContext
{
    Prompts *prompts = nullptr;
    // The session's connection; null where there is none (tests without a server).
    TCM *cm = nullptr;
    // The user's settings (contact information, the account-wide price adjustment).
    const userrec *user = nullptr;
    PublisherPreferences preferences;
    // The password check-point (RequireFeaturePassword).
    FeatureCheck featureCheck;
    // The session's folder for item files, working copies and downloads.
    QString sessionTempDir;
    // Today, for the automatic reference number and date.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // The colour and font choosers; nullopt when cancelled. Empty functions use Qt's dialogs.
    std::function<std::optional<QColor>(const QColor &initial, QWidget *owner)> chooseColor;
    std::function<std::optional<QFont>(const QFont &initial, QWidget *owner)> chooseFont;
};
