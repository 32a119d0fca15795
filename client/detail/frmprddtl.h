// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/detail/prddtlcontrols.h"
#include "client/session/productlistentry.h"
#include "client/session/sessionwindow.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <optional>

class ProductPictureBox;
class ProductSlideShow;
class SupplierTabs;
class QKeyEvent;
class QWheelEvent;
namespace report {
class ReportCanvas;
}
struct ReportRunResult;
struct SessionRec;

// The product detail window of a tab (the slot's DetailForm): shows the product at the tab's
// current position with the user's price view, steps through the tab's display order product
// by product or supplier by supplier, jumps to a typed position, runs a slide show and shows
// or hides the net and profit rows. The product record is read from the tab's ProductText and
// the supplier's from its SupplierText; the window writes back the position, the viewed marks
// and the preferred mark.
//
// Closing never destroys or hides the window: it stays the tab's detail window and hands the
// screen back to the window that opened the product (BackForm), if any.
//
// The requests pump events while they wait, so a tick or a second click may arrive meanwhile:
// Filling keeps the controls' change handlers silent while a product is being written, and
// every handler that asks the server checks afterwards that the window still exists.
class TfrmPrdDtl : public QWidget, public SessionWindow, public PrdDtlControls
{
    Q_OBJECT
public:
    static constexpr int HelpContext = 23;
    // The slide show's first interval, used until the rate slider is moved.
    static constexpr int InitialSlideIntervalMs = 4000;

    explicit TfrmPrdDtl(int slot, QWidget *parent = nullptr);
    ~TfrmPrdDtl() override;

    void BindMainActions(MainCommandBinder &binder) override;
    QWidget *sessionWidget() override { return this; }
    // Refused with "Edit in Progress" while the supplier's My Supplier Info is edited, as Back
    // is.
    bool mayCloseTab() override { return !CheckEditInProgress(); }

    // Shows the listed product for the first time: backForm is returned to when the window
    // closes (null for a single-product tab); with setTabCaption the tab is captioned after the
    // product once it is shown. True when the product was shown.
    bool OpenProduct(const ListedProduct &product, QWidget *backForm, bool setTabCaption);
    // Fetches and shows the listed product, whose position becomes the tab's current one;
    // false, with the previous product left on show, when the list has no product at the
    // position, no connection, or the product or its supplier is gone. resetTabs makes the
    // Product tab the current one; refetchSupplier asks for the supplier record even when the
    // tab holds it already.
    bool ShowProduct(const ListedProduct &product, bool resetTabs, bool refetchSupplier);
    // The same for the product at the tab's current position (after a step or an edit).
    bool ShowProduct(bool resetTabs, bool refetchSupplier);
    // Enables the stepping buttons for the tab's position and list length.
    void UpdateNavigation();

    // Handlers.
    void PrevBtnClick();
    void NextBtnClick();
    void PrevSuppBtnClick();
    void NextSuppBtnClick();
    // Enter in Num: jumps to the typed position or says it is invalid.
    void NumEnter();
    void NetsBtnClick();
    // direction: the Tag of the button, 1 (GoBtn) or -1 (GoRevBtn).
    void GoBtnClick(int direction);
    void StopBtnClick();
    // One step of the slide show (the timer's tick).
    void AutoGoTimerTimer();
    void AutoGoRateChange(int position);
    void AlterMsgClick();
    void PrefProdBoxClick();
    // A mouse press on the form, its labels or its edits.
    void FormMouseDown();
    // True when the key was handled (Alt+Left and Esc leave the window).
    bool FormKeyDown(const QKeyEvent &key);
    void BackBtnClick();
    bool FormCloseQuery();
    void FormClose();
    void HelpBtnClick();
    // True while My Supplier Info is being edited (the supplier tabs say so).
    bool CheckEditInProgress();
    // The supplier tabs' personal contact and note marks open My Supplier Info.
    void PersNotePicClick();

    // The actions of the picture area, the report and the product's buttons: each is bound to
    // its control or main-window command here and filled in by its own piece.
    void PicBtnClick();
    void HiDefPicLinkClick();
    void AddToPresBtnClick();
    void AddProjCtrBtnClick();
    void TagForPrintMouseDown();
    void RequestBtnClick();
    void SpecsBtnClick();
    void AdPicClick();
    void TalkNowBtnClick();
    void SendUpdateBtnClick();
    void PrintRptClick();
    // format: 0 PDF, 1 Word, 2 JPEG.
    void SendRptClick(int format);
    void ExportRptClick();
    void SendStoreLinkClick();
    void CopyProductClick();

    // The picture area: the thumbnail and its tool bar.
    ProductPictureBox *Pictures = nullptr;
    // The supplier's pages, after the product's own in PageControl1.
    SupplierTabs *SupplierPages = nullptr;
    // While My Supplier Info is edited (false) the product's navigation and actions are off;
    // afterwards (true) they follow the product and the position again.
    void EnableDetailButtons(bool enable);

    bool slideShowRunning() const;
    bool netsShown() const { return m_netsShown; }
    int slot() const { return m_slot; }
    // The slide show's timer and rules; the window shows its state on the Go and Stop buttons.
    ProductSlideShow *SlideShow = nullptr;

    // Window state.
    QPointer<QWidget> BackForm;
    bool Filling = false;
    // Set while ShowProduct waits for the server: stepping, the slide show's tick and the
    // preferred mark do nothing meanwhile.
    bool Fetching = false;
    int AdPictureId = 0;
    bool Closing = false;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SessionRec &rec() const;
    void connectControls();
    void setNetsShown(bool shown);
    void fillProduct();
    void showSlideShowRunning(bool running);
    // Where the picture area and the supplier tabs plug in: the picture area clears itself
    // before a product is opened and fetches the thumbnail (and the open large picture) for
    // each product; the supplier tabs show the product's supplier and load the active tab.
    void resetPictures();
    void showPictures();
    void showSupplierTabs(bool resetTabs);
    // Stores the personal ID typed on the supplier tab; false when the user kept it.
    bool storePersonalId();
    // Makes position the tab's current one and shows its product; nothing without a position
    // or while a product is being fetched.
    void moveTo(std::optional<int> position);
    // True while the Product or Additional Product Info page is the current one: the commands
    // then print the product's report, else the supplier's of the current page.
    bool productPageShown() const;
    // The report of the shown product: the options dialog ('P', 'E' or 'S'), then the run.
    void productReport(char mode, int sendFormat);
    // A report command ('P', 'S' or 'E'): the product's report, or the current supplier page's.
    void reportCommand(char mode, int sendFormat);
    void drawReport(report::ReportCanvas &canvas);
    // The shown product as the report and the clipboard's text read it.
    struct ProductReportInput reportInput() const;
    // Who the actions act for: this tab, with this window as owner and back form.
    struct ProductActionContext actionContext();

    int m_slot;
    bool m_netsShown = false;
};
