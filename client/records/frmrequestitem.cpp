// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/frmrequestitem.h"

#include "client/base/decimalvalidator.h"
#include "client/base/messageboxes.h"
#include "client/base/win1252validator.h"
#include "client/widgets/typinglimit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Edits one order line in a modal dialog. The constructor builds the fields, runs the click
// handler of the line's type to lock or open them, and then lays the caller's values over what the
// handler wrote. Later clicks on a type run the same handlers on whatever the fields hold by then.
// Save checks the type, the quantity and the price in that order, and only after all three pass
// are the caller's values and its saved flag written; leaving any other way changes neither.
const QColor kDisabledColor(0xEA, 0xEA, 0xEA);

// The edit has no parent yet; it becomes the dialog's child once the form layout is added to the
// dialog's own layout, and is deleted with the dialog.
QLineEdit *field(int limit)
{
    auto *edit = new QLineEdit;
    LimitTyping(edit, limit);
    return edit;
}

} // namespace

// Keeps a reference to values and the saved pointer rather than copies, so both must outlive the
// dialog, and saved must point to a real bool because it is written at once.
TfrmRequestItem::TfrmRequestItem(QWidget *owner, RequestLineValues &values, bool *saved,
                                 const QString &catalogCharge)
    : QDialog(owner)
    , CatalogType(new QRadioButton(QStringLiteral("Catalog")))
    , SampleType(new QRadioButton(QStringLiteral("Sample")))
    , QuoteType(new QRadioButton(QStringLiteral("Request for Quote")))
    , OrderType(new QRadioButton(QStringLiteral("Order")))
    , QtyFld(field(10))
    , ItemNoFld(field(50))
    , DescFld(field(100))
    , ColorFld(field(50))
    , ImprintFld(field(50))
    , PriceFld(field(10))
    , m_values(values)
    , m_saved(saved)
    , m_catalogCharge(catalogCharge)
{
    setWindowTitle(QStringLiteral("Edit Item"));
    *m_saved = false;
    // Both keep every key typed and are judged whole when left and at Save.
    KeepDecimal(PriceFld);
    KeepDecimal(QtyFld, DecimalValidator::Kind::Count);

    auto *types = new QHBoxLayout;
    // The buttons exclude each other as siblings, which they become when this row joins the
    // dialog's layout; SaveBtnClick relies on at most one being checked.
    for (QRadioButton *b : { CatalogType, SampleType, QuoteType, OrderType })
        types->addWidget(b);
    // The signal is clicked, which setChecked() does not emit, so the constructor has to call the
    // handlers itself further down.
    connect(CatalogType, &QRadioButton::clicked, this, &TfrmRequestItem::CatalogTypeClick);
    connect(SampleType, &QRadioButton::clicked, this, &TfrmRequestItem::SampleTypeClick);
    // An order opens the same fields as a sample, so the two share one handler.
    connect(OrderType, &QRadioButton::clicked, this, &TfrmRequestItem::SampleTypeClick);
    connect(QuoteType, &QRadioButton::clicked, this, &TfrmRequestItem::QuoteTypeClick);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Qty:"), QtyFld);
    form->addRow(QStringLiteral("Item #:"), ItemNoFld);
    form->addRow(QStringLiteral("Description:"), DescFld);
    form->addRow(QStringLiteral("Color:"), ColorFld);
    form->addRow(QStringLiteral("Imprint Color:"), ImprintFld);
    form->addRow(QStringLiteral("Price:"), PriceFld);
    auto *buttons = new QDialogButtonBox;
    QPushButton *save = buttons->addButton(QStringLiteral("&Save"), QDialogButtonBox::AcceptRole);
    QPushButton *cancel
        = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    connect(save, &QPushButton::clicked, this, &TfrmRequestItem::SaveBtnClick);
    connect(cancel, &QPushButton::clicked, this, &TfrmRequestItem::CancelBtnClick);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(types);
    layout->addLayout(form);
    layout->addWidget(buttons);
    KeepWin1252Texts(this); // once the fields are the dialog's

    // The type's click handler runs before the values are set, as the form's own click would.
    switch (values.type) {
    // A type outside 1 to 4 matches no case: no button is checked, the fields stay enabled as they
    // were created, and Save asks for a type.
    case 1:
        CatalogType->setChecked(true);
        CatalogTypeClick();
        break;
    case 2:
        SampleType->setChecked(true);
        SampleTypeClick();
        break;
    case 3:
        QuoteType->setChecked(true);
        QuoteTypeClick();
        break;
    case 4:
        OrderType->setChecked(true);
        SampleTypeClick();
        break;
    }
    // Limits bound typing only: a line's longer texts are shown and saved whole.
    SetTextWhole(QtyFld, QString::number(values.quantity));
    // From here the line's own texts replace those the handler just wrote, so a catalog line shows
    // the description it was stored with, not the standard one.
    SetTextWhole(ItemNoFld, values.itemNumber);
    SetTextWhole(DescFld, values.description);
    SetTextWhole(ColorFld, values.color);
    SetTextWhole(ImprintFld, values.imprintColor);
    SetTextWhole(PriceFld, values.price);
}

// The colour is set without naming a colour group, which covers the disabled group too; otherwise
// the grey would not show on a locked field.
void TfrmRequestItem::setFieldEnabled(QLineEdit *field, bool enabled)
{
    field->setEnabled(enabled);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, enabled ? QColor(Qt::white) : kDisabledColor);
    field->setPalette(palette);
}

// A catalog line takes no item details: three texts are emptied, the description becomes a fixed
// one, and all four are locked. What was typed there is not kept for a later change of type.
void TfrmRequestItem::CatalogTypeClick()
{
    ItemNoFld->clear();
    DescFld->setText(QStringLiteral("Catalog with Industry-Coded Pricing"));
    ColorFld->clear();
    ImprintFld->clear();
    for (QLineEdit *f : { ItemNoFld, DescFld, ColorFld, ImprintFld })
        setFieldEnabled(f, false);
    setFieldEnabled(PriceFld, true);
    // Only an empty price gets the charge: a typed 5.00 survives the click, while coming from a
    // quote, whose handler cleared the price, brings the charge in.
    if (PriceFld->text().isEmpty())
        SetTextWhole(PriceFld, m_catalogCharge);
}

// Opens the fields without touching their texts, so values left by another type stay until they
// are overwritten.
void TfrmRequestItem::SampleTypeClick()
{
    for (QLineEdit *f : { ItemNoFld, DescFld, ColorFld, ImprintFld, PriceFld })
        setFieldEnabled(f, true);
}

// A quote has no price yet: the field is locked and emptied, so Save reads an empty price from it.
void TfrmRequestItem::QuoteTypeClick()
{
    for (QLineEdit *f : { ItemNoFld, DescFld, ColorFld, ImprintFld })
        setFieldEnabled(f, true);
    setFieldEnabled(PriceFld, false);
    PriceFld->clear();
}

void TfrmRequestItem::SaveBtnClick()
{
    // The order of this array is the numbering of the types: the quote button at index 2 gives
    // type 3. It must agree with the cases in the constructor.
    const QRadioButton *const types[] = { CatalogType, SampleType, QuoteType, OrderType };
    int type = 0;
    for (int i = 0; i < 4; ++i) {
        if (types[i]->isChecked())
            type = i + 1;
    }
    if (type == 0) {
        ShowInfoBox(QStringLiteral("Please choose a transaction type"),
                    QStringLiteral("Please choose one of the transaction types or click Cancel "
                                   "if you would like to cancel."),
                    this);
        return;
    }
    // The line holds the numbers the fields show, or the user is told and nothing is saved.
    const QString invalidQuantity = QStringLiteral("Invalid quantity");
    const std::optional<QString> quantity
        = CheckSavableDecimal(QtyFld, invalidQuantity, QStringLiteral("The quantity"), this);
    if (!quantity)
        return;
    // An empty result is not the same as no result: it has passed the number check, so a missing
    // quantity is refused here.
    if (quantity->isEmpty()) {
        ShowInfoBox(invalidQuantity,
                    QStringLiteral("Please fill in the quantity: %1.")
                        .arg(DecimalValidator::describe(DecimalValidator::Kind::Count)),
                    this);
        QtyFld->setFocus();
        return;
    }
    // No test for an empty price follows, since a quote line has none; it is stored as it comes
    // back.
    const std::optional<QString> price
        = CheckSavableDecimal(PriceFld, QStringLiteral("Invalid price"), QStringLiteral("The price"),
                              this);
    if (!price)
        return;
    // The values go in by member order of RequestLineValues. Five of them are strings, so swapping
    // two members there would still compile and mix up the texts. Locked fields are stored as
    // well.
    m_values = { type,         quantity->toInt(), ItemNoFld->text(), DescFld->text(),
                 ColorFld->text(), ImprintFld->text(), *price };
    *m_saved = true;
    accept();
}

// The saved flag is still false from the constructor, and the caller's values were not touched.
// Escape ends in reject() too.
void TfrmRequestItem::CancelBtnClick()
{
    reject();
}
