// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/catalog/supplierrecord.h"
#include "client/session/sessionwindow.h"
#include "client/suppliers/suppinfcontrols.h"
#include "client/suppliers/suppliertabs.h"

#include <QPointer>
#include <QWidget>

namespace report {
class ReportCanvas;
}
struct ReportRunResult;

// The supplier information window of a tab (the slot's SupplierForm): shows the tab's supplier
// record on its tabs, offers the supplier's products, item search, specials and the other
// supplier actions, its links (mail, web, map) and moves through the tab's supplier match list
// when opened from there.
//
// The window's data is read when a supplier is shown (ShowSupplier, LoadSupplier) and never
// when the window is merely shown again; only the tabs that load on activation (general info,
// artwork, catalog index, media) ask again when they become the current tab. The pages are
// SupplierTabs (shared with the product detail window); the window keeps its title, button
// bar, match-list navigation, reports and closing.
class SupplierPersonalTabs;

class TfrmSuppInf : public QWidget, public SessionWindow, public SuppInfControls
{
    Q_OBJECT
public:
    // The window's topic in the client's help, for the main window's page help (F1).
    static constexpr int HelpContext = 36;

    explicit TfrmSuppInf(int slot, QWidget *parent = nullptr);
    ~TfrmSuppInf() override;

    void BindMainActions(MainCommandBinder &binder) override;
    QWidget *sessionWidget() override { return this; }
    // Refused with "Edit in Progress" while My Supplier Info is edited, as Back is.
    bool mayCloseTab() override { return !CheckEditInProgress(); }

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

    // The supplier's pages and everything they do.
    SupplierTabs *tabs() const { return m_tabs; }
    // How the field opens its link: 0 not at all, 1 on a click, 2 on a double-click.
    int LinkMode(const QWidget *field) const { return m_tabs->LinkMode(field); }

    // Handlers.
    void PrevBtnClick();
    void NextBtnClick();
    void ProdsBtnClick();
    void SrchBtnClick();
    void SpecsBtnClick();
    void RequestBtnClick();
    void SendNoteBtnClick();
    void CorrectBtnClick();
    void TalkNowBtnClick() { m_tabs->TalkNowBtnClick(); }
    void RateBtnClick() { m_tabs->RateBtnClick(); }
    void TrendUpPicClick() { m_tabs->TrendUpPicClick(); }
    void PageControl1Change(int index) { m_tabs->PageControl1Change(index); }
    void BackBtnClick();
    // The report of the active tab through the print service (dmPrint): printed, mailed
    // (format 0 PDF, 1 Word, 2 JPEG, from the action's tag) or exported.
    ReportRunResult PrintRptClick();
    ReportRunResult SendRptClick(int format);
    ReportRunResult ExportRptClick();
    // My Supplier Info (SupplierTabs).
    void EditPersBtnClick() { m_tabs->EditPersBtnClick(); }
    void CancelPersBtnClick() { m_tabs->CancelPersBtnClick(); }
    SupplierPersonalTabs *personalTabs() const { return m_tabs->personalTabs(); }
    bool FormCloseQuery();
    void FormClose();

    int slot() const { return m_slot; }
    // The tab's supplier record as shown.
    SupplierRecord record() const;
    // The map search link of the supplier's address.
    QString MapLink() const { return m_tabs->MapLink(); }

    QPointer<QWidget> FCaller;

Q_SIGNALS:
    // My Supplier Info was saved and the record shown again (the rating offer follows).
    void personalInfoSaved();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void connectControls();
    void placeActionButtons();
    void moveInMatchList(int step);

    int m_slot;
    SupplierTabs *m_tabs = nullptr;
};
