// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/setupserver.h"

#include "client/base/messageboxes.h"
#include "client/dialogs/setuprules.h"
#include "client/net/sessioncalls.h"
#include "client/net/tcm.h"
#include "common/protocol/optionscodec.h"
#include "common/win1252codec.h"

using namespace Qt::StringLiterals;

namespace {

// The reply of a change, or nothing when the server could not be asked (the connect or the
// request has reported why). An empty reply is a refusal without a reason.
template<typename Reply, typename Request> std::optional<Reply> requestChange(Request request)
{
    // The request is not run without a connection, so the callable can count on a valid TCM.
    if (!CM || !CM->EnsureConnected())
        return std::nullopt;
    ServerCall<Reply> reply = request(*CM);
    // A failed call and a refusal are kept apart: failure gives nullopt, which callers report as
    // Unreachable, while a refusal is a reply whose status is not ok.
    if (reply.failed())
        return std::nullopt;
    return std::move(reply.value);
}

void showRefusal(const QString &caption, const QByteArray &reason, const QString &fallback,
                 QWidget *owner)
{
    // The reason arrives as Windows-1252 bytes and must be converted before it is shown.
    ShowWarningBox(caption, reason.isEmpty() ? fallback : Win1252Codec::toUnicode(reason), owner);
}

} // namespace

std::optional<QStringList> FetchCurrencyList()
{
    if (!CM || !CM->EnsureConnected())
        return std::nullopt;
    QStringList currencies;
    for (const QByteArray &currency : calls::currencyList(*CM).value)
        currencies << Win1252Codec::toUnicode(currency);
    // No separate error test is needed: a failed request shows as an empty list, so the caller
    // gets either at least one currency or nothing.
    if (currencies.isEmpty())
        return std::nullopt;
    return currencies;
}

ServerChange SaveGroupLabelsOnServer(const GroupLabelTexts &labels, QWidget *owner)
{
    // Capturing labels by reference is sound because the request runs before requestChange
    // returns.
    const std::optional<StatusReply> status = requestChange<StatusReply>(
        [&](TCM &cm) { return calls::savePrefGroupLabels(cm, GroupLabelsWire(labels)); });
    if (!status)
        return ServerChange::Unreachable;
    if (!status->ok) {
        showRefusal(u"Save Preference Group Labels"_s, status->error,
                    u"The server refused the preference group labels."_s, owner);
        return ServerChange::Refused;
    }
    return ServerChange::Accepted;
}

CurrencyChange SetCurrencyOnServer(const QString &currency, QWidget *owner)
{
    // The code is cut from the converted 8-bit text, and the same bytes are sent and later
    // returned as the accepted code.
    const QByteArray code = CurrencyCodeOf(Win1252Codec::fromUnicode(currency));
    const std::optional<SetCurrencyReply> result
        = requestChange<SetCurrencyReply>([&](TCM &cm) { return calls::setCurrency(cm, code); });
    // The struct's defaults say it all: Unreachable, empty texts, factor 0.
    if (!result)
        return {};
    if (!result->status.ok) {
        showRefusal(u"Save Currency"_s, result->status.error,
                    u"The server refused the currency change."_s, owner);
        return { ServerChange::Refused, {}, {}, 0 };
    }
    // The code is the one asked for; only symbol and factor come from the reply.
    return { ServerChange::Accepted, Win1252Codec::toUnicode(code),
             Win1252Codec::toUnicode(result->symbol), result->factor };
}
