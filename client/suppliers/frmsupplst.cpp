// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmsupplst.h"

#include "client/base/busycursor.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/catalog/supplierdisplay.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/services/persidutils.h"
#include "client/session/displayhelpers.h"
#include "client/session/maincommandbinder.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessiontabstrip.h"
#include "client/suppliers/frmsuppinf.h"
#include "client/suppliers/suppliermatchlisthooks.h"
#include "client/suppliers/suppliermatchreport.h"
#include "client/suppliers/supplierinfohooks.h"
#include "client/widgets/elidedlabel.h"
#include "client/widgets/formfields.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Background of a row whose entry is marked Viewed; an entry not yet viewed is painted white. The
// darker colour below shows only while RowClick waits for the supplier's record.
const QColor kViewedColour(234, 234, 234);
const QColor kOpeningColour(128, 128, 128);
// Dynamic property holding a row's zero-based index. build() sets it on the row panel and on each
// control inside it, and eventFilter reads it back to learn which row was clicked.
const char *const kRowProperty = "row";

// More than this many pages to print asks first.
constexpr int kPagesWithoutQuestion = 20;

// Changes only the Window colour of the panel's palette. It becomes visible because build() turns
// on autoFillBackground for the row panels.
void paint(QFrame *panel, const QColor &colour)
{
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, colour);
    panel->setPalette(p);
}

// The phone picker takes byte strings, so the text goes back to Latin-1; a character outside that
// set does not survive the conversion.
QByteArray wire(const QString &text)
{
    return text.toLatin1();
}

// The columns of the heading and of every row: the row number, the tag box over the group
// badge, the names, then two pairs of caption and value.
enum Column {
    // The values are grid column numbers. A value always stands one column right of its caption:
    // contact captions in column 3 with values in 4, count captions in 5 with values in 6.
    NumColumn,
    TagColumn,
    NameColumn,
    ContactCaptionColumn,
    CountCaptionColumn = ContactCaptionColumn + 2,
};

// Gives a heading or row grid the common columns. What the controls hold is left out of their
// widths, so the columns follow from the panel's width alone and the heading stays over the
// rows whatever they show (a group badge, a long name). A caption column is as wide as its
// bold heading or its widest caption.
void setRowColumns(QGridLayout *grid)
{
    // Measured in bold even for the rows, whose captions are in normal weight. Heading and rows
    // must get identical minimum widths, and the bold text is the wider of the two.
    QFont bold = grid->parentWidget()->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const auto widest = [&fm](std::initializer_list<const char *> texts) {
        int w = 0;
        for (const char *text : texts)
            w = std::max(w, fm.horizontalAdvance(QLatin1String(text)));
        return w + 8;
    };
    grid->setColumnMinimumWidth(NumColumn, widest({ "88888" }));
    grid->setColumnMinimumWidth(TagColumn, std::max(widest({ "Tag?" }), 32));
    grid->setColumnMinimumWidth(ContactCaptionColumn,
                                widest({ "Phone:", "Fax:", "Pers ID:", "Personal ID" }));
    grid->setColumnMinimumWidth(CountCaptionColumn,
                                widest({ "Matches:", "TAVO #:", "Rating:", "Matches" }));
    grid->setColumnMinimumWidth(CountCaptionColumn + 1, widest({ "8888888" }));
    // The three columns with changing text share the width left by the fixed ones in the ratio
    // 5:3:1, names first.
    grid->setColumnStretch(NameColumn, 5);
    grid->setColumnStretch(ContactCaptionColumn + 1, 3);
    grid->setColumnStretch(CountCaptionColumn + 1, 1);
    // An Ignored policy makes the layout disregard the controls' size hints, leaving only the
    // minimum widths and stretches set above. The loop sees just the controls already in the grid,
    // so this function has to be called after the last addWidget; a control added later would push
    // its column out of line.
    for (int i = 0; i < grid->count(); ++i) {
        if (QWidget *w = grid->itemAt(i)->widget()) {
            QSizePolicy policy = w->sizePolicy();
            policy.setHorizontalPolicy(QSizePolicy::Ignored);
            w->setSizePolicy(policy);
        }
    }
}

} // namespace

// Creates the controls, then wires them; the list itself is not built here but by StartBuildList.
// The page is filled from three sides: the scroll bar, the retry timer and direct calls to
// ShowPage.
TfrmSuppLst::TfrmSuppLst(int slot, QWidget *parent)
    : QWidget(parent)
    , m_slot(slot)
{
    setWindowTitle(QStringLiteral("Supplier Match List"));
    build();
    connect(PListBtn, &QPushButton::clicked, this, &TfrmSuppLst::PListBtnClick);
    connect(TagProdsBtn, &QPushButton::clicked, this, &TfrmSuppLst::TagProdsBtnClick);
    connect(SortBtn, &QPushButton::clicked, this, &TfrmSuppLst::SortBtnClick);
    // m_scrollQuiet is set while the code itself moves the bar. Without the test, setScrollQuietly
    // would start a page request of its own besides the one its caller makes.
    connect(Scroll, &QScrollBar::valueChanged, this, [this] {
        if (!m_scrollQuiet)
            ShowPage();
    });
    connect(ShowFormDo, &QTimer::timeout, this, &TfrmSuppLst::ShowFormDoTimer);
    // Single shot, so one failed request leads to one further attempt after 50 ms. ShowPage starts
    // it again if the connection is still taken then.
    m_pageRetry.setSingleShot(true);
    m_pageRetry.setInterval(50);
    connect(&m_pageRetry, &QTimer::timeout, this, &TfrmSuppLst::ShowPage);
}

TfrmSuppLst::~TfrmSuppLst() = default;

// Makes the button bar, the heading and a fixed set of RowsPerPage row panels. Scrolling creates
// no controls: showRow refills these same panels, and m_scrollQuiet aside, the only thing that
// differs between pages is the scroll bar's value.
void TfrmSuppLst::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](const QString &caption, const char *name,
                                        const QString &hint) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        buttons->addWidget(b);
        return b;
    };
    PListBtn = button(QStringLiteral("Back to Product &List"), "PListBtn",
                      QStringLiteral("Go back to the product list"));
    TagProdsBtn = button(
        QStringLiteral("Filter Products"), "TagProdsBtn",
        QStringLiteral(
            "Filter the product list to show only products from the tagged suppliers"));
    SortBtn = button(QStringLiteral("&Sort"), "SortBtn", QStringLiteral("Sort the list"));
    buttons->addStretch();
    outer->addLayout(buttons);

    // Stands here until BuildList replaces it with the number of suppliers and the sort order;
    // StartBuildList puts it back for a rebuild.
    SortOrder = new QLabel(QStringLiteral("Creating Supplier List..."), this);
    SortOrder->setObjectName(QStringLiteral("SortOrder"));
    SortOrder->setAlignment(Qt::AlignCenter);
    outer->addWidget(SortOrder);

    // The heading is a panel like the rows and stands in their column, beside the scroll bar,
    // so that it has their width and their columns.
    auto *body = new QHBoxLayout;
    auto *rows = new QVBoxLayout;
    auto *headPanel = new QFrame(this);
    headPanel->setFrameShape(QFrame::StyledPanel);
    PanelHead = headPanel;
    PanelHead->setObjectName(QStringLiteral("PanelHead"));
    auto *head = new QGridLayout(PanelHead);
    head->setContentsMargins(4, 2, 4, 2);
    const auto heading = [this](const char *text) {
        auto *l = new QLabel(QLatin1String(text), PanelHead);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        return l;
    };
    // Company name and place share one cell, as they share one label in the rows, so the two
    // headings are wrapped in a widget of their own.
    auto *place = new QWidget(PanelHead);
    auto *placeLayout = new QHBoxLayout(place);
    placeLayout->setContentsMargins(0, 0, 0, 0);
    placeLayout->addWidget(heading("Company Name"));
    placeLayout->addWidget(heading("(City, State)"));
    placeLayout->addStretch();
    head->addWidget(heading("#"), 0, NumColumn);
    head->addWidget(heading("Tag?"), 0, TagColumn);
    head->addWidget(heading("Line Name"), 0, NameColumn);
    head->addWidget(place, 1, NameColumn);
    head->addWidget(heading("Email"), 2, NameColumn);
    head->addWidget(heading("Phone"), 0, ContactCaptionColumn);
    head->addWidget(heading("Fax"), 1, ContactCaptionColumn);
    head->addWidget(heading("Personal ID"), 2, ContactCaptionColumn);
    head->addWidget(heading("Matches"), 0, CountCaptionColumn);
    head->addWidget(heading("TAVO #"), 1, CountCaptionColumn);
    head->addWidget(heading("Rating"), 2, CountCaptionColumn);
    // The value columns hold no heading; a column without a control would lose its spacing
    // and move the heading's columns off the rows'.
    head->addWidget(new QLabel(PanelHead), 0, ContactCaptionColumn + 1);
    head->addWidget(new QLabel(PanelHead), 0, CountCaptionColumn + 1);
    setRowColumns(head);
    rows->addWidget(PanelHead);

    for (int i = 0; i < RowsPerPage; ++i) {
        Row &r = Rows[i];
        // Object names count from 1 while the row index counts from 0: the first row is "Panel1"
        // with the row property 0.
        const QString n = QString::number(i + 1);
        r.Panel = new QFrame(this);
        r.Panel->setObjectName(QStringLiteral("Panel") + n);
        r.Panel->setFrameShape(QFrame::StyledPanel);
        r.Panel->setAutoFillBackground(true);
        r.Panel->setCursor(Qt::PointingHandCursor);
        auto *g = new QGridLayout(r.Panel);
        g->setContentsMargins(4, 2, 4, 2);
        const auto label = [&](const QString &name) {
            auto *l = new QLabel(r.Panel);
            l->setObjectName(name + n);
            return l;
        };
        // Names may be longer than their column: they end in "..." and show whole in the hint.
        const auto name = [&](const QString &objectName) {
            auto *l = new ElidedLabel(QString(), r.Panel);
            l->setObjectName(objectName + n);
            return l;
        };
        const auto caption = [&](const char *text) { return new QLabel(QLatin1String(text), r.Panel); };
        r.Num = label(QStringLiteral("Num"));
        r.Line = name(QStringLiteral("Line"));
        r.CoName = name(QStringLiteral("CoName"));
        r.Line->setToolTip(QStringLiteral("Click to see the supplier's information"));
        r.CoName->setToolTip(QStringLiteral("Click to see the supplier's information"));
        r.Email = name(QStringLiteral("Email"));
        r.Phn = label(QStringLiteral("Phn"));
        r.Fax = label(QStringLiteral("Fax"));
        r.ID = label(QStringLiteral("ID"));
        r.Pers = name(QStringLiteral("Pers"));
        r.Match = label(QStringLiteral("Match"));
        r.Rate = label(QStringLiteral("Rate"));
        r.PrefGroup = label(QStringLiteral("PrefGroup"));
        r.PrefGroup->setToolTip(QStringLiteral("Preference group"));
        r.PrefGroup->hide();
        r.PrintCheck = new QCheckBox(r.Panel);
        r.PrintCheck->setObjectName(QStringLiteral("PrintCheck") + n);
        r.PrintCheck->setToolTip(QStringLiteral("Tag this supplier"));
        g->addWidget(r.Num, 0, NumColumn);
        g->addWidget(r.PrintCheck, 0, TagColumn);
        g->addWidget(r.PrefGroup, 1, TagColumn);
        g->addWidget(r.Line, 0, NameColumn);
        g->addWidget(r.CoName, 1, NameColumn);
        g->addWidget(r.Email, 2, NameColumn);
        // Each line gives a caption, its value label and the grid cell of the caption; the loop
        // below puts the value into the next column. The captions are made in that loop, so it has
        // to come before the search for child widgets that sets up the clicks.
        const struct
        {
            const char *caption;
            QLabel *value;
            int line, column;
        } values[] = {
            { "Phone:", r.Phn, 0, ContactCaptionColumn },
            { "Fax:", r.Fax, 1, ContactCaptionColumn },
            { "Pers ID:", r.Pers, 2, ContactCaptionColumn },
            { "Matches:", r.Match, 0, CountCaptionColumn },
            { "TAVO #:", r.ID, 1, CountCaptionColumn },
            { "Rating:", r.Rate, 2, CountCaptionColumn },
        };
        for (const auto &v : values) {
            g->addWidget(caption(v.caption), v.line, v.column);
            g->addWidget(v.value, v.line, v.column + 1);
        }
        setRowColumns(g);
        // Every control of the row opens the supplier, but the tag box, which tags it.
        for (QWidget *w : r.Panel->findChildren<QWidget *>()) {
            // A mouse event arrives at the control under the pointer, not at the panel, so each
            // control carries the row index itself.
            w->setProperty(kRowProperty, i);
            if (w != r.PrintCheck)
                w->installEventFilter(this);
        }
        r.Panel->setProperty(kRowProperty, i);
        r.Panel->installEventFilter(this);
        // Connected to clicked, not toggled: showRow sets the box with setChecked, which does not
        // emit clicked, so filling a page leaves the tags in the session alone.
        connect(r.PrintCheck, &QCheckBox::clicked, this,
                [this, i](bool checked) { TagClick(i, checked); });
        rows->addWidget(r.Panel);
        r.Panel->hide();
    }
    rows->addStretch();
    body->addLayout(rows, 1);
    Scroll = new QScrollBar(Qt::Vertical, this);
    Scroll->setObjectName(QStringLiteral("Scroll"));
    Scroll->setPageStep(RowsPerPage);
    Scroll->hide();
    body->addWidget(Scroll);
    outer->addLayout(body, 1);

    // Fires once, a millisecond after StartBuildList. The delay lets control return to the event
    // loop, so the tab can come up with its "Creating" text before the build begins.
    ShowFormDo = new QTimer(this);
    ShowFormDo->setObjectName(QStringLiteral("ShowFormDo"));
    ShowFormDo->setSingleShot(true);
    ShowFormDo->setInterval(1);
}

// Looks the session up at each call instead of keeping a copy. The entries, tags and viewed marks
// live there, while the window holds only the facts that go with them.
SessionRec &TfrmSuppLst::rec() const
{
    return Sessions[m_slot];
}

int TfrmSuppLst::taggedCount() const
{
    int n = 0;
    for (const SupplierMatchEntry &e : std::as_const(rec().SupplierMatches))
        n += e.Selected ? 1 : 0;
    return n;
}

// Empties the display and leaves the work to the timer. Starting a running timer restarts it, so
// two calls in quick succession lead to one build.
void TfrmSuppLst::StartBuildList()
{
    for (Row &r : Rows)
        r.Panel->hide();
    SortOrder->setText(QStringLiteral("Creating Supplier List..."));
    ShowFormDo->start();
}

void TfrmSuppLst::ShowFormDoTimer()
{
    ShowFormDo->stop();
    // BuildList ends in ShowPage, whose server request runs the event loop, so this window can be
    // closed and destroyed before it returns. The guarded pointer turns null in that case and
    // nothing below may use the members.
    QPointer<TfrmSuppLst> alive(this);
    {
        // Held here, not from StartBuildList on: a list closed before its timer fired would
        // leave the hourglass behind.
        BusyCursor busy;
        BuildList();
    }
    if (!alive)
        return;
    const int count = int(rec().SupplierMatches.size());
    // The bar is needed only when the entries do not fit on one page. Its maximum is the last
    // entry's index, not the last page's start; ShowPage pulls larger values back.
    if (count > RowsPerPage) {
        Scroll->setMaximum(count - 1);
        Scroll->show();
        Scroll->setFocus();
    } else {
        Scroll->hide();
        PListBtn->setFocus();
    }
}

// Rebuilds the entries from the session's results, goes to the top and fills the first page. It
// runs from the timer and straight after a successful sort. Since ShowPage waits for the server, a
// caller must check that the window still exists afterwards.
void TfrmSuppLst::BuildList()
{
    SessionRec &r = rec();
    // The tags and viewed marks are carried over; the counts are rebuilt each time, which
    // costs one pass over results already in memory.
    SupplierMatchBuild built = BuildSupplierMatches(r);
    // Entries and facts come from the same build and are matched by index, so they have to be
    // replaced together; otherwise a row would show another supplier's match count and preference.
    r.SupplierMatches = std::move(built.entries);
    r.SupplierMatchesStale = false;
    m_facts = std::move(built.facts);
    const int count = int(r.SupplierMatches.size());
    // An empty list would give a maximum of -1, hence the lower bound of 0.
    Scroll->setMaximum(qMax(count - 1, 0));
    // Moved quietly because ShowPage is called explicitly at the end, after the heading text is
    // set.
    setScrollQuietly(0);
    const auto &describe = neighbourServices().sortDescription;
    SortOrder->setText(QStringLiteral("Suppliers Found: ") + QString::number(count)
                       + QStringLiteral("        Current Sort Order: ")
                       + (describe ? describe(m_slot) : QString()));
    ShowPage();
}

// Linear search by supplier, returning the first index found or -1. It serves after a wait, when
// an index remembered from before may point at a different supplier.
int TfrmSuppLst::FindEntry(int supplierNumber) const
{
    const QList<SupplierMatchEntry> &entries = rec().SupplierMatches;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).SupplierId == supplierNumber)
            return int(i);
    return -1;
}

// The flag works because valueChanged is delivered during setValue, within the same call. The
// caller has to refresh the page itself afterwards.
void TfrmSuppLst::setScrollQuietly(int value)
{
    m_scrollQuiet = true;
    Scroll->setValue(value);
    m_scrollQuiet = false;
}

// Gives the keyboard back to the scroll bar after a button or tag box took it. When all entries
// fit on one page the bar is hidden and the focus stays where it is.
void TfrmSuppLst::focusScroll()
{
    if (Scroll->isVisible())
        Scroll->setFocus();
}

// Asks for the rows of one page. No value means there was no connection or no answer, whereas an
// answered reply is handed on even when its list is empty; ShowPage treats the two differently.
std::optional<QList<SupplierListRow>> TfrmSuppLst::fetchPage(const QList<qint32> &ids)
{
    if (!CM || !CM->EnsureConnected())
        return std::nullopt;
    const ServerCall<QList<SupplierListRow>> reply = calls::supplierMatchRows(*CM, ids);
    if (!reply.answered())
        return std::nullopt;
    return reply.value;
}

// Fills the panels for the scroll bar's current position: clamp the position, collect the supplier
// ids, ask the server, then show the rows. If the request fails or its answer is out of date, the
// panels keep what they showed.
void TfrmSuppLst::ShowPage()
{
    // A copy, not a reference: it is compared with the session's list after the wait to find out
    // whether the answer still fits.
    const QList<SupplierMatchEntry> entries = rec().SupplierMatches;
    const int count = int(entries.size());
    // Keeps the last page full. If RowsPerPage were 5 and there were 12 entries, a bar value of 11
    // would be moved back to 7, showing the entries numbered 8 to 12. The move is quiet, or
    // ShowPage would call itself.
    if (count > RowsPerPage && Scroll->value() > count - RowsPerPage)
        setScrollQuietly(count - RowsPerPage);
    const int position = count > RowsPerPage ? Scroll->value() : 0;
    QList<qint32> ids;
    // The second condition stops at the end of the list, so a list shorter than a page yields
    // fewer ids than panels.
    for (int i = 0; i < RowsPerPage && position + i < count; ++i)
        ids.append(entries.at(position + i).SupplierId);
    if (ids.isEmpty()) {
        for (Row &r : Rows)
            r.Panel->hide();
        return;
    }
    QPointer<TfrmSuppLst> alive(this);
    const std::optional<QList<SupplierListRow>> rows = fetchPage(ids);
    // The wait ran the event loop: the window may be gone, or the entries rebuilt.
    if (!alive)
        return;
    if (!rows) {
        // Asked for while another request holds the connection (the list is built from a
        // wait's events): ask again once it is free rather than stay empty.
        if (CM && (CM->Busy || CM->Waiting()) && !m_pageRetry.isActive())
            m_pageRetry.start();
        return;
    }
    // The answer belongs to the ids sent. If the list has changed since, position and facts no
    // longer match it and the rows are dropped.
    if (rec().SupplierMatches != entries)
        return;
    // Replies are matched to ids by position. value(i) gives a default row instead of reading past
    // the end when the reply is shorter than the request; panels beyond the last id are hidden.
    for (int i = 0; i < RowsPerPage; ++i) {
        if (i < ids.size())
            showRow(i, position + i, rows->value(i));
        else
            Rows[i].Panel->hide();
    }
}

// row is the panel on the page, entry the index in the whole list; they differ as soon as the list
// is scrolled. Text comes from the server's row, the match count and preference from m_facts, and
// the tag and viewed mark from the session's entry.
void TfrmSuppLst::showRow(int row, int entry, const SupplierListRow &f)
{
    using F = SupplierListRow;
    Row &r = Rows[row];
    const SupplierMatchEntry &e = rec().SupplierMatches.at(entry);
    const SupplierMatchFacts facts = m_facts.value(entry);
    r.Panel->show();
    // Numbered through the whole list from 1, so entry 0 shows as 1 whatever panel it is in.
    r.Num->setText(QString::number(entry + 1));
    SetNameText(r.Line, f.at(F::LineName));
    SetNameText(r.CoName, SupplierMatchCompany(f));
    r.ID->setText(f.at(F::Number));
    r.Match->setText(QString::number(facts.MatchCount));
    r.Pers->setText(f.at(F::Number).isEmpty() ? QString() : PersonalIdForSupplier(f.at(F::Number)));
    r.Phn->setText(PickPhoneNumber(wire(f.at(F::Phone)), wire(f.at(F::AltPhone))));
    r.Fax->setText(PickPhoneNumber(wire(f.at(F::Fax)), wire(f.at(F::AltFax))));
    r.Email->setText(f.at(F::Email));
    r.Rate->setText(f.at(F::Rating));
    // The badge is shown for a group above 0 only. It must be hidden explicitly otherwise, since
    // the panel may still carry the badge of the supplier it showed before.
    const int group = PreferenceGroupOf(facts.Preference);
    if (group > 0)
        ShowPrefGroupIcon(r.PrefGroup, group, true);
    else
        r.PrefGroup->hide();
    // A row without a supplier number is disabled as a whole, its tag box included.
    r.Panel->setEnabled(!f.at(F::Number).isEmpty());
    paint(r.Panel, e.Viewed ? kViewedColour : QColor(Qt::white));
    r.PrintCheck->setChecked(e.Selected != 0);
}

// Brings the entry remembered in the session's SupplierMatchPlace into view, for when that place
// was changed from outside this window. The index is clamped because the list may have become
// shorter; for an empty list both bounds are 0.
void TfrmSuppLst::ShowCurrentEntry()
{
    const int count = int(rec().SupplierMatches.size());
    CurrentEntry = qBound(0, rec().States.get<SupplierMatchPlace>().index, qMax(count - 1, 0));
    const int position = Scroll->value();
    // Scrolls only if the entry is off the page. With the bar at 10 and, say, 5 rows, entries 10
    // to 14 are visible: index 12 leaves the page as it is, while 15 becomes the top row.
    if (CurrentEntry < position || CurrentEntry >= position + RowsPerPage)
        setScrollQuietly(CurrentEntry);
    ShowPage();
}

// Stores the tag in the session's entry, so it outlives both scrolling and this window. The panel
// number is offset by the bar only when there is more than one page; in a shorter list it is the
// index itself.
void TfrmSuppLst::TagClick(int row, bool checked)
{
    SessionRec &r = rec();
    const int entry = Scroll->value() + row;
    const int index = int(r.SupplierMatches.size()) > RowsPerPage ? entry : row;
    if (index < 0 || index >= r.SupplierMatches.size())
        return;
    r.SupplierMatches[index].Selected = checked ? 1 : 0;
    focusScroll();
}

// Opens the supplier of a clicked row: remember the place, fetch the record into the session, show
// the information window and mark the entry as viewed. Several of these steps can let other events
// in, so the window's existence is checked again after each.
void TfrmSuppLst::RowClick(int row)
{
    SessionRec &r = rec();
    const int position = int(r.SupplierMatches.size()) > RowsPerPage ? Scroll->value() : 0;
    const int entry = position + row;
    if (row < 0 || row >= RowsPerPage || entry >= r.SupplierMatches.size())
        return;
    QFrame *panel = Rows[row].Panel;
    paint(panel, kOpeningColour);
    // repaint draws at once; an ordinary update would wait for the event loop and the click would
    // seem to have no effect while the record is fetched.
    panel->repaint();
    BusyCursor busy;
    CurrentEntry = entry;
    // Kept in the session as well as in the window, since ShowCurrentEntry takes the position from
    // there.
    r.States.get<SupplierMatchPlace>().index = entry;
    // Taken before the wait, because the entry at this index may be another supplier afterwards.
    const qint32 supplierId = r.SupplierMatches.at(entry).SupplierId;
    QPointer<TfrmSuppLst> alive(this);
    const bool fetched = EnsureSessionSupplier(r, supplierId, false);
    // Closed while the record was on its way: nothing of the list may be touched, nor the
    // supplier shown with a caller that no longer exists.
    if (!alive || !fetched)
        return;
    TfrmSuppInf *window = SupplierInfoForm(m_slot);
    if (!window)
        return;
    // The id 0 means "show the tab's record as it is", which is the one just fetched, so it is not
    // requested a second time. This list is passed as the caller to return to.
    window->ShowSupplier(this, 0, true, true);
    if (!alive)
        return;
    if (SessionTabStrip *tabs = SessionTabs())
        tabs->ShowMdiChild(window);
    if (!alive)
        return;
    paint(panel, kViewedColour);
    // The entries may have been rebuilt meanwhile: mark the supplier, wherever it is now.
    const int now = FindEntry(supplierId);
    // If the supplier has dropped out of the list there is no entry to mark.
    if (now >= 0)
        rec().SupplierMatches[now].Viewed = 1;
}

void TfrmSuppLst::TagProdsBtnClick()
{
    if (taggedCount() == 0) {
        ShowInfoBox(QStringLiteral("No suppliers tagged"),
                    QStringLiteral("Please tag one or more suppliers in order to filter the "
                                   "product list to show only the products from the selected "
                                   "suppliers."),
                    this);
        return;
    }
    const auto &filter = neighbourServices().filterProducts;
    QPointer<TfrmSuppLst> alive(this);
    // The order of the tests matters: the filter may run long enough for this window to be closed,
    // so alive is read after it. The list closes only when the filter reports success; otherwise
    // it stays open with its tags.
    if (filter && filter(m_slot) && alive)
        FormClose();
}

void TfrmSuppLst::SortBtnClick()
{
    const auto &sort = neighbourServices().sortProducts;
    QPointer<TfrmSuppLst> alive(this);
    // The entries are rebuilt only after a sort that reports success, and only if the window
    // survived the call.
    if (sort && sort(this, m_slot) && alive)
        BuildList();
    if (alive)
        focusScroll();
}

void TfrmSuppLst::PListBtnClick()
{
    FormClose();
}

void TfrmSuppLst::BackBtnClick()
{
    FormClose();
}

void TfrmSuppLst::HelpBtnClick()
{
    ShowHelp(HelpContext);
    focusScroll();
}

void TfrmSuppLst::PrintRptClick()
{
    RunReport('P');
}

void TfrmSuppLst::ExportRptClick()
{
    RunReport('E');
}

void TfrmSuppLst::SendRptClick(int format)
{
    RunReport('S', format);
}

// Common path of printing ('P'), exporting ('E') and mailing ('S'); sendFormat matters for mail
// alone. It settles the range, works out rows and pages, asks about long printouts and then hands
// a drawing function to the print service.
void TfrmSuppLst::RunReport(char action, int sendFormat)
{
    const int tagged = taggedCount();
    // 'A' is the range used when no options hook is installed. A hook that returns no value
    // cancels the report.
    std::optional<char> range = 'A';
    QPointer<TfrmSuppLst> alive(this);
    if (const auto &options = supplierMatchListHooks().reportOptions)
        range = options(this, tagged > 0, action);
    if (!alive || !range)
        return;
    SupplierListReportInput input;
    // Entries and facts are copied together, after the options dialog has closed, so that their
    // indexes match whatever happened while it was open.
    input.entries = rec().SupplierMatches;
    input.facts = m_facts;
    input.range = *range;
    input.rowsToPrint = SupplierReportRows(*range, int(input.entries.size()), tagged);
    input.pageCount = SupplierReportPages(input.rowsToPrint);
    input.description = QString::fromLatin1(rec().SearchDescription);
    // Only printing asks, and No is the preset answer: 20 pages go straight to the printer, 21
    // bring up the question.
    if (action == 'P' && input.pageCount > kPagesWithoutQuestion
        && !Prompts::instance().question(
            QStringLiteral("Really Print?"),
            QStringLiteral("This document will contain ") + QString::number(input.pageCount)
                + QStringLiteral(" pages.  Are you sure you want to print it?"),
            this, Prompts::Answer::No))
        return;
    if (!alive || !dmPrint)
        return;
    // The report holds copies only: the list may close while it runs.
    TdmPrint *print = dmPrint;
    // The functions through which the report reaches the server and the personal ids. None of them
    // captures this window, and yield lets pending events run while the report is being drawn.
    const SupplierListReportSource source {
        .connect = [] { return CM && CM->EnsureConnected(); },
        .fetchRow
        = [](qint32 supplierId) { return calls::supplierListReport(*CM, supplierId).value; },
        .personalId = [](const QString &number) { return PersonalIdForSupplier(number); },
        .yield = [] { QCoreApplication::processEvents(); },
    };
    // Captures input and source by value, so the drawing function needs nothing from the window.
    const TReportPrintEvent event = [print, input, source](report::ReportCanvas &canvas) {
        DrawSupplierListReport(*print, canvas, input, source);
    };
    switch (action) {
    case 'E':
        print->Export({ .formatIndex = Settings.DefaultExportFilter,
                        .title = QStringLiteral("Supplier List") },
                      event);
        break;
    case 'P':
        print->Print({}, event);
        break;
    case 'S':
        print->Email({ .format = sendFormat,
                       .baseName = QStringLiteral("supplist"),
                       .subject = QStringLiteral("Supplier List") },
                     event);
        break;
    default:
        break;
    }
    if (alive)
        focusScroll();
}

void TfrmSuppLst::BindMainActions(MainCommandBinder &binder)
{
    binder.bind(MainCommand::Back, this, [this] { BackBtnClick(); });
    binder.bind(MainCommand::PageHelp, this, [this] { HelpBtnClick(); });
    BindReportCommands(binder, *this);
}

// Returns to the session's product list, if there is one, and disposes of this window. The
// session's pointer is cleared only if it still refers to this window, so that the next
// ShowSupplierMatchList creates a new one.
void TfrmSuppLst::FormClose()
{
    SessionRec &r = rec();
    if (SessionTabStrip *tabs = SessionTabs(); tabs && r.ListForm)
        tabs->ShowMdiChild(r.ListForm);
    if (r.SupplierListForm == this)
        r.SupplierListForm = nullptr;
    hide();
    // Deferred deletion: FormClose is called from the window's own button and key handlers, which
    // must be able to return before the object goes.
    deleteLater();
}

// Turns a left-button release on a row or one of its controls into RowClick. The event is
// consumed, because a label would otherwise pass it up to its panel, which has the same filter,
// and the row would open twice.
bool TfrmSuppLst::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QVariant row = watched->property(kRowProperty);
        if (mouse->button() == Qt::LeftButton && row.isValid()) {
            RowClick(row.toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Alt+Left closes the list, as the Back command does; the modifier must be Alt alone.
void TfrmSuppLst::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier) {
        FormClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

// One wheel event moves half a page, rounded down, so 7 rows per page would give steps of 3.
// Turning down moves towards the end. setValue keeps the result within the bar's range and its
// signal loads the page.
void TfrmSuppLst::wheelEvent(QWheelEvent *event)
{
    if (Scroll->isVisible() && event->angleDelta().y() != 0) {
        const int half = RowsPerPage / 2;
        Scroll->setValue(Scroll->value() + (event->angleDelta().y() < 0 ? half : -half));
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

// Opens the match list of a tab or rebuilds the one it already has; a slot outside 1 to
// SessionSlotCount - 1 is ignored. The build is only scheduled here, so the window is on screen
// before the work starts.
void ShowSupplierMatchList(int slot)
{
    if (slot < 1 || slot >= SessionSlotCount)
        return;
    SessionRec &r = Sessions[slot];
    auto *list = qobject_cast<TfrmSuppLst *>(r.SupplierListForm.data());
    if (!list) {
        list = new TfrmSuppLst(slot);
        r.SupplierListForm = list;
    }
    list->StartBuildList();
    if (SessionTabStrip *tabs = SessionTabs())
        tabs->ShowMdiChild(list);
}

// Takes a plain QWidget, so a caller can pass what it holds as the list window; null or a widget
// of another type does nothing.
void ScrollSupplierMatchList(QWidget *matchList)
{
    if (auto *list = qobject_cast<TfrmSuppLst *>(matchList))
        list->ShowCurrentEntry();
}
