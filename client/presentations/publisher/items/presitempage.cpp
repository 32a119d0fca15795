// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/items/presitempage.h"

#include "client/base/decimalvalidator.h"
#include "client/base/win1252validator.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/document/presentationitem.h"
#include "client/presentations/document/presentationitemfile.h"
#include "client/presentations/presitemsupplier.h"
#include "client/presentations/publisher/items/presitemfields.h"
#include "client/presentations/publisher/items/presitempicture.h"
#include "client/presentations/publisher/pricing/prespricingtab.h"
#include "client/presentations/publisher/pricing/pricefieldguard.h"
#include "client/services/shellhelpers.h"
#include "client/session/sessions.h"
#include "client/widgets/picturebox.h"
#include "client/widgets/toolimages.h"
#include "client/widgets/typinglimit.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Both edges, in pixels, also place the enlarged thumbnail in eventFilter(), so a change here
// moves it as well as resizing it.
constexpr int kThumbEdge = 32;
constexpr int kThumbZoomEdge = 160;
// Stands in for an empty name in the tool bar's label and in nameChanged(). It is never written to
// the item, whose name stays empty.
const QString kNoName = u"(no name)"_s;

// The object name is set for every control the page makes here. A limit of 0 means that no typing
// limit is set, as the read-only edits ask for.
QLineEdit *newEdit(QWidget *parent, const QString &name, int limit)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (limit > 0)
        LimitTyping(edit, limit);
    KeepWin1252(edit);
    return edit;
}

QLineEdit *newCodeEdit(QWidget *parent, const QString &name, int limit)
{
    QLineEdit *edit = newEdit(parent, name, limit);
    TypeUpperCase(edit);
    KeepWin1252(edit); // over the upper-case rule, which took its place
    return edit;
}

// An edit has one validator at a time, so the digits rule is set after newEdit() has done its
// part. The pattern also matches an empty text, which lets the user clear the field.
QLineEdit *newNumberEdit(QWidget *parent, const QString &name, int digits)
{
    QLineEdit *edit = newEdit(parent, name, digits);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), edit));
    return edit;
}

QPlainTextEdit *newMemo(QWidget *parent, const QString &name)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    KeepWin1252(memo);
    return memo;
}

QCheckBox *newCheck(QWidget *parent, const QString &name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

// A text that acts when clicked.
QPushButton *newLink(QWidget *parent, const QString &name, const QString &text)
{
    // A flat push button rather than a label: it has clicked() and an enabled state, and the gray
    // disabled style shows when a link has nothing to open.
    auto *link = new QPushButton(text, parent);
    link->setObjectName(name);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(u"QPushButton { color: navy; text-align: left; border: none; }"
                        "QPushButton:disabled { color: gray; }"_s);
    return link;
}

// A button without a glyph gets no icon and shows its text instead.
QToolButton *newToolButton(QWidget *parent, const QString &name, const QString &text,
                           const QString &hint, ToolImages::Glyph glyph = ToolImages::Glyph::None)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    if (glyph != ToolImages::Glyph::None)
        button->setIcon(ToolImages::icon(glyph));
    return button;
}

// Tabs appear in the order in which they are added, so the order of the build calls in the
// constructor is the order the user sees.
QWidget *newTab(QTabWidget *pager, const QString &name, const QString &caption)
{
    auto *tab = new QWidget(pager);
    tab->setObjectName(name);
    pager->addTab(tab, caption);
    return tab;
}

// The one-off charges of the Additional Charges tab, each with its price-code letters.
struct Charge
{
    // Used as the amount edit's object name; the code edit beside it gets the same name with
    // "Code" added, such as SetupChg and SetupChgCode.
    const char *name;
    const char *caption;
    // Pointers to members let one table serve both the building of the controls and
    // ClearChargesClick(), which empties the same fields.
    QByteArray PresentationItem::*amount;
    QByteArray PresentationItem::*code;
};
// The order here is the order on the tab: the first half fills the left column from the top, the
// rest the right one. A charge added here is also cleared by ClearChargesClick().
constexpr Charge kCharges[] = {
    { "SetupChg", "Setup:", &PresentationItem::SetupChg, &PresentationItem::SetupChgCode },
    { "RepeatChg", "Repeat setup:", &PresentationItem::RepeatChg,
      &PresentationItem::RepeatChgCode },
    { "ScreenChg", "Screen:", &PresentationItem::ScreenChg, &PresentationItem::ScreenChgCode },
    { "PlateChg", "Plate:", &PresentationItem::PlateChg, &PresentationItem::PlateChgCode },
    { "DieChg", "Die:", &PresentationItem::DieChg, &PresentationItem::DieChgCode },
    { "ToolingChg", "Tooling:", &PresentationItem::ToolingChg, &PresentationItem::ToolingChgCode },
    { "ResetChg", "Reset:", &PresentationItem::ResetChg, &PresentationItem::ResetChgCode },
    { "ArtChg", "Art:", &PresentationItem::ArtChg, &PresentationItem::ArtChgCode },
    { "PMSChg", "PMS match:", &PresentationItem::PMSChg, &PresentationItem::PMSChgCode },
    { "ProofChg", "Proof:", &PresentationItem::ProofChg, &PresentationItem::ProofChgCode },
    { "SpecChg", "Spec sample:", &PresentationItem::SpecChg, &PresentationItem::SpecChgCode },
    { "CopyChangeChg", "Copy change:", &PresentationItem::CopyChangeChg,
      &PresentationItem::CopyChangeChgCode },
    { "AddClrChg", "Each additional color:", &PresentationItem::AddClrChg,
      &PresentationItem::AddClrChgCode },
};
constexpr int kAmountLimit = 10;
constexpr int kCodeLimit = 2;
constexpr int kAmountWidth = 90;
constexpr int kCodeWidth = 40;

// The supplier fields the automatic update fills and locks.
struct SupplierFieldDef
{
    const char *name;
    const char *caption;
    QByteArray PresentationItem::*field;
    int limit;
};
// The edits are made in this order and showSupplierBlock() pairs them with these entries by index,
// so both lists must keep the same order and length.
constexpr SupplierFieldDef kSupplierFields[] = {
    { "CoName", "Company:", &PresentationItem::CoName, 100 },
    { "LineName", "Line name:", &PresentationItem::LineName, 100 },
    { "SuppCity", "City:", &PresentationItem::SuppCity, 50 },
    { "SuppState", "State:", &PresentationItem::SuppState, 50 },
    { "SuppZip", "Zip:", &PresentationItem::SuppZip, 50 },
    { "SuppPhn", "Phone:", &PresentationItem::SuppPhn, 50 },
    { "SuppFax", "Fax:", &PresentationItem::SuppFax, 50 },
    { "SuppEmail", "E-mail:", &PresentationItem::SuppEmail, 200 },
    { "SuppWeb", "Web:", &PresentationItem::SuppWeb, 200 },
    { "SuppRatings", "Ratings:", &PresentationItem::SuppRatings, 200 },
};

} // namespace

// The page's pointers to controls it needs after building them. They own nothing: the widgets
// belong to their Qt parents, and freeing this struct deletes none of them.
struct PresItemPage::Controls
{
    PresItemFields *fields = nullptr;
    QTabWidget *ProdPage = nullptr;
    QWidget *MainTab = nullptr;
    QWidget *AddChgTab = nullptr;
    QWidget *SuppInfoTab = nullptr;
    QLineEdit *ItemNameFld = nullptr;
    PresItemPicture *picture = nullptr;
    // Read-only copies of the item's quantities, one for each running charge. They are not bound
    // to the item, so showRunQuantities() has to fill them.
    std::array<QLineEdit *, 6> RunQty {};
    // In the order of kSupplierFields. These are the edits that LockSupplierFields() locks; the
    // other fields of the supplier tab are not among them.
    QList<QLineEdit *> supplierFields;
    QPushButton *SuppEmailLink = nullptr;
    QPushButton *SuppWebLink = nullptr;
    QPushButton *UpdatePricing = nullptr;
    QPushButton *ViewProdDtlLink = nullptr;
    QToolButton *MoveItemUpBtn = nullptr;
    QToolButton *MoveItemDnBtn = nullptr;
    QLabel *ItemNameLbl = nullptr;
    PictureBox *ItemThumbPic = nullptr;
    PictureBox *ItemThumbPicZoom = nullptr;
};

// The field bindings must exist before any tab is built, since each tab adds its controls to them.
// The signals are connected and the first setItem() is made only when all the controls are there.
PresItemPage::PresItemPage(PublisherContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_ui(std::make_unique<Controls>())
    , m_pricing(new PresPricingTab(context, this))
{
    setObjectName(u"ItemPage"_s);
    m_ui->fields = new PresItemFields(this);
    auto *layout = new QVBoxLayout(this);
    // Comes after the page's layout is made, because it adds the bar to layout(), and before the
    // pager, so that the bar lies above the tabs.
    buildToolBar();
    m_ui->ProdPage = new QTabWidget(this);
    m_ui->ProdPage->setObjectName(u"ProdPage"_s);
    // Every tab in sight, "Main" too whichever is chosen: at the window's first size the tabs
    // share the bar rather than scroll out of it, and a shortened caption shows whole as a tip.
    m_ui->ProdPage->setUsesScrollButtons(false);
    m_ui->ProdPage->setElideMode(Qt::ElideRight);
    layout->addWidget(m_ui->ProdPage, 1);
    buildMainTab();
    m_ui->ProdPage->addTab(m_pricing, u"Pricing"_s);
    buildChargesTab();
    buildColorsTab();
    buildAddInfoTab();
    buildSupplierTab();
    buildNotesTab();
    for (int i = 0; i < m_ui->ProdPage->count(); ++i)
        m_ui->ProdPage->setTabToolTip(i, m_ui->ProdPage->tabText(i));

    // Connected only after the tabs are in: adding the first tab changes the current one, which
    // would call ProdPageChange() while the page was still half built.
    connect(m_ui->ProdPage, &QTabWidget::currentChanged, this, [this] { ProdPageChange(); });
    // The quantities on the charges tab repeat those in the item, so they are read again after
    // each pricing change before the change is passed on.
    connect(m_pricing, &PresPricingTab::changed, this, [this] {
        showRunQuantities();
        Q_EMIT changed();
    });
    // Starts with no item: the controls are emptied and the pager is disabled until the window
    // gives the page an item.
    setItem(nullptr);
}

PresItemPage::~PresItemPage()
{
    // eventFilter() reads m_ui, which is freed before the base class deletes the child widgets.
    // The filter is therefore taken off while m_ui still exists.
    m_ui->ItemThumbPic->removeEventFilter(this);
}

void PresItemPage::buildToolBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(u"ItemToolBar"_s);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Each click is passed on as one of the page's own signals. The page does not create, move or
    // delete items itself; whoever listens to the signals does.
    const auto add = [&](const QString &name, const QString &text, const QString &hint,
                         void (PresItemPage::*signal)(), ToolImages::Glyph glyph) {
        QToolButton *button = newToolButton(bar, name, text, hint, glyph);
        row->addWidget(button);
        connect(button, &QToolButton::clicked, this, signal);
        return button;
    };
    using Glyph = ToolImages::Glyph;
    add(u"AddItemToolBtn"_s, u"New"_s, u"Create a new blank item"_s,
        &PresItemPage::addItemRequested, Glyph::None);
    add(u"PasteBtn"_s, u"Paste"_s, u"Paste an item from the Project Center"_s,
        &PresItemPage::pasteRequested, Glyph::Paste);
    add(u"SaveToPCBtn"_s, u"Save"_s, u"Save this item to the Project Center"_s,
        &PresItemPage::saveToProjectCenterRequested, Glyph::ProjectCenter);
    add(u"DeleteItemBtn"_s, u"Delete"_s, u"Delete this item"_s, &PresItemPage::deleteRequested,
        Glyph::None);
    m_ui->MoveItemUpBtn = add(u"MoveItemUpBtn"_s, u"Up"_s, u"Move this item up"_s,
                              &PresItemPage::moveUpRequested, Glyph::None);
    m_ui->MoveItemDnBtn = add(u"MoveItemDnBtn"_s, u"Down"_s, u"Move this item down"_s,
                              &PresItemPage::moveDownRequested, Glyph::None);
    m_ui->ItemNameLbl = new QLabel(bar);
    m_ui->ItemNameLbl->setObjectName(u"ItemNameLbl"_s);
    // As plain text, a name containing something like <b> is shown as typed instead of being taken
    // as formatting.
    m_ui->ItemNameLbl->setTextFormat(Qt::PlainText);
    row->addWidget(m_ui->ItemNameLbl, 1);
    m_ui->ItemThumbPic = new PictureBox(bar);
    m_ui->ItemThumbPic->setObjectName(u"ItemThumbPic"_s);
    m_ui->ItemThumbPic->setProportional(true);
    m_ui->ItemThumbPic->setFixedSize(kThumbEdge, kThumbEdge);
    m_ui->ItemThumbPic->installEventFilter(this);
    row->addWidget(m_ui->ItemThumbPic);
    // A child of the page and in no layout, so it can float over the tabs where eventFilter() puts
    // it. Inside the bar it would be cut off at the bar's edges.
    m_ui->ItemThumbPicZoom = new PictureBox(this);
    m_ui->ItemThumbPicZoom->setObjectName(u"ItemThumbPicZoom"_s);
    m_ui->ItemThumbPicZoom->setProportional(true);
    m_ui->ItemThumbPicZoom->setFixedSize(kThumbZoomEdge, kThumbZoomEdge);
    m_ui->ItemThumbPicZoom->hide();
    layout()->addWidget(bar);
}

void PresItemPage::buildMainTab()
{
    QWidget *tab = m_ui->MainTab = newTab(m_ui->ProdPage, u"MainTab"_s, u"Main"_s);
    PresItemFields *fields = m_ui->fields;
    // The follow-up for fields that no calculation needs: it only reports that the presentation
    // has changed. The binding has already written the value by then.
    const auto edited = [this] { Q_EMIT changed(); };

    auto *form = new QFormLayout;
    m_ui->ItemNameFld = newEdit(tab, u"ItemNameFld"_s, 200);
    // The name has a follow-up of its own because the label in the tool bar and the item's node
    // outside the page must follow each key typed.
    fields->bind(m_ui->ItemNameFld, &PresentationItem::ItemNameFld, [this] { nameEdited(); });
    form->addRow(u"Name:"_s, m_ui->ItemNameFld);
    QLineEdit *itemNum = newEdit(tab, u"ItemNum"_s, 200);
    fields->bind(itemNum, &PresentationItem::ItemNum, edited);
    form->addRow(u"Item #:"_s, itemNum);
    QPlainTextEdit *desc = newMemo(tab, u"Desc"_s);
    fields->bind(desc, &PresentationItem::Desc, edited);
    form->addRow(u"Description:"_s, desc);

    m_ui->picture = new PresItemPicture(tab);
    connect(m_ui->picture, &PresItemPicture::changed, this, edited);
    connect(m_ui->picture, &PresItemPicture::studioRequested, this,
            &PresItemPage::studioRequested);
    // The thumbnails in the tool bar follow the picture control through this signal, so they need
    // no call of their own when another item is shown.
    connect(m_ui->picture, &PresItemPicture::pictureChanged, this, &PresItemPage::showThumbnail);

    QCheckBox *include = newCheck(tab, u"IncludeInPres"_s, u"Include this item in presentation"_s);
    // The binding writes the flag before this runs, so the item and the box agree when the
    // listeners hear of it. includeChanged() carries the new state for whatever shows it outside
    // the page.
    fields->bind(include, &PresentationItem::IncludeInPres, [this, include] {
        Q_EMIT changed();
        Q_EMIT includeChanged(include->isChecked());
    });
    QCheckBox *pageBreak = newCheck(tab, u"ItemPageBreak"_s, u"Page break after this item"_s);
    fields->bind(pageBreak, &PresentationItem::ItemPageBreak, edited);

    QPushButton *updatePricing = m_ui->UpdatePricing
        = newLink(tab, u"UpdatePricing"_s, u"» Update catalog pricing from TAVO Zidede"_s);
    updatePricing->setToolTip(u"Update the pricing from TAVO Zidede"_s);
    connect(updatePricing, &QPushButton::clicked, this, &PresItemPage::updatePricingRequested);

    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(form);
    layout->addWidget(updatePricing);
    layout->addWidget(m_ui->picture);
    layout->addWidget(include);
    layout->addWidget(pageBreak);
}

void PresItemPage::buildChargesTab()
{
    QWidget *tab = m_ui->AddChgTab
        = newTab(m_ui->ProdPage, u"AddChgTab"_s, u"Additional Charges"_s);
    PresItemFields *fields = m_ui->fields;
    const auto edited = [this] { Q_EMIT changed(); };
    // For fields that count in the prices: the pricing is worked out again first, so that
    // listeners to changed() find the results up to date. Names and code letters use edited
    // instead.
    const auto recalc = [this] {
        m_pricing->recalculate();
        Q_EMIT changed();
    };
    auto *layout = new QVBoxLayout(tab);

    auto *includes = new QFormLayout;
    QLineEdit *priceIncludes = newEdit(tab, u"PriceIncludes"_s, 200);
    fields->bind(priceIncludes, &PresentationItem::PriceIncludes, edited);
    includes->addRow(u"Price includes:"_s, priceIncludes);
    layout->addLayout(includes);

    // The charges in two columns of captions, amounts and codes: one column of them would
    // need more height than the window opens with.
    constexpr int kPerColumn = (std::size(kCharges) + 1) / 2;
    auto *charges = new QGridLayout;
    // Grid columns 0 to 2 hold the left half's caption, amount and code, and 4 to 6 the right
    // half's. Column 3 is the gap between them.
    for (const int first : { 0, 4 }) {
        charges->addWidget(new QLabel(u"Amount"_s, tab), 0, first + 1);
        charges->addWidget(new QLabel(u"Code"_s, tab), 0, first + 2);
    }
    charges->setColumnMinimumWidth(3, 24);
    int index = 0;
    for (const Charge &charge : kCharges) {
        // Row 0 holds the headings. With the 13 charges there are 7 to a column: index 6 goes to
        // row 7 on the left, index 7 to row 1 on the right, and the last, index 12, to row 6
        // there. The index is raised on the next line only, after both uses.
        const int row = 1 + index % kPerColumn;
        const int first = index++ < kPerColumn ? 0 : 4;
        const QString name = QString::fromLatin1(charge.name);
        QLineEdit *amount = newEdit(tab, name, kAmountLimit);
        KeepPriceText(amount);
        amount->setFixedWidth(kAmountWidth);
        fields->bind(amount, charge.amount, recalc);
        QLineEdit *code = newCodeEdit(tab, name + u"Code"_s, kCodeLimit);
        code->setFixedWidth(kCodeWidth);
        fields->bind(code, charge.code, edited);
        charges->addWidget(new QLabel(QString::fromLatin1(charge.caption), tab), row, first);
        charges->addWidget(amount, row, first + 1);
        charges->addWidget(code, row, first + 2);
    }
    // The empty column after the last code takes the spare width, which keeps the amounts and
    // codes close to their captions.
    charges->setColumnStretch(7, 1);
    layout->addLayout(charges);

    auto *running = new QGridLayout;
    running->addWidget(new QLabel(u"Quantity:"_s, tab), 0, 0);
    running->addWidget(new QLabel(u"Running charge per additional color:"_s, tab), 1, 0);
    for (int column = 0; column < 6; ++column) {
        const QString digit = QString::number(column + 1);
        // Shown for reference only and bound to no field. With click focus the Tab key passes it
        // by and goes on to the running charges, while its text can still be selected with the
        // mouse.
        QLineEdit *quantity = m_ui->RunQty[column] = newEdit(tab, u"RunQty"_s + digit, 0);
        quantity->setReadOnly(true);
        quantity->setFocusPolicy(Qt::ClickFocus);
        QLineEdit *runCharge = newEdit(tab, u"AddClrRunChg"_s + digit, kAmountLimit);
        KeepPriceText(runCharge);
        // An element of an array has no pointer to member, so this uses the overload that takes a
        // function. The column is captured by value, because the loop variable is gone when the
        // function runs.
        fields->bind(
            runCharge,
            [column](PresentationItem &item) -> QByteArray & { return item.AddClrRunChg[column]; },
            recalc);
        running->addWidget(quantity, 0, column + 1);
        running->addWidget(runCharge, 1, column + 1);
    }
    QLineEdit *runCode = newCodeEdit(tab, u"AddClrRunChgCode"_s, 10);
    fields->bind(runCode, &PresentationItem::AddClrRunChgCode, edited);
    // The six quantities take columns 1 to 6, so the code's caption and edit come after them in 7
    // and 8.
    running->addWidget(new QLabel(u"Code:"_s, tab), 1, 7);
    running->addWidget(runCode, 1, 8);
    layout->addLayout(running);

    auto *other = new QGridLayout;
    QLineEdit *ship = newEdit(tab, u"ShipChg"_s, kAmountLimit);
    KeepPriceText(ship); // "5%" is a price by the rule too
    ship->setFixedWidth(kAmountWidth);
    fields->bind(ship, &PresentationItem::ShipChg, recalc);
    other->addWidget(new QLabel(u"Shipping (amount or %):"_s, tab), 0, 0);
    other->addWidget(ship, 0, 2);
    // The number is part of the object names and also the grid row: charge 1 goes to row 1 and
    // charge 2 to row 2, between shipping in row 0 and the colour count in row 3. Only the amount
    // sets off a recalculation; the name does not enter into it.
    const auto addCustom
        = [&](int n, QByteArray PresentationItem::*name, QByteArray PresentationItem::*value) {
              QLineEdit *nameEdit = newEdit(tab, u"CustomChg%1Name"_s.arg(n), 20);
              nameEdit->setPlaceholderText(u"Charge name"_s);
              fields->bind(nameEdit, name, edited);
              QLineEdit *valueEdit = newEdit(tab, u"CustomChg%1Val"_s.arg(n), kAmountLimit);
              KeepPriceText(valueEdit);
              valueEdit->setFixedWidth(kAmountWidth);
              fields->bind(valueEdit, value, recalc);
              other->addWidget(new QLabel(u"Other charge %1:"_s.arg(n), tab), n, 0);
              other->addWidget(nameEdit, n, 1);
              other->addWidget(valueEdit, n, 2);
          };
    addCustom(1, &PresentationItem::CustomChg1Name, &PresentationItem::CustomChg1Val);
    addCustom(2, &PresentationItem::CustomChg2Name, &PresentationItem::CustomChg2Val);
    QLineEdit *colors = newEdit(tab, u"AdditionalColorCnt"_s, 3);
    KeepDecimal(colors, DecimalValidator::Kind::Count);
    colors->setFixedWidth(kCodeWidth);
    fields->bind(colors, &PresentationItem::AdditionalColorCnt, recalc);
    other->addWidget(new QLabel(u"Number of additional colors:"_s, tab), 3, 0);
    other->addWidget(colors, 3, 2);
    other->setColumnStretch(3, 1);
    layout->addLayout(other);

    QCheckBox *inTotal
        = newCheck(tab, u"IncludeChargesInTotal"_s, u"Include additional charges in total"_s);
    // The box changes what the total contains, not only what is printed, so ticking it
    // recalculates the prices.
    fields->bind(inTotal, &PresentationItem::IncludeChargesInTotal, recalc);
    layout->addWidget(inTotal);
    layout->addWidget(new QLabel(u"Extra charges:"_s, tab));
    QPlainTextEdit *extra = newMemo(tab, u"ExtraCharges"_s);
    fields->bind(extra, &PresentationItem::ExtraCharges, edited);
    layout->addWidget(extra);
    QPushButton *clear = newLink(tab, u"ClearChargesLink"_s, u"» Clear All Additional Charges"_s);
    connect(clear, &QPushButton::clicked, this, &PresItemPage::ClearChargesClick);
    layout->addWidget(clear);
}

// Adds a caption with its memo below it and binds the memo to the field. An edit only reports the
// change, so a field that the pricing depends on would need a binding with a recalculation
// instead.
void PresItemPage::addMemo(QWidget *tab, QLayout *layout, const QString &label,
                           const QString &name, QByteArray PresentationItem::*field)
{
    layout->addWidget(new QLabel(label, tab));
    QPlainTextEdit *memo = newMemo(tab, name);
    m_ui->fields->bind(memo, field, [this] { Q_EMIT changed(); });
    layout->addWidget(memo);
}

void PresItemPage::buildColorsTab()
{
    QWidget *tab = newTab(m_ui->ProdPage, u"ColorsTab"_s, u"Colors and Imprint"_s);
    auto *layout = new QVBoxLayout(tab);
    addMemo(tab, layout, u"Colors:"_s, u"ColorInfo"_s, &PresentationItem::ColorInfo);
    addMemo(tab, layout, u"Imprint:"_s, u"ImprintInfo"_s, &PresentationItem::ImprintInfo);
}

void PresItemPage::buildAddInfoTab()
{
    QWidget *tab = newTab(m_ui->ProdPage, u"AddInfoTab"_s, u"Additional Information"_s);
    auto *layout = new QVBoxLayout(tab);
    addMemo(tab, layout, u"Additional information:"_s, u"Additional"_s,
            &PresentationItem::Additional);
    addMemo(tab, layout, u"Packaging:"_s, u"Packaging"_s, &PresentationItem::Packaging);
    // Kept in m_ui because refresh() enables it only for an item that has a product in the
    // directory.
    QPushButton *detail = m_ui->ViewProdDtlLink
        = newLink(tab, u"ViewProdDtlLink"_s, u"» View Detailed Product Info"_s);
    detail->setToolTip(u"View the detailed product information for this item in TAVO-Zidede"_s);
    connect(detail, &QPushButton::clicked, this, &PresItemPage::openProductDetail);
    layout->addWidget(detail);
}

void PresItemPage::buildSupplierTab()
{
    QWidget *tab = m_ui->SuppInfoTab
        = newTab(m_ui->ProdPage, u"SuppInfoTab"_s, u"Supplier Information"_s);
    PresItemFields *fields = m_ui->fields;
    const auto edited = [this] { Q_EMIT changed(); };
    auto *form = new QFormLayout;
    // For the fields that describe the item within the catalog. They are not put into
    // supplierFields, so the user can still type in them while the automatic update has the
    // supplier's own fields locked.
    const auto add = [&](const QString &name, const QString &caption,
                         QByteArray PresentationItem::*field, int limit) {
        QLineEdit *edit = newEdit(tab, name, limit);
        fields->bind(edit, field, edited);
        form->addRow(caption, edit);
        return edit;
    };
    add(u"ActualItemNum"_s, u"Item #:"_s, &PresentationItem::ActualItemNum, 15);
    add(u"CatPage"_s, u"Catalog page:"_s, &PresentationItem::CatPage, 8);
    add(u"CatYear"_s, u"Catalog year:"_s, &PresentationItem::CatYear, 8);
    add(u"CatExpires"_s, u"Catalog expires:"_s, &PresentationItem::CatExpires, 10);
    // At most 5 digits can be typed, so the largest number is 99999. Each key runs
    // supplierNumberEdited(), which may fetch the supplier's record.
    QLineEdit *tavoId = newNumberEdit(tab, u"TAVOID"_s, 5);
    fields->bind(tavoId, &PresentationItem::TAVOID, [this] { supplierNumberEdited(); });
    form->addRow(u"TAVO ID:"_s, tavoId);
    QLineEdit *prodId = newEdit(tab, u"ProdID"_s, 0);
    prodId->setReadOnly(true);
    prodId->hide();
    // A hidden, read-only edit gets no typing, so the binding serves only to show the value and
    // needs no follow-up. openProductDetail() reads the number from the item, not from here.
    fields->bind(prodId, &PresentationItem::ProdID, {});
    // The e-mail and web links follow their fields as they are typed.
    const auto supplierEdited = [this] {
        showSupplierLinks();
        Q_EMIT changed();
    };
    for (const SupplierFieldDef &def : kSupplierFields) {
        QLineEdit *edit = newEdit(tab, QString::fromLatin1(def.name), def.limit);
        fields->bind(edit, def.field, supplierEdited);
        form->addRow(QString::fromLatin1(def.caption), edit);
        // Appended in the order of the table, on which showSupplierBlock() relies.
        m_ui->supplierFields << edit;
    }
    QCheckBox *autoUpdate
        = newCheck(tab, u"AutoUpdateSuppInfo"_s, u"Automatically update supplier information"_s);
    fields->bind(autoUpdate, &PresentationItem::AutoUpdateSuppInfo,
                 [this] { autoUpdateClicked(); });

    m_ui->SuppEmailLink = newLink(tab, u"SuppEmailLink"_s, u"» Send Email"_s);
    // The address is read from the item at the click, so it is the one typed last and belongs to
    // the item now shown. Blanks around it are dropped.
    connect(m_ui->SuppEmailLink, &QPushButton::clicked, this, [this] {
        if (m_item)
            OpenMailTo(Win1252Codec::toUnicode(m_item->SuppEmail).trimmed(), QString());
    });
    m_ui->SuppWebLink = newLink(tab, u"SuppWebLink"_s, u"» View Site"_s);
    connect(m_ui->SuppWebLink, &QPushButton::clicked, this, [this] {
        if (m_item)
            OpenUrl(Win1252Codec::toUnicode(m_item->SuppWeb).trimmed(), true);
    });
    QPushButton *detail = newLink(tab, u"SuppDtlViewLink"_s, u"» View Detailed Info"_s);
    detail->setToolTip(u"View this supplier's detailed supplier information"_s);
    connect(detail, &QPushButton::clicked, this, &PresItemPage::openSupplierDetail);

    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(form);
    layout->addWidget(autoUpdate);
    layout->addWidget(m_ui->SuppEmailLink);
    layout->addWidget(m_ui->SuppWebLink);
    layout->addWidget(detail);
    layout->addStretch();
}

void PresItemPage::buildNotesTab()
{
    QWidget *tab = newTab(m_ui->ProdPage, u"NotesTab"_s, u"Notes"_s);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(new QLabel(u"Notes (printed only with Include Notes):"_s, tab));
    QPlainTextEdit *notes = newMemo(tab, u"Notes"_s);
    m_ui->fields->bind(notes, &PresentationItem::Notes, [this] { Q_EMIT changed(); });
    layout->addWidget(notes);
}

// The page keeps the pointer and its controls write through it, so the item must stay alive until
// another one, or null, is set. The pricing tab gets the item first, because refresh() also has
// that tab show its values.
void PresItemPage::setItem(PresentationItem *item)
{
    m_item = item;
    m_pricing->setItem(item);
    refresh();
}

// Fills the whole page from the item. Code that changes the item's fields directly must call this
// afterwards, since the bindings carry values only from the controls to the item.
void PresItemPage::refresh()
{
    // While this is set RefreshSupplierInfo() returns at once, so filling the controls cannot
    // start a call to the server or overwrite the item's supplier fields.
    m_showing = true;
    m_ui->fields->show(m_item);
    m_ui->picture->setItem(m_item);
    const QString name = m_item ? Win1252Codec::toUnicode(m_item->ItemNameFld) : QString();
    m_ui->ItemNameLbl->setText(u"   "_s + (name.isEmpty() ? kNoName : name));
    // Without an item the fields are unlocked here, and the disabled pager below keeps them from
    // being typed in.
    LockSupplierFields(m_item && m_item->AutoUpdateSuppInfo);
    showSupplierLinks();
    // An item typed by hand has no product in the directory to update from or to show.
    const bool fromDirectory = m_item && ProductLinksEnabled(*m_item);
    m_ui->UpdatePricing->setEnabled(fromDirectory);
    m_ui->ViewProdDtlLink->setEnabled(fromDirectory);
    showRunQuantities();
    if (m_item)
        m_pricing->refresh();
    // Only the pager is disabled when there is no item. The tool bar stays usable, so a first item
    // can still be created or pasted.
    m_ui->ProdPage->setEnabled(m_item);
    m_showing = false;
}

// Takes over the document's tax rate and currency symbol for the pricing. With null only the
// pointer changes: the pricing tab is not told a new rate or symbol.
void PresItemPage::setDocument(const PresentationDocument *document)
{
    m_document = document;
    if (!document)
        return;
    m_pricing->setTaxRate(document->TaxRate);
    m_pricing->setCurrencySymbol(Win1252Codec::toUnicode(document->CurrencySymbol));
}

void PresItemPage::showMainTab()
{
    m_ui->ProdPage->setCurrentWidget(m_ui->MainTab);
}

void PresItemPage::focusName()
{
    m_ui->ItemNameFld->setFocus();
}

// The page knows only the item, not its place among the others, so the caller has to say whether
// it can move and say it again whenever the order changes.
void PresItemPage::setMoveButtons(bool upEnabled, bool downEnabled)
{
    m_ui->MoveItemUpBtn->setEnabled(upEnabled);
    m_ui->MoveItemDnBtn->setEnabled(downEnabled);
}

QImage PresItemPage::picture() const
{
    return m_ui->picture->picture();
}

void PresItemPage::deferPictures(bool on)
{
    m_ui->picture->deferPictures(on);
}

void PresItemPage::showDeferredPicture()
{
    m_ui->picture->showDeferredPicture();
}

bool PresItemPage::SetItemPictureFromFile(const QString &path)
{
    return m_ui->picture->SetItemPictureFromFile(path);
}

// Runs only as the follow-up of the name's binding, which has checked that an item is shown and
// has already stored the new name. That is why m_item is used here without a test.
void PresItemPage::nameEdited()
{
    const QString name = Win1252Codec::toUnicode(m_item->ItemNameFld);
    const QString nodeText = name.isEmpty() ? kNoName : name;
    m_ui->ItemNameLbl->setText(u"   "_s + nodeText);
    Q_EMIT changed();
    Q_EMIT nameChanged(nodeText);
}

// Copies the six quantities from the item into the read-only edits, or empties them when there is
// no item. Called wherever the quantities may have changed: after a pricing change, on a refresh
// and when the charges tab is opened.
void PresItemPage::showRunQuantities()
{
    for (int column = 0; column < 6; ++column)
        m_ui->RunQty[column]->setText(m_item ? Win1252Codec::toUnicode(m_item->Qty[column])
                                             : QString());
}

void PresItemPage::showThumbnail(const QImage &picture)
{
    for (PictureBox *thumb : { m_ui->ItemThumbPic, m_ui->ItemThumbPicZoom }) {
        if (picture.isNull())
            thumb->clear();
        else
            thumb->setBitmap(picture);
    }
    m_ui->ItemThumbPic->setVisible(!picture.isNull());
    // Without a picture the enlarged thumbnail is hidden here, not left open until the mouse
    // leaves the small one.
    if (picture.isNull())
        m_ui->ItemThumbPicZoom->hide();
}

bool PresItemPage::eventFilter(QObject *watched, QEvent *event)
{
    // The enlarged thumbnail shows while the mouse is over the small one.
    if (watched == m_ui->ItemThumbPic) {
        PictureBox *zoom = m_ui->ItemThumbPicZoom;
        if (event->type() == QEvent::Enter && !m_ui->ItemThumbPic->isEmpty()) {
            // The position is worked out in the page's coordinates, since the enlarged thumbnail
            // is a child of the page and the small one a child of the bar.
            const QPoint corner = m_ui->ItemThumbPic->mapTo(this, QPoint(0, 0));
            // Lines up the right edges of the two: with the small one at x = 600 the large one
            // starts at 600 + 32 - 160 = 472, and both end at 632. At x = 50 the result would be
            // -78, so it starts at 0. The 2 pixels below keep it from covering the small one,
            // which would end the hover and hide it again.
            zoom->move(qMax(0, corner.x() + kThumbEdge - kThumbZoomEdge),
                       corner.y() + kThumbEdge + 2);
            // The pager is a sibling made later and so lies on top; without raising it, the
            // enlarged thumbnail would open behind the tabs.
            zoom->raise();
            zoom->show();
        } else if (event->type() == QEvent::Leave) {
            zoom->hide();
        }
    }
    // The event is only watched, not used up, so the thumbnail still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void PresItemPage::ClearChargesClick()
{
    if (!m_item
        || !prompts().question(
            u"Are you sure?"_s,
            u"Are you sure you want to clear all of the additional charge information for this "
            "item?"_s,
            this))
        return;
    // The price-includes and extra-charges texts, the custom charges' names, the number of
    // colours and the include-in-total choice describe the item rather than charge for it:
    // they stay.
    PresentationItem &item = *m_item;
    // The fields are emptied in the item directly, past the bindings, so no follow-up runs for
    // each one. The refresh, the recalculation and the report of the change are made once, at the
    // end.
    for (const Charge &charge : kCharges) {
        (item.*charge.amount).clear();
        (item.*charge.code).clear();
    }
    for (QByteArray &runCharge : item.AddClrRunChg)
        runCharge.clear();
    item.AddClrRunChgCode.clear();
    item.ShipChg.clear();
    item.CustomChg1Val.clear();
    item.CustomChg2Val.clear();
    // The controls still show the old charges at this point. They are filled again from the item
    // before the prices are worked out without the charges.
    refresh();
    m_pricing->recalculate();
    Q_EMIT changed();
}

Prompts &PresItemPage::prompts() const
{
    // The context can bring its own prompts, which then take the place of the shared ones.
    return m_context.prompts ? *m_context.prompts : Prompts::instance();
}

// The Supplier Information tab ------------------------------------------------------------

void PresItemPage::ProdPageChange()
{
    // The quantities are read again on opening, so the running charges stand under the item's
    // present ones.
    if (m_ui->ProdPage->currentWidget() == m_ui->AddChgTab)
        showRunQuantities();
    // Supplier information is fetched only when its tab is opened or its fields are used, not for
    // each item shown. Without force, a number whose record was already taken over is not asked
    // for again.
    if (m_ui->ProdPage->currentWidget() == m_ui->SuppInfoTab)
        RefreshSupplierInfo(false);
}

// Runs for each key typed in the number. While the automatic update is on, typing 4 and then 2
// looks up supplier 4 first and 42 after it.
void PresItemPage::supplierNumberEdited()
{
    Q_EMIT changed();
    RefreshSupplierInfo(false);
}

void PresItemPage::autoUpdateClicked()
{
    Q_EMIT changed();
    LockSupplierFields(m_item->AutoUpdateSuppInfo);
    // Forced, because the number may be the same as before while the fields were changed by hand
    // with the box unticked. When the box has just been unticked the call returns at once and the
    // fields keep their texts.
    RefreshSupplierInfo(true);
}

void PresItemPage::LockSupplierFields(bool locked)
{
    // Read-only stops typing but not setText(), so showSupplierBlock() can still fill locked
    // fields. The gray background tells the user why typing has no effect.
    for (QLineEdit *field : std::as_const(m_ui->supplierFields)) {
        field->setReadOnly(locked);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, locked ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white));
        field->setPalette(palette);
    }
}

void PresItemPage::showSupplierBlock()
{
    // Needs an item; its one caller has checked for it. The fields are shown from the item because
    // FillSupplierBlock() writes there and not into the controls.
    for (int n = 0; n < m_ui->supplierFields.size(); ++n)
        SetTextWhole(m_ui->supplierFields[n],
                     Win1252Codec::toUnicode(m_item->*kSupplierFields[n].field));
    showSupplierLinks();
}

// Follows the item's present e-mail and web texts, so it is called after each edit of a supplier
// field as well as when the fields are filled. Without an item both links are off.
void PresItemPage::showSupplierLinks()
{
    m_ui->SuppEmailLink->setEnabled(m_item && SuppEmailLinkEnabled(*m_item));
    m_ui->SuppWebLink->setEnabled(m_item && SuppWebLinkEnabled(*m_item));
}

// Brings the item's supplier fields up to date with the server's record for its supplier number.
// True means that there was nothing to do or that a record was found. False means that access was
// refused, that there was no connection or answer, or that the record is empty, as it is without a
// number.
bool PresItemPage::RefreshSupplierInfo(bool force)
{
    if (!m_item || m_showing)
        return true;
    const int typed = m_item->TAVOID.trimmed().toInt(); // 0 when no number
    // Forcing passes over the comparison of the numbers, but not over the user's choice: with the
    // automatic update off, the fields are left as typed.
    if (!m_item->AutoUpdateSuppInfo || (typed == m_shownSupplierNumber && !force))
        return true;

    // Supplier information is behind the password check-point: refused quietly, the tab goes
    // away while the user is asked.
    const int tab = m_ui->ProdPage->indexOf(m_ui->SuppInfoTab);
    // Without a check in the context the information is open to the user. Otherwise the first call
    // is the quiet one, and only its refusal leads to the second.
    if (m_context.featureCheck && !m_context.featureCheck(32, true)) {
        // If this tab is the current one, hiding it makes the pager choose another. After a second
        // refusal it stays hidden; when access is given it returns to the bar, but is not made the
        // current tab again.
        m_ui->ProdPage->setTabVisible(tab, false);
        if (!m_context.featureCheck(32, false))
            return false;
        m_ui->ProdPage->setTabVisible(tab, true);
    }

    const int number = ItemSupplierNumber(m_item->TAVOID);
    QByteArray record;
    // Without a usable number there is nothing to ask the server, and the empty record goes on to
    // FillSupplierBlock() together with the word that there was no number.
    if (number > 0) {
        if (!m_context.cm || !m_context.cm->EnsureConnected())
            return false;
        const ServerCall<QByteArray> reply = calls::supplierRecord(*m_context.cm, number);
        // No answer at all says nothing about the supplier: the block stays as it was.
        if (reply.failed())
            return false;
        record = reply.value;
    }
    // Noted only once there is an answer. After a refusal or a failed call the old number stands,
    // so the next opening of the tab tries again.
    m_shownSupplierNumber = number;
    // A copy to compare with: the change is reported only when the record altered something.
    // Opening the tab on an item that is already up to date leaves the presentation as unchanged
    // as before.
    const PresentationItem before = *m_item;
    FillSupplierBlock(*m_item, record, number > 0);
    // The record was written straight into the item, so the edits and links have to be filled from
    // it here.
    showSupplierBlock();
    if (!(before == *m_item))
        Q_EMIT changed();
    return !record.isEmpty();
}

void PresItemPage::openProductDetail()
{
    bool isNumber = false;
    const int product = m_item ? m_item->ProdID.trimmed().toInt(&isNumber) : 0;
    // The number is tested first, so no connection is made for an item without one. An empty or
    // non-numeric product number, 0, or no item at all means that nothing opens.
    if (isNumber && product != 0 && m_context.cm && m_context.cm->EnsureConnected())
        OpenSessionTab(stProductDetail, QByteArray::number(product));
}

void PresItemPage::openSupplierDetail()
{
    // Uses the same reading of the supplier number as RefreshSupplierInfo(), so the details opened
    // are those of the supplier whose record fills the tab. With 0 nothing opens and no connection
    // is tried.
    const int supplier = m_item ? ItemSupplierNumber(m_item->TAVOID) : 0;
    if (supplier != 0 && m_context.cm && m_context.cm->EnsureConnected())
        OpenSessionTab(stSupplierInfo, QByteArray::number(supplier));
}
