// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/viewer/frmcatindex.h"

#include "client/net/tcm.h"
#include "client/base/busycursor.h"
#include "client/net/productcalls.h"
#include "common/protocol/specialscodec.h"
#include "common/win1252codec.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

// Fetches the index lines of one supplier's catalog, lists them and writes the picked page name
// straight into the caller's buffer through the m_page reference. Showing the dialog runs
// FormShow, which loads the list and selects the row of the current page. From then on the way the
// dialog is left decides what the buffer holds, and the dialog's result code carries nothing the
// wrapper at the end uses. The row arithmetic sits in free functions that need no window.
TfrmCatIndex::TfrmCatIndex(QWidget *owner, QByteArray &pageBuffer, const QString &nameText,
                           int supplierId)
    : QDialog(owner)
    , m_page(pageBuffer)
    , m_supplierId(supplierId)
{
    setWindowTitle(QStringLiteral("TAVO #") + QString::number(supplierId) + QStringLiteral(" - ")
                   + nameText + QStringLiteral(" - Catalog Index"));
    setModal(true);
    CatalogMsg = new QLabel;
    CatalogMsg->setAlignment(Qt::AlignCenter);
    CatalogMsg->setWordWrap(true);
    CatalogMsg->hide();
    IndexList = new QListWidget;
    IndexList->setSelectionMode(QAbstractItemView::SingleSelection);
    CloseBtn = new QPushButton(QStringLiteral("&Close"));
    SelectBtn = new QPushButton(QStringLiteral("&Select"));
    SelectBtn->setEnabled(false);
    // Enter presses an auto-default button in a dialog, so with both turned off Enter in the list
    // neither selects nor closes.
    SelectBtn->setAutoDefault(false);
    CloseBtn->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SelectBtn);
    buttons->addWidget(CloseBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CatalogMsg);
    layout->addWidget(IndexList, 1);
    layout->addLayout(buttons);
    resize(420, 460);

    connect(IndexList, &QListWidget::itemSelectionChanged, this, &TfrmCatIndex::IndexListClick);
    connect(IndexList, &QListWidget::itemDoubleClicked, this, &TfrmCatIndex::IndexListDblClick);
    connect(SelectBtn, &QPushButton::clicked, this, &TfrmCatIndex::IndexListDblClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TfrmCatIndex::CloseBtnClick);
}

TfrmCatIndex::~TfrmCatIndex() = default;

void TfrmCatIndex::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window; loading again then would lose the user's selection.
    if (!event->spontaneous())
        FormShow();
}

void TfrmCatIndex::FormShow()
{
    m_titleBarClose = false;
    IndexList->clear();
    SelectBtn->setEnabled(false);
    if (!CM || !CM->EnsureConnected())
        return;
    const QList<QByteArray> lines = calls::catalogIndex(*CM, m_supplierId).value;
    if (lines.isEmpty()) {
        CatalogMsg->setText(QStringLiteral("This supplier has not provided a catalog."));
        CatalogMsg->show();
        IndexList->hide();
        return;
    }
    BusyCursor busy;
    CatalogMsg->hide();
    IndexList->show();
    for (const QByteArray &line : lines)
        IndexList->addItem(Win1252Codec::toUnicode(line));
    // Selecting a row emits itemSelectionChanged, and IndexListClick then enables Select, which
    // was disabled above.
    IndexList->setCurrentRow(CatalogIndexSelection(lines, m_page));
}

void TfrmCatIndex::IndexListClick()
{
    SelectBtn->setEnabled(!IndexList->selectedItems().isEmpty());
}

void TfrmCatIndex::IndexListDblClick()
{
    const QList<QListWidgetItem *> selected = IndexList->selectedItems();
    if (selected.isEmpty())
        return;
    m_page = CatalogIndexPageName(Win1252Codec::fromUnicode(selected.first()->text()));
    accept();
}

void TfrmCatIndex::CloseBtnClick()
{
    // Calls the base class directly, so the buffer has to be emptied here and not in the reject
    // override.
    m_page.clear();
    QDialog::reject();
}

void TfrmCatIndex::reject()
{
    // Esc is the Close button; the title bar's close keeps the page as it came.
    if (!m_titleBarClose)
        m_page.clear();
    QDialog::reject();
}

void TfrmCatIndex::closeEvent(QCloseEvent *event)
{
    // QDialog::closeEvent calls reject() while the dialog is visible; the flag tells that call
    // apart from Esc, and is dropped again afterwards.
    m_titleBarClose = true;
    QDialog::closeEvent(event);
    m_titleBarClose = false;
}

void TfrmCatIndex::wheelEvent(QWheelEvent *event)
{
    if (!IndexList->isVisible() || IndexList->count() == 0) {
        QDialog::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    if (delta != 0)
        IndexList->setCurrentRow(
            CatalogIndexWheelRow(IndexList->currentRow(), IndexList->count(), delta < 0));
    event->accept();
}

int CatalogIndexSelection(const QList<QByteArray> &lines, QByteArrayView currentPage)
{
    if (lines.isEmpty())
        return -1;
    const QByteArray page = currentPage.toByteArray().trimmed().toLower();
    int found = 0;
    for (int row = 0; row < lines.size(); ++row) {
        // The loop runs on after a match, so for pages F01, 12, 12 and current page " 12 " the
        // result is row 2.
        if (!page.isEmpty() && CatalogIndexPageName(lines[row]).toLower() == page)
            found = row;
    }
    return found;
}

int CatalogIndexWheelRow(int row, int count, bool down)
{
    if (count <= 0)
        return -1;
    // With 12 rows, down from 3 gives 8 and from 8 gives 11; up from 6 gives 1 and from 5 gives 0.
    if (down)
        return row + 5 < count ? row + 5 : count - 1;
    return row < 6 ? 0 : row - 5;
}

QByteArray ChooseCatalogIndexPage(const QByteArray &currentPage, const QString &nameText,
                                  int supplierId)
{
    // The dialog keeps a reference to this copy, so it must be declared before the dialog and
    // outlive it.
    QByteArray page = currentPage;
    TfrmCatIndex dialog(nullptr, page, nameText, supplierId);
    dialog.exec();
    return page;
}
