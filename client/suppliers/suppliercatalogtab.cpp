// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/suppliercatalogtab.h"

#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/net/tcm.h"
#include "client/services/shellhelpers.h"
#include "client/session/sessions.h"
#include "client/base/busycursor.h"
#include "client/net/productcalls.h"
#include "client/viewer/catalogpictures.h"
#include "client/viewer/frmcatindex.h"
#include "common/protocol/specialscodec.h"
#include "common/protocol/suppliercodec.h"
#include "common/win1252codec.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Shows a supplier's catalog index as a list and leads from an entry to its page picture, to the
// products on that page or to the PDF catalog. LoadCatalogIndex keeps the record and fills the
// list; the click handlers work from that record and the current selection, so it has to run
// before them. An entry's displayed text is also its data: the page name is read back out of it on
// demand. The slot and return window from setPictureTarget serve the picture path, while the
// product search goes through the listProducts callback.
SupplierCatalogTab::SupplierCatalogTab(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    CatalogMsg = new QLabel;
    CatalogMsg->setObjectName(QStringLiteral("CatalogMsg"));
    CatalogMsg->setWordWrap(true);
    CatalogMsg->hide();
    layout->addWidget(CatalogMsg);
    IndexList = new QListWidget;
    IndexList->setObjectName(QStringLiteral("IndexList"));
    layout->addWidget(IndexList, 1);
    PrintCatMsg = new QLabel(QStringLiteral(
        "To print the catalog index, click the print button in the toolbar while this tab is "
        "selected."));
    PrintCatMsg->setObjectName(QStringLiteral("PrintCatMsg"));
    PrintCatMsg->setWordWrap(true);
    PrintCatMsg->hide();
    layout->addWidget(PrintCatMsg);

    auto *buttons = new QHBoxLayout;
    ListProdsBtn = new QPushButton(QStringLiteral("&List Products On Page"));
    ListProdsBtn->setObjectName(QStringLiteral("ListProdsBtn"));
    CatPgBtn = new QPushButton(QStringLiteral("Catalog Page &Picture "));
    CatPgBtn->setObjectName(QStringLiteral("CatPgBtn"));
    PDFCatBtn = new QPushButton(QStringLiteral("Do&wnload PDF Catalog"));
    PDFCatBtn->setObjectName(QStringLiteral("PDFCatBtn"));
    // No index is loaded yet, so the buttons start disabled; LoadCatalogIndex switches all three
    // together.
    for (QPushButton *button : { ListProdsBtn, CatPgBtn, PDFCatBtn }) {
        button->setEnabled(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(ListProdsBtn, &QPushButton::clicked, this, &SupplierCatalogTab::ListProdsBtnClick);
    connect(CatPgBtn, &QPushButton::clicked, this, &SupplierCatalogTab::CatPgBtnClick);
    connect(PDFCatBtn, &QPushButton::clicked, this, &SupplierCatalogTab::PDFCatBtnClick);
    connect(IndexList, &QListWidget::itemDoubleClicked, this,
            &SupplierCatalogTab::IndexListDblClick);
}

void SupplierCatalogTab::setPictureTarget(int slot, QWidget *backForm)
{
    m_slot = slot;
    m_backForm = backForm;
}

void SupplierCatalogTab::LoadCatalogIndex(const SupplierRecord &record, bool allProductsHint)
{
    // Kept as a copy, since the click handlers run after this call has returned and still need the
    // supplier's number, line name and catalog fields.
    m_record = record;
    IndexList->clear();
    // This case is answered from the record alone, without a connection or a request for the
    // index.
    if (record.flag(SupplierField::NoProducts)) {
        CatalogMsg->setTextFormat(Qt::PlainText);
        CatalogMsg->setText(
            QStringLiteral("This supplier has informed us that they do not have any products."));
        CatalogMsg->show();
        IndexList->hide();
        m_count = 0;
    } else {
        if (!CM || !CM->EnsureConnected())
            return;
        const QList<QByteArray> entries = calls::catalogIndex(*CM, record.number()).value;
        if (entries.isEmpty()) {
            QString message = QStringLiteral("This supplier has not provided a catalog.");
            if (allProductsHint)
                message
                    += QStringLiteral("  Click \"All Products\" to view the supplier's products.");
            CatalogMsg->setText(message);
            CatalogMsg->show();
            IndexList->hide();
            m_count = 0;
        } else {
            BusyCursor busy;
            CatalogMsg->hide();
            IndexList->show();
            // Entries arrive as Windows-1252 bytes; selectedPageName converts the chosen text back
            // to that encoding before it reads the page name.
            for (const QByteArray &entry : entries)
                IndexList->addItem(Win1252Codec::toUnicode(entry));
            // Gives the buttons an entry to act on at once; without a selection the picture and
            // product handlers just return.
            IndexList->setCurrentRow(0);
            m_count = IndexList->count();
        }
    }
    // One test drives the print hint and all three buttons. Both message branches set m_count to
    // 0, so the PDF button is disabled there too.
    const bool any = m_count > 0;
    PrintCatMsg->setVisible(any);
    ListProdsBtn->setEnabled(any);
    CatPgBtn->setEnabled(any);
    PDFCatBtn->setEnabled(any);
}

QStringList SupplierCatalogTab::entryTexts() const
{
    QStringList texts;
    // The list is cleared at the start of a load but m_count is set near its end, so the second
    // bound keeps item(i) from returning null.
    for (int i = 0; i < m_count && i < IndexList->count(); ++i)
        texts << IndexList->item(i)->text();
    return texts;
}

QByteArray SupplierCatalogTab::selectedPageName() const
{
    const QList<QListWidgetItem *> selected = IndexList->selectedItems();
    if (selected.isEmpty())
        return {};
    // A QListWidget allows a single selected item by default, so the first one is the selection.
    return CatalogIndexPageName(Win1252Codec::fromUnicode(selected.first()->text()));
}

bool SupplierCatalogTab::wheelStep(bool down)
{
    // isHidden reports the list's own hidden state, set while a message takes its place; a list on
    // a page that is merely not in front does not count as hidden.
    if (IndexList->isHidden() || IndexList->count() == 0)
        return false;
    IndexList->setCurrentRow(
        CatalogIndexWheelRow(IndexList->currentRow(), IndexList->count(), down));
    return true;
}

void SupplierCatalogTab::CatPgBtnClick()
{
    if (IndexList->selectedItems().isEmpty())
        return;
    OpenSupplierPagePicture(m_slot, m_backForm, m_record, false, selectedPageName());
}

void SupplierCatalogTab::ListProdsBtnClick()
{
    if (IndexList->selectedItems().isEmpty())
        return;
    const QByteArray page = selectedPageName();
    // A page without products of its own, such as "G01", shows its picture instead of starting a
    // search that could find nothing.
    if (IsPageWithoutProducts(page)) {
        CatPgBtnClick();
        return;
    }
    // Calling an empty std::function throws, so a window that set no search gets no action here.
    if (!listProducts)
        return;
    // The search gets at most the first four bytes of the page name. The callback shows what it
    // finds itself, so only a false result needs a message.
    if (!listProducts(m_record.number(), page.left(4)))
        ShowInfoBox(QStringLiteral("No Products Found"),
                    QStringLiteral("This catalog page does not contain any products."), this);
}

void SupplierCatalogTab::IndexListDblClick()
{
    // A window that hides the product button, or the user's setting, turns the double click into a
    // request for the picture.
    if (ListProdsBtn->isHidden() || Settings.ShowCatPageOnIndexClick)
        CatPgBtnClick();
    else
        ListProdsBtnClick();
}

void SupplierCatalogTab::PDFCatBtnClick()
{
    DownloadCatalogPdf(m_record.number());
}

bool OpenSupplierPagePicture(int slot, QWidget *backForm, const SupplierRecord &record,
                             bool generalInfo, const QByteArray &page)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return false;
    // OpenCatalogPicture is handed no page, so the slot's request has to be filled before it is
    // called. With generalInfo set, the page argument is ignored in favour of "G01".
    SetSessionPictureRequest(
        Sessions[slot].Picture, generalInfo ? 'G' : 'C', record.number(),
        record.integer(SupplierField::CatalogYear), record.raw(SupplierField::CatalogYearText),
        record.raw(SupplierField::CatalogExpiry), generalInfo ? QByteArray("G01") : page, {}, {},
        generalInfo ? 'H' : '?');
    return OpenCatalogPicture(slot, backForm, record.text(SupplierField::LineName), true);
}

bool DownloadCatalogPdf(int supplierNumber)
{
    if (!CM || !CM->EnsureConnected())
        return false;
    const QString name = QStringLiteral("Catalog.pdf");
    const QString path = SessionTempDir + u'/' + name;
    // The download replaces the file only once it is whole, so an older catalog would
    // otherwise still be there to be opened after a failure.
    bool ok = !SessionTempDir.isEmpty() && (!QFile::exists(path) || QFile::remove(path));
    // The download is skipped when there is no session folder or the old file could not be
    // removed; both end in the same warning as a failed download.
    ok = ok && calls::supplierCatalogPdf(*CM, supplierNumber, SessionTempDir, name).answered();
    if (!ok) {
        ShowWarningBox(QStringLiteral("Could not create catalog"),
                       QStringLiteral("The PDF catalog could not be created."));
        return false;
    }
    return ShellOpenFile(path);
}

bool IsPageWithoutProducts(QByteArrayView page)
{
    // front() needs at least one byte, so an empty name is answered first.
    if (page.isEmpty())
        return false;
    const char first = page.front();
    return first == 'B' || first == 'F' || first == 'G' || first == 'I';
}
