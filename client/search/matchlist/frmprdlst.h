// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/search/matchlist/listgeometry.h"
#include "client/search/matchlist/listpagecache.h"
#include "client/search/matchlist/prdlstcontrols.h"
#include "client/search/matchlist/prdlstsorter.h"
#include "client/search/matchlist/prdlsttagger.h"
#include "client/search/matchlist/prdlstzoom.h"
#include "client/session/sessionwindow.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class PrdLstCell;
class QAbstractButton;
class QComboBox;
class QScrollBar;
class QWheelEvent;
struct SessionRec;

// The product match list of one session tab (ListForm of its slot): the tab's result set as a
// grid of cells, a page at a time, in one of five views. The page's data come from the page
// cache (listpagecache.h), the cells' texts from BuildListCellContent. The tags and the
// tagged-only filter are PrdLstTagger's, the ways into the sort PrdLstSorter's, the enlarged
// picture PrdLstZoom's; the actions on the tagged products and the keyword ads are called
// through listactions.h and keywordads.h.
// The main window's commands and toolbar reach the list through MatchListHooks.
//
// The window builds its controls in code; cells are made once per view and page size
// (BuildCells) and reused for every page. Busy, ScrollLock, ComboLock and SortComboArmed
// keep the list's own changes of sizes, scroll bars and boxes from re-entering its handlers.
class TfrmPrdLst : public QWidget, public SessionWindow, public PrdLstControls
{
    Q_OBJECT
public:
    explicit TfrmPrdLst(int slot, QWidget *parent = nullptr);
    ~TfrmPrdLst() override;

    static constexpr int HelpContext = 24;

    void BindMainActions(MainCommandBinder &binder) override;
    QWidget *sessionWidget() override { return this; }

    // Hands the main window's list toolbar to the list: the view box, the sort box and the
    // tagged-only and all buttons. The connections are for the caller to cut at its next
    // reset.
    QList<QMetaObject::Connection> AttachToolbar(QComboBox *viewBox, QComboBox *sortBox,
                                                 QAbstractButton *taggedOnly, QAbstractButton *all);

    // Showing results.
    bool ShowResults(bool setBack, QWidget *backForm);
    void OnShowTimerTimer();
    bool LoadPage(int position);
    void SetListView(int view);
    void ApplyView(int view);
    void ChangeView(int view);
    void BuildCells(int view);
    void FreeCells();
    void HideCells();
    ListGrid ComputeGrid() const;
    void PlaceListArea();
    void PlaceCells();
    void FitScrollBar();
    void SetScrollRange(int position);
    void ChooseThumbnailRes();
    void RefreshCellMarks(int top);
    void ShowNetColumns();

    // Tags and the filter (prdlsttagger.h).
    void ToggleTag(int position) { m_tagger.ToggleTag(position); }
    void TagMouseUp(int cell, bool shift) { m_tagger.TagMouseUp(cell, shift); }
    void UpdateTagCount() { m_tagger.UpdateTagCount(); }
    void ClearAllTags(bool ask) { m_tagger.ClearAllTags(ask); }
    void TagAllClick() { m_tagger.TagAllClick(); }
    bool TagSelectedSuppliers() { return m_tagger.TagSelectedSuppliers(); }
    void ShowTaggedOnlyClick(bool on) { m_tagger.ShowTaggedOnlyClick(on); }

    // Sorting (prdlstsorter.h).
    void SortByKey(int key, int direction) { m_sorter.SortByKey(key, direction); }
    void SortComboChange(int index) { m_sorter.SortComboChange(index); }
    void SortDescendPicClick() { m_sorter.SortDescendPicClick(); }
    void RefreshAfterSort() { m_sorter.RefreshAfterSort(); }
    void ShowSortInCombo() { m_sorter.ShowSortInCombo(); }
    void ApplyPriceKind() { m_sorter.ApplyPriceKind(); }

    // Handlers.
    void ListTypeLClick(int view);
    void Panel1Click(int cell);
    void VertScrollChange();
    void PrevSuppBtnClick();
    void NextSuppBtnClick();
    void SuppBtnClick();
    void CompareBtnClick();
    void PresBtnClick();
    void SaveToProjectBtnClick();
    void SaveSearchBtnClick();
    void PrintRptClick();
    void ExportRptClick();
    void SendRptClick(int format);
    void SendStoreLinkClick();
    void ExportExcelSummaryClick();
    void HelpBtnClick();
    void BackBtnClick();
    void ZoomPicMouseMove(int cell) { m_zoom.ZoomPicMouseMove(cell); }
    void Panel1MouseMove() { m_zoom.Panel1MouseMove(); }
    void ElasticForm1AfterResize();
    void ReloadListTimerTimer();
    void WheelTimerTimer();

    // Tests and the benchmark stand in for the server's page request.
    void setPageFetch(ListPageCache::Fetch fetch) { m_fetch = std::move(fetch); }
    int TopIndex() const { return m_cache.TopIndex; }
    // New results, a new order or a new view: the next load refills every cell, and a page
    // the wheel asked for is no longer wanted.
    void InvalidatePage();
    PrdLstCell *cell(int i) const { return i >= 0 && i < m_cells.size() ? m_cells[i] : nullptr; }
    int slot() const { return m_slot; }

    // Window state, in the order the window keeps it.
    bool Busy = true;
    bool SortComboArmed = false;
    bool FirstShowPending = false;
    QPointer<QWidget> BackForm;
    bool ScrollLock = false;
    int ZoomIndex = -1;
    bool TaggedOnly = false;
    QScrollBar *ActiveScroll;
    int CellsPerPage = 0, GridColumns = 0, GridRows = 0;
    char PriceKind = 'P';
    bool ComboLock = false;
    int AdPictureId = 0;

    // The main window's list toolbar, while attached.
    QPointer<QComboBox> ProdListView, ProdSortBy;
    QPointer<QAbstractButton> ViewTaggedOnlyBtn, ViewAllBtn;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's parts for sorting, tagging and the enlarged picture work on its controls
    // and state.
    friend class PrdLstSorter;
    friend class PrdLstTagger;
    friend class PrdLstZoom;

    SessionRec &rec() const;
    QRect listArea() const;
    void closeList();
    void fillCell(int i, int q);
    QString cellHint(int i) const;
    void showHeadersFor(int view);
    void placeButtons();
    void placeBottomRow();
    void focusScroll();
    int supplierAt(int position) const;
    bool scrollByWheel(const QWheelEvent &event);

    int m_slot;
    ListPageCache m_cache;
    ListPageCache::Fetch m_fetch;
    QList<PrdLstCell *> m_cells;
    int m_cellsView = -1;
    // A page request is waiting for its reply (it runs the event loop meanwhile).
    bool m_loadingPage = false;
    // Wheel turns short of a whole notch, in eighths of a degree.
    int m_wheelDelta = 0;
    QRect m_listArea;
    PrdLstSorter m_sorter { *this };
    PrdLstTagger m_tagger { *this };
    PrdLstZoom m_zoom { *this };
};
