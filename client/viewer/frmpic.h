// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/sessionpicturerequest.h"
#include "client/session/sessionwindow.h"
#include "common/protocol/addetailscodec.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

class PictureView;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;
namespace report {
class ReportCanvas;
}

// "Catalog Page": the viewer of one downloaded picture in a session tab (the slot's PicForm):
// a catalog page, a general-information page or front cover, a special sheet, or a picture
// advertisement of one or two pages. The page it shows and its neighbours live in the slot's
// picture block, so the viewer keeps no page of its own; a page change that does not end with
// a shown picture puts the block back as it was for the picture still shown.
class TfrmPic : public QWidget, public SessionWindow
{
    Q_OBJECT
public:
    static constexpr int HelpContext = 39;

    explicit TfrmPic(int slot, QWidget *parent = nullptr);
    ~TfrmPic() override;

    // Keeps the form to go back to and the name that starts the caption, shows the web link
    // (advertisements with a link), the go-to links (a supplier's pages) and the go-to panel
    // as asked, then shows the downloaded picture; true when it is shown.
    bool ShowPicture(QWidget *backForm, const QString &nameText, bool showGotoPanel);
    // The advertisement's details (command 1049): its first and second page's picture names
    // and its web link.
    void SetAdInfo(const AdDetails &ad);
    // Shows the downloaded file the block names; true when shown. Failures are shown as
    // warnings and leave the picture view hidden.
    bool LoadCatalogPicture();
    // Fetches the page the block now names (its neighbours set here for an advertisement)
    // and shows it; when that does not end with a shown picture the block is put back.
    bool LoadRequestedPage();

    void BindMainActions(MainCommandBinder &binder) override;
    QWidget *sessionWidget() override { return this; }

    // Page changes.
    void PrevBtnClick();
    void NextBtnClick();
    void GoPgBtnClick();
    void CoverLinkClick();
    void GenInfLinkClick();
    void IndexLinkClick();

    // Zoom.
    void UpdateZoomDisplay();
    void ZoomInBtnClick();
    void ZoomOutBtnClick();
    void ZoomEditClick();
    void ZoomPageBtnClick();
    void ZoomPageWidthBtnClick();
    void ZoomBarChange(int position);

    // Tools.
    void RotateBtnClick();
    void HandBtnClick();
    void SelectRegionBtnClick();
    void SelectCircularRegionBtnClick();
    void SelectPolygonRegionBtnClick();
    void SelectWandRegionBtnClick();

    // The page or the selection.
    void CopyBtnClick();
    void ExportBtnClick();
    void EmailBtnClick();
    void SaveToPCClick();
    void SendToKMDClick();

    // Reports.
    void PrintRptClick();
    void ExportRptClick();
    // format: 0 PDF, 1 Word, 2 JPEG.
    void SendRptClick(int format);
    void PageReportPrint(report::ReportCanvas &canvas);

    void WebLinkClick();
    void HelpBtnClick();
    // Shows the back form again and frees the viewer.
    void BackBtnClick();

    // The Project Center's item text: the caption, a tab, then the name text, kind, supplier
    // id, year text, page name, quality and expiry text joined by "~".
    QByteArray ProjectCenterItemText() const;

    int Slot() const { return m_slot; }
    QWidget *BackForm() const { return m_backForm; }
    const QString &NameText() const { return m_nameText; }
    const QString &DefaultFileName() const { return m_defaultFileName; }
    const AdDetails &AdInfo() const { return m_adInfo; }

    PictureView *Pic;
    QLabel *Mag;
    QLabel *ResMsg;
    QLabel *PageMsg;
    QLabel *YearMsg;
    QLabel *CatExpiresLbl;
    QWidget *GotoPanel;
    QLineEdit *GotoPg;
    QPushButton *GoPgBtn;
    QPushButton *CoverLink;
    QPushButton *GenInfLink;
    QPushButton *IndexLink;
    QPushButton *WebLink;
    QToolButton *CopyBtn;
    QToolButton *ExportBtn;
    QToolButton *EmailBtn;
    QToolButton *PrintBtn;
    QToolButton *RotateBtn;
    QToolButton *SaveToPC;
    QToolButton *ZoomOutBtn;
    QToolButton *ZoomInBtn;
    QToolButton *PrevBtn;
    QToolButton *NextBtn;
    QToolButton *HandBtn;
    QToolButton *SelectRegionBtn;
    QToolButton *SelectCircularRegionBtn;
    QToolButton *SelectPolygonRegionBtn;
    QToolButton *SelectWandRegionBtn;
    QToolButton *ZoomPageBtn;
    QToolButton *ZoomPageWidthBtn;
    QToolButton *SendToKMD;
    QComboBox *ZoomEdit;
    QSlider *ZoomBar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    SessionPictureRequest &block() const;
    void buildControls();
    void updatePageButtons();
    void changePage(const QByteArray &page);
    void selectTool(int tool);

    int m_slot;
    QPointer<QWidget> m_backForm;
    QString m_nameText;
    QString m_defaultFileName;
    AdDetails m_adInfo;
    bool m_activated = false;
    bool m_zoomLock = false;
    // The block as it was when the picture now shown was loaded.
    SessionPictureRequest m_shown {};
    bool m_hasShown = false;
    QButtonGroup *m_tools;
};
