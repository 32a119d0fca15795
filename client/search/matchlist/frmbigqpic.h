// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/widgets/pictureview.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;
class QToolButton;
namespace report {
class ReportCanvas;
}

// The large picture window: one product's high-definition picture (command 1007 at 1800
// pixels), with or without the supplier's sample decoration, zoomable within MinZoom..MaxZoom,
// rotatable, and ready to be copied, saved, e-mailed, printed or opened in the design studio.
// There is at most one, frmBigQPic; closing frees it. Every picture failure is told in the
// window's message line, never in a box.
class TfrmBigQPic : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MinZoom = 25;
    static constexpr int MaxZoom = 200;
    static constexpr int PictureSize = 1800;

    explicit TfrmBigQPic(QWidget *parent = nullptr);
    ~TfrmBigQPic() override;

    // Shows the product's picture. variant: 'L' with the sample decoration, 'B' blank, '?' the
    // remembered one; offered holds 'L' and/or 'B' for the variants the product has.
    void LoadPicture(qint32 supplierId, qint32 productId, char variant, const QByteArray &offered,
                     const QString &productName, const QString &productCode, bool notPictured);
    // Asks for the picture in the variant; false with the reason in Msg.
    bool FetchPicture(char variant);
    // Hands the shown picture to the design studio as a new PNG file; false when none is shown.
    bool OpenInDesignStudio();
    // The report callback: the picture on one page under the product's name and code.
    void PictureReportPrint(report::ReportCanvas &canvas);

    void UpdateZoomDisplay();
    // Zoom within MinZoom..MaxZoom.
    void SetZoom(double percent);
    double Zoom() const { return m_zoom; }

    // Handlers.
    void NoLogoCheckClick();
    void ZoomInBtnClick();
    void ZoomOutBtnClick();
    void ZoomBarChange(int position);
    void ZoomEditClick();
    void ClipBtnClick();
    void ExportBtnClick();
    void EmailBtnClick();
    void PrintBtnClick();
    void RotateBtnClick();
    void KMDBtnClick();

    char RememberedVariant() const { return m_rememberedVariant; }
    QString CaptionText() const { return m_captionText; }

    QLabel *Msg;
    PictureView *Pic;
    QToolButton *ClipBtn, *ExportBtn, *EmailBtn, *PrintBtn, *RotateBtn, *KMDBtn, *ZoomOutBtn,
        *ZoomInBtn;
    QRadioButton *NoLogoCheck, *SampleCheck;
    QComboBox *ZoomEdit;
    QSlider *ZoomBar;

private:
    bool pictureShown() const;

    qint32 m_supplierId = 0;
    qint32 m_productId = 0;
    bool m_notPictured = false;
    QString m_productCode;
    QString m_productName;
    QByteArray m_offered;
    QString m_captionText;
    char m_rememberedVariant = 'L';
    bool m_ready = true;
    double m_zoom = 100;
};

// The one large picture window; null when none is open.
extern TfrmBigQPic *frmBigQPic;

// What the zoom box's text asks for: a whole percentage limited to the window's range
// (a trailing "%" allowed, digits only), nothing for an empty text (Empty), or Invalid.
ZoomEntry ReadBigPictureZoom(const QString &text);
