// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/pricing/prespricingcontrols.h"

#include "client/base/win1252validator.h"
#include "client/presentations/publisher/pricing/pricefieldguard.h"
#include "client/widgets/typinglimit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Creates the widgets of the pricing page and places them in one grid above a line of buttons. A
// local helper builds each row of six fields, filling the row's array and advancing shared
// counters for the grid line and the currency symbol, so the order of the calls fixes both the
// layout and the symbols' numbering. Widgets that belong to the advanced view are also collected
// in a list, which lets the tab show or hide them together.
constexpr int kColumns = 6;
// The grid's layout columns: the caption, the currency symbol, then the six price columns.
constexpr int kFirstValueColumn = 2;

QPushButton *newLink(const QString &text, QWidget *parent)
{
    auto *link = new QPushButton(text, parent);
    // Flat and left-aligned, the button reads as a link while keeping a button's keyboard handling
    // and clicked signal.
    link->setFlat(true);
    // Push buttons inside a QDialog are auto-default, so without this Enter in a field could
    // trigger the link.
    link->setAutoDefault(false);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("color: navy; text-align: left;"));
    return link;
}

QPushButton *newButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

void PresPricingControls::build(QWidget *page)
{
    // Created without a parent: addLayout() at the end hands it to the page's layout. The widgets
    // already have page as parent.
    auto *grid = new QGridLayout;
    int line = 0;
    int symbols = 0;

    // One row of six fields named name1-name6 under its caption, with a currency symbol when
    // it holds money; `limit` 0 for a computed, read-only row.
    auto addRow = [&](Row &row, const QString &name, const QString &caption, int limit, bool money,
                      bool advanced) {
        auto *label = new QLabel(caption, page);
        grid->addWidget(label, line, 0);
        QList<QWidget *> widgets { label };
        if (money) {
            // A reference to the array slot, taken before the counter rises: the first symbol goes
            // into slot 0 and is named PrcSymbol1. Seven rows pass money as true, which fills the
            // seven slots exactly; another money row needs a larger array.
            QLabel *&symbol = PrcSymbol[size_t(symbols)];
            symbol = new QLabel(QStringLiteral("$"), page);
            symbol->setObjectName(QStringLiteral("PrcSymbol%1").arg(++symbols));
            grid->addWidget(symbol, line, 1);
            widgets << symbol;
        }
        for (int i = 0; i < kColumns; ++i) {
            auto *edit = new QLineEdit(page);
            // Names count from 1 while the arrays count from 0, so Qty[0] is the field named Qty1.
            edit->setObjectName(name + QString::number(i + 1));
            edit->setAlignment(Qt::AlignRight);
            // The input rules matter only for rows that can be typed into. Among those, the
            // quantity row passes money as false and so goes without the price rule.
            if (limit > 0) {
                LimitTyping(edit, limit);
                KeepWin1252(edit);
                if (money)
                    KeepPriceText(edit);
            } else {
                edit->setReadOnly(true);
            }
            grid->addWidget(edit, line, kFirstValueColumn + i);
            row[size_t(i)] = edit;
            widgets << edit;
        }
        if (advanced)
            advancedOnly << widgets;
        ++line;
    };

    // The arguments after the caption are the typing limit, whether the row holds money and
    // whether only the advanced view shows it. Quantities may take 15 characters, prices 10.
    addRow(Qty, QStringLiteral("Qty"), QStringLiteral("Quantity:"), 15, false, false);
    addRow(CatPrc, QStringLiteral("CatPrc"), QStringLiteral("Catalog Price:"), 10, true, false);
    addRow(Prc, QStringLiteral("Prc"), QStringLiteral("Price Shown:"), 10, true, false);
    addRow(Save, QStringLiteral("Save"), QStringLiteral("Discount:"), 0, true, true);
    addRow(Total, QStringLiteral("Total"), QStringLiteral("Total:"), 0, true, true);

    grid->addWidget(new QLabel(QStringLiteral("Print Column:"), page), line, 0);
    for (int i = 0; i < kColumns; ++i) {
        auto *box = new QCheckBox(page);
        box->setObjectName(QStringLiteral("PrintCol%1").arg(i + 1));
        // Offset like the fields above, so that each box stands under the price column it governs:
        // box 0 in layout column 2, box 5 in column 7.
        grid->addWidget(box, line, kFirstValueColumn + i, Qt::AlignCenter);
        PrintCol[size_t(i)] = box;
    }
    ++line;
    // Left without text because the caption depends on the state of the boxes; PresPricingTab sets
    // it, as it does for PriceView below.
    UncheckAllPrint = newLink(QString(), page);
    UncheckAllPrint->setObjectName(QStringLiteral("UncheckAllPrint"));
    grid->addWidget(UncheckAllPrint, line++, kFirstValueColumn, 1, kColumns);

    grid->addWidget(new QLabel(QStringLiteral("Price Code:"), page), line, 0);
    PrCode = new QLineEdit(page);
    PrCode->setObjectName(QStringLiteral("PrCode"));
    TypeUpperCase(PrCode);
    KeepWin1252(PrCode); // over the upper-case rule
    LimitTyping(PrCode, 6);
    grid->addWidget(PrCode, line++, kFirstValueColumn);

    auto *heading
        = new QLabel(QStringLiteral("Cost and Profit Information (not printed by default)"), page);
    auto *rule = new QFrame(page);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    // Heading and line span all eight layout columns: the caption, the symbol and six prices.
    grid->addWidget(heading, line++, 0, 1, kFirstValueColumn + kColumns);
    grid->addWidget(rule, line++, 0, 1, kFirstValueColumn + kColumns);
    // addRow() collects only the widgets it makes, so these must be listed by hand or they would
    // stay visible in the basic view.
    advancedOnly << heading << rule;

    addRow(Cost, QStringLiteral("Cost"), QStringLiteral("Cost:"), 10, true, true);
    addRow(Profit, QStringLiteral("Profit"), QStringLiteral("Profit:"), 10, true, true);
    addRow(GrossProfit, QStringLiteral("GrossProfit"), QStringLiteral("Total Profit:"), 0, true,
           true);
    addRow(GPM, QStringLiteral("GPM"), QStringLiteral("Profit Margin:"), 0, false, true);

    UsePrCodeForCost
        = new QCheckBox(QStringLiteral("Calculate cost based on catalog price and code"), page);
    UsePrCodeForCost->setObjectName(QStringLiteral("UsePrCodeForCost"));
    grid->addWidget(UsePrCodeForCost, line++, kFirstValueColumn, 1, kColumns);
    advancedOnly << UsePrCodeForCost;

    // The three ampersands give Alt+A, Alt+Q and Alt+R; a new caption on this page needs a
    // different letter.
    PriceAdjustBtn
        = newButton(QStringLiteral("PriceAdjustBtn"), QStringLiteral("&Adjust Pricing"), page);
    QtyAdjustBtn
        = newButton(QStringLiteral("QtyAdjustBtn"), QStringLiteral("Adjust &Quantities"), page);
    ReverseGridBtn
        = newButton(QStringLiteral("ReverseGridBtn"), QStringLiteral("&Reverse Price Grid"), page);
    PriceView = newLink(QString(), page);
    PriceView->setObjectName(QStringLiteral("PriceView"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(PriceAdjustBtn);
    buttons->addWidget(QtyAdjustBtn);
    buttons->addWidget(ReverseGridBtn);
    // The stretch pushes the view link to the right edge, apart from the three action buttons.
    buttons->addStretch();
    buttons->addWidget(PriceView);

    // Installs itself as the page's layout. A widget can have only one, so build() is meant to run
    // once for a page that has none yet.
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addStretch();
}
