// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/neighbourservices.h"

#include "client/base/messageboxes.h"

NeighbourServices &neighbourServices()
{
    static NeighbourServices services;
    return services;
}

void ShowNotAvailableYet(const QString &feature)
{
    ShowInfoBox(feature, QStringLiteral("%1 is not available yet.").arg(feature));
}

bool OpenProductDetail(int slot, const ListedProduct &product, QWidget *backForm)
{
    if (auto &hook = neighbourServices().openProduct)
        return hook(slot, product, backForm);
    ShowNotAvailableYet(QStringLiteral("Product detail"));
    return false;
}

bool ShowCurrentProduct(int slot, const ListedProduct &product)
{
    if (auto &hook = neighbourServices().showProduct)
        return hook(slot, product);
    return false;
}

bool IsProductDetailShown(int slot)
{
    if (auto &hook = neighbourServices().isProductShown)
        return hook(slot);
    return false;
}

void CloseProductDetail(int slot)
{
    if (auto &hook = neighbourServices().closeProduct)
        hook(slot);
}

bool AddToPresentation(const QByteArray &productIds)
{
    if (auto &hook = neighbourServices().addToPresentation)
        return hook(productIds);
    ShowNotAvailableYet(QStringLiteral("The presentation publisher"));
    return false;
}

bool SaveToProjectCenter(ProjectItemType itemType, int count, const QByteArray &items,
                         const QString &file, int folder)
{
    if (auto &hook = neighbourServices().saveToProjectCenter)
        return hook(itemType, count, items, file, folder);
    ShowNotAvailableYet(QStringLiteral("The Project Center"));
    return false;
}
