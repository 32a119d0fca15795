// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmsuppinf.h"

#include "client/base/busycursor.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/texthelpers.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/session/displayhelpers.h"
#include "client/session/maincommandbinder.h"
#include "client/session/neighbourservices.h"
#include "client/session/searchsession.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/suppliers/frmsuppcorr.h"
#include "client/catalog/frmsuppsendnote.h"
#include "client/suppliers/frmsupplst.h"
#include "client/suppliers/suppinfoutils.h"
#include "client/suppliers/suppliercatalogtab.h"
#include "client/suppliers/supplierinfohooks.h"
#include "client/suppliers/suppliermatches.h"
#include "client/suppliers/supplierreports.h"
#include "client/widgets/formfields.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QWheelEvent>

namespace F = SupplierField;

// Shows one supplier inside a session's tab, where the slot number selects the session. The
// supplier's record text lives in Sessions[m_slot], and the title, the buttons and the commands
// read it from there, so replacing that text changes the supplier for them all. SupplierTabs
// loads, shows, edits and prints the record and calls back into this window through the host
// functions set here. ShowSupplier starts a visit, the buttons lead on to searches, specials,
// requests and messages, and closing ends the visit by handing the tab back to the calling window.
TfrmSuppInf::TfrmSuppInf(int slot, QWidget *parent)
    : QWidget(parent)
    , m_slot(slot)
{
    setWindowTitle(QStringLiteral("Supplier Information"));
    build(this);
    SupplierTabsHost host;
    host.setActionButtonsEnabled = [this](bool enabled) {
        if (enabled)
            ArrangeActionButtons();
        else
            DisableActionButtons();
    };
    // The forced load of the same number replaces the record held by the session after the
    // personal data has been saved.
    host.afterPersonalSave = [this] { LoadSupplier(record().number(), true); };
    host.afterPreferenceChange = [this] {
        if (const auto &changed = neighbourServices().productPreferenceChanged)
            changed(FCaller);
    };
    host.showTitle = [this](const SupplierRecord &r) {
        const QString number = r.text(F::Number);
        setWindowTitle(QStringLiteral("Supplier : ") + r.text(F::LineName) + QStringLiteral(" (")
                       + number + u')');
        SetNameText(Title,
                    QLatin1Char(' ') + r.text(F::LineName) + QStringLiteral(" (") + number + u')');
    };
    host.allProductsHint = [this] { return ProdsBtn->isVisible() && ProdsBtn->isEnabled(); };
    host.listProducts = [this](int supplierNumber, const QByteArray &page) {
        SessionRec &rec = Sessions[m_slot];
        // Criteria left from an earlier search would narrow this one, so they go first and only
        // the supplier and the page are set.
        ClearSearchCriteria(rec.Criteria);
        rec.Criteria.SupplierId = supplierNumber;
        // Only the first four bytes of the page count: "1234A" searches for "1234".
        SetCriteriaText(rec.Criteria.CatalogPage, page.left(4));
        if (!neighbourServices().searchProducts) {
            ShowNotAvailableYet(QStringLiteral("The product search"));
            // True although nothing was searched: the user has already been told why. False is
            // left to RunProductSearch below, which gives it when no products were found.
            return true;
        }
        return RunProductSearch();
    };
    // The host is moved into the tabs and must not be used after this call. The tabs work on
    // PageControl1, so build has to run before.
    m_tabs = new SupplierTabs(slot, SupplierTabs::Variant::SupplierWindow, PageControl1, this,
                              std::move(host));
    connect(m_tabs, &SupplierTabs::personalInfoSaved, this, &TfrmSuppInf::personalInfoSaved);
    connectControls();
    setMinimumSize(900, 600);
}

TfrmSuppInf::~TfrmSuppInf() = default;

void TfrmSuppInf::connectControls()
{
    connect(PrevBtn, &QPushButton::clicked, this, &TfrmSuppInf::PrevBtnClick);
    connect(NextBtn, &QPushButton::clicked, this, &TfrmSuppInf::NextBtnClick);
    connect(ProdsBtn, &QPushButton::clicked, this, &TfrmSuppInf::ProdsBtnClick);
    connect(SrchBtn, &QPushButton::clicked, this, &TfrmSuppInf::SrchBtnClick);
    connect(SpecsBtn, &QPushButton::clicked, this, &TfrmSuppInf::SpecsBtnClick);
    connect(RequestBtn, &QPushButton::clicked, this, &TfrmSuppInf::RequestBtnClick);
    connect(SendNoteBtn, &QPushButton::clicked, this, &TfrmSuppInf::SendNoteBtnClick);
    connect(CorrectBtn, &QPushButton::clicked, this, &TfrmSuppInf::CorrectBtnClick);
    auto *back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    // Alt+Left works only while the focus is in this window or one of its children, so other
    // windows can have the same shortcut.
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, &TfrmSuppInf::BackBtnClick);
}

void TfrmSuppInf::BindMainActions(MainCommandBinder &binder)
{
    binder.bind(MainCommand::Back, this, [this] { BackBtnClick(); });
    binder.bind(MainCommand::PageHelp, this, [] { ShowHelp(HelpContext); });
    BindReportCommands(binder, *this);
}

// Made from the session's text on each call, so a caller sees the supplier loaded last. Code that
// keeps the result across a load goes on with the old one.
SupplierRecord TfrmSuppInf::record() const
{
    return SupplierRecord(Sessions[m_slot].SupplierText);
}

void TfrmSuppInf::ShowSupplier(QWidget *caller, int supplierId, bool showSpecials,
                               bool showPrevNext)
{
    BusyCursor wait;
    FCaller = caller;
    // A number of 0 or less keeps the record the session already holds. With a positive number but
    // no connection object the text becomes empty, so no earlier supplier stays on show.
    if (supplierId > 0) {
        Sessions[m_slot].SupplierText
            = CM ? calls::supplierRecord(*CM, supplierId).value : QByteArray();
    }
    // The edit ends under the rights that opened it, before the new record brings its own.
    m_tabs->resetForNewSupplier();
    DisplaySupplier();
    // The empty text takes the previous supplier's policies off the page.
    DisplayPolicies({});
    SpecsBtn->setVisible(showSpecials);
    // The buttons depend on the new record, so this comes after the session's text has been
    // replaced.
    ArrangeActionButtons();
    PrevBtn->setVisible(showPrevNext);
    NextBtn->setVisible(showPrevNext);
    if (showPrevNext)
        UpdatePrevNextButtons();
    // Moving to the Main tab loads nothing.
    m_tabs->showFirstPages();
}

bool TfrmSuppInf::LoadSupplier(int supplierId, bool force)
{
    return m_tabs->LoadSupplier(supplierId, force);
}

void TfrmSuppInf::DisplaySupplier()
{
    m_tabs->DisplaySupplier();
}

void TfrmSuppInf::DisplayPolicies(const QByteArray &policyText)
{
    m_tabs->DisplayPolicies(policyText);
}

bool TfrmSuppInf::CheckEditInProgress()
{
    return m_tabs->CheckEditInProgress();
}

// Spreads the buttons evenly by their centres, with one part more than there are buttons. Six
// buttons in a width of 1050 are centred at 150, 300 and so on to 900; four in a width of 1000 at
// 200, 400, 600 and 800.
void TfrmSuppInf::placeActionButtons()
{
    const int w = width();
    // Asks isHidden and not isVisible: before the window itself is shown isVisible is false for
    // every child, and the row would be laid out for four buttons.
    const bool six = !ProdsBtn->isHidden();
    const QList<QPushButton *> order = six
        ? QList<QPushButton *> { ProdsBtn, SrchBtn, SpecsBtn, RequestBtn, SendNoteBtn, CorrectBtn }
        : QList<QPushButton *> { SpecsBtn, RequestBtn, SendNoteBtn, CorrectBtn };
    const int parts = six ? 7 : 5;
    const int y = (ButtonBar->height() - ProdsBtn->height()) / 2;
    for (int i = 0; i < order.size(); ++i) {
        const int centre = (i + 1) * w / parts;
        order[i]->move(centre - order[i]->width() / 2, y);
    }
}

// Sets which buttons show and which can be used, from the session's result kind and the current
// record. It also undoes DisableActionButtons, so every button gets its enabled state again here.
void TfrmSuppInf::ArrangeActionButtons()
{
    const SupplierRecord r = record();
    const char kind = Sessions[m_slot].ResultKind;
    const bool supplierKind = kind == 'S' || kind == 'C';
    ProdsBtn->setVisible(supplierKind);
    SrchBtn->setVisible(supplierKind);
    // A product search tab's criteria and results are its own: no catalog page replaces them.
    m_tabs->catalogTab()->ListProdsBtn->setVisible(supplierKind);
    ProdsBtn->setEnabled(supplierKind && r.HasCurrentCatalog());
    SrchBtn->setEnabled(supplierKind && r.HasCurrentCatalog());
    // Has to follow setVisible on ProdsBtn, which decides between the rows of six and four.
    placeActionButtons();
    SpecsBtn->setEnabled(r.flag(F::HasSpecials));
    RequestBtn->setEnabled(Settings.RequestsAllowed);
    SendNoteBtn->setEnabled(!r.text(F::Email).isEmpty());
    CorrectBtn->setEnabled(true);
}

void TfrmSuppInf::DisableActionButtons()
{
    for (QPushButton *b : { ProdsBtn, SrchBtn, SpecsBtn, RequestBtn, SendNoteBtn, CorrectBtn })
        b->setEnabled(false);
}

void TfrmSuppInf::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The buttons are placed by hand and not by a layout, so each change of width needs a new
    // placement.
    placeActionButtons();
}

void TfrmSuppInf::UpdatePrevNextButtons()
{
    SessionRec &rec = Sessions[m_slot];
    const int index = rec.States.get<SupplierMatchPlace>().index;
    // The index counts from 0: with five matches Prev is off at 0 and Next is off at 4.
    PrevBtn->setEnabled(index > 0);
    NextBtn->setEnabled(index < rec.SupplierMatches.size() - 1);
}

void TfrmSuppInf::moveInMatchList(int step)
{
    // Comes before anything changes: when the edit is not finished, the place in the list and the
    // shown supplier stay together.
    if (CheckEditInProgress())
        return;
    SessionRec &rec = Sessions[m_slot];
    // A reference into the session's state, so the assignment below moves the stored place that
    // UpdatePrevNextButtons reads.
    int &place = rec.States.get<SupplierMatchPlace>().index;
    const int index = place + step;
    // Checked here as well as through the buttons' state, since the index is used to reach into
    // the match list.
    if (index < 0 || index >= rec.SupplierMatches.size())
        return;
    place = index;
    LoadSupplier(rec.SupplierMatches[index].SupplierId, false);
    rec.SupplierMatches[index].Viewed = 1;
    UpdatePrevNextButtons();
}

void TfrmSuppInf::PrevBtnClick()
{
    moveInMatchList(-1);
}

void TfrmSuppInf::NextBtnClick()
{
    moveInMatchList(1);
}

// Searches with the criteria the caller has put into the session and opens the results. The search
// hook returns its outcome through the session, where ResultCount tells whether anything was
// found. False means that no results window was asked for.
bool TfrmSuppInf::RunProductSearch()
{
    SessionRec &rec = Sessions[m_slot];
    // This search is not offered as a saved search.
    rec.CriteriaLine.clear();
    const auto &search = neighbourServices().searchProducts;
    if (!search) {
        ShowNotAvailableYet(QStringLiteral("The product search"));
        return false;
    }
    search(this, m_slot);
    if (rec.ResultCount <= 0)
        return false;
    // Asked only after products were found, so a supplier without any gets no warning about
    // outdated ones. The box comes before the results are shown.
    if (IsMoreThanAYearAgo(record().text(F::CatalogExpiry)))
        ShowInfoBox(QStringLiteral("Products are Outdated"),
                    QStringLiteral("Please note that this supplier's products are outdated.  "
                                   "While we work with the supplier to get new information, the "
                                   "outdated product information will be shown for your "
                                   "information.  Please verify availability and pricing with "
                                   "the supplier."));
    // A new result list starts at its first entry, whatever place the last one was left at.
    rec.CurrentResult = 0;
    if (const auto &show = neighbourServices().showResults)
        show(m_slot, this);
    return true;
}

void TfrmSuppInf::ProdsBtnClick()
{
    SessionRec &rec = Sessions[m_slot];
    ClearSearchCriteria(rec.Criteria);
    rec.Criteria.SupplierId = record().number();
    // RunProductSearch makes the same check, but its false would lead to the "No Products Found"
    // box below, which would be wrong for a search that never ran.
    if (!neighbourServices().searchProducts) {
        ShowNotAvailableYet(QStringLiteral("The product search"));
        return;
    }
    if (!RunProductSearch())
        ShowInfoBox(QStringLiteral("No Products Found"),
                    QStringLiteral("This supplier does not currently have any products listed."));
}

void TfrmSuppInf::SrchBtnClick()
{
    if (const auto &items = neighbourServices().searchItems)
        items(this, m_slot, record().number());
    else
        ShowNotAvailableYet(QStringLiteral("The item search"));
}

void TfrmSuppInf::SpecsBtnClick()
{
    const auto &specials = neighbourServices().showSpecials;
    if (!specials) {
        ShowNotAvailableYet(QStringLiteral("Specials"));
        return;
    }
    // Declared outside the block so that the busy cursor ends with the block, before the message
    // box waits for the user.
    bool shown = false;
    {
        BusyCursor wait;
        shown = specials(m_slot, this, record().number());
    }
    if (!shown)
        ShowInfoBox(QStringLiteral("No Specials Available"),
                    QStringLiteral("There are currently no specials available for this "
                                   "supplier.  Please check back later."));
}

void TfrmSuppInf::RequestBtnClick()
{
    if (const auto &hook = neighbourServices().openRequests)
        hook(record().number());
    else
        ShowNotAvailableYet(QStringLiteral("Requests and orders"));
}

void TfrmSuppInf::SendNoteBtnClick()
{
    SendSupplierNote(record().number(), QString(), false);
}

void TfrmSuppInf::CorrectBtnClick()
{
    const SupplierRecord r = record();
    SendSupplierCorrection(r.text(F::CompanyName), r.number(),
                           QStringLiteral("Supplier Information Update"));
}

void TfrmSuppInf::BackBtnClick()
{
    // close() leads to closeEvent, which does the actual leaving; an unfinished edit stops it
    // before that.
    if (!CheckEditInProgress())
        close();
}

ReportRunResult TfrmSuppInf::PrintRptClick()
{
    // Without the print module the command reports a cancelled run, as the send and export
    // commands do.
    if (!dmPrint)
        return { .status = ReportRunResult::Status::Cancelled };
    return m_tabs->PrintReport(*dmPrint);
}

ReportRunResult TfrmSuppInf::SendRptClick(int format)
{
    if (!dmPrint)
        return { .status = ReportRunResult::Status::Cancelled };
    return m_tabs->SendReport(*dmPrint, format);
}

ReportRunResult TfrmSuppInf::ExportRptClick()
{
    if (!dmPrint)
        return { .status = ReportRunResult::Status::Cancelled };
    return m_tabs->ExportReport(*dmPrint);
}

bool TfrmSuppInf::FormCloseQuery()
{
    // The window always fills the tab's area, so leaving it saves a changed personal ID.
    return m_tabs->closeQuery();
}

void TfrmSuppInf::FormClose()
{
    m_tabs->closeMedia();
    // Without a caller there is no window to go back to, so this one stays in front.
    if (!FCaller)
        return;
    // Prev and Next may have moved the place in the match list since the user left it, so the list
    // is scrolled before it is shown again.
    if (FCaller == Sessions[m_slot].SupplierListForm) {
        ScrollSupplierMatchList(FCaller);
    }
    if (SessionTabStrip *tabs = SessionTabs())
        tabs->ShowMdiChild(FCaller);
}

void TfrmSuppInf::closeEvent(QCloseEvent *event)
{
    // The window stays the tab's supplier window: it is never hidden or freed by closing.
    event->ignore();
    // FormCloseQuery can keep the user here; only when it agrees does the caller's window come to
    // the front. As the event is ignored either way, close() returns false even after a successful
    // leave.
    if (FormCloseQuery())
        FormClose();
}

void TfrmSuppInf::wheelEvent(QWheelEvent *event)
{
    // The whole window's wheel steps through the catalog index while it is shown.
    if (m_tabs->wheelStep(event)) {
        event->accept();
        return;
    }
    // A wheel event the tabs did not use gets the normal handling.
    QWidget::wheelEvent(event);
}
