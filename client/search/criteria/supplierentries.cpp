// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/supplierentries.h"

#include "client/base/texthelpers.h"
#include "client/search/criteria/searchformstate.h"
#include "client/search/criteria/searchpreset.h"

#include <iterator>

// Turns what the user typed into an entry of the supplier list: the lookup type is settled, the
// text cleaned, and a number found through the caller's lookup or taken from the text itself.
int SupplierAddLookupType(int checkedType, const QString &typed)
{
    if ((checkedType == SupplierLookup::LineName || checkedType == SupplierLookup::Company)
        && IsTypedSupplierNumber(typed))
        return SupplierLookup::TavoNumber;
    return checkedType;
}

QString SupplierAddText(const QString &typed)
{
    return RemovePipes(RemoveTabs(typed.trimmed()));
}

int SupplierLookupCode(int type)
{
    // Indexed by lookup type: type 3 gives 4, while -1 and 6 are out of range and give 2, the same
    // as type 0.
    static constexpr int codes[] = { 2, 1, 0, 4, 5, 6 };
    return type >= 0 && type < int(std::size(codes)) ? codes[type] : 2;
}

SupplierAddOutcome AddLookedUpSupplier(QStringList &list, int type, const QString &text,
                                       const SupplierNumberLookup &lookup)
{
    // Checked first, so a full list costs no lookup.
    if (list.size() >= kMaxSupplierEntries)
        return SupplierAddOutcome::ListFull;
    int number = 0;
    if (type == SupplierLookup::TavoNumber) {
        // toInt() gives 0 for text that is not an integer, such as "12a", which then ends as
        // NotFound below.
        number = text.trimmed().toInt();
    } else {
        const std::optional<int> found = lookup(type, text);
        // A lookup that could not be made is kept apart from a result of 0, which means that no
        // supplier matched.
        if (!found)
            return SupplierAddOutcome::LookupFailed;
        number = *found;
    }
    if (number == 0)
        return SupplierAddOutcome::NotFound;
    list.append(SupplierListEntry(number, type, text));
    return SupplierAddOutcome::Added;
}
