// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdocument.h"

#include <QWidget>

// One recorded page drawn at a zoom on a grey surround, with rulers in inches along its top
// and left edges when they are shown. The widget takes the size of what it draws, so the
// scroll area around it scrolls over the page; the open hand tells that it can be dragged.
class PresPreviewView : public QWidget
{
public:
    // Grey around the page, and the rulers' thickness, in pixels.
    static constexpr int kMargin = 10;
    static constexpr int kRulerSize = 20;

    explicit PresPreviewView(QWidget *parent = nullptr);

    // Not owned; null shows nothing.
    void setPage(const report::ReportPage *page);
    void setZoom(double percent);
    void setRulers(bool shown);
    bool rulers() const { return m_rulers; }

    // The page's rectangle in the widget, in pixels.
    QRectF pageRect() const;
    // Pixels per inch at 100 %.
    double dpiX() const;
    double dpiY() const;
    // What the rulers and margins take beside the page.
    QSize chrome() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateSize();
    void paintRulers(QPainter &painter, const QRectF &page) const;

    const report::ReportPage *m_page = nullptr;
    double m_zoom = 100;
    bool m_rulers = false;
};
