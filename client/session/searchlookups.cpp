// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/searchlookups.h"

#include "client/base/messageboxes.h"
#include "client/base/tabfields.h"
#include "client/base/texthelpers.h"
#include "client/net/tcm.h"
#include "common/protocol/commands.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QComboBox>

namespace {

bool connected()
{
    return CM && CM->EnsureConnected();
}

} // namespace

int LookupCategoryNumber(const QString &category)
{
    if (category.isEmpty() || !connected())
        return 0;
    return CM->RequestInt(Command::CategoryNumber,
                          WireFrame::textPayload(Win1252Codec::fromUnicode(category)));
}

int CheckSupplierHasProducts(int lookupKind, const QString &identifier)
{
    return LookUpSupplierWithProducts(lookupKind, identifier).value_or(0);
}

std::optional<int> LookUpSupplierWithProducts(int lookupKind, const QString &identifier)
{
    if (!connected())
        return std::nullopt;
    const QString text = RemoveTabs(identifier);
    const QByteArray request
        = QByteArray::number(lookupKind) + '\t' + Win1252Codec::fromUnicode(text) + '\t';
    QByteArray body;
    if (!CM->Request(Command::SupplierLookup, WireFrame::textPayload(request), TCM::AnyLength,
                     &body))
        return std::nullopt;
    const QByteArray reply = WireFrame::replyText(body);
    bool isNumber = false;
    const int supplier = GetTabField(reply, 0).toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    if (!GetTabFieldFlag(reply, 1)) {
        ShowInfoBox(QStringLiteral("Supplier does not have products"),
                    QStringLiteral("The supplier you selected (") + text
                        + QStringLiteral(") does not currently have any active products listed."));
    }
    return supplier;
}

bool FillComboFromServer(QComboBox *combo, int listKind)
{
    combo->clear();
    if (!connected())
        return false;
    const QByteArray reply = CM->RequestText(Command::FilterList,
                                             WireFrame::textPayload(QByteArray::number(listKind)));
    for (int n = 0;; ++n) {
        const QByteArray entry = GetTabField(reply, n);
        if (entry.isEmpty())
            break;
        combo->addItem(Win1252Codec::toUnicode(entry));
    }
    return true;
}
