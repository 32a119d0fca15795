// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/sessionwindow.h"
#include "client/suppliers/suppinfcontrols.h"
#include "client/suppliers/supplierpolicycache.h"
#include "client/suppliers/supplierpolicytab.h"
#include "client/suppliers/supplierrecord.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLineEdit;
namespace report {
class ReportCanvas;
}
struct ReportRunResult;
enum class SupplierReportKind;

// The supplier information window of a tab (the slot's SupplierForm): shows the tab's supplier
// record on its tabs, offers the supplier's products, item search, specials and the other
// supplier actions, its links (mail, web, map) and moves through the tab's supplier match list
// when opened from there.
//
// The window's data is read when a supplier is shown (ShowSupplier, LoadSupplier) and never
// when the window is merely shown again; only the tabs that load on activation (general info,
// artwork, catalog index, media) ask again when they become the current tab.
class SupplierArtworkTab;
class SupplierCatalogTab;
class SupplierGeneralInfoTab;
class SupplierMediaTab;
class SupplierOrderTrackTab;
class SupplierRequestHistTab;
class SupplierPersonalTabs;
class SupplierShowList;

class TfrmSuppInf : public QWidget, public SessionWindow, public SuppInfControls
{
    Q_OBJECT
public:
    explicit TfrmSuppInf(int slot, QWidget *parent = nullptr);
    ~TfrmSuppInf() override;

    void BindMainActions() override;
    QWidget *sessionWidget() override { return this; }

    // supplierId above 0: the record is asked for first and becomes the tab's record (even an
    // empty reply); 0 shows the tab's record as it is. caller is brought back when the window
    // closes (null: nothing).
    void ShowSupplier(QWidget *caller, int supplierId, bool showSpecials, bool showPrevNext);
    // Shows another or a refreshed supplier; false, with the display unchanged, when the
    // record could not be had.
    bool LoadSupplier(int supplierId, bool force);
    void DisplaySupplier();
    // Clears the policy fields of the general-information and artwork tabs (text empty) or
    // fills them.
    void DisplayPolicies(const QByteArray &policyText);
    void ArrangeActionButtons();
    void DisableActionButtons();
    void UpdatePrevNextButtons();
    bool CheckEditInProgress();
    // Runs the product search of the tab's criteria and shows what it found; true when it
    // found products.
    bool RunProductSearch();

    // The field's look and handler as a mail link or plain text.
    void SetEmailLink(QLineEdit *field);
    void SetWebLink(QLineEdit *field);
    // How the field opens its link: 0 not at all, 1 on a click, 2 on a double-click.
    int LinkMode(const QWidget *field) const;

    // Handlers.
    void PrevBtnClick();
    void NextBtnClick();
    void ProdsBtnClick();
    void SrchBtnClick();
    void SpecsBtnClick();
    void RequestBtnClick();
    void SendNoteBtnClick();
    void CorrectBtnClick();
    void TalkNowBtnClick();
    void RateBtnClick();
    void TrendUpPicClick();
    void RepListDblClick();
    void WebClick();
    void EMailClick(QLineEdit *field);
    void MapClickClick();
    // True when the key may be typed into PersID.
    bool PersIDKeyPress();
    void PersIDExit();
    void SupplierKeyPress();
    void PersContactPicClick();
    void PageControl1Change(int index);
    void BackBtnClick();
    // The report of the active tab through the print service (dmPrint): printed, mailed
    // (format 0 PDF, 1 Word, 2 JPEG, from the action's tag) or exported.
    ReportRunResult PrintRptClick();
    ReportRunResult SendRptClick(int format);
    ReportRunResult ExportRptClick();
    // My Supplier Info: Edit/Save of either page (Save checks, sends and shows the record as
    // the server now has it), Cancel (the record's values again, nothing is sent), and the
    // sub-tabs (while editing only Personal Info and Pricing may be shown).
    void EditPersBtnClick();
    void CancelPersBtnClick();
    void PageControl2Change(int index);
    void SetPersonalEditMode(bool editing);
    bool SaveMySupplierInfo();
    SupplierPersonalTabs *personalTabs() const { return m_personal; }
    bool FormCloseQuery();
    void FormClose();

    int slot() const { return m_slot; }
    // The tab's supplier record as shown.
    SupplierRecord record() const;
    // The map search link of the supplier's address.
    QString MapLink() const;

    QPointer<QWidget> FCaller;
    SupplierPolicyCache FPolicyRecord;
    bool FEditing = false;
    bool FRightPersonal = false, FRightGroups = false, FRightCatalogPricing = false,
         FRightNetPricing = false;
    bool FFillingShows = false, FShowWasChecked = false;

Q_SIGNALS:
    // My Supplier Info was saved and the record shown again (the rating offer follows).
    void personalInfoSaved();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What each tab does when it becomes the current one; the tabs' own widgets plug in here.
    void onGeneralInfoShown();
    void onArtworkShown();
    void onCatalogIndexShown();
    void onMediaShown();
    // Order Tracking and TAVO Order History load when their sub-tab becomes the current one.
    void onOrderPageShown(QWidget *page);
    // The media player of the media tab stops when the window closes.
    void closeMedia();

    void connectControls();
    void placeTabs();
    void placeActionButtons();
    void showRatings(const SupplierRecord &r);
    void showIcons(const SupplierRecord &r);
    void showContacts(const SupplierRecord &r);
    void moveInMatchList(int step);
    SupplierReportKind activeReport() const;
    // Draws the report on the canvas with this window's supplier, the policies cached for it,
    // its catalog index and personal ID.
    void drawReport(SupplierReportKind kind, report::ReportCanvas &canvas);
    // Back to viewing: controls read-only, buttons "&Edit", FEditing false.
    void leavePersonalEditMode();

    int m_slot;
    // The tabs both supplier windows share, placed in their pages.
    SupplierGeneralInfoTab *m_generalInfo = nullptr;
    SupplierArtworkTab *m_artwork = nullptr;
    SupplierCatalogTab *m_catalog = nullptr;
    SupplierMediaTab *m_media = nullptr;
    SupplierShowList *m_shows = nullptr;
    SupplierOrderTrackTab *m_orderTrack = nullptr;
    SupplierRequestHistTab *m_requestHist = nullptr;
    SupplierPersonalTabs *m_personal = nullptr;
    std::unique_ptr<SupplierPolicyTabs> m_policyTabs;
    // The link mode of each field SetEmailLink/SetWebLink made: 0 none, 1 click, 2 double-click.
    QHash<QObject *, int> m_linkMode;
};
