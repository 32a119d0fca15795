// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <QWidget>

class PictureBox;
class QLabel;
class QToolButton;

// The product detail's thumbnail (QPic, 300 pixels, the variant with the sample imprint) with
// its tool bar: zoom into the large picture window, copy, save, open in the design studio and
// rotate. It reads the product from its slot's ProductText and keeps nothing of the product
// but the picture, so the window that embeds it only tells it when to fetch. The rotation
// turns the shown bitmap only; the next product starts upright.
class ProductPictureBox : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ThumbnailSize = 300;

    explicit ProductPictureBox(int slot, QWidget *parent = nullptr);

    // The thumbnail fetch: false, with QPicHideMsg set, when not pictured or none came. The old
    // picture is gone before the request is sent.
    bool FetchThumbnail(qint32 supplierId, qint32 productId, bool notPictured);
    // FetchThumbnail for the slot's product record, with the zoom enabled by its variants.
    bool FetchProductThumbnail();
    void SetZoomEnabled(bool enabled); // QPicZoom and QPic's double click
    // No picture, no message, the tool bar disabled: before a product is opened.
    void Clear() { hidePicture(); }
    bool IsZoomEnabled() const { return m_zoomEnabled; }
    bool IsPictureShown() const;
    QImage Thumbnail() const; // as shown (rotated)

    // Handlers; all but KMDBtnClick stop the window's slide show first.
    void CopyPicClick();
    void ExportBtnClick();
    void RotateBtnClick();
    void QPicZoomClick();
    void KMDBtnClick();

    PictureBox *QPic;
    QLabel *QPicHideMsg;
    QWidget *ToolBar1;
    QWidget *QPicTools; // ToolBar1 by the name the picture's rules use
    QToolButton *QPicZoom, *CopyPicBtn, *ExportBtn, *KMDBtn, *RotateBtn;

Q_SIGNALS:
    void slideShowStop(); // the window stops its slide show

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hidePicture();
    void fitPicture();

    int m_slot;
    bool m_zoomEnabled = true;
};

// What the product's picture variants (field 92 of its record) allow: the zoom (any variant)
// and the "View Larger Picture" link (the variant with the sample imprint, "L").
bool ProductZoomAvailable(QByteArrayView record);
bool ProductLargerPictureAvailable(QByteArrayView record);

// The name the "Save Picture" dialog proposes for a product's thumbnail: its TPC (field 9),
// which the server sends, made a plain file name.
QString ProductPictureFileName(QByteArrayView record);

// The large picture window of the slot's product (variant '?' the last one chosen, or 'L'),
// brought to the front when it is open and visible.
void OpenLargeProductPicture(int slot, char variant);
// Hands the product's high-definition picture to the design studio, through the large picture
// window (made for the purpose, and closed again, when none is open).
void OpenProductInDesignStudio(int slot);
// The product's catalog page in the slot's catalog page viewer, detailWindow being the form
// Back returns to; false when nothing opened (the user has been told why).
bool OpenProductCatalogPage(int slot, QWidget *detailWindow);
// After each product change: the open and visible large picture window shows the new product.
void FollowProductInLargePicture(int slot);
// The product's high-definition picture for a report or the clipboard: the large picture
// window's when it shows one; when there is no such window, one made hidden for the purpose,
// loaded and closed again. Null when there is none.
QImage LargeProductPicture(int slot);
