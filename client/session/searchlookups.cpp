// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/searchlookups.h"

#include "client/base/messageboxes.h"
#include "client/base/texthelpers.h"
#include "client/net/productcalls.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "common/win1252codec.h"

#include <QComboBox>

namespace {

// Turns names and identifiers typed into search forms into server numbers, and fills combo boxes
// from server lists. Text goes out as Windows-1252 and comes back the same way, and the calls run
// only after this check has passed, because they dereference CM.
bool connected()
{
    return CM && CM->EnsureConnected();
}

} // namespace

int LookupCategoryNumber(const QString &category)
{
    if (category.isEmpty() || !connected())
        return 0;
    return calls::categoryNumber(*CM, Win1252Codec::fromUnicode(category)).value;
}

int CheckSupplierHasProducts(int lookupKind, const QString &identifier)
{
    // Folds a failed lookup into 0, the same answer as a supplier that is not found.
    return LookUpSupplierWithProducts(lookupKind, identifier).value_or(0);
}

std::optional<int> LookUpSupplierWithProducts(int lookupKind, const QString &identifier)
{
    if (!connected())
        return std::nullopt;
    // The cleaned text is used both for the request and for the notice below.
    const QString text = RemoveTabs(identifier);
    const ServerCall<SupplierLookupReply> reply
        = calls::supplierLookup(*CM, { lookupKind, Win1252Codec::fromUnicode(text) });
    if (reply.failed())
        return std::nullopt;
    const int supplier = reply.value.supplierId;
    if (!reply.value.hasProducts) {
        ShowInfoBox(QStringLiteral("Supplier does not have products"),
                    QStringLiteral("The supplier you selected (") + text
                        + QStringLiteral(") does not currently have any active products listed."));
    }
    return supplier;
}

bool FillComboFromServer(QComboBox *combo, int listKind)
{
    // Cleared before the connection check, so a false return leaves the box empty, not holding old
    // entries.
    combo->clear();
    if (!connected())
        return false;
    for (const QByteArray &entry : calls::filterList(*CM, listKind).value)
        combo->addItem(Win1252Codec::toUnicode(entry));
    return true;
}
