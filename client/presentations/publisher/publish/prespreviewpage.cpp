// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/publish/prespreviewpage.h"

#include "client/presentations/publisher/publish/prespreviewview.h"
#include "platform/prompts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// Shows a report one page at a time, with paging, zoom, rulers, wheel scrolling and dragging by
// hand. A first page can be shown while the toolbar is still off; showDocument then brings the
// whole document and sets m_loaded, which the paging and zoom commands ask before they act. Those
// commands go through showPage and setZoom, which clamp their value and bring the toolbar up to
// date in UpdatePreviewStatus. The view is given a pointer into m_document, so whatever replaces
// the document must also set the view's page again. TypedZoom turns the zoom box's text into a
// percentage.
double TypedZoom(QString text, double pageWidthZoom, double wholePageZoom)
{
    text = text.trimmed();
    if (text.endsWith(u'%'))
        text.chop(1);
    // Only plain digits count as a number. "150%" has become "150" by now, but "150 %" keeps its
    // inner space and "12.5" its point, so both end in the 0 below.
    if (!text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        })) {
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok);
        // Too many digits for a number is far above the largest zoom.
        if (!ok)
            return PresPreviewPage::kMaxZoom;
        return std::clamp(double(value), PresPreviewPage::kMinZoom, PresPreviewPage::kMaxZoom);
    }
    if (text.compare(QLatin1String("Page Width"), Qt::CaseInsensitive) == 0)
        return pageWidthZoom;
    if (text.compare(QLatin1String("Whole Page"), Qt::CaseInsensitive) == 0)
        return wholePageZoom;
    // 0 means the text is no zoom, and ZoomEditClick answers it with a warning; kMinZoom has to
    // stay above 0 for the two to be told apart.
    return 0;
}

namespace {

QString ZoomText(double zoom)
{
    // Rounded for display only: at 66.6 the box reads "67%" while m_zoom keeps its fraction.
    return QString::number(std::lround(zoom)) + u'%';
}

QToolButton *ToolButton(const QString &name, const QString &text, const QString &tip,
                        QToolBar *toolBar)
{
    auto *button = new QToolButton(toolBar);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    toolBar->addWidget(button);
    return button;
}

} // namespace

PresPreviewPage::PresPreviewPage(Prompts &prompts, QWidget *parent)
    : QWidget(parent)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("PreviewPage"));
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("PreviewToolBar"));
    m_prevBtn = ToolButton(QStringLiteral("PrevBtn"), QStringLiteral("Previous"),
                           QStringLiteral("Previous page"), m_toolBar);
    m_prevBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    m_nextBtn = ToolButton(QStringLiteral("NextBtn"), QStringLiteral("Next"),
                           QStringLiteral("Next page"), m_toolBar);
    m_nextBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    m_toolBar->addSeparator();
    m_showRuler = ToolButton(QStringLiteral("ShowRuler"), QStringLiteral("Rulers"),
                             QStringLiteral("Show rulers"), m_toolBar);
    m_showRuler->setCheckable(true);
    m_toolBar->addSeparator();
    m_zoomOutBtn = ToolButton(QStringLiteral("ZoomOutBtn"), QStringLiteral("-"),
                              QStringLiteral("Zoom out"), m_toolBar);
    m_zoomInBtn = ToolButton(QStringLiteral("ZoomInBtn"), QStringLiteral("+"),
                             QStringLiteral("Zoom in"), m_toolBar);
    m_toolBar->addSeparator();
    m_pageCnt = new QLabel(QStringLiteral("Loading..."), m_toolBar);
    m_pageCnt->setObjectName(QStringLiteral("PageCnt"));
    m_pageCnt->setMinimumWidth(110);
    m_toolBar->addWidget(m_pageCnt);
    m_zoomEdit = new QComboBox(m_toolBar);
    m_zoomEdit->setObjectName(QStringLiteral("ZoomEdit"));
    m_zoomEdit->setEditable(true);
    m_zoomEdit->setInsertPolicy(QComboBox::NoInsert);
    m_zoomEdit->addItems({ QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"),
                           QStringLiteral("75%"), QStringLiteral("50%"), QStringLiteral("25%"),
                           QStringLiteral("Page Width"), QStringLiteral("Whole Page") });
    m_zoomEdit->setEditText(QStringLiteral("100%"));
    m_toolBar->addWidget(m_zoomEdit);
    m_zoomBar = new QSlider(Qt::Horizontal, m_toolBar);
    m_zoomBar->setObjectName(QStringLiteral("ZoomBar"));
    // Set before valueChanged is connected, so a move of the value into the range is not taken for
    // the user's.
    m_zoomBar->setRange(int(kMinZoom), int(kMaxZoom));
    m_zoomBar->setSingleStep(5);
    m_zoomBar->setPageStep(5);
    m_zoomBar->setMaximumWidth(160);
    m_toolBar->addWidget(m_zoomBar);

    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    m_scrollBox->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scrollBox->setBackgroundRole(QPalette::Dark);
    // Made without a parent because setWidget takes ownership.
    m_view = new PresPreviewView;
    m_scrollBox->setWidget(m_view);
    // The view keeps its own size and the scroll bars cover what does not fit; a resizable widget
    // would be stretched to the area.
    m_scrollBox->setWidgetResizable(false);
    m_scrollBox->viewport()->setCursor(Qt::OpenHandCursor);
    // Events over the page go to the view and those beside it to the viewport. Both are filtered
    // so that the wheel and dragging work in either place.
    m_scrollBox->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);
    m_scrollBox->setVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scrollBox, 1);

    connect(m_prevBtn, &QToolButton::clicked, this, &PresPreviewPage::PrevBtnClick);
    connect(m_nextBtn, &QToolButton::clicked, this, &PresPreviewPage::NextBtnClick);
    connect(m_zoomInBtn, &QToolButton::clicked, this, &PresPreviewPage::ZoomInBtnClick);
    connect(m_zoomOutBtn, &QToolButton::clicked, this, &PresPreviewPage::ZoomOutBtnClick);
    connect(m_showRuler, &QToolButton::clicked, this, &PresPreviewPage::ShowRulerClick);
    // A choice from the list, or Enter on typed text (the box inserts nothing of its own).
    connect(m_zoomEdit, &QComboBox::textActivated, this, &PresPreviewPage::ZoomEditClick);
    connect(m_zoomEdit->lineEdit(), &QLineEdit::returnPressed, this,
            &PresPreviewPage::ZoomEditClick);
    connect(m_zoomBar, &QSlider::valueChanged, this, &PresPreviewPage::ZoomBarChange);
    // Goes straight to the view, since setZoom would also run UpdatePreviewStatus and overwrite
    // "Loading..." with a page count.
    m_view->setZoom(m_zoom);
}

PresPreviewPage::~PresPreviewPage()
{
    // The zoom box still emits while the children go, after this part of the page has gone.
    for (QObject *control :
         { static_cast<QObject *>(m_zoomEdit), static_cast<QObject *>(m_zoomEdit->lineEdit()),
           static_cast<QObject *>(m_zoomBar) })
        control->disconnect(this);
}

void PresPreviewPage::showLoading()
{
    m_scrollBox->setVisible(false);
    // The buttons, the zoom box and the slider are the toolbar's children, so this turns them all
    // off together.
    m_toolBar->setEnabled(false);
    m_pageCnt->setText(QStringLiteral("Loading..."));
}

// Leaves m_loaded and the toolbar as they are. After closeDocument and showLoading the page can
// thus be seen and dragged, while paging and zooming wait for showDocument.
void PresPreviewPage::showFirstPage(const report::ReportPage &page)
{
    m_document = {};
    // The page is copied into m_document first, so the pointer given to the view does not depend
    // on how long the caller's page lives.
    m_document.pages.push_back(page);
    m_view->setPage(&m_document.pages.front());
    m_current = 0;
    m_scrollBox->verticalScrollBar()->setValue(0);
    m_scrollBox->setVisible(true);
}

// The toolbar comes back on, but with m_loaded false its paging and zoom commands return early;
// the rulers can still be switched.
void PresPreviewPage::showNothing()
{
    closeDocument();
    m_toolBar->setEnabled(true);
}

void PresPreviewPage::showDocument(report::ReportDocument document)
{
    // This destroys the page the view was last given, so both ways on from here set a new page or
    // null.
    m_document = std::move(document);
    // A document without pages counts as not loaded, because showPage indexes the pages without
    // asking whether there are any.
    m_loaded = !m_document.pages.empty();
    m_toolBar->setEnabled(true);
    if (!m_loaded) {
        m_view->setPage(nullptr);
        return;
    }
    showPage(0);
    m_scrollBox->setVisible(true);
}

void PresPreviewPage::closeDocument()
{
    m_loaded = false;
    // Ends a drag under way, so later mouse moves scroll nothing.
    m_dragging = false;
    // The view lets go of its page before the next line destroys it.
    m_view->setPage(nullptr);
    m_document = {};
    m_current = 0;
    m_scrollBox->setVisible(false);
}

void PresPreviewPage::showPage(int index)
{
    // With three pages, index 5 becomes 2 and -1 becomes 0. The inner max only keeps the bounds in
    // order when there are no pages; the indexing below still needs one.
    m_current = std::clamp(index, 0, std::max(0, pageCount() - 1));
    m_view->setPage(&m_document.pages[size_t(m_current)]);
    m_scrollBox->verticalScrollBar()->setValue(0);
    UpdatePreviewStatus();
}

void PresPreviewPage::setZoom(double percent)
{
    // Steps past an end stop exactly on the limit, which is what UpdatePreviewStatus compares with
    // to turn a zoom button off.
    m_zoom = std::clamp(percent, kMinZoom, kMaxZoom);
    m_view->setZoom(m_zoom);
    UpdatePreviewStatus();
}

double PresPreviewPage::pageWidthZoom() const
{
    if (!m_loaded)
        return m_zoom;
    const report::ReportPage &page = m_document.pages[size_t(m_current)];
    // The size the viewport would have without scroll bars, so the answer does not depend on the
    // bars the present zoom happens to show.
    const QSize area = m_scrollBox->maximumViewportSize();
    const QSize chrome = m_view->chrome();
    double room = area.width() - chrome.width();
    // A page taller than the area at that zoom brings the vertical scroll bar, which takes
    // from the width.
    if (room / page.width * page.height * m_view->dpiY() / m_view->dpiX()
        > area.height() - chrome.height())
        room -= m_scrollBox->verticalScrollBar()->sizeHint().width();
    // Width times dpi is the page's pixels at 100%. With 850 pixels of room and a page of 8.5 by
    // 11 at 96 dpi, the page would stand 1100 pixels tall; in a lower area a bar of, say, 17
    // pixels comes off, and 833 / 816 * 100 gives about 102.
    return std::clamp(room / (page.width * m_view->dpiX()) * 100, kMinZoom, kMaxZoom);
}

double PresPreviewPage::wholePageZoom() const
{
    if (!m_loaded)
        return m_zoom;
    const report::ReportPage &page = m_document.pages[size_t(m_current)];
    const QSize room = m_scrollBox->maximumViewportSize() - m_view->chrome();
    const double byWidth = room.width() / (page.width * m_view->dpiX()) * 100;
    const double byHeight = room.height() / (page.height * m_view->dpiY()) * 100;
    // The smaller zoom fits both ways: a page of 816 by 1056 pixels in a room of 850 by 792 gives
    // about 104 by width and 75 by height, so 75. No scroll bar is allowed for, unlike in
    // pageWidthZoom.
    return std::clamp(std::min(byWidth, byHeight), kMinZoom, kMaxZoom);
}

void PresPreviewPage::UpdatePreviewStatus()
{
    m_pageCnt->setText(QStringLiteral("Page %1 of %2").arg(currentPage()).arg(pageCount()));
    m_prevBtn->setEnabled(currentPage() > 1);
    m_nextBtn->setEnabled(currentPage() < pageCount());
    m_zoomInBtn->setEnabled(m_zoom < kMaxZoom);
    m_zoomOutBtn->setEnabled(m_zoom > kMinZoom);
    m_zoomEdit->setEditText(ZoomText(m_zoom));
    // Unblocked, the slider would report to ZoomBarChange, which would set the zoom again from the
    // slider's whole number, turning 87.4 into 87, and move the focus.
    const QSignalBlocker quiet(m_zoomBar);
    m_zoomBar->setValue(int(m_zoom));
}

void PresPreviewPage::PrevBtnClick()
{
    // Without the test showPage would clamp to the same page and throw it back to its top.
    if (m_loaded && m_current > 0)
        showPage(m_current - 1);
}

void PresPreviewPage::NextBtnClick()
{
    if (m_loaded && m_current + 1 < pageCount())
        showPage(m_current + 1);
}

void PresPreviewPage::ZoomInBtnClick()
{
    // No limit is tested here or in ZoomOutBtnClick, as setZoom clamps.
    if (m_loaded)
        setZoom(m_zoom + kZoomStep);
}

void PresPreviewPage::ZoomOutBtnClick()
{
    if (m_loaded)
        setZoom(m_zoom - kZoomStep);
}

void PresPreviewPage::ShowRulerClick()
{
    m_view->setRulers(!m_view->rulers());
    // A checkable button flips itself on a click; taking its state from the view keeps the two
    // together.
    m_showRuler->setChecked(m_view->rulers());
}

void PresPreviewPage::ZoomEditClick()
{
    if (!m_loaded)
        return;
    const QString text = m_zoomEdit->currentText();
    // An emptied box is passed over without a warning.
    if (text.trimmed().isEmpty())
        return;
    const double zoom = TypedZoom(text, pageWidthZoom(), wholePageZoom());
    if (zoom == 0) {
        m_prompts.message(Prompts::Icon::Warning, QStringLiteral("Invalid measurement"),
                          QStringLiteral("That is not a valid measurement."), this);
        m_zoomEdit->setEditText(ZoomText(m_zoom));
        return;
    }
    // The box then shows the resulting percentage in place of words such as "Page Width".
    setZoom(zoom);
}

void PresPreviewPage::ZoomBarChange(int position)
{
    if (!m_loaded)
        return;
    // setZoom writes the slider back under a signal blocker, so this does not call itself again.
    setZoom(position);
    m_zoomEdit->setFocus();
}

void PresPreviewPage::wheelTurn(bool towardsUser)
{
    if (!m_loaded)
        return;
    QScrollBar *bar = m_scrollBox->verticalScrollBar();
    const int before = bar->value();
    if (towardsUser) {
        bar->setValue(before + kWheelStep);
        // Nothing moved, so the page was already at its bottom or fits whole. The turn that
        // reaches the bottom stops there, and the next one changes the page.
        if (bar->value() == before && m_current + 1 < pageCount())
            NextBtnClick();
        return;
    }
    bar->setValue(before - kWheelStep);
    // Upwards the same turn that reaches the top also goes to the previous page.
    if (bar->value() == 0 && m_current > 0) {
        PrevBtnClick();
        // showPage starts a page at its top; reading backwards continues from the bottom.
        bar->setValue(bar->maximum());
    }
}

void PresPreviewPage::wheelEvent(QWheelEvent *event)
{
    // Negative when the wheel turns towards the user. Only the sign is used, so one event is one
    // step, however large its delta.
    const int delta = event->angleDelta().y();
    if (delta != 0)
        wheelTurn(delta < 0);
    event->accept();
}

bool PresPreviewPage::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        wheelEvent(static_cast<QWheelEvent *>(event));
        // Stops the event here; the scroll area would otherwise scroll by its own step as well.
        return true;
    case QEvent::MouseButtonPress:
        mouseDown(*static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove:
        mouseMove(*static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease:
        mouseUp(*static_cast<QMouseEvent *>(event));
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void PresPreviewPage::mouseDown(const QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton)
        return;
    m_dragging = true;
    // Global coordinates, because the view moves under the pointer while it is scrolled and
    // positions within it would shift along.
    m_dragStart = event.globalPosition().toPoint();
    m_scrollStart = { m_scrollBox->horizontalScrollBar()->value(),
                      m_scrollBox->verticalScrollBar()->value() };
    m_view->setCursor(Qt::ClosedHandCursor);
    m_scrollBox->viewport()->setCursor(Qt::ClosedHandCursor);
}

void PresPreviewPage::mouseMove(const QMouseEvent &event)
{
    if (!m_dragging)
        return;
    // The page follows the hand: moving the mouse down shows what lies above.
    const QPoint moved = event.globalPosition().toPoint() - m_dragStart;
    // Counted from the start of the drag, not from the last move, so nothing adds up: from 200, a
    // hand moved 50 to the right gives 150.
    m_scrollBox->horizontalScrollBar()->setValue(m_scrollStart.x() - moved.x());
    m_scrollBox->verticalScrollBar()->setValue(m_scrollStart.y() - moved.y());
}

void PresPreviewPage::mouseUp(const QMouseEvent &event)
{
    // Releasing another button during a drag does not end it.
    if (event.button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    m_view->setCursor(Qt::OpenHandCursor);
    m_scrollBox->viewport()->setCursor(Qt::OpenHandCursor);
}
