// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/prddtlcontrols.h"

#include "client/widgets/formfields.h"
#include "client/widgets/picturebox.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Creates the widgets of the product detail window and places them in nested Qt layouts. build()
// is the entry point: it makes the title, asks buildMainTab() and buildAdditionalTab() for the two
// pages, and adds the bar from buildBottomBar() below them; the main tab in turn embeds
// buildPriceGrid(). The builders store what they make in the public pointers, which are null until
// build() has run. field(), memo() and caption() create widgets and also enter them in the shared
// lists behind dataFields() and pressStoppers(), so the helper chosen for a widget decides whether
// it is emptied with the record and whether a press on it counts.
constexpr int kPriceCellWidth = 78;

QPushButton *barButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setMinimumHeight(26);
    return button;
}

// qRgb takes red, green, blue, so the bytes of the decimal value are turned round: 3414963 is
// 0x341BB3, which gives red 0xB3, green 0x1B and blue 0x34.
constexpr QRgb kHotProdColour = qRgb(0xB3, 0x1B, 0x34); // 3414963 in blue-green-red order
constexpr QRgb kNewProdColour = qRgb(0x7B, 0x77, 0x78); // 7894907

// QColor::name() yields the "#rrggbb" form a style sheet understands, "#b31b34" for the popular
// badge. setStyleSheet() replaces the label's own sheet as a whole, so text colour and weight are
// stated here again together with the background.
void setBadgeColour(QLabel *label, QRgb colour)
{
    label->setStyleSheet(
        QStringLiteral("QLabel { color: white; font-weight: bold; background: %1; }")
            .arg(QColor(colour).name()));
}

} // namespace

// Enters the edit in both lists: ResetProductControls() will empty it, and a press on it is one of
// those that stop the slide show. An edit that must keep its text across products has to be
// created without this helper, as Num is.
QLineEdit *PrdDtlControls::field(QWidget *parent)
{
    QLineEdit *edit = NewValueField(parent);
    m_dataFields << edit;
    m_pressStoppers << edit;
    return edit;
}

// A read-only multi-line field. ClickFocus lets the user click into it to select and copy text,
// while the Tab key passes it by.
QPlainTextEdit *PrdDtlControls::memo(QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    // Two lines before it scrolls: the tabs then hold their fields and the price rows at the
    // height their text needs within the window's first size.
    const int margin = int(edit->document()->documentMargin());
    // Two text lines plus document margin and frame at top and bottom: with a line spacing of 16,
    // a margin of 4 and a frame of 1 this is 32 + 2 * 5 = 42 pixels. Being taken from the font, it
    // grows with larger text.
    edit->setMinimumHeight(2 * edit->fontMetrics().lineSpacing()
                           + 2 * (margin + edit->frameWidth()));
    m_dataFields << edit;
    // A scroll area receives mouse presses on its viewport, not on itself, so the viewport goes
    // into this list while the edit itself goes into m_dataFields, where the reset casts it to
    // QPlainTextEdit.
    m_pressStoppers << edit->viewport();
    return edit;
}

QLabel *PrdDtlControls::caption(const QString &text, QWidget *parent)
{
    QLabel *label = NewFieldCaption(text, parent);
    m_pressStoppers << label;
    return label;
}

// To be called once per object: a second call would replace the pointers, append to both lists
// again and ask for a second layout on the same form.
void PrdDtlControls::build(QWidget *form)
{
    auto *outer = new QVBoxLayout(form);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(4);

    Title = NewFormTitle(form);
    m_pressStoppers << Title;
    outer->addWidget(Title);

    PageControl1 = new QTabWidget(form);
    // Both pages are made without a parent; addTab() below gives them to the tab widget, which
    // then owns and deletes them.
    MainTab = buildMainTab();
    AdvOfficePager12 = buildAdditionalTab();
    // Its letter goes to the Tools menu, whose T the tag box holds (Ctrl+Tab reaches the tab).
    PageControl1->addTab(MainTab, QStringLiteral("Product"));
    PageControl1->addTab(AdvOfficePager12, QStringLiteral("Additiona&l Product Info"));
    // The stretch of 1 hands spare window height to the tabs, while the title and the bottom bar
    // stay at their natural height.
    outer->addWidget(PageControl1, 1);
    outer->addWidget(buildBottomBar(form));
}

QWidget *PrdDtlControls::buildMainTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("MainTab"));
    auto *columns = new QHBoxLayout(tab);
    columns->setContentsMargins(6, 6, 6, 6);

    // Left: the product's fields, close together so that the price rows below keep the
    // height of their text.
    auto *left = new QGridLayout;
    left->setVerticalSpacing(3);
    // The fields are created before the rows are laid out because add() receives the pointer's
    // value at the time of the call; a field made later would reach the layout as null. Creation
    // order is therefore free to differ from the order on screen.
    PrName = field(tab);
    ItemNum = field(tab);
    TPC = field(tab);
    Category = field(tab);
    TAVONum = field(tab);
    LineName = field(tab);
    Page = field(tab);
    Clrs1 = field(tab);
    Themes = field(tab);
    ProdCatYear = field(tab);
    ProdCatExp = field(tab);
    Description = memo(tab);
    // Made by hand instead of through add(), since the label is kept in a member, gets a hand
    // cursor and shares its row with both the page field and the link.
    Label6 = caption(QStringLiteral("Cat. Page:"), tab);
    Label6->setCursor(Qt::PointingHandCursor);
    PicBtn = NewLinkLabel(QStringLiteral("\u00BB View Catalog Page"), tab);
    int row = 0;
    // Puts the caption in column 0 and the widget across columns 1 to 3, then moves on. It
    // captures row by reference, so calls to it can be mixed with the hand-placed rows that
    // advance the same counter.
    auto add = [&](const QString &text, QWidget *w) {
        left->addWidget(caption(text, tab), row, 0);
        left->addWidget(w, row++, 1, 1, 3);
    };
    add(QStringLiteral("Product:"), PrName);
    add(QStringLiteral("Item #:"), ItemNum);
    add(QStringLiteral("TPC:"), TPC);
    add(QStringLiteral("Category:"), Category);
    add(QStringLiteral("Supplier:"), LineName);
    add(QStringLiteral("TAVO #:"), TAVONum);
    left->addWidget(Label6, row, 0);
    left->addWidget(Page, row, 1);
    left->addWidget(PicBtn, row++, 2, 1, 2);
    add(QStringLiteral("Colors:"), Clrs1);
    add(QStringLiteral("Themes:"), Themes);
    left->addWidget(caption(QStringLiteral("Catalog Year:"), tab), row, 0);
    left->addWidget(ProdCatYear, row, 1);
    left->addWidget(caption(QStringLiteral("Expires:"), tab), row, 2);
    left->addWidget(ProdCatExp, row++, 3);
    left->addWidget(caption(QStringLiteral("Description:"), tab), row, 0, Qt::AlignTop);
    left->addWidget(Description, row++, 1, 1, 3);
    left->addWidget(buildPriceGrid(tab), row++, 0, 1, 4);
    // After the price grid row is 12, so row - 2 is 10, the description: it takes the spare height
    // and the price rows do not. Adding a row after the description means changing this offset.
    left->setRowStretch(row - 2, 1);
    left->setColumnStretch(1, 1);
    left->setColumnStretch(3, 1);
    // With the 2 given to the right column, spare width is shared 3 to 2: of 1000 pixels about 600
    // go to the fields, as far as minimum sizes allow.
    columns->addLayout(left, 3);

    // Right: the picture, the marks and the supplier icons.
    auto *right = new QVBoxLayout;
    PictureHolder = new QWidget(tab);
    PictureHolder->setObjectName(QStringLiteral("PictureHolder"));
    // The minimum size reserves the space even while the holder has no content, so the marks below
    // it do not move up.
    PictureHolder->setMinimumSize(304, 330);
    right->addWidget(PictureHolder);
    auto *marks = new QHBoxLayout;
    NewProd = NewBadge(QStringLiteral("New"), QStringLiteral("New product"), tab);
    HotProdPic = NewBadge(QStringLiteral("Popular"), QStringLiteral("Popular product"), tab);
    setBadgeColour(HotProdPic, kHotProdColour);
    setBadgeColour(NewProd, kNewProdColour);
    // This badge starts without a hint and the next one without text or hint, as both depend on
    // the supplier; FillProductTab() deals with them for the product shown.
    VerifiedLogo = NewBadge(QStringLiteral("Verified"), QString(), tab);
    PrefGroupIcon = NewBadge(QString(), QString(), tab);
    PersContactPic = NewBadge(QStringLiteral("C"), QStringLiteral("Personal contact"), tab);
    PersNotePic = NewBadge(QStringLiteral("N"), QStringLiteral("Personal note"), tab);
    UpdatePic = NewBadge(QStringLiteral("U"), QStringLiteral("Information being updated"), tab);
    for (QLabel *l : { PersContactPic, PersNotePic })
        l->setCursor(Qt::PointingHandCursor);
    for (QLabel *l : { NewProd, HotProdPic, VerifiedLogo, PrefGroupIcon, PersContactPic,
                       PersNotePic, UpdatePic })
        marks->addWidget(l);
    marks->addStretch(1);
    right->addLayout(marks);
    // The button sits inside its own frame so that showing or hiding the frame takes the button
    // along; FillProductTab() switches just the frame.
    TalkNowActive = new QFrame(tab);
    auto *talk = new QHBoxLayout(TalkNowActive);
    talk->setContentsMargins(0, 0, 0, 0);
    TalkNowBtn = new QPushButton(QStringLiteral("Talk to this supplier now"), TalkNowActive);
    talk->addWidget(TalkNowBtn);
    right->addWidget(TalkNowActive);
    TagForPrint = new QCheckBox(QStringLiteral("&Tag this item"), tab);
    right->addWidget(TagForPrint);
    right->addStretch(1);
    columns->addLayout(right, 2);
    return tab;
}

// Lays out captions in column 0, six price breaks in columns 1 to 6 and the codes in column 7. The
// caption and message rows below span all 8 columns.
QWidget *PrdDtlControls::buildPriceGrid(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    QtyLbl = caption(QStringLiteral("Quantity:"), box);
    PriceLbl = caption(QStringLiteral("Price:"), box);
    Label18 = caption(QStringLiteral("Net Cost:"), box);
    Label19 = caption(QStringLiteral("Profit:"), box);
    ListPrcLbl = caption(QStringLiteral("List Price:"), box);
    // Pairs each caption with the address of its member array, so that the loop writes the new
    // edits into Qty, Prc and the others themselves and not into copies. The order of the entries
    // is the order of the rows on screen.
    const struct
    {
        QLabel *label;
        Six *cells;
    } rows[] = { { QtyLbl, &Qty },
                 { PriceLbl, &Prc },
                 { Label18, &Net },
                 { Label19, &Prof },
                 { ListPrcLbl, &ListPrc } };
    int r = 0;
    for (const auto &row : rows) {
        grid->addWidget(row.label, r, 0);
        for (int j = 0; j < 6; ++j) {
            QLineEdit *cell = field(box);
            cell->setMinimumWidth(kPriceCellWidth);
            (*row.cells)[j] = cell;
            grid->addWidget(cell, r, j + 1);
        }
        ++r;
    }
    PrCode = field(box);
    ListPrCode = field(box);
    for (QLineEdit *code : { PrCode, ListPrCode })
        code->setMaximumWidth(60);
    // Rows 1 and 4 are the places of the price and list price entries in the table above; if that
    // order changes, these two numbers must follow or the codes end up beside the wrong row.
    grid->addWidget(PrCode, 1, 7);
    grid->addWidget(ListPrCode, 4, 7);

    auto *basis = new QHBoxLayout;
    AlterMsg = NewLinkLabel(QString(), box);
    AlterMsg->setWordWrap(true);
    DistLogo = new PictureBox(box);
    DistLogo->setFixedSize(120, 40);
    DistLogo->setToolTip(QStringLiteral("You have special pricing with this supplier"));
    basis->addWidget(AlterMsg, 1);
    basis->addWidget(DistLogo);
    // r has reached 5 after the five price rows, so the message and logo take row 5 and the
    // comment memo row 6.
    grid->addLayout(basis, r++, 0, 1, 8);
    Comment = memo(box);
    // Caps the memo that memo() gave just a minimum height, so that longer comments scroll and do
    // not take room from the rest of the tab.
    Comment->setMaximumHeight(54);
    grid->addWidget(Comment, r, 0, 1, 8);
    return box;
}

QWidget *PrdDtlControls::buildAdditionalTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("AdvOfficePager12"));
    auto *grid = new QGridLayout(tab);
    Package = field(tab);
    UnitsPerCtn = field(tab);
    WeightPerCtn = field(tab);
    ProdTimeLo = field(tab);
    ProdTimeHi = field(tab);
    RushProdTimeLo = field(tab);
    RushProdTimeHi = field(tab);
    MadeIn = field(tab);
    EnvFriendly = field(tab);
    Recyc = field(tab);
    ShowEndUsers = field(tab);
    ImprintArea = field(tab);
    DecorationMethod = field(tab);
    SmartCode = field(tab);
    PriceIncludes = field(tab);
    Keywords = memo(tab);
    ComplianceInfo = memo(tab);
    int row = 0;
    // Lays out one row of one or two captioned widgets. With b null, columns 2 and 3 stay empty
    // and the text in between is not used; a keeps to column 1 and does not widen.
    auto pair = [&](const QString &text, QWidget *a, const QString &between, QWidget *b) {
        grid->addWidget(caption(text, tab), row, 0);
        grid->addWidget(a, row, 1);
        if (b) {
            grid->addWidget(caption(between, tab), row, 2);
            grid->addWidget(b, row, 3);
        }
        ++row;
    };
    pair(QStringLiteral("Packaging:"), Package, QString(), nullptr);
    pair(QStringLiteral("Units/Carton:"), UnitsPerCtn, QStringLiteral("Lbs/Carton:"), WeightPerCtn);
    pair(QStringLiteral("Prod. Time:"), ProdTimeLo, QStringLiteral("to"), ProdTimeHi);
    pair(QStringLiteral("Rush Time:"), RushProdTimeLo, QStringLiteral("to"), RushProdTimeHi);
    pair(QStringLiteral("Made In:"), MadeIn, QStringLiteral("Env. Friendly:"), EnvFriendly);
    pair(QStringLiteral("Recyclable:"), Recyc, QStringLiteral("Show End Users:"), ShowEndUsers);
    pair(QStringLiteral("Imprint Area:"), ImprintArea, QString(), nullptr);
    pair(QStringLiteral("Decoration:"), DecorationMethod, QStringLiteral("Code:"), SmartCode);
    pair(QStringLiteral("Price Includes:"), PriceIncludes, QString(), nullptr);
    pair(QStringLiteral("Keywords:"), Keywords, QString(), nullptr);
    pair(QStringLiteral("Compliance:"), ComplianceInfo, QString(), nullptr);

    auto *marks = new QHBoxLayout;
    PrefProdBox = new QCheckBox(QStringLiteral("Preferred Product"), tab);
    PrefProdPic = NewBadge(QStringLiteral("Preferred"), QStringLiteral("Preferred product"), tab);
    HiDefPicLink = NewLinkLabel(QStringLiteral("\u00BB View Larger Picture"), tab);
    marks->addWidget(PrefProdBox);
    marks->addWidget(PrefProdPic);
    marks->addStretch(1);
    marks->addWidget(HiDefPicLink);
    grid->addLayout(marks, row++, 0, 1, 4);

    // Charges, then the run charges by column.
    auto *charges = new QGridLayout;
    SetupChg = field(tab);
    RepeatChg = field(tab);
    ScreenChg = field(tab);
    PlateChg = field(tab);
    DieChg = field(tab);
    ToolingChg = field(tab);
    AddClrChg = field(tab);
    // Caption and edit go together in a table so that the loop can place them by index alone. The
    // captions are plain ASCII, which fromLatin1() converts unchanged.
    const struct
    {
        const char *text;
        QLineEdit *edit;
    } chargeRows[] = { { "Setup:", SetupChg },       { "Repeat Setup:", RepeatChg },
                       { "Screen:", ScreenChg },     { "Plate:", PlateChg },
                       { "Die:", DieChg },           { "Tooling:", ToolingChg },
                       { "Addtl Color:", AddClrChg } };
    int c = 0;
    for (const auto &charge : chargeRows) {
        // Four charges to a row, two columns each. Tooling has c = 5: row 5 / 4 = 1, caption in
        // column 5 % 4 * 2 = 2, edit in column 3.
        charges->addWidget(caption(QString::fromLatin1(charge.text), tab), c / 4, c % 4 * 2);
        charges->addWidget(charge.edit, c / 4, c % 4 * 2 + 1);
        ++c;
    }
    // The seven charges fill rows 0 and 1, so the run charges can start at the fixed row 2. There
    // is room for one more charge; a ninth would land on this row.
    charges->addWidget(caption(QStringLiteral("Run Qty:"), tab), 2, 0);
    charges->addWidget(caption(QStringLiteral("Addtl Clr:"), tab), 3, 0);
    for (int j = 0; j < 6; ++j) {
        RunQty[j] = field(tab);
        AddClrRunChg[j] = field(tab);
        charges->addWidget(RunQty[j], 2, j + 1);
        charges->addWidget(AddClrRunChg[j], 3, j + 1);
    }
    AddClrRunChgCode = field(tab);
    charges->addWidget(AddClrRunChgCode, 3, 7);
    grid->addLayout(charges, row++, 0, 1, 4);
    // row now points one past the last used row; giving that empty row the stretch pushes the
    // content to the top of the tab.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return tab;
}

QWidget *PrdDtlControls::buildBottomBar(QWidget *form)
{
    auto *bar = new QWidget(form);
    auto *rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);

    auto *nav = new QHBoxLayout;
    PrevSuppBtn = barButton(QStringLiteral("<< Supplier"), bar);
    PrevBtn = barButton(QStringLiteral("< Product"), bar);
    // Created directly and not through field(), so it is in neither list: the reset empties it by
    // name, and a press in it is not among the presses that stop the slide show.
    Num = new QLineEdit(bar);
    Num->setFixedWidth(56);
    Num->setAlignment(Qt::AlignRight);
    Total = field(bar);
    Total->setFixedWidth(64);
    NextBtn = barButton(QStringLiteral("Product >"), bar);
    NextSuppBtn = barButton(QStringLiteral("Supplier >>"), bar);
    GoRevBtn = barButton(QStringLiteral("\u25C4"), bar);
    GoRevBtn->setToolTip(QStringLiteral("Slide show backward"));
    StopBtn = barButton(QStringLiteral("\u25A0"), bar);
    StopBtn->setToolTip(QStringLiteral("Stop the slide show"));
    GoBtn = barButton(QStringLiteral("\u25BA"), bar);
    GoBtn->setToolTip(QStringLiteral("Slide show forward"));
    for (QPushButton *b : { GoRevBtn, StopBtn, GoBtn })
        b->setFixedWidth(32);
    AutoLabel1 = new QLabel(QStringLiteral("Slow"), bar);
    AutoGoRate = new QSlider(Qt::Horizontal, bar);
    // The slider stands between "Slow" and "Fast", so a larger value means a faster show; it
    // starts at 10, in the upper part of its range.
    AutoGoRate->setRange(1, 15);
    AutoGoRate->setValue(10);
    AutoGoRate->setFixedWidth(110);
    AutoLabel2 = new QLabel(QStringLiteral("Fast"), bar);
    // These labels do not come from caption(), so they are entered by hand to react to a press
    // like the other labels.
    m_pressStoppers << AutoLabel1 << AutoLabel2;
    // The element type is spelled out because the pointers are of different classes and a plain
    // braced list could not deduce a common one. The order in the list is the order from left to
    // right.
    for (QWidget *w : std::initializer_list<QWidget *> { PrevSuppBtn, PrevBtn, Num, Total, NextBtn,
                                                         NextSuppBtn, GoRevBtn, StopBtn, GoBtn,
                                                         AutoLabel1, AutoGoRate, AutoLabel2 })
        nav->addWidget(w);
    nav->addStretch(1);
    rows->addLayout(nav);

    auto *actions = new QHBoxLayout;
    // The letters after "&" must stay unique across the window: N, Q, D, V, E and U here, L on the
    // second tab and T on the tag box. Qt treats a letter used twice as ambiguous and does not
    // press either button.
    NetsBtn = barButton(QStringLiteral("Show &Nets/Prf."), bar);
    RequestBtn = barButton(QStringLiteral("Re&quests/Orders"), bar);
    AddToPresBtn = barButton(QStringLiteral("A&dd to Presentation"), bar);
    AddProjCtrBtn = barButton(QStringLiteral("Sa&ve Product"), bar);
    SpecsBtn = barButton(QStringLiteral("Sp&ecials"), bar);
    SendUpdateBtn = barButton(QStringLiteral("Send &Update"), bar);
    for (QPushButton *b :
         { NetsBtn, RequestBtn, AddToPresBtn, AddProjCtrBtn, SpecsBtn, SendUpdateBtn })
        actions->addWidget(b);
    actions->addStretch(1);
    // Placed after the stretch, so the banner keeps to the right edge. ResetProductControls()
    // hides it until there is something to show.
    AdPic = new PictureBox(bar);
    AdPic->setFixedSize(234, 60);
    actions->addWidget(AdPic);
    rows->addLayout(actions);
    return bar;
}
