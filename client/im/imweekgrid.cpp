// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imweekgrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Draws a scrolling week of half-hour cells and lets the mouse select cells or move blocks in it.
// A press is turned into a cell and starts either a selection or a move; mouse moves update the
// state, and the release ends the drag. Painting and hit testing share the same geometry,
// cellRect() and cellAt() being inverses that both include the scroll position. m_selected is an
// index into m_blocks, so code that replaces or removes blocks must reset it.
constexpr int kRowHeight = 16;
constexpr int kHeaderHeight = 22;
constexpr int kSidebarWidth = 68;
// A new block spans 09:00 to 17:00 on Monday unless the user selects other cells first.
constexpr ImWeekGrid::Span kDefaultSpan { 1, 18, 34 };

const char *const kDayNames[ImWeekGrid::kDays]
    = { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };

// Slot 17 gives "8:30 AM". Slot 48, the end of a block that reaches midnight, wraps to "12:00 AM".
QString slotTime(int slot)
{
    const int hours = (slot / 2) % 24;
    const int twelve = hours % 12 == 0 ? 12 : hours % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(twelve)
        .arg(slot % 2 ? QStringLiteral("30") : QStringLiteral("00"))
        .arg(hours < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Ends are excluded, so blocks that only touch, such as 18 to 34 and 34 to 36, do not overlap.
bool spansOverlap(const ImWeekGrid::Span &a, const ImWeekGrid::Span &b)
{
    return a.day == b.day && a.begin < b.end && b.begin < a.end;
}

} // namespace

QString ScheduleSpanCaption(int begin, int end)
{
    return slotTime(begin) + QStringLiteral(" - ") + slotTime(end);
}

ImWeekGrid::ImWeekGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_selection(kDefaultSpan)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(kRowHeight);
    // The range must be set before the value: a scroll bar clamps its value, and 256 lies beyond
    // its default maximum of 99.
    updateScrollRange();
    // Working hours in view first.
    verticalScrollBar()->setValue(16 * kRowHeight);
}

void ImWeekGrid::setBlocks(const QList<Span> &blocks)
{
    m_blocks = blocks;
    // The old index would point into the replaced list.
    m_selected = -1;
    viewport()->update();
}

void ImWeekGrid::setSelection(const Span &span)
{
    m_selection = span;
    m_selected = -1;
    viewport()->update();
}

void ImWeekGrid::selectBlock(int index)
{
    // An index out of range clears the block selection but leaves the selected cells as they were.
    m_selected = index >= 0 && index < m_blocks.size() ? index : -1;
    if (m_selected >= 0)
        m_selection = m_blocks.at(m_selected);
    viewport()->update();
}

// A block being moved passes its own index as except, or it would collide with its old place; -1
// matches no block.
bool ImWeekGrid::overlaps(const Span &span, int except) const
{
    for (int i = 0; i < m_blocks.size(); ++i) {
        if (i != except && spansOverlap(span, m_blocks.at(i)))
            return true;
    }
    return false;
}

bool ImWeekGrid::insertAtSelection()
{
    // Refuses an empty or reversed span. While a block is selected the cells are its own, so a
    // second insert right after a first one fails here too.
    if (m_selection.end <= m_selection.begin || overlaps(m_selection))
        return false;
    m_blocks.append(m_selection);
    selectBlock(int(m_blocks.size()) - 1);
    return true;
}

bool ImWeekGrid::deleteSelected()
{
    if (m_selected < 0)
        return false;
    m_blocks.removeAt(m_selected);
    // m_selection keeps the removed block's cells, so an insert straight afterwards can put it
    // back.
    m_selected = -1;
    viewport()->update();
    return true;
}

int ImWeekGrid::columnWidth() const
{
    // At least 1, because cellAt() divides by it. A viewport 558 wide gives (558 - 68) / 7 = 70.
    return qMax(1, (viewport()->width() - kSidebarWidth) / kDays);
}

// With the bar at 256, slot 18 starts at 22 + 288 - 256 = 54.
QRect ImWeekGrid::cellRect(int day, int slot) const
{
    return QRect(kSidebarWidth + (day - 1) * columnWidth(),
                 kHeaderHeight + slot * kRowHeight - verticalScrollBar()->value(), columnWidth(),
                 kRowHeight);
}

ImWeekGrid::Cell ImWeekGrid::cellAt(const QPoint &pos) const
{
    Cell cell;
    const int x = pos.x() - kSidebarWidth;
    if (x >= 0 && x < kDays * columnWidth())
        cell.day = x / columnWidth() + 1;
    const int y = pos.y() - kHeaderHeight + verticalScrollBar()->value();
    // The slot is clamped while the day is not, so a drag above or below the rows still yields a
    // valid slot. At y 54 with the bar at 256, 288 / 16 gives slot 18.
    cell.slot = qBound(0, y / kRowHeight, kSlots - 1);
    return cell;
}

// Stored blocks may overlap; the first in list order wins.
int ImWeekGrid::blockAt(const Cell &cell) const
{
    for (int i = 0; i < m_blocks.size(); ++i) {
        const Span &b = m_blocks.at(i);
        if (b.day == cell.day && b.begin <= cell.slot && cell.slot < b.end)
            return i;
    }
    return -1;
}

QSize ImWeekGrid::sizeHint() const
{
    return QSize(kSidebarWidth + kDays * 70, kHeaderHeight + 16 * kRowHeight);
}

void ImWeekGrid::updateScrollRange()
{
    // The content is 22 + 48 * 16 = 790 high, so a viewport of 278 scrolls from 0 to 512.
    const int content = kHeaderHeight + kSlots * kRowHeight;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, content - viewport()->height()));
}

void ImWeekGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void ImWeekGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Cell cell = cellAt(event->position().toPoint());
    // The header covers scrolled rows, and cellAt() would return the hidden cell beneath it.
    if (cell.day == 0 || event->position().y() < kHeaderHeight)
        return;
    const int block = blockAt(cell);
    if (block >= 0) {
        selectBlock(block);
        // Keeps the block from jumping to the mouse: grabbed at slot 20, a block from 18 has
        // offset 2, and dragging to slot 25 begins it at 23.
        m_grabOffset = cell.slot - m_blocks.at(block).begin;
        m_drag = Drag::Move;
    } else {
        m_anchor = cell;
        setSelection({ cell.day, cell.slot, cell.slot + 1 });
        m_drag = Drag::Select;
    }
}

void ImWeekGrid::mouseMoveEvent(QMouseEvent *event)
{
    const Cell cell = cellAt(event->position().toPoint());
    if (m_drag == Drag::Select) {
        // The span stays in the day the drag began in.
        m_selection
            = { m_anchor.day, qMin(m_anchor.slot, cell.slot), qMax(m_anchor.slot, cell.slot) + 1 };
        viewport()->update();
    } else if (m_drag == Drag::Move && m_selected >= 0 && cell.day != 0) {
        const Span &block = m_blocks.at(m_selected);
        const int length = block.end - block.begin;
        // Keeps the whole block within the day: one of 16 slots can begin at 32 at the latest.
        const int begin = qBound(0, cell.slot - m_grabOffset, kSlots - length);
        const Span moved { cell.day, begin, begin + length };
        // Over an occupied place the block waits at its last free position, and it can jump past
        // the obstacle once the mouse reaches free cells.
        if (moved != block && !overlaps(moved, m_selected)) {
            m_blocks[m_selected] = moved;
            m_selection = moved;
            viewport()->update();
        }
    }
}

void ImWeekGrid::mouseReleaseEvent(QMouseEvent *)
{
    m_drag = Drag::None;
}

void ImWeekGrid::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const QPalette &pal = palette();
    const int width = columnWidth();
    p.fillRect(viewport()->rect(), Qt::white);

    // Rows and the time sidebar.
    for (int slot = 0; slot < kSlots; ++slot) {
        const QRect row = cellRect(1, slot);
        if (row.bottom() < kHeaderHeight || row.top() > viewport()->height())
            continue;
        p.setPen(slot % 2 ? QColor(230, 230, 230) : QColor(200, 200, 200));
        p.drawLine(kSidebarWidth, row.top(), kSidebarWidth + kDays * width, row.top());
        if (slot % 2 == 0) {
            p.setPen(pal.color(QPalette::Text));
            // The label of a full hour spans both of its half-hour rows.
            p.drawText(QRect(0, row.top(), kSidebarWidth - 4, 2 * kRowHeight),
                       Qt::AlignRight | Qt::AlignTop, slotTime(slot));
        }
    }
    p.setPen(QColor(200, 200, 200));
    for (int day = 0; day <= kDays; ++day)
        p.drawLine(kSidebarWidth + day * width, kHeaderHeight, kSidebarWidth + day * width,
                   viewport()->height());

    // The selected cells, then the blocks with a shadow and their time as caption.
    if (m_selected < 0 && m_selection.end > m_selection.begin) {
        const QRect top = cellRect(m_selection.day, m_selection.begin);
        p.fillRect(
            QRect(top.topLeft(), QSize(width, (m_selection.end - m_selection.begin) * kRowHeight)),
            pal.color(QPalette::Highlight).lighter(170));
    }
    for (int i = 0; i < m_blocks.size(); ++i) {
        const Span &b = m_blocks.at(i);
        // The inset leaves the grid lines visible and makes room for the shadow, which is shifted
        // by 2 and still ends inside the block's cells.
        const QRect box = QRect(cellRect(b.day, b.begin).topLeft(),
                                QSize(width, (b.end - b.begin) * kRowHeight))
                              .adjusted(3, 1, -5, -3);
        p.fillRect(box.translated(2, 2), QColor(0, 0, 0, 60));
        p.fillRect(box, QColor(255, 255, 204));
        p.setPen(QPen(i == m_selected ? pal.color(QPalette::Highlight) : QColor(128, 128, 128),
                      i == m_selected ? 2 : 1));
        p.drawRect(box);
        p.setPen(pal.color(QPalette::Text));
        p.drawText(box.adjusted(3, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   ScheduleSpanCaption(b.begin, b.end));
    }

    // The day header stays on top while the rows scroll.
    p.fillRect(QRect(0, 0, viewport()->width(), kHeaderHeight), pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::ButtonText));
    for (int day = 0; day < kDays; ++day)
        p.drawText(QRect(kSidebarWidth + day * width, 0, width, kHeaderHeight), Qt::AlignCenter,
                   QString::fromLatin1(kDayNames[day]));
}
