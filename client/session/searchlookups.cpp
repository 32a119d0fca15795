// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/searchlookups.h"

#include "client/base/messageboxes.h"
#include "client/base/tabfields.h"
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
    if (!connected())
        return 0;
    const QByteArray request
        = QByteArray::number(lookupKind) + '\t' + Win1252Codec::fromUnicode(identifier) + '\t';
    const QByteArray reply
        = CM->RequestText(Command::SupplierLookup, WireFrame::textPayload(request));
    if (!GetTabFieldFlag(reply, 1)) {
        ShowInfoBox(QStringLiteral("Supplier does not have products"),
                    QStringLiteral("The supplier you selected (") + identifier
                        + QStringLiteral(") does not currently have any active products listed."));
    }
    return GetTabFieldInt(reply, 0);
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
