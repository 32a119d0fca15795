// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/catalog/supplierrecord.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

// "Catalog Index": the pages of a supplier's catalog (command 1021), each page's picture, its
// products, and the PDF catalog. Shared by the supplier information window and the product
// detail window:
//
//   tab->setPictureTarget(slot, window);  // the tab's viewer and the window to return to
//   tab->listProducts = [...](int supplier, const QByteArray &page) { ... return found; };
//   tab->LoadCatalogIndex(record, prodsBtnShownAndEnabled); // each time the page is activated
//   // the window's mouse wheel while this page is shown:
//   tab->wheelStep(delta < 0);
class SupplierCatalogTab : public QWidget
{
    Q_OBJECT
public:
    explicit SupplierCatalogTab(QWidget *parent = nullptr);

    // The session slot whose viewer shows the pages, and the window the viewer returns to.
    void setPictureTarget(int slot, QWidget *backForm);

    // Refills the index for the supplier; allProductsHint: the window's "All Products" button
    // is shown and enabled, so an empty catalog points to it. Without a connection the tab is
    // left as it was.
    void LoadCatalogIndex(const SupplierRecord &record, bool allProductsHint);
    // Entries in the index (0 while a message shows instead).
    int entryCount() const { return m_count; }
    // The entries' texts as listed (none while a message shows instead).
    QStringList entryTexts() const;
    // The page name of the selected entry; empty without a selection.
    QByteArray selectedPageName() const;
    // Moves the selection by one wheel notch while the index is shown; false otherwise.
    bool wheelStep(bool down);

    void CatPgBtnClick();
    void ListProdsBtnClick();
    void IndexListDblClick();
    void PDFCatBtnClick();

    // Runs the product search for the supplier's catalog page and shows the result; true when
    // products were found. Set by the window (the search is not this library's).
    std::function<bool(int supplierNumber, const QByteArray &page)> listProducts;

    QLabel *CatalogMsg;
    QListWidget *IndexList;
    QLabel *PrintCatMsg;
    QPushButton *ListProdsBtn;
    QPushButton *CatPgBtn;
    QPushButton *PDFCatBtn;

private:
    SupplierRecord m_record;
    int m_count = 0;
    int m_slot = 0;
    QWidget *m_backForm = nullptr;
};

// Fills the slot's picture request for the supplier's general information page (kind 'G',
// page "G01", high quality) or a catalog page (kind 'C', the quality asked for) and opens it
// in the slot's viewer, captioned with the supplier's line name. False when nothing was shown.
bool OpenSupplierPagePicture(int slot, QWidget *backForm, const SupplierRecord &record,
                             bool generalInfo, const QByteArray &page = {});

// Downloads the supplier's PDF catalog (command 1081) into the session folder as
// "Catalog.pdf" and opens it; a warning when it could not be made. An earlier Catalog.pdf is
// removed first, so a failed download never opens an older catalog.
bool DownloadCatalogPdf(int supplierNumber);

// A page name starting with "B", "F", "G" or "I" (covers, general information, index) has
// no products of its own.
bool IsPageWithoutProducts(QByteArrayView page);
