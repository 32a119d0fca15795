// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/pressupplierrefresh.h"

#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/presentations/document/presentationitem.h"
#include "client/presentations/presitemsupplier.h"

void PresSupplierRefresh::collect(const PresentationItem &item)
{
    if (!item.AutoUpdateSuppInfo || !m_cm || m_unreachable)
        return;
    const int number = ItemSupplierNumber(item.TAVOID);
    if (number == 0 || m_blocks.contains(number))
        return;
    m_blocks.insert(number, std::nullopt);
    if (!m_cm->EnsureConnected()) {
        // The connect has told the user; asking again for every supplier would only repeat it.
        m_unreachable = true;
        return;
    }
    const ServerCall<QByteArray> reply = calls::supplierRecord(*m_cm, number);
    // No answer says nothing about the supplier: its items print what their files hold.
    if (reply.failed())
        return;
    m_blocks[number] = SupplierBlockOf(reply.value, true);
}

void PresSupplierRefresh::apply(PresentationItem &item) const
{
    if (!item.AutoUpdateSuppInfo)
        return;
    const int number = ItemSupplierNumber(item.TAVOID);
    const auto found = m_blocks.constFind(number);
    if (number == 0 || found == m_blocks.cend() || !found->has_value())
        return;
    ApplySupplierBlock(item, **found);
}

qsizetype PresSupplierRefresh::heldBytes() const
{
    qsizetype bytes = 0;
    for (const std::optional<SupplierBlock> &block : m_blocks)
        bytes += block ? block->heldBytes() : 0;
    return bytes;
}
