// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/dialogs/setuprules.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The Options dialog's server operations, through the process's CM: each connects first when
// needed. The connect reports its own failures; a refusal is shown here, in a warning box
// owned by owner, with the server's reason.

// Command 1066: the server's currency texts; nothing when the server cannot be reached or the
// request failed (an empty list).
std::optional<QStringList> FetchCurrencyList();

enum class ServerChange {
    Accepted,
    Refused, // the warning box has told why
    Unreachable, // the connection has told why
};

// Command 1054 with the labels as CleanGroupLabels leaves them.
ServerChange SaveGroupLabelsOnServer(const GroupLabelTexts &labels, QWidget *owner);

// Command 1063 with the code of a currency text; on acceptance the server's symbol and factor.
struct CurrencyChange
{
    ServerChange outcome = ServerChange::Unreachable;
    QString code, symbol;
    double factor = 0;
};
CurrencyChange SetCurrencyOnServer(const QString &currency, QWidget *owner);
