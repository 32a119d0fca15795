// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/pricing/prespricingtab.h"

#include "client/base/featurepassword.h"
#include "client/presentations/document/presentationitemfile.h"
#include "common/pricetext.h"
#include "client/widgets/typinglimit.h"
#include "common/win1252codec.h"

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

// Connects the pricing controls to the shown item and its price grid. An edit is first written to
// the item, or for profit handed to the grid; the grid then recalculates, and showItem() copies
// texts and computed rows back into the fields. The flag m_showing keeps the edit handlers idle
// during that copying. Loading an item or changing the tax rate goes through computeAsLoaded()
// instead, so that showing an item does not count as editing it. The print boxes and the view link
// keep their own small states beside this cycle.
constexpr int kColumns = 6;

const QString kUncheckAll = QStringLiteral("» Uncheck all column print boxes");
const QString kCheckAll = QStringLiteral("» Check all column print boxes");

// Item texts are stored as Windows-1252 bytes, so they pass through here on the way to a field and
// through fromUnicode() on the way back.
QString shown(const QByteArray &bytes)
{
    return Win1252Codec::toUnicode(bytes);
}

// Writes a field only when its text differs, so that the field being typed into keeps its
// cursor.
void showText(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        SetTextWhole(edit, text);
}

void lockField(QLineEdit *edit, bool locked)
{
    // Read-only rather than disabled, so a locked text can still be selected and copied; the grey
    // base colour marks the lock.
    edit->setReadOnly(locked);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, locked ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white));
    edit->setPalette(palette);
}

} // namespace

PresPricingTab::PresPricingTab(PublisherContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    // Has to come first: until build() has run, the control pointers used by the calls below are
    // null.
    m_ui.build(this);
    connectControls();
    setUncheckAllTag(0);
    ShowPriceView();
    // With no item yet, this leaves the fields blank and the whole tab disabled.
    showItem();
}

PresPricingTab::~PresPricingTab() = default;

void PresPricingTab::connectControls()
{
    // Pairs each typed row with the item member that stores it, so one handler serves all four.
    // Profit is absent because its text goes to the grid's setProfit() instead of straight into
    // the item.
    const std::array<
        std::pair<PresPricingControls::Row *, PresentationItem::Columns PresentationItem::*>, 4>
        entered = { { { &m_ui.Qty, &PresentationItem::Qty },
                      { &m_ui.CatPrc, &PresentationItem::CatPrc },
                      { &m_ui.Prc, &PresentationItem::Prc },
                      { &m_ui.Cost, &PresentationItem::Cost } } };
    for (const auto &[row, member] : entered) {
        for (int i = 0; i < kColumns; ++i) {
            // textEdited reports typing only, not setText(), so filling the fields from code does
            // not start another recalculation.
            connect((*row)[size_t(i)], &QLineEdit::textEdited, this,
                    [this, member, i](const QString &text) { textEdited(member, i, text); });
        }
    }
    for (int i = 0; i < kColumns; ++i) {
        connect(m_ui.Profit[size_t(i)], &QLineEdit::textEdited, this,
                [this, i](const QString &text) { profitEdited(i, text); });
        connect(m_ui.PrintCol[size_t(i)], &QCheckBox::clicked, this,
                &PresPricingTab::PrintColClick);
        // Leaving a quantity or catalog price field has an effect of its own, which eventFilter()
        // picks up.
        m_ui.Qty[size_t(i)]->installEventFilter(this);
        m_ui.CatPrc[size_t(i)]->installEventFilter(this);
    }
    connect(m_ui.PrCode, &QLineEdit::textEdited, this, &PresPricingTab::priceCodeEdited);
    connect(m_ui.UsePrCodeForCost, &QCheckBox::clicked, this,
            &PresPricingTab::UsePrCodeForCostClick);
    connect(m_ui.UncheckAllPrint, &QPushButton::clicked, this,
            &PresPricingTab::UncheckAllPrintClick);
    connect(m_ui.PriceAdjustBtn, &QPushButton::clicked, this,
            &PresPricingTab::adjustPricingRequested);
    connect(m_ui.QtyAdjustBtn, &QPushButton::clicked, this,
            &PresPricingTab::adjustQuantitiesRequested);
    connect(m_ui.ReverseGridBtn, &QPushButton::clicked, this, &PresPricingTab::ReverseGridBtnClick);
    connect(m_ui.PriceView, &QPushButton::clicked, this, &PresPricingTab::PriceViewClick);
}

void PresPricingTab::setItem(PresentationItem *item)
{
    // Item and grid are set and cleared together, so the handlers that test m_grid may use m_item
    // without a second test.
    m_item = item;
    m_grid = item ? std::make_unique<PresentationGrid>(*item, [this] { Q_EMIT changed(); }) : nullptr;
    // A new grid does not know the rate given earlier, so it is handed over before refresh()
    // computes the rows.
    if (m_grid)
        m_grid->setTaxRate(m_taxRate);
    refresh();
}

void PresPricingTab::refresh()
{
    computeAsLoaded();
    showItem();
}

void PresPricingTab::setTaxRate(const QByteArray &taxRate)
{
    // Kept even when no item is shown, so that the next setItem() can apply it.
    m_taxRate = taxRate;
    if (m_grid)
        m_grid->setTaxRate(taxRate);
    refresh();
}

void PresPricingTab::setCurrencySymbol(const QString &symbol)
{
    for (QLabel *label : m_ui.PrcSymbol)
        label->setText(symbol);
}

void PresPricingTab::recalculate()
{
    if (!m_grid)
        return;
    m_grid->recalculate();
    showItem();
}

void PresPricingTab::computeAsLoaded()
{
    if (!m_grid)
        return;
    // The loading flag covers just this one recalculation; left on, it would make later edits
    // count as loading too.
    m_grid->setLoading(true);
    m_grid->recalculate();
    m_grid->setLoading(false);
}

void PresPricingTab::textEdited(PresentationItem::Columns PresentationItem::*row, int index,
                                const QString &text)
{
    // The new text must be in the item before recalculate() runs, since the grid works on that
    // item. Typing in the third cost field, for example, arrives with the Cost member and index 2
    // and replaces Cost[2].
    if (!m_grid || m_showing)
        return;
    ((*m_item).*row)[size_t(index)] = Win1252Codec::fromUnicode(text);
    m_grid->recalculate();
    showItem();
}

void PresPricingTab::profitEdited(int index, const QString &text)
{
    if (!m_grid || m_showing)
        return;
    // The grid numbers its columns from 1 here, while the field arrays start at 0.
    m_grid->setProfit(index + 1, text);
    showItem();
}

void PresPricingTab::priceCodeEdited(const QString &text)
{
    if (!m_grid || m_showing)
        return;
    m_item->PrCode = Win1252Codec::fromUnicode(text);
    m_grid->recalculate();
    showItem();
}

void PresPricingTab::showItem()
{
    // Stays set until all fields are filled; the edit handlers return at once while it is true.
    m_showing = true;
    setEnabled(m_item != nullptr);
    static const PresentationItem none;
    static const PriceGridRows noRows;
    const PresentationItem &item = m_item ? *m_item : none;
    const PriceGridRows &rows = m_grid ? m_grid->rows() : noRows;
    for (int i = 0; i < kColumns; ++i) {
        const size_t n = size_t(i);
        showText(m_ui.Qty[n], shown(item.Qty[n]));
        showText(m_ui.CatPrc[n], shown(item.CatPrc[n]));
        showText(m_ui.Prc[n], shown(item.Prc[n]));
        showText(m_ui.Cost[n], shown(item.Cost[n]));
        showText(m_ui.Save[n], rows.Save[n]);
        showText(m_ui.Profit[n], rows.Profit[n]);
        showText(m_ui.Total[n], rows.Total[n]);
        showText(m_ui.GrossProfit[n], rows.GrossProfit[n]);
        showText(m_ui.GPM[n], rows.GPM[n]);
        m_ui.PrintCol[n]->setChecked(item.PrintCol[n]);
    }
    showText(m_ui.PrCode, shown(item.PrCode));
    m_ui.UsePrCodeForCost->setChecked(item.UsePrCodeForCost);
    // Every item shown sets the box afresh: an item marked up by its code (kind 6) cannot take
    // its costs from that code, whatever the item shown before allowed.
    m_ui.UsePrCodeForCost->setEnabled(UsePrCodeForCostEnabled(item));
    // An 'S' among the item's adjusted columns makes the price and profit rows read-only.
    LockPriceFields(item.PriceAdjustCols.contains('S'));
    LockCostFields(item.UsePrCodeForCost);
    // followPrintBoxes() reads m_item directly, and without an item the link keeps its caption.
    if (m_item)
        followPrintBoxes();
    m_showing = false;
}

void PresPricingTab::LockPriceFields(bool locked)
{
    for (int i = 0; i < kColumns; ++i) {
        lockField(m_ui.Prc[size_t(i)], locked);
        lockField(m_ui.Profit[size_t(i)], locked);
    }
}

void PresPricingTab::LockCostFields(bool locked)
{
    for (QLineEdit *edit : m_ui.Cost)
        lockField(edit, locked);
}

void PresPricingTab::UsePrCodeForCostClick()
{
    if (!m_grid || m_showing)
        return;
    m_item->UsePrCodeForCost = m_ui.UsePrCodeForCost->isChecked();
    LockCostFields(m_item->UsePrCodeForCost);
    // Checked, the costs follow from the code at once; the recalculation says changed().
    if (m_item->UsePrCodeForCost) {
        m_grid->recalculate();
        showItem();
    } else {
        // Unchecking recalculates nothing: the costs last shown remain and become editable, so the
        // change has to be reported here.
        Q_EMIT changed();
    }
}

void PresPricingTab::priceAdjustmentEdited(int kind)
{
    refresh(); // the box's enabled state follows the item's adjustment
    // An adjustment of kind 6 rules out costs taken from the code. setChecked() emits no clicked
    // signal, so the handler is called by hand to store the unchecked state and unlock the cost
    // fields.
    if (kind == 6 && m_item && m_item->UsePrCodeForCost) {
        m_ui.UsePrCodeForCost->setChecked(false);
        UsePrCodeForCostClick();
    }
}

// Fills an empty shown price from the catalog price of the same column. With catalog "12.50" and
// no shown price, the latter becomes "12.50"; a shown price already entered is kept.
void PresPricingTab::CatPrcExit(int index)
{
    if (!m_grid)
        return;
    const size_t n = size_t(index);
    // A catalog text that is no price is refused as the field is left, never copied on.
    if (m_item->CatPrc[n].isEmpty() || !m_item->Prc[n].isEmpty()
        || !PriceTextDecimal(shown(m_item->CatPrc[n])))
        return;
    m_item->Prc[n] = m_item->CatPrc[n];
    m_grid->recalculate();
    showItem();
}

bool PresPricingTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // quantityLeft() counts columns from 1, CatPrcExit() from 0.
        for (int i = 0; i < kColumns; ++i) {
            if (watched == m_ui.Qty[size_t(i)])
                Q_EMIT quantityLeft(i + 1);
            else if (watched == m_ui.CatPrc[size_t(i)])
                CatPrcExit(i);
        }
    }
    // The event is passed on, so the field still does its own focus handling.
    return QWidget::eventFilter(watched, event);
}

void PresPricingTab::PrintColClick()
{
    if (!m_item || m_showing)
        return;
    // Copies all six boxes, so the handler need not know which one was clicked.
    for (int i = 0; i < kColumns; ++i)
        m_item->PrintCol[size_t(i)] = m_ui.PrintCol[size_t(i)]->isChecked();
    Q_EMIT changed();
    followPrintBoxes();
}

void PresPricingTab::followPrintBoxes()
{
    // A mixed set of boxes leaves the link offering what it offered.
    const auto checked = std::count(m_item->PrintCol.begin(), m_item->PrintCol.end(), true);
    if (checked == kColumns && m_uncheckAllTag == 1)
        setUncheckAllTag(0);
    else if (checked == 0 && m_uncheckAllTag == 0)
        setUncheckAllTag(1);
}

void PresPricingTab::UncheckAllPrintClick()
{
    if (!m_item)
        return;
    // Tag 1 means the link offers to check the boxes, tag 0 to uncheck them; afterwards it offers
    // the opposite.
    const bool check = m_uncheckAllTag == 1;
    m_item->PrintCol.fill(check);
    // setChecked() does not emit clicked, so PrintColClick() stays out of it and the item is
    // filled directly above.
    for (QCheckBox *box : m_ui.PrintCol)
        box->setChecked(check);
    setUncheckAllTag(check ? 0 : 1);
    // Once, where each box's own click would have said it six times.
    Q_EMIT changed();
}

void PresPricingTab::setUncheckAllTag(int tag)
{
    m_uncheckAllTag = tag;
    m_ui.UncheckAllPrint->setText(tag == 0 ? kUncheckAll : kCheckAll);
}

void PresPricingTab::ReverseGridBtnClick()
{
    if (!m_grid)
        return;
    // The reversal recalculates, which says changed().
    m_grid->reverse();
    showItem();
}

void PresPricingTab::PriceViewClick()
{
    // A reference into the shared context, so the choice is written to the preferences and not
    // just to this tab. Going back to the basic view needs no permission; the advanced view asks
    // featureCheck, and is allowed when no such function is set.
    bool &advanced = m_context.preferences.AdvancedPriceView;
    if (advanced)
        advanced = false;
    else if (!m_context.featureCheck || m_context.featureCheck(FeatureBit::NetPrices, false))
        advanced = true;
    ShowPriceView();
}

void PresPricingTab::ShowPriceView()
{
    const bool advanced = m_context.preferences.AdvancedPriceView;
    m_ui.PriceView->setText(advanced ? QStringLiteral("» Basic View")
                                     : QStringLiteral("» Advanced View"));
    // Hiding leaves the contents alone: showItem() fills the advanced rows in either view, so they
    // are current when shown again.
    for (QWidget *widget : m_ui.advancedOnly)
        widget->setVisible(advanced);
}
