// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/productlistentry.h"
#include "common/protocol/clientrecord.h"
#include "common/protocol/projectitems.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class QWidget;
struct SearchCriteria;
namespace report {
class ReportCanvas;
}

// One line the order form adds for a product: the supplier it goes to, the product number the
// supplier knows it by, how many, and the texts the form starts with.
struct ProductRequestItem
{
    qint32 supplierId = 0;
    qint32 productNumber = 0;
    int quantity = 1;
    QString itemNumber;
    QString description;
    QString color;
    QString imprintColor;
};

// A customer's address block and price adjustment, as a new address book entry starts with
// them. Texts are Windows-1252 bytes, as the records and the presentation keep them.
struct ClientAddress
{
    QByteArray name;
    QByteArray company;
    QByteArray address1;
    QByteArray address2;
    QByteArray city;
    QByteArray state;
    QByteArray zip;
    QByteArray email;
    QByteArray phone;
    QByteArray fax;
    int adjustType = 0;
    QByteArray adjustPercent;
    QByteArray adjustFixed;
    QByteArray adjustColumns;
};

// What the client's subsystems offer one another, declared once below them, since none may
// include another. Each service is filled by the one module that offers it (ClientModule,
// listed under NeighbourService) while it is installed; an empty service means the feature is
// not available yet, which its caller says as documented.
struct NeighbourServices
{
    // The product detail.
    // The product detail window of the slot (DetailForm): shows the product with backForm to
    // return to; true when it was shown.
    std::function<bool(int slot, const ListedProduct &product, QWidget *backForm)> openProduct;
    // Shows the product (at the current position) again after the display order changed.
    std::function<bool(int slot, const ListedProduct &product)> showProduct;
    // True when the slot's detail window is the one its tab shows.
    std::function<bool(int slot)> isProductShown;
    // Closes the detail window, which shows the match list again.
    std::function<void(int slot)> closeProduct;
    // Draws one detail page of the product in the tab's ProductText (position p of the list)
    // with the list report's option bits.
    std::function<void(report::ReportCanvas &canvas, int slot, int position, int options)>
        buildProductDetailReport;

    // The product search.
    // Presets one criterion on a new product search tab's form and starts the search
    // (kind 0 category, 4 product code, 23 quick search, 24 history line).
    std::function<void(QWidget *searchForm, int kind, const QString &text, int value)>
        presetCriteria;
    // Loads every current special into a browser made for the purpose and frees it again:
    // false when there are none.
    std::function<bool()> specialsAvailable;
    // Runs the product search of the slot's criteria (the modal search window).
    std::function<void(QWidget *owner, int slot)> searchProducts;
    // Shows the tab's results in its match list, Back returning to backForm; false when it
    // shows nothing.
    std::function<bool(int slot, QWidget *backForm)> showResults;
    // "Search for Item" on the supplier until products are found or the user stops.
    std::function<void(QWidget *owner, int slot, qint32 supplierId)> searchItems;
    // Loads the supplier's specials into the tab's browser (made when the tab has none) and
    // shows it with Back returning to backForm; false, with the browser freed, when there are
    // none.
    std::function<bool(int slot, QWidget *backForm, qint32 supplierId)> showSpecials;
    // Tags the products of the tagged suppliers in the tab's product list and shows only
    // them; true when the list did (the user may cancel). Empty: false.
    std::function<bool(int slot)> filterProducts;
    // The sort dialog on the tab's products; true when a sort was applied and the product
    // list redrawn (the tab's SupplierMatchesStale set). Empty: false.
    std::function<bool(QWidget *owner, int slot)> sortProducts;
    // The name of the tab's current sort ("Line Name; Catalog Prices"). Empty: "".
    std::function<QString(int slot)> sortDescription;
    // The preference group dialog on a selection, which it edits; false when the user
    // cancelled. Empty: the selection stays as it is.
    std::function<bool(QWidget *owner, QString &selection)> selectGroups;

    // The supplier directory.
    // The tab's supplier match list.
    std::function<void(int slot)> showSupplierList;
    // Selects the trade show on the trade-show planner shown in the current tab.
    std::function<void(QWidget *planner, int showId)> selectTradeshow;
    // Runs an item search's criteria as the slot's supplier window runs its product search;
    // true when products were found.
    std::function<bool(int slot, const SearchCriteria &criteria)> runSupplierSearch;

    // Later subsystems: presentations, Project Center, records, messaging.
    // Adds the products (ids, each followed by a tab) to the open presentation, or a new one.
    std::function<bool(const QByteArray &productIds)> addToPresentation;
    // Opens a recent presentation in the presentation publisher, which is shown already:
    // the Project Center item when itemId is above 0, else the file at path.
    std::function<void(const QString &path, int itemId)> openPresentation;

    // Adds Project Center entries to the open presentation, or a new one: per entry its key,
    // extra and type, each followed by a tab (products and presentation products).
    std::function<bool(const QByteArray &entries)> addProjectItemsToPresentation;

    // Stores items of one type in the Project Center (items: name and text per item, joined by
    // tabs). A folder other than ProjectFolder::ChooseFolder or a known itemKey uploads at
    // once; otherwise the user chooses the folder (and the name of a single item) in the save
    // dialog. itemKey, 0 for new items, comes back as the last item's key; true when it is
    // above 0 after the dialog, or when every item was saved.
    std::function<bool(ProjectItemType itemType, int count, const QByteArray &items,
                       const QString &file, int folder, qint32 &itemKey)>
        saveProjectCenterItem;
    // The Project Center's open dialog in one of its open modes: keys becomes the chosen
    // entries in the mode's form (EncodeProjectPicks); false when nothing was chosen or the
    // Project Center could not be reached.
    std::function<bool(ProjectCenterMode mode, QByteArray &keys)> pickFromProjectCenter;

    // The client address book as a picker: the chosen client's record; empty when nothing
    // was chosen.
    std::function<ClientRecord(QWidget *owner)> pickClient;
    // The client editor on a new client prefilled with the address, shown modally.
    std::function<void(QWidget *owner, const ClientAddress &address)> createClientFromAddress;

    // Opens the order form with the product added as a new line.
    std::function<void(const ProductRequestItem &item)> openRequestForm;
    // The supplier's requests and orders.
    std::function<void(qint32 supplierId)> openRequests;
    // The detail dialog of a tracked order, opened from a supplier's window; true when its
    // supplier label asked that window for its main page.
    std::function<bool(qint32 orderId)> showOrderTrackDetail;
    // Calls the supplier by instant messaging, or offers a note when no call can be placed.
    std::function<void(qint32 supplierId)> talkToSupplier;
    // All of the supplier's products were marked preferred or not: when caller (the window
    // that opened the supplier window) is the tab's product detail window, it shows its
    // product again.
    std::function<void(QWidget *caller)> productPreferenceChanged;
};

// The services by name, as a module declares those it offers.
enum class NeighbourService {
    OpenProduct,
    ShowProduct,
    IsProductShown,
    CloseProduct,
    BuildProductDetailReport,
    PresetCriteria,
    SpecialsAvailable,
    SearchProducts,
    ShowResults,
    SearchItems,
    ShowSpecials,
    FilterProducts,
    SortProducts,
    SortDescription,
    SelectGroups,
    ShowSupplierList,
    SelectTradeshow,
    RunSupplierSearch,
    AddToPresentation,
    OpenPresentation,
    AddProjectItemsToPresentation,
    SaveProjectCenterItem,
    PickFromProjectCenter,
    PickClient,
    CreateClientFromAddress,
    OpenRequestForm,
    OpenRequests,
    ShowOrderTrackDetail,
    TalkToSupplier,
    ProductPreferenceChanged,
};

// Whether the service is filled, and emptying it again (a module that is taken out).
bool OffersService(NeighbourService service);
void WithdrawService(NeighbourService service);

// The process's hooks.
NeighbourServices &neighbourServices();

// The calls the windows use: each runs its hook, or tells the user that the feature is not
// available yet and gives false.
bool OpenProductDetail(int slot, const ListedProduct &product, QWidget *backForm);
bool ShowCurrentProduct(int slot, const ListedProduct &product);
bool IsProductDetailShown(int slot);
void CloseProductDetail(int slot);
bool AddToPresentation(const QByteArray &productIds);
bool AddProjectItemsToPresentation(const QByteArray &entries);
// SaveProjectCenterItem with new items (key 0).
bool SaveToProjectCenter(ProjectItemType itemType, int count, const QByteArray &items,
                         const QString &file, int folder);
bool SaveProjectCenterItem(ProjectItemType itemType, int count, const QByteArray &items,
                           const QString &file, int folder, qint32 &itemKey);
bool PickFromProjectCenter(ProjectCenterMode mode, QByteArray &keys);
// The address book's picker: the chosen client's record, empty when none was chosen.
ClientRecord PickClient(QWidget *owner);
void CreateClientFromAddress(QWidget *owner, const ClientAddress &address);

// "... is not available yet." in an information box captioned with the feature's name.
void ShowNotAvailableYet(const QString &feature);
