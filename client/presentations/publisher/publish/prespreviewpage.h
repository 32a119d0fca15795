// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdocument.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class PresPreviewView;
class Prompts;
class QComboBox;
class QLabel;
class QScrollArea;
class QSlider;
class QToolBar;
class QToolButton;

// The zoom a typed text asks for: a whole number of percent (a trailing "%" allowed) brought
// within 25..200, or "Page Width" / "Whole Page" in any letter case; 0 for anything else.
double TypedZoom(QString text, double pageWidthZoom, double wholePageZoom);

// The publisher's preview page: the rendered presentation's pages, one at a time, under a
// toolbar of page and zoom controls. The window renders and hands over the recorded pages;
// the page shows, pages, zooms and scrolls them. It alone takes the mouse wheel, and only over
// itself: a turn past the bottom of a page shows the next, past the top the previous one.
class PresPreviewPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kMinZoom = 25;
    static constexpr double kMaxZoom = 200;
    static constexpr double kZoomStep = 10;
    static constexpr double kStartZoom = 70;
    // Pixels the page scrolls per wheel turn.
    static constexpr int kWheelStep = 10;

    explicit PresPreviewPage(Prompts &prompts, QWidget *parent = nullptr);
    ~PresPreviewPage() override;

    // Before a rendering: the page area hidden, the toolbar disabled, "Loading...".
    void showLoading();
    // While the rendering goes on: its first page, shown at once (the toolbar stays disabled).
    void showFirstPage(const report::ReportPage &page);
    // After a rendering that gave nothing to show: the toolbar usable, the area hidden (and
    // a first page shown meanwhile forgotten).
    void showNothing();
    // Shows the recorded pages from the first; the zoom stays as it was.
    void showDocument(report::ReportDocument document);
    // Forgets the pages.
    void closeDocument();
    bool loaded() const { return m_loaded; }

    int currentPage() const { return m_current + 1; }
    int pageCount() const { return int(m_document.pages.size()); }
    const report::ReportDocument &document() const { return m_document; }
    double zoom() const { return m_zoom; }
    // Brought within 25..200.
    void setZoom(double percent);
    // The zooms at which the page fills the area's width, or shows whole.
    double pageWidthZoom() const;
    double wholePageZoom() const;

    // The toolbar's handlers; the page and zoom ones act only while pages are shown.
    void PrevBtnClick();
    void NextBtnClick();
    void ZoomInBtnClick();
    void ZoomOutBtnClick();
    void ShowRulerClick();
    void ZoomEditClick();
    void ZoomBarChange(int position);
    void UpdatePreviewStatus();
    // One wheel turn, towards the user (down) or away.
    void wheelTurn(bool towardsUser);

    QScrollArea *scrollBox() const { return m_scrollBox; }
    PresPreviewView *view() const { return m_view; }
    QToolBar *toolBar() const { return m_toolBar; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void showPage(int index);
    void mouseDown(const QMouseEvent &event);
    void mouseMove(const QMouseEvent &event);
    void mouseUp(const QMouseEvent &event);

    Prompts &m_prompts;
    report::ReportDocument m_document;
    int m_current = 0;
    double m_zoom = kStartZoom;
    bool m_loaded = false;
    bool m_dragging = false;
    QPoint m_dragStart;
    QPoint m_scrollStart;

    QToolBar *m_toolBar = nullptr;
    QToolButton *m_prevBtn = nullptr;
    QToolButton *m_nextBtn = nullptr;
    QToolButton *m_showRuler = nullptr;
    QToolButton *m_zoomOutBtn = nullptr;
    QToolButton *m_zoomInBtn = nullptr;
    QLabel *m_pageCnt = nullptr;
    QComboBox *m_zoomEdit = nullptr;
    QSlider *m_zoomBar = nullptr;
    QScrollArea *m_scrollBox = nullptr;
    PresPreviewView *m_view = nullptr;
};
