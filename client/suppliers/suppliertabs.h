// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/catalog/supplierrecord.h"
#include "client/suppliers/suppinfcontrols.h"
#include "client/suppliers/supplierpolicycache.h"
#include "client/suppliers/supplierreports.h"

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class TdmPrint;
struct ReportRunResult;
namespace report {
class ReportCanvas;
}
class QTabWidget;
class QWheelEvent;
class SupplierArtworkTab;
class SupplierCatalogTab;
class SupplierGeneralInfoTab;
class SupplierMediaTab;
class SupplierOrderTrackTab;
class SupplierPersonalTabs;
class SupplierPolicyTabs;
class SupplierRequestHistTab;
class SupplierShowList;

// What a window hosting the supplier tabs does where the two windows differ. Every member may
// be left empty; what happens then is said for each.
struct SupplierTabsHost
{
    // My Supplier Info starts (false) or ends (true) being edited: the window's own action
    // buttons follow. Empty: nothing.
    std::function<void(bool enabled)> setActionButtonsEnabled;
    // After My Supplier Info was saved, before the rating offer. Empty: the supplier is
    // fetched again and shown (LoadSupplier).
    std::function<void()> afterPersonalSave;
    // All of the supplier's products were marked preferred or not, whatever the server said.
    // Empty: nothing.
    std::function<void()> afterPreferenceChange;
    // The personal contact or note picture was clicked. Empty: My Supplier Info becomes the
    // current page.
    std::function<void()> showPersonalTab;
    // Each time a supplier is shown, before its fields: the window's caption and title.
    // Empty: nothing.
    std::function<void(const SupplierRecord &record)> showTitle;
    // Whether the catalog index may point to the window's "All Products" button when the
    // supplier has no catalog. Empty: never.
    std::function<bool()> allProductsHint;
    // Lists the products of a catalog page (the window's product search); true when it found
    // some. Empty: the index has no "List Products On Page" and a double click opens the page.
    std::function<bool(int supplierNumber, const QByteArray &page)> listProducts;
    // A second preference group picture the window shows elsewhere (the product detail's
    // product page); null: none.
    QLabel *productPrefGroupIcon = nullptr;
};

// The supplier's pages of the supplier information window and of the product detail window:
// Main (or Supplier), Contacts, General Info, Artwork, Catalog Index, Media Resources and My
// Supplier Info with its four sub-pages, appended to the window's pager after the window's
// own pages, with everything they do. The window hands in its differences (SupplierTabsHost)
// and keeps its title, buttons, navigation and reports:
//
//   m_tabs = new SupplierTabs(slot, SupplierTabs::Variant::ProductDetail, PageControl1, this,
//                             host);
//   m_tabs->DisplaySupplier();          // each product shown: the slot's supplier record
//   m_tabs->CheckEditInProgress();      // before leaving the window or moving on
//
// The pages are found by widget, never by index, since a window may have pages before them.
// The tabs react to the pager's page changes themselves (PageControl1Change).
class SupplierTabs : public QObject, public SupplierTabControls
{
    Q_OBJECT
public:
    enum class Variant { SupplierWindow, ProductDetail };

    // window: the form the pages belong to (dialogs open over it, picture viewers return to
    // it); pager: its pager, which gets the seven pages appended.
    SupplierTabs(int slot, Variant variant, QTabWidget *pager, QWidget *window,
                 SupplierTabsHost host);
    ~SupplierTabs() override;

    Variant variant() const { return m_variant; }
    int slot() const { return m_slot; }
    QTabWidget *pager() const { return m_pager; }
    // The slot's supplier record as shown.
    SupplierRecord record() const;

    // Shows the slot's supplier record on every page (the loading pages load when shown).
    void DisplaySupplier();
    // Fetches the supplier unless the slot holds it (force: always) and shows it, the current
    // page loading again; false, with the display unchanged, when it could not be had.
    bool LoadSupplier(int supplierId, bool force);
    // Shows the slot's supplier record as just fetched: every page, the policies cleared, the
    // current page (and an open order page) loading again.
    void ShowLoadedSupplier();
    // Clears the policy fields of General Info and Artwork (text empty) or fills them.
    void DisplayPolicies(const QByteArray &policyText);
    // Back to viewing (a new supplier is shown): Personal ID typed only as the settings allow,
    // My Supplier Info not edited.
    void resetForNewSupplier();
    // The Main page and the Personal Info sub-page, loading nothing.
    void showFirstPages();

    // The field's look and handler as a mail link or plain text.
    void SetEmailLink(QLineEdit *field);
    void SetWebLink(QLineEdit *field);
    // How the field opens its link: 0 not at all, 1 on a click, 2 on a double-click.
    int LinkMode(const QWidget *field) const;

    void TalkNowBtnClick();
    void RateBtnClick();
    void TrendUpPicClick();
    void RepListDblClick();
    void WebClick();
    void EMailClick(QLineEdit *field);
    void MapClickClick();
    // The map search link of the supplier's address.
    QString MapLink() const;
    // True when the key may be typed into PersID.
    bool PersIDKeyPress();
    void PersIDExit();
    void SupplierKeyPress();
    void PersContactPicClick();
    void PageControl1Change(int index);
    void PageControl2Change(int index);
    // The window's mouse wheel: steps through the catalog index while it is shown; true when
    // the wheel was used.
    bool wheelStep(QWheelEvent *event);

    // My Supplier Info: Edit/Save of either page (Save checks, sends and shows the record as
    // the server now has it), Cancel (the record's values again, nothing is sent), and the
    // sub-tabs (while editing only Personal Info and Pricing may be shown).
    bool CheckEditInProgress();
    void EditPersBtnClick();
    void CancelPersBtnClick();
    void SetPersonalEditMode(bool editing);
    bool SaveMySupplierInfo();

    // The window is about to close: a changed personal ID is saved (false, the window stays,
    // when the user kept it); the order history stops sending its ticks.
    bool closeQuery();
    // The media player stops.
    void closeMedia();

    // Which report the current page prints, what the report shows of this supplier, and the
    // report drawn with it (contact phones falling back on this slot's supplier).
    SupplierInfoTab reportTab() const;
    SupplierReportInput reportInput() const;
    void DrawReport(TdmPrint &print, SupplierReportKind kind, report::ReportCanvas &canvas) const;
    // The current page's report through the print service: printed, e-mailed (format 0 PDF,
    // 1 Word, 2 JPEG, with the report's attachment name and subject) or saved as a document.
    ReportRunResult PrintReport(TdmPrint &print);
    ReportRunResult SendReport(TdmPrint &print, int format);
    ReportRunResult ExportReport(TdmPrint &print);

    SupplierGeneralInfoTab *generalInfoTab() const { return m_generalInfo; }
    SupplierArtworkTab *artworkTab() const { return m_artwork; }
    SupplierCatalogTab *catalogTab() const { return m_catalog; }
    SupplierMediaTab *mediaTab() const { return m_media; }
    SupplierShowList *showList() const { return m_shows; }
    SupplierOrderTrackTab *orderTrackTab() const { return m_orderTrack; }
    SupplierRequestHistTab *requestHistTab() const { return m_requestHist; }
    SupplierPersonalTabs *personalTabs() const { return m_personal; }

    SupplierPolicyCache FPolicyRecord;
    bool FEditing = false;
    bool FRightPersonal = false, FRightGroups = false, FRightCatalogPricing = false,
         FRightNetPricing = false;

Q_SIGNALS:
    // My Supplier Info was saved and the record shown again (the rating offer follows).
    void personalInfoSaved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeTabs();
    void connectControls();
    void applyVariant();
    void showRatings(const SupplierRecord &r);
    void showIcons(const SupplierRecord &r);
    void showContacts(const SupplierRecord &r);
    void onOrderPageShown(QWidget *page);
    // Back to viewing: controls read-only, buttons "&Edit", FEditing false.
    void leavePersonalEditMode();
    bool opensRatingChart(const QObject *watched) const;

    int m_slot;
    Variant m_variant;
    QTabWidget *m_pager;
    QWidget *m_window;
    SupplierTabsHost m_host;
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
