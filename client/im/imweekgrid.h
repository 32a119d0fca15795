// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/imcodec.h"

#include <QAbstractScrollArea>
#include <QList>

// A week of availability: seven day columns ("Mon" .. "Sun") of 48 half-hour rows under a
// time sidebar, holding time blocks (day 1 = Monday, begin and end as half-hour slots, end
// excluded). Dragging over empty cells selects a span within one day; a click on a block
// selects it and dragging it moves it to a free place. Blocks added from a stored schedule are
// taken as they are; blocks the user makes or moves never overlap another.
class ImWeekGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int kDays = 7;
    static constexpr int kSlots = 48;

    // A span of cells: day 1..7, slots [begin, end).
    using Span = im::ScheduleBlock;

    explicit ImWeekGrid(QWidget *parent = nullptr);

    // The blocks in the grid's order: those set first, then each one inserted.
    const QList<Span> &blocks() const { return m_blocks; }
    void setBlocks(const QList<Span> &blocks);

    // The selected cells, kept while a block is selected (they are then the block's).
    Span selection() const { return m_selection; }
    void setSelection(const Span &span);
    // The selected block's index, -1 for none.
    int selectedBlock() const { return m_selected; }
    void selectBlock(int index);

    // Whether a block over the span would overlap one of the blocks (but the one at except).
    bool overlaps(const Span &span, int except = -1) const;
    // Adds a block over the selected cells and selects it; false (nothing added) when it would
    // overlap a block.
    bool insertAtSelection();
    // Removes the selected block; false when none is selected.
    bool deleteSelected();

    // Where a cell lies in the viewport (its current scroll position included).
    QRect cellRect(int day, int slot) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Cell
    {
        int day = 0; // 0 outside the day columns
        int slot = 0;
    };
    Cell cellAt(const QPoint &pos) const;
    int blockAt(const Cell &cell) const;
    int columnWidth() const;
    void updateScrollRange();

    QList<Span> m_blocks;
    Span m_selection;
    int m_selected = -1;
    enum class Drag { None, Select, Move } m_drag = Drag::None;
    Cell m_anchor;
    int m_grabOffset = 0; // the slot of the block under the mouse when a move began, less its begin
};

// A block's caption: its time in 12-hour form, "8:00 AM - 5:00 PM".
QString ScheduleSpanCaption(int begin, int end);
