// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/publish/prespreviewview.h"

#include "platform/report/reportitempainter.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

// Draws one borrowed page at a zoom and keeps the widget exactly as large as the drawing. Each
// setter stores its value, resizes through updateSize() and asks for a repaint. pageRect() is the
// common measure: the size, the rulers and the items all derive from the same zoomed pixels per
// inch, so they stay aligned.
PresPreviewView::PresPreviewView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RvRenderPreview"));
    setCursor(Qt::OpenHandCursor);
    // Qt no longer clears the background, so paintEvent() has to fill the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    updateSize();
}

void PresPreviewView::setPage(const report::ReportPage *page)
{
    // Only the pointer is kept: the page must stay alive until another one, or null, is set here.
    m_page = page;
    updateSize();
    update();
}

void PresPreviewView::setZoom(double percent)
{
    m_zoom = percent;
    updateSize();
    update();
}

void PresPreviewView::setRulers(bool shown)
{
    m_rulers = shown;
    updateSize();
    update();
}

double PresPreviewView::dpiX() const
{
    return logicalDpiX();
}

double PresPreviewView::dpiY() const
{
    return logicalDpiY();
}

QSize PresPreviewView::chrome() const
{
    const int ruler = m_rulers ? kRulerSize : 0;
    // The margin counts on both sides but a ruler on one only: 20 pixels, or 40 with rulers.
    return { 2 * kMargin + ruler, 2 * kMargin + ruler };
}

QRectF PresPreviewView::pageRect() const
{
    if (!m_page)
        return {};
    const double ruler = m_rulers ? kRulerSize : 0;
    // At 96 dpi and 70 %, a page 8.5 inches wide takes 571.2 pixels.
    return { kMargin + ruler, kMargin + ruler, m_page->width * dpiX() * m_zoom / 100,
             m_page->height * dpiY() * m_zoom / 100 };
}

QSize PresPreviewView::sizeHint() const
{
    const QRectF page = pageRect();
    // Rounded up so that the last partial pixel still fits: 571.2 becomes 572, and 592 with the
    // margins. Without a page only the chrome remains.
    return chrome() + QSize(int(std::ceil(page.width())), int(std::ceil(page.height())));
}

void PresPreviewView::updateSize()
{
    resize(sizeHint());
}

void PresPreviewView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (!m_page)
        return;
    const QRectF page = pageRect();
    painter.fillRect(page, Qt::white);
    if (m_rulers)
        paintRulers(painter, page);

    painter.save();
    // Keeps items that reach past the page's edge off the margins and the rulers.
    painter.setClipRect(page);
    // Item positions count from the page's corner, not the widget's.
    painter.translate(page.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    report::ReportItemPainter items(painter, dpiX() * m_zoom / 100, dpiY() * m_zoom / 100);
    for (const report::ReportItem &item : m_page->items)
        items.paint(item);
    // Must come before restore(), while the page's clip and origin still apply.
    items.flush();
    painter.restore();
}

void PresPreviewView::paintRulers(QPainter &painter, const QRectF &page) const
{
    const double ruler = kRulerSize;
    const QRectF top(page.left(), page.top() - ruler, page.width(), ruler);
    const QRectF left(page.left() - ruler, page.top(), ruler, page.height());
    painter.fillRect(top, palette().color(QPalette::Button));
    painter.fillRect(left, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::ButtonText));
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);

    // Ticks every eighth of an inch, longer at the half and whole inches, numbered at each inch.
    auto ticks = [&](double inches, double pixelsPerInch, auto &&draw) {
        // Rounded down so that no tick lies past the page: 8.5 inches give 68 eighths, 69 ticks
        // with the one at zero.
        const int eighths = int(std::floor(inches * 8));
        for (int n = 0; n <= eighths; ++n) {
            const double at = n * pixelsPerInch / 8;
            // The inch is tested before the half because every multiple of 8 is also one of 4:
            // tick 8 is 20 pixels long, tick 4 is 10, tick 1 is 5.
            const double length = n % 8 == 0 ? ruler : n % 4 == 0 ? ruler / 2 : ruler / 4;
            draw(at, length, n % 8 == 0 && n > 0 ? QString::number(n / 8) : QString());
        }
    };
    const double zoom = m_zoom / 100;
    ticks(m_page->width, dpiX() * zoom, [&](double at, double length, const QString &label) {
        const double x = page.left() + at;
        painter.drawLine(QPointF(x, page.top()), QPointF(x, page.top() - length));
        if (!label.isEmpty())
            painter.drawText(QPointF(x + 2, page.top() - ruler / 2), label);
    });
    ticks(m_page->height, dpiY() * zoom, [&](double at, double length, const QString &label) {
        const double y = page.top() + at;
        painter.drawLine(QPointF(page.left(), y), QPointF(page.left() - length, y));
        if (!label.isEmpty())
            painter.drawText(QPointF(page.left() - ruler + 1, y - 2), label);
    });
}
