// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>
#include <optional>

// What the Options dialog keeps on the server (docs/protocol.md, commands 1054, 1063 and
// 1066), for the client and the stand-in.

// The reply of a change the server may refuse: field 0 "1" on success, else field 1 the
// server's reason (may be empty).
struct StatusReply
{
    bool ok = false;
    QByteArray error;

    bool operator==(const StatusReply &) const = default;
};
QByteArray EncodeStatusReply(const StatusReply &reply);
// Anything but a field 0 that reads as 1 is a refusal; an empty reply is one without a reason.
StatusReply DecodeStatusReply(QByteArrayView reply);

// Command 1054: the five preference-group labels joined by "~", label 1 first, as a
// zero-terminated text.
inline constexpr int PrefGroupLabelCount = 5;
using PrefGroupLabels = std::array<QByteArray, PrefGroupLabelCount>;
// A "~", tab or zero byte inside a label would shift or cut the labels after it; they are
// dropped.
QByteArray EncodePrefGroupLabelsRequest(const PrefGroupLabels &labels);
// Nothing unless the text holds exactly five labels.
std::optional<PrefGroupLabels> DecodePrefGroupLabelsRequest(QByteArrayView payload);

// Command 1066: no payload; the reply is the currency texts, each followed by a tab, whose first
// three characters are the currency code ("CAD Canadian Dollars (1.3650)").
QByteArray EncodeCurrencyListReply(const QList<QByteArray> &currencies);
// The texts up to the first empty field (or the end).
QList<QByteArray> DecodeCurrencyListReply(QByteArrayView reply);
// The code of a currency text: its first three characters.
QByteArray CurrencyCodeOf(QByteArrayView currency);

// Command 1063: the three-letter code as a zero-terminated text.
QByteArray EncodeSetCurrencyRequest(const QByteArray &code);
// Nothing unless the text is exactly three letters.
std::optional<QByteArray> DecodeSetCurrencyRequest(QByteArrayView payload);

// Its reply: field 0 "1", field 1 empty, field 2 the symbol, field 3 the conversion factor; or
// a refusal as StatusReply.
struct SetCurrencyReply
{
    StatusReply status;
    QByteArray symbol;
    double factor = 0;

    bool operator==(const SetCurrencyReply &) const = default;
};
QByteArray EncodeSetCurrencyReply(const SetCurrencyReply &reply);
// A success whose factor is not a positive number is a refusal (prices would be multiplied by
// it), with a reason saying so.
SetCurrencyReply DecodeSetCurrencyReply(QByteArrayView reply);
