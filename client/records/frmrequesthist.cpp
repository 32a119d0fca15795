// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/frmrequesthist.h"

#include "client/print/dmprint.h"
#include "client/services/orderrecords.h"
#include "platform/report/reportcanvas.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// The order is the list's column order, and the printed report relies on it too: entries 0 to 3
// head the first line of each order and 4 to 7 the second. Moving an entry also means moving its
// sample text in fitColumns and the cells that PrintOrderHistory reads by number.
const char *const kColumns[] = { "Recd",        "Submitted",     "Status",  "Deliv Method",
                                 "Destination", "Delivery Date", "TAVO ID", "Supplier Name" };

} // namespace

// Builds the whole window but fetches nothing: the list stays empty until setVisible runs the
// first fill. The period starts as the 30 days up to today.
TfrmRequestHist::TfrmRequestHist(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                         | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , StartDate(new QDateEdit(QDate::currentDate().addDays(-30)))
    , EndDate(new QDateEdit(QDate::currentDate()))
    , RequestList(new QTreeWidget)
{
    setWindowTitle(QStringLiteral("Order History"));
    QStringList captions;
    for (const char *c : kColumns)
        captions << QString::fromLatin1(c);
    RequestList->setHeaderLabels(captions);
    RequestList->setRootIsDecorated(false);
    RequestList->setSelectionBehavior(QAbstractItemView::SelectRows);
    RequestList->sortItems(1, Qt::AscendingOrder);
    // A header that isn't clickable emits no sectionClicked, so without this the sorting connected
    // below would not run.
    RequestList->header()->setSectionsClickable(true);
    connect(RequestList->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { SortRecordList(RequestList, column); });
    // Only a changed tick is sent; the selection's changes and the filling send nothing.
    connect(RequestList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *row, int column) {
        if (!m_loading && column == 0)
            SaveRequestReceived(row, this);
    });
    connect(RequestList, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *row) { RequestListDblClick(row); });

    auto *go = new QPushButton(QStringLiteral("&Go"));
    auto *print = new QPushButton(QStringLiteral("&Print"));
    auto *close = new QPushButton(QStringLiteral("&Close"));
    connect(go, &QPushButton::clicked, this, &TfrmRequestHist::GoBtnClick);
    connect(print, &QPushButton::clicked, this, &TfrmRequestHist::PrintBtnClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    for (QDateEdit *date : { StartDate, EndDate }) {
        date->setCalendarPopup(true);
        // Lets eventFilter see Enter in either date field before the field or the dialog does.
        date->installEventFilter(this);
    }
    auto *range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("From:")));
    range->addWidget(StartDate);
    range->addWidget(new QLabel(QStringLiteral("To:")));
    range->addWidget(EndDate);
    range->addWidget(go);
    range->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addWidget(RequestList);
    layout->addLayout(buttons);
    // Comes last because it reads the margins of the layout, which must exist by then.
    fitColumns();
}

void TfrmRequestHist::fitColumns()
{
    // Each column as wide as its caption and the widest text it holds in practice (a time
    // stamp, an e-mail address as the destination); the supplier's name has the rest. The
    // window is as wide as all of them, so every column reads without scrolling.
    const QString widest[] = { QString(),
                               QStringLiteral("12/28/2026 12:59 PM"),
                               QStringLiteral("Unknown (W)"), // a code the client does not know
                               QStringLiteral("Unknown (W)"),
                               QStringLiteral("orders@northwind-promotions.example.com"),
                               QStringLiteral("12/28/2026 12:59 PM"),
                               QStringLiteral("999999"),
                               QStringLiteral("Northwind Promotional Products, Inc.") };
    const QFontMetrics metrics(RequestList->font());
    const int padding = 2 * metrics.horizontalAdvance(u'x');
    int total = 0;
    for (int column = 0; column < int(std::size(widest)); ++column) {
        // The check box of column 0 takes about a line's height.
        const int content = metrics.horizontalAdvance(widest[column])
            + (column == 0 ? 2 * metrics.height() : 0) + padding;
        // A caption wider than the sample text wins, so headings are not cut off either.
        const int width = std::max(content, RequestList->header()->sectionSizeHint(column));
        RequestList->setColumnWidth(column, width);
        total += width;
    }
    const QMargins margins = layout()->contentsMargins();
    // Room for the vertical scroll bar is counted from the start, so that a long list showing it
    // does not take width from the columns.
    resize(total + margins.left() + margins.right() + 2 * RequestList->frameWidth()
               + RequestList->verticalScrollBar()->sizeHint().width(),
           520);
}

// Fills the list just before the window appears. The isVisible test keeps a repeated show from
// fetching again, while showing it after a hide does refill it.
void TfrmRequestHist::setVisible(bool visible)
{
    if (visible && !isVisible())
        GoBtnClick();
    QDialog::setVisible(visible);
}

bool TfrmRequestHist::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GoBtnClick();
            // Enter ends here. Passed on, it could reach QDialog, which answers it by clicking the
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmRequestHist::GoBtnClick()
{
    // Filling the rows changes items, and the tree reports that through itemChanged just as it
    // does a user's tick. The flag must enclose the whole fill, or received marks just loaded
    // would be sent back.
    m_loading = true;
    FillRequestHistList(RequestList, 0, StartDate->date(), EndDate->date());
    m_loading = false;
}

void TfrmRequestHist::RequestListDblClick(QTreeWidgetItem *row)
{
    if (row)
        FetchRequestCopy(row->data(0, RecordIdRole).toInt(), true, false, nullptr);
}

void TfrmRequestHist::PrintBtnClick()
{
    // Without the print module the button does nothing; OrderHistoryReportPrint dereferences the
    // same pointer and relies on this check.
    if (!dmPrint)
        return;
    dmPrint->Print({ .orientation = 2 },
                   [this](report::ReportCanvas &canvas) { OrderHistoryReportPrint(canvas); });
}

void TfrmRequestHist::OrderHistoryReportPrint(report::ReportCanvas &canvas)
{
    PrintOrderHistory(*dmPrint, canvas, *RequestList);
}

// Prints the rows as the list holds them at that moment, in its current order, without asking the
// server. Each order takes two lines of four cells, and the page breaks and footers are handled
// here.
void PrintOrderHistory(TdmPrint &print, report::ReportCanvas &canvas, const QTreeWidget &list)
{
    canvas.SetTitle(QStringLiteral("TAVO Zidede Order History"));
    // Checked before anything is drawn, so a page that is too small aborts the job instead of
    // giving a cut-off report.
    if (!print.CheckPageSize(canvas, { .width = 7.5, .height = 7.5 })) {
        canvas.Abort();
        return;
    }
    print.SetMargins(canvas);
    print.PrintHeader(canvas, { .title = QStringLiteral("Request History") });
    print.NewLines(canvas, 1);
    const double q = (canvas.PageWidth() - canvas.LeftMargin() - canvas.RightMargin()) / 4;
    // The third cell gets only half a quarter and the fourth the remaining one and a half. With a
    // printable width of 10, q is 2.5 and the cells start at 0, 2.5, 5 and 6.25.
    const double at[] = { 0, q, 2 * q, 2.5 * q };
    for (int half = 0; half < 2; ++half) {
        // Only the fourth cell of a line asks for new lines: 1 after the first caption line, 2
        // after the second, which sets the captions apart from the orders.
        for (int i = 0; i < 4; ++i)
            print.PrintText(canvas, QString::fromLatin1(kColumns[half * 4 + i]),
                            { .x = at[i], .newLines = i == 3 ? 1 + half : 0 });
    }
    bool pageJustEnded = false;
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
        const QTreeWidgetItem *row = list.topLevelItem(r);
        const QString first[] = { row->checkState(0) == Qt::Checked ? QStringLiteral("Yes")
                                                                    : QStringLiteral("No"),
                                  row->text(1), row->text(2), row->text(3) };
        for (int i = 0; i < 4; ++i)
            print.PrintText(canvas, first[i], { .x = at[i], .newLines = i == 3 ? 1 : 0 });
        for (int i = 0; i < 4; ++i)
            print.PrintText(canvas, row->text(4 + i), { .x = at[i], .newLines = i == 3 ? 2 : 0 });
        // An order uses three lines, 1 after its first half and 2 after its second. Ending the
        // page when fewer than 4 are left keeps the next order from being split across pages.
        pageJustEnded = print.BodyLinesLeft(canvas) < 4;
        if (pageJustEnded) {
            print.PrintFooter(canvas);
            // A new page starts only when another order follows, so a last order that fills its
            // page leaves no blank one behind.
            if (r + 1 < list.topLevelItemCount())
                print.NewPage(canvas);
        }
    }
    // Closes the last page unless the loop already gave it a footer. For an empty list the flag is
    // still false, so the page with the captions alone gets its footer here.
    if (!pageJustEnded)
        print.PrintFooter(canvas);
}

// Blocks until the window is closed; exec shows it through setVisible, which does the first fill.
void ShowOrderHistory(QWidget *owner)
{
    TfrmRequestHist window(owner);
    window.exec();
}
