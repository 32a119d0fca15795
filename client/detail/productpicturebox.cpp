// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productpicturebox.h"

#include "client/base/busycursor.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "client/catalog/productpictures.h"
#include "client/catalog/productrecord.h"
#include "client/catalog/supplierrecord.h"
#include "client/search/matchlist/frmbigqpic.h"
#include "client/search/matchlist/largeproductpicture.h"
#include "client/search/matchlist/listrecords.h"
#include "client/services/picturefiles.h"
#include "client/session/sessionpicturerequest.h"
#include "client/session/sessions.h"
#include "client/viewer/catalogpictures.h"
#include "client/widgets/picturebox.h"
#include "client/widgets/pictureview.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/supplierrecordfields.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>

namespace {

// Shows a slot's product as a thumbnail and leads from there to the large picture window, the
// design studio and the catalog page viewer. The box remembers its slot and reads the record from
// Sessions when it needs it. The functions for the large picture share one window through the
// global frmBigQPic: they use the one that exists or make one, and a window made only for a single
// job is closed after it. Fetching and loading may let events run, so QPointers tell afterwards
// whether the box or the window still exists.
const QString kNotPictured = QStringLiteral("Not Pictured");
const QString kNoPicture = QStringLiteral("No picture available");

QByteArray slotRecord(int slot)
{
    // A slot out of range reads as an empty record.
    return slot >= 0 && slot < SessionSlotCount ? Sessions[slot].ProductText : QByteArray();
}

// The tool bar's buttons lie in rows of three within the thumbnail's width: a bar that
// overflowed would hide the last ones behind an arrow that, outside a main window, opens
// nothing.
constexpr int kToolsPerRow = 3;

QToolButton *toolButton(QWidget *bar, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(bar);
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    auto *grid = static_cast<QGridLayout *>(bar->layout());
    // The count before adding is the new button's index: the fourth button has n = 3 and goes to
    // row 1, column 0.
    const int n = grid->count();
    grid->addWidget(button, n / kToolsPerRow, n % kToolsPerRow);
    return button;
}

void loadInto(TfrmBigQPic &window, QByteArrayView record, char variant)
{
    // toByteArray makes a copy, so the load keeps its product even when the slot's ProductText is
    // replaced while events run.
    LoadLargeProductPicture(window, ProductRecord(record.toByteArray()), variant);
}

// Closes the large picture window; the global lets go of it at once, although the window itself
// is deleted only at the next turn of the event loop.
void dropLargePicture(TfrmBigQPic *window)
{
    // The global may already name a newer window, which must stay known.
    if (frmBigQPic == window)
        frmBigQPic = nullptr;
    window->close();
}

} // namespace

// QPicTools is initialised from ToolBar1, which works only as long as the class declares ToolBar1
// first: members are initialised in the order of declaration.
ProductPictureBox::ProductPictureBox(int slot, QWidget *parent)
    : QWidget(parent)
    , QPic(new PictureBox(this))
    , QPicHideMsg(new QLabel(this))
    , ToolBar1(new QWidget(this))
    , QPicTools(ToolBar1)
    , m_slot(slot)
{
    QPicHideMsg->setTextFormat(Qt::PlainText);
    QPicHideMsg->setAlignment(Qt::AlignCenter);
    // The grid has to be in place before the first toolButton call, which casts the bar's layout
    // to QGridLayout and adds to it.
    auto *tools = new QGridLayout(ToolBar1);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(2);
    QPicZoom = toolButton(ToolBar1, QStringLiteral("Zoom"), QStringLiteral("Zoom"));
    CopyPicBtn
        = toolButton(ToolBar1, QStringLiteral("Copy Picture"), QStringLiteral("Copy Picture"));
    ExportBtn
        = toolButton(ToolBar1, QStringLiteral("Save Picture"), QStringLiteral("Save Picture"));
    KMDBtn = toolButton(ToolBar1, QStringLiteral("Open in KMD"),
                        QStringLiteral("Open picture in Mocklane"));
    RotateBtn
        = toolButton(ToolBar1, QStringLiteral("Rotate Picture"), QStringLiteral("Rotate Picture"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1, 0, Qt::AlignLeft);
    layout->addWidget(QPic, 0, Qt::AlignCenter);
    layout->addWidget(QPicHideMsg, 0, Qt::AlignCenter);
    layout->addStretch();

    connect(QPicZoom, &QToolButton::clicked, this, &ProductPictureBox::QPicZoomClick);
    connect(CopyPicBtn, &QToolButton::clicked, this, &ProductPictureBox::CopyPicClick);
    connect(ExportBtn, &QToolButton::clicked, this, &ProductPictureBox::ExportBtnClick);
    connect(KMDBtn, &QToolButton::clicked, this, &ProductPictureBox::KMDBtnClick);
    connect(RotateBtn, &QToolButton::clicked, this, &ProductPictureBox::RotateBtnClick);
    // Double clicks on the picture reach the box through eventFilter.
    QPic->installEventFilter(this);
    hidePicture();
}

// The common blank state. It hides the message as well, so a message is set after this call, not
// before.
void ProductPictureBox::hidePicture()
{
    QPic->hide();
    QPic->clear();
    ToolBar1->setEnabled(false);
    QPicHideMsg->hide();
}

void ProductPictureBox::fitPicture()
{
    FitImageToSize(QPic, ThumbnailSize);
}

bool ProductPictureBox::FetchThumbnail(qint32 supplierId, qint32 productId, bool notPictured)
{
    hidePicture();
    // The old picture goes before the request, which may take a while.
    repaint();
    // A product known to have no picture costs no request.
    if (notPictured) {
        QPicHideMsg->setText(kNotPictured);
        QPicHideMsg->show();
        return false;
    }
    // The request lets events run: the window may be closed meanwhile, so the picture comes
    // into a control of our own and is taken over only when this box still stands.
    QPointer<ProductPictureBox> self(this);
    PictureBox fetched;
    const bool ok = FetchPictureToImage(supplierId, productId, 'L', ThumbnailSize, &fetched);
    // This false looks the same as a missing picture, so a caller that goes on using the box needs
    // a pointer of its own, as in FetchProductThumbnail.
    if (!self)
        return false;
    if (!ok) {
        QPicHideMsg->setText(kNoPicture);
        QPicHideMsg->show();
        return false;
    }
    // The new bitmap is fitted before QPic is shown, and the tools are enabled only now that they
    // have a picture to work on.
    QPic->setBitmap(fetched.bitmap());
    fitPicture();
    QPic->show();
    ToolBar1->setEnabled(true);
    return true;
}

bool ProductPictureBox::FetchProductThumbnail()
{
    // Held by value: when the slot gets another product during the fetch, the zoom below is still
    // decided for the product whose thumbnail was requested.
    const QByteArray record = slotRecord(m_slot);
    const ProductRecord product(record);
    QPointer<ProductPictureBox> self(this);
    const bool shown
        = FetchThumbnail(product.supplierNumber(), product.id(), product.notPictured());
    // The zoom is set even when no thumbnail came; the button stays unusable then, because its
    // tool bar is disabled.
    if (self)
        SetZoomEnabled(ProductZoomAvailable(record));
    return shown;
}

void ProductPictureBox::SetZoomEnabled(bool enabled)
{
    m_zoomEnabled = enabled;
    QPicZoom->setEnabled(enabled);
    QPic->setEnabled(enabled);
}

bool ProductPictureBox::IsPictureShown() const
{
    // isHidden tells only whether QPic itself was hidden, so a picture also counts while the
    // window around it is not on screen.
    return !QPic->isHidden() && !QPic->isEmpty();
}

QImage ProductPictureBox::Thumbnail() const
{
    return IsPictureShown() ? QPic->bitmap() : QImage();
}

bool ProductPictureBox::eventFilter(QObject *watched, QEvent *event)
{
    // m_zoomEnabled is tested here because the double click does not pass through the zoom button.
    // Returning true ends the event; others go on to QWidget.
    if (watched == QPic && event->type() == QEvent::MouseButtonDblClick && m_zoomEnabled
        && IsPictureShown()) {
        QPicZoomClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProductPictureBox::CopyPicClick()
{
    // The slide show stops even when there is no picture to copy.
    Q_EMIT slideShowStop();
    if (!IsPictureShown())
        return;
    QGuiApplication::clipboard()->setImage(QPic->bitmap());
    ShowHideableMessage(
        QStringLiteral("Picture Clipped"),
        QStringLiteral("The product thumbnail picture has been copied to the clipboard!  To paste "
                       "this image into another Windows program, open the other program and "
                       "choose Edit | Paste.  For a high resolution image, click the zoom button "
                       "and then copy to the clipboard."),
        Settings.HideClipMsg, false);
}

void ProductPictureBox::ExportBtnClick()
{
    Q_EMIT slideShowStop();
    if (IsPictureShown())
        SaveImageAs(QPic, ProductPictureFileName(slotRecord(m_slot)));
}

void ProductPictureBox::RotateBtnClick()
{
    Q_EMIT slideShowStop();
    if (!IsPictureShown())
        return;
    // A quarter turn clockwise of the bitmap now shown, so four presses bring it upright again. A
    // picture of 300 by 200 becomes 200 by 300, which is why it is fitted anew.
    QPic->setBitmap(QPic->bitmap().transformed(QTransform().rotate(90)));
    fitPicture();
}

void ProductPictureBox::QPicZoomClick()
{
    Q_EMIT slideShowStop();
    OpenLargeProductPicture(m_slot, '?');
}

void ProductPictureBox::KMDBtnClick()
{
    OpenProductInDesignStudio(m_slot);
}

bool ProductZoomAvailable(QByteArrayView record)
{
    return !ProductRecord(record.toByteArray()).pictureVariants().isEmpty();
}

bool ProductLargerPictureAvailable(QByteArrayView record)
{
    return ProductRecord(record.toByteArray()).hasImprintedPicture();
}

QString ProductPictureFileName(QByteArrayView record)
{
    const QString tpc = ProductRecord(record.toByteArray()).tpc();
    // Without a TPC the proposed name is empty.
    return tpc.isEmpty() ? QString() : SafeAttachmentName(tpc);
}

void OpenLargeProductPicture(int slot, char variant)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return;
    if (frmBigQPic) {
        // A visible window is only raised: it keeps its picture and the variant passed in is not
        // used. A hidden one is dropped and replaced by a new window.
        if (frmBigQPic->isVisible()) {
            frmBigQPic->raise();
            frmBigQPic->activateWindow();
            return;
        }
        dropLargePicture(frmBigQPic);
    }
    QPointer<TfrmBigQPic> window = new TfrmBigQPic;
    frmBigQPic = window;
    window->show();
    // Let it paint before the request for its picture keeps the user waiting.
    QApplication::processEvents();
    // The user may have closed the window while events ran. ProductText is read only now, so the
    // slot's current record is loaded.
    if (window)
        loadInto(*window, Sessions[slot].ProductText, variant);
}

void OpenProductInDesignStudio(int slot)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return;
    QPointer<TfrmBigQPic> window = frmBigQPic;
    // An existing window is used with the picture it already holds; only one made here is loaded,
    // and only that one is closed at the end.
    const bool made = !window;
    if (made) {
        window = new TfrmBigQPic;
        frmBigQPic = window;
        loadInto(*window, Sessions[slot].ProductText, '?');
    }
    // Tested again after the load, during which the window may have gone.
    if (window)
        window->OpenInDesignStudio();
    if (made && window)
        dropLargePicture(window);
}

QImage LargeProductPicture(int slot)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return {};
    if (frmBigQPic) {
        // An existing window decides the result alone: when it is hidden or has no picture the
        // answer is a null image, and no second window is made.
        const bool shown = !frmBigQPic->Pic->isHidden() && frmBigQPic->Pic->hasPicture();
        return shown ? frmBigQPic->Pic->picture() : QImage();
    }
    QPointer<TfrmBigQPic> window = new TfrmBigQPic;
    // The global names the window while it loads although it is never shown. A call to
    // OpenLargeProductPicture in that time would find it invisible and drop it, hence the test
    // after the load.
    frmBigQPic = window;
    loadInto(*window, Sessions[slot].ProductText, '?');
    if (!window)
        return {};
    // The image is taken before the window closes; QImage shares its pixels by reference count, so
    // they outlive the window.
    const QImage picture = window->Pic->hasPicture() ? window->Pic->picture() : QImage();
    dropLargePicture(window);
    return picture;
}

bool OpenProductCatalogPage(int slot, QWidget *detailWindow)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return false;
    SessionRec &tab = Sessions[slot];
    const ProductRecord product(tab.ProductText);
    const ProductCatalogPage page = product.catalogPageRequest();
    if (page.page.isEmpty())
        return false;
    // The call that opens the viewer passes the slot but not the page, so the request is put into
    // tab.Picture first.
    SetSessionPictureRequest(tab.Picture, 'C', product.supplierNumber(), page.year, page.yearText,
                             page.expiry, page.page, {}, {}, '?');
    const SupplierRecord supplier(tab.SupplierText);
    return OpenCatalogPicture(slot, detailWindow, supplier.text(SupplierField::LineName), true);
}

void FollowProductInLargePicture(int slot)
{
    if (slot < 0 || slot >= SessionSlotCount || !frmBigQPic || !frmBigQPic->isVisible())
        return;
    // A hidden window is left alone, as OpenLargeProductPicture replaces it anyway. The load comes
    // last, so nothing here touches the window after events may have run.
    frmBigQPic->activateWindow();
    loadInto(*frmBigQPic, Sessions[slot].ProductText, '?');
}
