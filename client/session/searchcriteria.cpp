// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/searchcriteria.h"

#include <algorithm>
#include <cstring>

void SetCriteriaText(char *array, std::size_t size, QByteArrayView text)
{
    if (size == 0)
        return;
    std::memset(array, 0, size);
    std::size_t length = 0;
    for (const char ch : text) {
        if (length + 1 >= size)
            break;
        if (ch != '\t')
            array[length++] = ch;
    }
}

QByteArray CriteriaText(const char *array, std::size_t size)
{
    const char *end = std::find(array, array + size, '\0');
    return QByteArray(array, end - array);
}

void SetCriteriaProductIds(SearchCriteria &criteria, QByteArrayView productIds)
{
    constexpr qsizetype room = sizeof(criteria.ProductIds) - 1;
    QByteArrayView kept = productIds;
    if (kept.size() > room) {
        // Keep whole numbers: up to the last comma that still fits, or the whole room when
        // the number after it begins exactly at the cut.
        kept = productIds.first(room);
        if (productIds.at(room) != ',') {
            const qsizetype comma = kept.lastIndexOf(',');
            kept = comma >= 0 ? kept.first(comma) : QByteArrayView();
        }
    }
    SetCriteriaText(criteria.ProductIds, kept);
}
