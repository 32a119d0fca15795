// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/neighbourservices.h"

#include "client/base/messageboxes.h"

// Lets the subsystems call one another through a single table of function slots, shared by the
// whole process and created on first use. The wrapper calls below look at their slot anew each
// time, so a module may be installed or taken out between calls. A filled slot gets the arguments
// and its result is handed back; an empty one gives a message or a quiet false, depending on the
// call. Testing and emptying a slot by its service name both go through one switch.
NeighbourServices &neighbourServices()
{
    static NeighbourServices services;
    return services;
}

namespace {

// Runs f on the member the service names.
template<typename F> auto onService(NeighbourService service, F f)
{
    NeighbourServices &n = neighbourServices();
    using S = NeighbourService;
    // The slots have different function types, so f must be generic, and it must return the same
    // type for each of them. A new service needs its case here; leaving out a default lets the
    // compiler warn when one is missing.
    switch (service) {
    case S::OpenProduct:
        return f(n.openProduct);
    case S::ShowProduct:
        return f(n.showProduct);
    case S::IsProductShown:
        return f(n.isProductShown);
    case S::CloseProduct:
        return f(n.closeProduct);
    case S::BuildProductDetailReport:
        return f(n.buildProductDetailReport);
    case S::PresetCriteria:
        return f(n.presetCriteria);
    case S::SpecialsAvailable:
        return f(n.specialsAvailable);
    case S::SearchProducts:
        return f(n.searchProducts);
    case S::ShowResults:
        return f(n.showResults);
    case S::SearchItems:
        return f(n.searchItems);
    case S::ShowSpecials:
        return f(n.showSpecials);
    case S::FilterProducts:
        return f(n.filterProducts);
    case S::SortProducts:
        return f(n.sortProducts);
    case S::SortDescription:
        return f(n.sortDescription);
    case S::SelectGroups:
        return f(n.selectGroups);
    case S::ShowSupplierList:
        return f(n.showSupplierList);
    case S::SelectTradeshow:
        return f(n.selectTradeshow);
    case S::RunSupplierSearch:
        return f(n.runSupplierSearch);
    case S::AddToPresentation:
        return f(n.addToPresentation);
    case S::OpenPresentation:
        return f(n.openPresentation);
    case S::AddProjectItemsToPresentation:
        return f(n.addProjectItemsToPresentation);
    case S::SaveProjectCenterItem:
        return f(n.saveProjectCenterItem);
    case S::PickFromProjectCenter:
        return f(n.pickFromProjectCenter);
    case S::PickClient:
        return f(n.pickClient);
    case S::CreateClientFromAddress:
        return f(n.createClientFromAddress);
    case S::OpenRequestForm:
        return f(n.openRequestForm);
    case S::OpenRequests:
        return f(n.openRequests);
    case S::ShowOrderTrackDetail:
        return f(n.showOrderTrackDetail);
    case S::TalkToSupplier:
        return f(n.talkToSupplier);
    case S::ProductPreferenceChanged:
        return f(n.productPreferenceChanged);
    }
    // Every named service has returned above; this gives the function a result on the path that
    // remains after the switch.
    return f(n.openProduct);
}

} // namespace

bool OffersService(NeighbourService service)
{
    // A slot converts to true when it holds a function, so asking does not run the service.
    return onService(service, [](const auto &slot) { return bool(slot); });
}

void WithdrawService(NeighbourService service)
{
    // Emptying a slot destroys the stored function and what it captured. Doing it to an empty slot
    // changes nothing.
    onService(service, [](auto &slot) { slot = nullptr; });
}

void ShowNotAvailableYet(const QString &feature)
{
    ShowInfoBox(feature, QStringLiteral("%1 is not available yet.").arg(feature));
}

bool OpenProductDetail(int slot, const ListedProduct &product, QWidget *backForm)
{
    // The hook is a reference to the table's own slot, not a copy, so a service must not be
    // withdrawn while it is running.
    if (auto &hook = neighbourServices().openProduct)
        return hook(slot, product, backForm);
    ShowNotAvailableYet(QStringLiteral("Product detail"));
    return false;
}

bool ShowCurrentProduct(int slot, const ListedProduct &product)
{
    // An empty slot gives no message here: the caller sees the same false as when the hook showed
    // nothing.
    if (auto &hook = neighbourServices().showProduct)
        return hook(slot, product);
    return false;
}

bool IsProductDetailShown(int slot)
{
    // Without the service the answer is simply no, so callers can ask at any time without a
    // message appearing.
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
    // False can come from the hook itself or from an empty slot; only the empty slot brings up the
    // message here.
    if (auto &hook = neighbourServices().addToPresentation)
        return hook(productIds);
    ShowNotAvailableYet(QStringLiteral("The presentation publisher"));
    return false;
}

bool AddProjectItemsToPresentation(const QByteArray &entries)
{
    if (auto &hook = neighbourServices().addProjectItemsToPresentation)
        return hook(entries);
    ShowNotAvailableYet(QStringLiteral("The presentation publisher"));
    return false;
}

bool SaveToProjectCenter(ProjectItemType itemType, int count, const QByteArray &items,
                         const QString &file, int folder)
{
    // The key handed back is dropped, so a caller that wants to save the same item again must use
    // SaveProjectCenterItem and keep the key.
    qint32 key = 0;
    return SaveProjectCenterItem(itemType, count, items, file, folder, key);
}

bool SaveProjectCenterItem(ProjectItemType itemType, int count, const QByteArray &items,
                           const QString &file, int folder, qint32 &itemKey)
{
    // The hook writes the new key straight into the caller's itemKey; with an empty slot it keeps
    // the value it came with.
    if (auto &hook = neighbourServices().saveProjectCenterItem)
        return hook(itemType, count, items, file, folder, itemKey);
    ShowNotAvailableYet(QStringLiteral("The Project Center"));
    return false;
}

bool PickFromProjectCenter(ProjectCenterMode mode, QByteArray &keys)
{
    // With an empty slot keys stays as the caller passed it, so it holds a choice only after true.
    if (auto &hook = neighbourServices().pickFromProjectCenter)
        return hook(mode, keys);
    ShowNotAvailableYet(QStringLiteral("The Project Center"));
    return false;
}

ClientRecord PickClient(QWidget *owner)
{
    if (auto &hook = neighbourServices().pickClient)
        return hook(owner);
    ShowNotAvailableYet(QStringLiteral("The client address book"));
    // The same empty record as when the user chooses nobody, so callers need just one test for
    // both.
    return {};
}

void CreateClientFromAddress(QWidget *owner, const ClientAddress &address)
{
    // The hook returns nothing; the return is there to leave before the message.
    if (auto &hook = neighbourServices().createClientFromAddress)
        return hook(owner, address);
    ShowNotAvailableYet(QStringLiteral("The client address book"));
}
