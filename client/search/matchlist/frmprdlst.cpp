// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/frmprdlst.h"

#include "client/base/accounttype.h"
#include "client/base/featurepassword.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "client/base/busycursor.h"
#include "client/catalog/supplierrecord.h"
#include "client/search/matchlist/keywordads.h"
#include "client/search/matchlist/listactions.h"
#include "client/search/matchlist/listcelltext.h"
#include "client/search/matchlist/matchlisthooks.h"
#include "client/search/matchlist/prdlstcell.h"
#include "client/search/matchlist/prdlstheaders.h"
#include "client/search/matchlist/sortheaderlabel.h"
#include "client/search/matchlist/listrecords.h"
#include "client/services/picturecache.h"
#include "client/session/maincommandbinder.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/widgets/picturebox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>

namespace {

constexpr QRgb kFormColor = 0xF8F8F8;
constexpr int kMargin = 8;
// The keyword ads stand right of the list area.
constexpr int kAdColumnWidth = KeywordAdBoxes::BoxSize.width() + 2 * 6;

} // namespace

// The constructor wires and places the controls but asks for no products. The first page comes
// later, when ShowResults has started OnShowTimer and its handler builds the cells.
TfrmPrdLst::TfrmPrdLst(int slot, QWidget *parent)
    : QWidget(parent), m_slot(slot)
{
    setObjectName(QStringLiteral("frmPrdLst"));
    setWindowTitle(QStringLiteral("Product Match List"));
    setAutoFillBackground(true);
    QPalette p = palette();
    // The constant carries no alpha bits. The QColor constructor for a QRgb ignores alpha, so the
    // colour is opaque all the same.
    p.setColor(QPalette::Window, QColor(kFormColor));
    setPalette(p);
    setMouseTracking(true);

    // Has to come before everything below, which uses the controls at once.
    build(this, slot);
    // ActiveScroll points to the bar of the current view. BuildCells moves it to HorizScroll for
    // the side-by-side view and back to VertScroll for the others.
    ActiveScroll = VertScroll;
    for (QScrollBar *bar : { VertScroll, HorizScroll }) {
        connect(bar, &QScrollBar::valueChanged, this, &TfrmPrdLst::VertScrollChange);
        // The wheel over a bar moves it as over the cells.
        bar->installEventFilter(this);
    }
    connect(AdPic, &PictureBox::clicked, this, [this] { ShowAdDetails(AdPictureId, this); });
    // The links and arrows of the bottom panel are labels: their clicks come through the filter.
    for (QWidget *w : { static_cast<QWidget *>(SortAscendPic), static_cast<QWidget *>(SortDescendPic),
                        static_cast<QWidget *>(TagAll), static_cast<QWidget *>(ClearTags) })
        w->installEventFilter(this);
    connect(SuppBtn, &QPushButton::clicked, this, &TfrmPrdLst::SuppBtnClick);
    connect(CompareBtn, &QPushButton::clicked, this, &TfrmPrdLst::CompareBtnClick);
    connect(PresBtn, &QPushButton::clicked, this, &TfrmPrdLst::PresBtnClick);
    connect(SaveToProjectBtn, &QPushButton::clicked, this, &TfrmPrdLst::SaveToProjectBtnClick);
    connect(SaveSearchBtn, &QPushButton::clicked, this, &TfrmPrdLst::SaveSearchBtnClick);
    connect(PrevSuppBtn, &QPushButton::clicked, this, &TfrmPrdLst::PrevSuppBtnClick);
    connect(NextSuppBtn, &QPushButton::clicked, this, &TfrmPrdLst::NextSuppBtnClick);
    m_sorter.connectHeaders();
    ZoomPanel->installEventFilter(this);
    ZoomPic->installEventFilter(this);
    // Moving the mouse off the cells hides the enlarged picture.
    for (QWidget *w : { static_cast<QWidget *>(Headers->ListHead), static_cast<QWidget *>(Headers->ThumbHead),
                        static_cast<QWidget *>(Headers->CompareHead), static_cast<QWidget *>(ProdListPanel),
                        static_cast<QWidget *>(BottomInfoPanel), static_cast<QWidget *>(AdPic) }) {
        // Without mouse tracking a widget gets move events only while a button is held down, and
        // the filter would miss plain hovering.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    connect(OnShowTimer, &QTimer::timeout, this, &TfrmPrdLst::OnShowTimerTimer);
    connect(ReloadListTimer, &QTimer::timeout, this, &TfrmPrdLst::ReloadListTimerTimer);
    connect(WheelTimer, &QTimer::timeout, this, &TfrmPrdLst::WheelTimerTimer);
    // The key is seen before the focused control takes it.
    auto *back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    // Limits the key to the case where the focus is in this window or one of its children.
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, [this] {
        // Tested at the key press, not at construction, because ShowResults sets BackForm later.
        if (BackForm)
            BackBtnClick();
    });

    // LoadPage passes this function to the page cache, which gets its records through it. The
    // inner callback lets the request settle the thumbnail resolution.
    m_fetch = [this](const ListPageRequest &request) {
        return FetchListPageFromServer(request, [this] { ChooseThumbnailRes(); });
    };
    resize(952, 640);
    // A stored view outside 0..lvSideBySide is brought to the nearer end, so -1 becomes 0.
    showHeadersFor(qBound(0, rec().ListView, int(lvSideBySide)));
    // A window not shown yet has had no resize event: its controls take their places now.
    ElasticForm1AfterResize();
}

TfrmPrdLst::~TfrmPrdLst() = default;

// The record belongs to Sessions and is looked up by slot on each call. That is why a const method
// can hand out a record that callers may change.
SessionRec &TfrmPrdLst::rec() const
{
    return Sessions[m_slot];
}

// Back is bound only if BackForm is set at this moment, so ShowResults has to set it before the
// binding for the command to work.
void TfrmPrdLst::BindMainActions(MainCommandBinder &binder)
{
    if (BackForm)
        binder.bind(MainCommand::Back, this, [this] { BackBtnClick(); });
    binder.bind(MainCommand::PageHelp, this, [this] { HelpBtnClick(); });
    BindReportCommands(binder, *this);
    binder.bind(MainCommand::SendStoreLink, this, [this] { SendStoreLinkClick(); });
    binder.bind(MainCommand::ExcelSummary, this, [this] { ExportExcelSummaryClick(); });
    const ListToolbar bar = binder.showListToolbar();
    for (const QMetaObject::Connection &connection :
         AttachToolbar(bar.viewBox, bar.sortBox, bar.taggedOnly, bar.all))
        binder.keep(connection);
}

// Each control may be null and is then passed over. The boxes get their selection before their
// signals are connected, so setting them up does not reach the handlers through these connections.
// The returned connections let the caller decide how long they last.
QList<QMetaObject::Connection> TfrmPrdLst::AttachToolbar(QComboBox *viewBox, QComboBox *sortBox,
                                                         QAbstractButton *taggedOnly,
                                                         QAbstractButton *all)
{
    ProdListView = viewBox;
    ProdSortBy = sortBox;
    ViewTaggedOnlyBtn = taggedOnly;
    ViewAllBtn = all;
    SetListView(rec().ListView);
    m_sorter.trimSortBoxForSubtype7();
    ShowSortInCombo();
    // Only the button that would change something is enabled: with TaggedOnly set that is the
    // "all" button, otherwise the "tagged only" one.
    if (ViewAllBtn)
        ViewAllBtn->setEnabled(TaggedOnly);
    if (ViewTaggedOnlyBtn)
        ViewTaggedOnlyBtn->setEnabled(!TaggedOnly);
    QList<QMetaObject::Connection> made;
    if (viewBox)
        made << connect(viewBox, &QComboBox::currentIndexChanged, this, &TfrmPrdLst::ListTypeLClick);
    if (sortBox)
        made << connect(sortBox, &QComboBox::currentIndexChanged, this, &TfrmPrdLst::SortComboChange);
    if (taggedOnly)
        made << connect(taggedOnly, &QAbstractButton::clicked, this, [this] { ShowTaggedOnlyClick(true); });
    if (all)
        made << connect(all, &QAbstractButton::clicked, this, [this] { ShowTaggedOnlyClick(false); });
    return made;
}

// Showing results ------------------------------------------------------------------------------

bool TfrmPrdLst::ShowResults(bool setBack, QWidget *backForm)
{
    // Busy stays set until OnShowTimerTimer has finished. Meanwhile a resize places the heads and
    // buttons but leaves the list area and the cells alone.
    Busy = true;
    if (setBack)
        BackForm = backForm;
    SessionRec &r = rec();
    // A TopIndex of -1 means that no page is loaded, so the results are treated as new. Otherwise
    // the window is returning to a list it already holds.
    if (m_cache.TopIndex == -1) {
        // A new list opens in the view kept in the settings, not the one in the session record;
        // ApplyView then writes it to both.
        ApplyView(qBound(0, Settings.ProdListType, int(lvSideBySide)));
        m_sorter.resetForNewResults();
        ProdsFoundLbl->setText(QString::number(r.ResultCount));
        ApplyPriceKind();

        // In an ordinary list PageNumLbl and LineLbl share one place, and ShowPageNum decides
        // which is seen. For kinds 'S' and 'C' the ID and line labels both go and the page label
        // is shown whatever the setting.
        const bool supplierList = r.ResultKind == 'S' || r.ResultKind == 'C';
        Headers->IDLbl->setVisible(!supplierList);
        Headers->IDSideLbl->setVisible(!supplierList);
        Headers->PageNumLbl->setVisible(supplierList || Settings.ShowPageNum);
        // For a supplier's products the ID column carries the catalog page.
        Headers->PageNumLbl->move(supplierList ? Headers->IDLbl->pos() : Headers->LineLbl->pos());
        Headers->LineLbl->setVisible(!supplierList && !Settings.ShowPageNum);
        Headers->LineSideLbl->setVisible(!supplierList);
        const QString line = Settings.ShowCoName ? QStringLiteral("Supplier") : QStringLiteral("Line");
        Headers->LineLbl->setText(line);
        Headers->LineLbl->adjustSize();
        Headers->LineSideLbl->setText(line);
        Headers->LineSideLbl->adjustSize();
        placeButtons();
        if (!m_cells.isEmpty())
            FreeCells();
        SaveSearchBtn->setEnabled(!r.CriteriaLine.isEmpty());
        AdPic->hide();
        // Building the cells and loading the first page are left to OnShowTimerTimer, which tells
        // a new list from a returning one by this flag.
        FirstShowPending = true;
        KeywordAds->HideAll();
    } else {
        // TopIndex counts from 0 and CurrentResult from 1. With a top of 20 and 10 cells the page
        // holds products 21 to 30, and any other current product needs a page load.
        const int top = m_cache.TopIndex;
        const int c = r.CurrentResult;
        if (c < top + 1 || c > top + CellsPerPage) {
            // Keeps the page full at the end of the list. With 95 products, 10 cells and product
            // 90 current, 90 + 9 exceeds 95, so the page starts at 86. A list shorter than a page
            // starts at 1.
            if (c + CellsPerPage - 1 > r.ShownCount)
                r.CurrentResult = std::max(1, r.ShownCount - CellsPerPage + 1);
            SetScrollRange(r.CurrentResult - 1);
            HideCells();
            if (!LoadPage(r.CurrentResult - 1)) {
                // The timer is not started on this path, so Busy has to be cleared here.
                Busy = false;
                return false;
            }
        } else {
            // The page still holds the current product, so no request is needed. Only what may
            // have changed meanwhile is renewed: the viewed and tagged marks and the net columns.
            RefreshCellMarks(top);
            ShowNetColumns();
        }
    }
    // Panel1Click leaves the box on the detail entry; back in the list it has to name the list's
    // own view again.
    if (ProdListView && ProdListView->currentIndex() == lvDetail)
        SetListView(r.ListView);
    OnShowTimer->start();
    return true;
}

void TfrmPrdLst::OnShowTimerTimer()
{
    OnShowTimer->stop();
    if (FirstShowPending) {
        FirstShowPending = false;
        // The order matters: BuildCells works out CellsPerPage, which SetScrollRange needs for the
        // range and LoadPage for limiting the position.
        BuildCells(rec().ListView);
        SetScrollRange(0);
        HideCells();
        // Without a first page there is nothing to show, so the window gives way to BackForm. The
        // return skips clearing Busy, which closeList sets itself.
        if (!LoadPage(0)) {
            closeList();
            return;
        }
        UpdateTagCount();
        // A tagged-only filter still set from earlier is lifted, so new results start with the
        // whole list.
        if (TaggedOnly)
            ShowTaggedOnlyClick(false);
        if (Settings.PrefGroupSort)
            SortByKey(18, 1);
        if (const auto &load = matchListHooks().loadAds) {
            load(*this);
        } else {
            const SessionRec &r = rec();
            // Ads are chosen by the supplier's number for kinds 'S' and 'C', and by the searched
            // category for the others.
            const int key = r.ResultKind == 'S' || r.ResultKind == 'C'
                ? SupplierRecord(r.SupplierText).number()
                : r.Criteria.CategoryId;
            LoadAdPicture(key, AdPic, AdPictureId);
            KeywordAds->Load(BottomInfoPanel->y() - KeywordAdColumn->y());
        }
    } else {
        // The window may have been resized while the list was away. If the number of cells and the
        // view still fit, the cells are only moved, even if 12 cells now stand as 3 by 4 instead
        // of 4 by 3. Otherwise they are built anew.
        const ListGrid grid = ComputeGrid();
        if (grid.cells == CellsPerPage && m_cellsView == rec().ListView) {
            GridColumns = grid.columns;
            GridRows = grid.rows;
            PlaceListArea();
            FitScrollBar();
            PlaceCells();
        } else {
            ChangeView(rec().ListView);
        }
    }
    focusScroll();
    // With everything on one page the bar is hidden and cannot take the focus, so a button gets
    // it. SuppBtn is hidden for some kinds of result, and CompareBtn then stands in.
    if (!ActiveScroll->isVisible())
        (SuppBtn->isVisible() ? SuppBtn : CompareBtn)->setFocus();
    Busy = false;
}

// Leaves the window and its cells in place and only brings BackForm to the front. Busy keeps
// resizes from touching the cells until the next ShowResults has run through its timer.
void TfrmPrdLst::closeList()
{
    Busy = true;
    ZoomPanel->hide();
    ZoomIndex = -1;
    if (BackForm && SessionTabs())
        SessionTabs()->ShowMdiChild(BackForm);
}

// Shows the page that starts at the 0-based position: limits the position, has the cache load the
// records, then fills the cells. False means the load failed; a page that is already there counts
// as success.
bool TfrmPrdLst::LoadPage(int position)
{
    SessionRec &r = rec();
    const int pos = ListPageCache::clampPosition(position, CellsPerPage, r.ShownCount);
    if (pos != position) {
        // The bar must agree with the limited position. Without the lock its change would come
        // back through VertScrollChange as a second load.
        ScrollLock = true;
        ActiveScroll->setValue(pos);
        ScrollLock = false;
    }
    // The request has to suit the cells that exist. After FreeCells m_cellsView is -1, and the
    // view in the session record is used.
    const int view = m_cellsView >= 0 ? m_cellsView : r.ListView;
    // Events can be handled while the request waits. The flag tells WheelTimerTimer not to start
    // another load inside this one, and it is cleared before any of the returns below.
    m_loadingPage = true;
    const ListPageCache::Load load
        = m_cache.load(r, pos, CellsPerPage, ListPageOptions(view, Settings), m_fetch);
    m_loadingPage = false;
    if (load == ListPageCache::Load::Unchanged)
        return true;
    if (load == ListPageCache::Load::Failed) {
        // A new order or view whose first page did not come: the cells would show products
        // of the old one, which their clicks no longer reach.
        if (m_cache.TopIndex == -1)
            HideCells();
        return false;
    }
    // The last cells may have no product. With 7 products, 10 cells and position 0, cells 0 to 6
    // are filled and cells 7 to 9 hidden.
    for (int i = 0; i < CellsPerPage && i < m_cells.size(); ++i) {
        const int q = pos + i + 1;
        if (q <= r.ShownCount) {
            fillCell(i, q);
            m_cells[i]->show();
        } else {
            m_cells[i]->hide();
            m_cells[i]->setTagged(false);
        }
    }
    // Widgets made later lie above their older siblings, so the enlarged picture has to be lifted
    // over the cells.
    ZoomPanel->raise();
    // The current product follows the page, so a later ShowResults finds it within the cells and
    // need not load again.
    r.CurrentResult = pos + 1;
    return true;
}

// For callers that change what a position stands for. A wheel load still waiting is dropped too,
// or it would load the bar's old position on its own.
void TfrmPrdLst::InvalidatePage()
{
    WheelTimer->stop();
    m_cache.invalidate();
}

// i is the cell's index on the page, q the product's position counted from 1. ResultOrder turns q
// into the index within Results, so the order shown can change while the entries stay where they
// are.
void TfrmPrdLst::fillCell(int i, int q)
{
    const SessionRec &r = rec();
    const ProductListEntry &e = r.Results.at(r.ResultOrder.at(q));
    const ListCellOptions options { m_cellsView, PriceKind, r.ResultKind, Settings.CurrencySymbol,
                                    Settings.ShowPageNum };
    const ListCellContent content = BuildListCellContent(m_cache.cell(i).text, e, q, options);
    m_cells[i]->fill(content);
    m_cells[i]->setPicture(m_cache.cell(i).jpeg, content.hint);
}

// Builds the cell's content again just for its hint instead of keeping a copy. A position outside
// the list gives an empty hint.
QString TfrmPrdLst::cellHint(int i) const
{
    const SessionRec &r = rec();
    const int q = m_cache.TopIndex + i + 1;
    if (q < 1 || q > r.ShownCount)
        return {};
    const ListCellOptions options { m_cellsView, PriceKind, r.ResultKind, Settings.CurrencySymbol,
                                    Settings.ShowPageNum };
    return BuildListCellContent(m_cache.cell(i).text, r.Results.at(r.ResultOrder.at(q)), q, options)
        .hint;
}

// With 'A' the resolution follows the transfer rate each time this runs: a rate of 1.5 gives 'L',
// 2.0 gives 'H', and 0 also gives 'H'. Any other setting leaves ThumbnailRes as it is. The
// low-resolution labels in both heads follow the result.
void TfrmPrdLst::ChooseThumbnailRes()
{
    if (Settings.ThumbnailPicRes == 'A') {
        Settings.ThumbnailRes
            = Settings.TransferRate > 0 && Settings.TransferRate < 2.0 ? 'L' : 'H';
    }
    const bool low = Settings.ThumbnailRes == 'L';
    Headers->ListLowResLbl->setVisible(low);
    Headers->ThumbLowResLbl->setVisible(low);
}

// Copies the marks from the results into the visible cells without a request. A negative top means
// no page is loaded; the loop also ends at the last product, since the final cells may be empty.
void TfrmPrdLst::RefreshCellMarks(int top)
{
    if (top < 0)
        return;
    const SessionRec &r = rec();
    for (int i = 0; i < m_cells.size() && top + i + 1 <= r.ShownCount; ++i) {
        const ProductListEntry &e = r.Results.at(r.ResultOrder.at(top + i + 1));
        m_cells[i]->setViewed(e.Viewed != 0);
        m_cells[i]->setTagged(e.Tagged != 0);
    }
}

// Called for newly built cells and again on return to a loaded page, because the conditions may
// have changed since the cells were made.
void TfrmPrdLst::ShowNetColumns()
{
    if (m_cellsView != lvSideBySide)
        return;
    const bool visible
        = RequireFeaturePassword(64, true) && Settings.ShowNets && !IsSubtype7();
    for (PrdLstCell *c : std::as_const(m_cells))
        c->setNetColumnsVisible(visible);
}

// Views and cells -----------------------------------------------------------------------------

void TfrmPrdLst::SetListView(int view)
{
    // Setting the index emits currentIndexChanged. The lock makes ListTypeLClick ignore it, so
    // showing a view in the box does not also switch to it.
    ComboLock = true;
    if (ProdListView)
        ProdListView->setCurrentIndex(view);
    ComboLock = false;
}

// The view goes into the session record for this list and into the settings, from which
// ShowResults takes the view of the next new list.
void TfrmPrdLst::ApplyView(int view)
{
    rec().ListView = view;
    Settings.ProdListType = view;
    SetListView(view);
    showHeadersFor(view);
}

void TfrmPrdLst::showHeadersFor(int view)
{
    const bool tiles = IsTileView(view);
    Headers->ListHead->setVisible(!tiles && view != lvSideBySide);
    Headers->ThumbHead->setVisible(tiles);
    Headers->ThumbPrNameLbl->setVisible(view == lvMediumTile);
    Headers->CompareHead->setVisible(view == lvSideBySide);
}

// The order is fixed. ApplyView sets the view from which BuildCells computes the list area and the
// grid, and BuildCells sets the cell count that the range and the load depend on. The cached page
// belongs to the old view, so it is invalidated before loading.
void TfrmPrdLst::ChangeView(int view)
{
    FreeCells();
    ApplyView(view);
    BuildCells(view);
    // The bar limits the old position to the new range. At position 90 of 100 products, a view
    // with 25 cells has the range 0 to 75, and the load below starts at 75.
    SetScrollRange(ActiveScroll->value());
    m_cache.invalidate();
    LoadPage(ActiveScroll->value());
    focusScroll();
}

// Appends to m_cells, so the old cells must have been freed before. The new ones stay hidden until
// LoadPage fills them; until the end of this method the panel behind them reads "Loading...".
void TfrmPrdLst::BuildCells(int view)
{
    ProdListPanel->setText(QStringLiteral("Loading..."));
    PlaceListArea();
    const ListGrid grid = ComputeGrid();
    GridColumns = grid.columns;
    GridRows = grid.rows;
    CellsPerPage = grid.cells;
    // A single step equals the number of columns, so each product stays in its column while the
    // list moves.
    ActiveScroll->setSingleStep(GridColumns);
    ActiveScroll->setPageStep(CellsPerPage);
    m_cellsView = view;
    for (int i = 0; i < CellsPerPage; ++i) {
        auto *c = new PrdLstCell(view, i, this);
        c->hide();
        connect(c, &PrdLstCell::clicked, this, &TfrmPrdLst::Panel1Click);
        connect(c, &PrdLstCell::tagClicked, this, &TfrmPrdLst::TagMouseUp);
        connect(c, &PrdLstCell::pictureHovered, this, &TfrmPrdLst::ZoomPicMouseMove);
        connect(c, &PrdLstCell::otherHovered, this, &TfrmPrdLst::Panel1MouseMove);
        m_cells.append(c);
    }
    PlaceCells();
    FitScrollBar();

    // The position moves to the scroll bar of the new view.
    ScrollLock = true;
    QScrollBar *from = ActiveScroll;
    QScrollBar *to = view == lvSideBySide ? HorizScroll : VertScroll;
    if (from != to) {
        from->hide();
        // The range has to come before the value, or the new bar would cut the position to its old
        // range.
        to->setRange(0, from->maximum());
        to->setValue(from->value());
        to->setPageStep(CellsPerPage);
        to->setSingleStep(GridColumns);
        ActiveScroll = to;
    }
    ScrollLock = false;
    ProdListPanel->clear();
    ShowNetColumns();
}

// Everything that refers to a cell goes with the cells: the waiting wheel load, the enlarged
// picture and its index. An m_cellsView of -1 records that there are none.
void TfrmPrdLst::FreeCells()
{
    WheelTimer->stop();
    ZoomPanel->hide();
    ZoomIndex = -1;
    qDeleteAll(m_cells);
    m_cells.clear();
    m_cellsView = -1;
}

// Takes old products out of sight before a load but keeps the cells; LoadPage shows again those it
// fills.
void TfrmPrdLst::HideCells()
{
    for (PrdLstCell *c : std::as_const(m_cells))
        c->hide();
}

// Works from the places of the heads and AdPic, so those must be set first. With a list head at 8
// that is 700 wide and a bar of 16, the right edge is 708 and the area 684 wide, leaving the bar
// its place at 692. Side by side, the area starts right of the compare head and leaves room below
// for the horizontal bar. Sizes do not go below 0.
QRect TfrmPrdLst::listArea() const
{
    const int view = rec().ListView;
    const QFrame *listHead = Headers->ListHead;
    const int scrollRight = listHead->x() + listHead->width();
    if (view == lvSideBySide) {
        const QFrame *compare = Headers->CompareHead;
        const int left = compare->x() + compare->width();
        const int height = AdPic->y() - compare->y() - HorizScroll->sizeHint().height() - 10;
        return QRect(left, compare->y(), scrollRight - left, std::max(height, 0));
    }
    const int top = listHead->y() + listHead->height();
    const int width = scrollRight - VertScroll->sizeHint().width() - listHead->x();
    return QRect(listHead->x(), top, std::max(width, 0), std::max(AdPic->y() - top - 16, 0));
}

// Only computes; the caller compares the result with the current grid before taking it over. The
// "::" is needed because this method hides the free function of the same name.
ListGrid TfrmPrdLst::ComputeGrid() const
{
    return ::ComputeGrid(rec().ListView, listArea().size());
}

// Stores the area in m_listArea, from which PlaceCells and FitScrollBar work, so this has to run
// before them after a change of size or view.
void TfrmPrdLst::PlaceListArea()
{
    m_listArea = listArea();
    const QRect &l = m_listArea;
    ProdListPanel->setGeometry(l);
    // The panel lies under the cells, so its text shows only where no cell covers it.
    ProdListPanel->lower();
    if (rec().ListView == lvSideBySide) {
        Headers->CompareHead->resize(PrdLstHeaders::CompareHeadWidth, l.height());
        // QRect's bottom() is the last row inside the area, hence the 1 added to start right below
        // it; right() is used the same way for the vertical bar.
        HorizScroll->setGeometry(l.left(), l.bottom() + 1, l.width(),
                                 HorizScroll->sizeHint().height());
    } else {
        const int w = VertScroll->sizeHint().width();
        VertScroll->setGeometry(l.right() + 1, l.top(), w, l.height());
    }
}

void TfrmPrdLst::PlaceCells()
{
    const ListGrid grid { GridColumns, GridRows, CellsPerPage };
    for (int i = 0; i < m_cells.size(); ++i) {
        m_cells[i]->setGeometry(ListCellRect(m_cellsView, grid, m_listArea, i,
                                             Headers->CompareHead->height()));
    }
}

// Shortens the bar according to the number of columns or rows. The 16 is the gap above AdPic that
// listArea also leaves.
void TfrmPrdLst::FitScrollBar()
{
    if (rec().ListView == lvSideBySide) {
        const int s = VertScroll->x() + VertScroll->width() - m_listArea.left();
        HorizScroll->resize(std::max(FitScrollLength(s, GridColumns), 0), HorizScroll->height());
    } else {
        const int s = AdPic->y() - m_listArea.top() - 16;
        VertScroll->resize(VertScroll->width(), std::max(FitScrollLength(s, GridRows), 0));
    }
}

// Sets up the bar for the current cell count without loading; the lock holds back
// VertScrollChange, and the caller loads the page. With 95 products and 10 cells the range is 0 to
// 85, and 85 shows products 86 to 95. If all fit on one page, the bar and both skip buttons are
// hidden.
void TfrmPrdLst::SetScrollRange(int position)
{
    const SessionRec &r = rec();
    ScrollLock = true;
    if (r.ShownCount <= CellsPerPage) {
        ActiveScroll->hide();
        ActiveScroll->setValue(0);
        PrevSuppBtn->hide();
        NextSuppBtn->hide();
    } else {
        ActiveScroll->show();
        // Positions run to the start of the last full page.
        ActiveScroll->setRange(0, r.ShownCount - CellsPerPage);
        ActiveScroll->setPageStep(CellsPerPage);
        ActiveScroll->setValue(position);
        PrevSuppBtn->setVisible(r.ResultKind != 'S');
        NextSuppBtn->setVisible(r.ResultKind != 'S');
    }
    ScrollLock = false;
}

// Scrolling -----------------------------------------------------------------------------------

void TfrmPrdLst::VertScrollChange()
{
    // The lock marks moves made by the code that load the page themselves or later. Unlocked
    // moves, such as those of the skip buttons, get their page here.
    if (ScrollLock)
        return;
    ZoomPanel->hide();
    ZoomIndex = -1;
    LoadPage(ActiveScroll->value());
}

void TfrmPrdLst::wheelEvent(QWheelEvent *event)
{
    if (scrollByWheel(*event)) {
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

// Each notch moves the bar by a row at once, but the page follows only once the wheel has
// rested: a fast turn asks for the page it ends at instead of one page per notch, and no
// notch is lost to a request in flight (which drops input while it waits).
bool TfrmPrdLst::scrollByWheel(const QWheelEvent &event)
{
    const QPoint angle = event.angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (!ActiveScroll->isVisible() || delta == 0)
        return false;
    // Fine-grained wheels and touch pads send parts of a notch.
    m_wheelDelta += delta;
    // Qt counts 120 for one notch. Three parts of 50 add up to 150: one notch is used and 30 kept
    // for the next event. Division rounds toward zero, so turning the other way works alike.
    const int notches = m_wheelDelta / 120;
    m_wheelDelta -= notches * 120;
    if (notches != 0) {
        ZoomPanel->hide();
        ZoomIndex = -1;
        ScrollLock = true;
        // A positive delta moves toward the start of the list: with 4 columns one notch takes
        // position 40 to 36. The bar itself stops at the ends of its range.
        ActiveScroll->setValue(ActiveScroll->value() - notches * GridColumns);
        ScrollLock = false;
        // Starting a running timer begins its interval again, so it runs out only after the last
        // notch.
        WheelTimer->start();
    }
    // Part of a notch counts as handled too; otherwise the bar would act on the same event by
    // itself.
    return true;
}

void TfrmPrdLst::WheelTimerTimer()
{
    // The timer can run out inside a page request's wait: that load ends first.
    if (m_loadingPage) {
        WheelTimer->start();
        return;
    }
    LoadPage(ActiveScroll->value());
}

// Positions count from 1; one outside the list gives 0.
int TfrmPrdLst::supplierAt(int position) const
{
    const SessionRec &r = rec();
    if (position < 1 || position > r.ShownCount)
        return 0;
    return r.Results.at(r.ResultOrder.at(position)).SupplierId;
}

void TfrmPrdLst::PrevSuppBtnClick()
{
    const int top = m_cache.TopIndex;
    const int s = supplierAt(top + 1);
    // top counts from 0, so taken as a 1-based position it is the product just before the page.
    // With a top of 20 the search goes back from 20; if 15 is the first of another supplier, the
    // bar moves to 14 and product 15 heads the page. Moving the bar loads it. If none is found,
    // nothing moves.
    for (int p = top; p >= 1; --p) {
        if (supplierAt(p) != s) {
            ActiveScroll->setValue(p - 1);
            return;
        }
    }
}

void TfrmPrdLst::NextSuppBtnClick()
{
    const int top = m_cache.TopIndex;
    // Compares with the last product on the page, not the first. With a top of 20 and 10 cells
    // that is product 30; if 34 is the next one of another supplier, the bar moves to 33. Near the
    // end the bar's range may stop it earlier.
    const int s = supplierAt(top + CellsPerPage);
    for (int p = top + CellsPerPage + 1; p <= rec().ShownCount; ++p) {
        if (supplierAt(p) != s) {
            ActiveScroll->setValue(p - 1);
            return;
        }
    }
}

void TfrmPrdLst::focusScroll()
{
    if (ActiveScroll->isVisible()) {
        CompareBtn->setFocus();
        ActiveScroll->setFocus();
    }
}

// Views, products and the buttons -------------------------------------------------------------

void TfrmPrdLst::ListTypeLClick(int view)
{
    if (ComboLock)
        return;
    if (IsProductDetailShown(m_slot)) {
        if (view >= lvDetail)
            return;
        CloseProductDetail(m_slot);
        QElapsedTimer waited;
        waited.start();
        // Busy is cleared by OnShowTimerTimer, which runs only while events are processed. The
        // wait ends after 5 seconds at the latest, and the view is changed in either case.
        while (Busy && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ChangeView(view);
        return;
    }
    if (!isVisible())
        return;
    if (view == lvDetail) {
        // The detail view needs a product, so the first one on the page is opened as if its cell
        // had been clicked.
        if (!m_cells.isEmpty() && rec().ShownCount > 0)
            Panel1Click(0);
    } else if (view >= 0) {
        // A combo box reports -1 when nothing is selected, and that must not reach ChangeView.
        ChangeView(view);
    }
}

void TfrmPrdLst::Panel1Click(int cell)
{
    // The parameter hides the method of the same name, hence "this->". An index without a cell
    // ends the click here.
    PrdLstCell *c = this->cell(cell);
    if (!c || m_cache.TopIndex < 0)
        return;
    BusyCursor busy;
    ZoomPanel->hide();
    ZoomIndex = -1;
    c->setPanelColor(PrdLstCell::OpeningColor);
    // Paints at once; an ordinary update would wait for the event loop, until after the product
    // has been opened.
    c->repaint();
    // The click is turned into a position counted from 1: with a top of 20, cell 3 is product 24.
    const int position = m_cache.TopIndex + cell + 1;
    rec().CurrentResult = position;
    OpenProductDetail(m_slot, ListedProductAt(rec(), position), this);
    c->setPanelColor(PrdLstCell::ViewedColor);
    // Only marks the box, since SetListView holds back its handler. The session record keeps the
    // list's view for the return.
    SetListView(lvDetail);
}

void TfrmPrdLst::SuppBtnClick()
{
    if (!RequireFeaturePassword(32, false))
        return;
    if (const auto &show = neighbourServices().showSupplierList)
        show(m_slot);
    else
        ShowNotAvailableYet(QStringLiteral("The supplier match list"));
}

void TfrmPrdLst::CompareBtnClick()
{
    if (rec().TagCount == 0) {
        ShowInfoBox(QStringLiteral("No products tagged"),
                    QStringLiteral("Please tag products to compare by checking the tag box next to "
                                   "the appropriate products.  Then click this button to compare "
                                   "the products."),
                    this);
        return;
    }
    // The filter comes first, so that the side-by-side view is built from the tagged products
    // only.
    ShowTaggedOnlyClick(true);
    // The box is set under its lock and the handler called directly, so the view is built once,
    // and also when no box is attached.
    SetListView(lvSideBySide);
    ListTypeLClick(lvSideBySide);
}

void TfrmPrdLst::PresBtnClick()
{
    AddTaggedToPresentation(this, m_slot);
}

void TfrmPrdLst::SaveToProjectBtnClick()
{
    SaveTaggedToProject(this, m_slot);
}

void TfrmPrdLst::SaveSearchBtnClick()
{
    SaveSearchToProject(this, m_slot);
}

void TfrmPrdLst::PrintRptClick()
{
    RunListReport(this, m_slot, 'P');
}

void TfrmPrdLst::ExportRptClick()
{
    RunListReport(this, m_slot, 'E');
}

void TfrmPrdLst::SendRptClick(int format)
{
    RunListReport(this, m_slot, 'S', format);
}

void TfrmPrdLst::SendStoreLinkClick()
{
    SendStoreLink(this, m_slot);
}

void TfrmPrdLst::ExportExcelSummaryClick()
{
    ExportExcelSummary(this, m_slot);
}

void TfrmPrdLst::HelpBtnClick()
{
    ShowHelp(HelpContext);
    focusScroll();
}

void TfrmPrdLst::BackBtnClick()
{
    closeList();
}

// Size ----------------------------------------------------------------------------------------

void TfrmPrdLst::placeButtons()
{
    const SessionRec &r = rec();
    const bool noSupplierList = r.ResultKind == 'S' || r.ResultKind == 'C' || IsSubtype7();
    SuppBtn->setVisible(!noSupplierList);
    QList<QPushButton *> row { CompareBtn, PresBtn, SaveToProjectBtn, SaveSearchBtn };
    if (!noSupplierList)
        row.prepend(SuppBtn);
    // The count is one more than the buttons in the row: 6 for five of them, 5 for four. The two
    // skip buttons are placed separately, from the right edge.
    const int n = noSupplierList ? 5 : 6;
    const int top = height() - PrdLstControls::ButtonHeight - kMargin;
    for (int k = 0; k < row.size(); ++k)
        row[k]->move(ListButtonLeft(k + 1, n, width(), row[k]->width()), top);
    NextSuppBtn->move(width() - kMargin - PrdLstControls::SkipWidth, top);
    PrevSuppBtn->move(NextSuppBtn->x() - 4 - PrdLstControls::SkipWidth, top);
}

void TfrmPrdLst::placeBottomRow()
{
    // The three margins are those left of the head, between head and ad column, and right of the
    // column. A narrow window still gets a head 100 wide.
    const int headWidth = std::max(width() - 3 * kMargin - kAdColumnWidth, 100);
    Headers->ListHead->setGeometry(kMargin, kMargin, headWidth, PrdLstHeaders::ListHeadHeight);
    Headers->ThumbHead->setGeometry(kMargin, kMargin, headWidth, PrdLstHeaders::HeadHeight);
    Headers->CompareHead->move(kMargin, kMargin);
    Headers->placeListHead();
    AdPic->move(kMargin, height() - PrdLstControls::ButtonHeight - 2 * kMargin - AdPic->height());
    placeButtons();
    const int adLeft = kMargin + headWidth + kMargin;
    KeywordAdColumn->setGeometry(adLeft, kMargin, kAdColumnWidth,
                                 std::max(AdPic->y() - kMargin, 0));
}

void TfrmPrdLst::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ElasticForm1AfterResize();
}

// Runs on each resize and once from the constructor. The bottom row comes first, because the list
// area is measured from the heads and AdPic.
void TfrmPrdLst::ElasticForm1AfterResize()
{
    placeBottomRow();
    const int left = AdPic->x() + AdPic->width() + 15;
    BottomInfoPanel->setGeometry(left, AdPic->y(), std::max(width() - left - 25, 0),
                                 AdPic->height() + 6);
    if (!Busy)
        PlaceListArea();
    const ListGrid grid = ComputeGrid();
    if (!Busy && !m_cells.isEmpty()) {
        // The same number of cells means the loaded page still fits, so the cells are only moved.
        // Another number needs a new page, and that waits for the timer.
        if (grid.cells == CellsPerPage) {
            GridColumns = grid.columns;
            GridRows = grid.rows;
            PlaceCells();
            FitScrollBar();
        } else if (!ReloadListTimer->isActive()) {
            // One rebuild once the size has settled, however many resizes come meanwhile.
            ReloadListTimer->start();
        }
    }
    KeywordAds->HideOverflow(BottomInfoPanel->y() - KeywordAdColumn->y());
}

void TfrmPrdLst::ReloadListTimerTimer()
{
    ReloadListTimer->stop();
    // A minimized window has no useful size to build cells for, so the rebuild is left out.
    if (!isMinimized() && !m_cells.isEmpty())
        ChangeView(rec().ListView);
}

// Events --------------------------------------------------------------------------------------

bool TfrmPrdLst::eventFilter(QObject *watched, QEvent *event)
{
    // Wheel events over a bar end here. Passed on, they would make the bar scroll by itself and
    // load a page with each move.
    if (event->type() == QEvent::Wheel && (watched == VertScroll || watched == HorizScroll)
        && scrollByWheel(*static_cast<QWheelEvent *>(event)))
        return true;
    if (event->type() == QEvent::MouseMove && watched != ZoomPanel && watched != ZoomPic) {
        Panel1MouseMove();
    } else if (event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The enlarged picture lies over its cell, so a click on it counts as one on the cell
        // whose index is in the "Tag" property.
        if (watched == ZoomPanel || watched == ZoomPic)
            Panel1Click(watched->property("Tag").toInt());
        else if (watched == SortAscendPic || watched == SortDescendPic)
            SortDescendPicClick();
        else if (watched == TagAll)
            TagAllClick();
        else if (watched == ClearTags)
            ClearAllTags(true);
    }
    // Moves and clicks are only observed and still reach the widget itself.
    return QWidget::eventFilter(watched, event);
}
