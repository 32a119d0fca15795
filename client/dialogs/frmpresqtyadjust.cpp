// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmpresqtyadjust.h"

#include "client/base/decimalvalidator.h"
#include "client/base/tabfields.h"
#include "client/dialogs/adjustdialogparts.h"
#include "client/widgets/typinglimit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Edits a tab-separated quantity adjustment line through two check boxes, each paired with a
// number field. The constructor binds references to the caller's variables and wires the signals;
// the first showing then fills the controls from the line, and checking a box enables its field.
// Results travel back only through those references, which must outlive the dialog. Apply, by
// button or by Enter in a quantity, checks both fields before it writes anything, so a refused
// number leaves the caller's line untouched and the dialog open.
QByteArray flagText(const QCheckBox *box)
{
    return box->isChecked() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

} // namespace

// Members are initialised in the order the header declares them, so each group box must stay
// declared before the controls that take it as parent. The last four members are references: a
// later write to them changes the caller's variables at once.
TfrmPresQtyAdjust::TfrmPresQtyAdjust(QWidget *owner, bool &applied, bool &applyToNew,
                                     bool &applyToAll, QByteArray &adjustInfo, bool itemMode,
                                     bool allowOtherItems)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , AdjustmentsGroup(new QGroupBox(tr("Adjustments"), this))
    , ChgQty(new QCheckBox(tr("Change quantity of the appropriate column to "), AdjustmentsGroup))
    , NewQty(NewAdjustNumberField("NewQty", AdjustmentsGroup))
    , NoPrintOtherCols(new QCheckBox(tr("Only print the column for quantity"), AdjustmentsGroup))
    , PrintQty(NewAdjustNumberField("PrintQty", AdjustmentsGroup))
    , OptionsGroup(new QGroupBox(tr("Options"), this))
    , ApplyToAllBox(
          new QCheckBox(tr("Apply to all items currently in this presentation"), OptionsGroup))
    , ApplyToNewBox(
          new QCheckBox(tr("Apply to new items added to this presentation"), OptionsGroup))
    , GeneralTxt(NewAdjustExplanation(
          "GeneralTxt",
          tr("Select the quantity adjustment settings to apply to new items.  To adjust "
             "quantities for specific items in this presentation, click Adjust Quantities on "
             "the item's pricing page."),
          this))
    , SpecificItemTxt(NewAdjustExplanation(
          "SpecificItemTxt",
          tr("Select the quantity adjustment settings to apply to this item.  You may also "
             "choose to adjust all of the items and new items by selecting the appropriate "
             "options."),
          this))
    , ApplyBtn(new QPushButton(tr("&Apply"), this))
    , CancelBtn(new QPushButton(tr("&Cancel"), this))
    , m_applied(applied)
    , m_applyToNew(applyToNew)
    , m_applyToAll(applyToAll)
    , m_adjustInfo(adjustInfo)
{
    setWindowTitle(tr("Presentation Quantity Adjustment"));
    AdjustmentsGroup->setObjectName(QStringLiteral("AdjustmentsGroup"));
    ChgQty->setObjectName(QStringLiteral("ChgQty"));
    NoPrintOtherCols->setObjectName(QStringLiteral("NoPrintOtherCols"));
    OptionsGroup->setObjectName(QStringLiteral("OptionsGroup"));
    ApplyToAllBox->setObjectName(QStringLiteral("ApplyToAllBox"));
    ApplyToNewBox->setObjectName(QStringLiteral("ApplyToNewBox"));
    ApplyBtn->setObjectName(QStringLiteral("ApplyBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto *adjustments = new QGridLayout(AdjustmentsGroup);
    adjustments->addWidget(ChgQty, 0, 0);
    adjustments->addWidget(NewQty, 0, 1);
    adjustments->addWidget(NoPrintOtherCols, 1, 0);
    adjustments->addWidget(PrintQty, 1, 1);
    adjustments->setColumnStretch(2, 1);
    auto *options = new QVBoxLayout(OptionsGroup);
    options->addWidget(ApplyToAllBox);
    options->addWidget(ApplyToNewBox);

    // Enter in a quantity applies, so no button may take it as well.
    ApplyBtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ApplyBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GeneralTxt);
    layout->addWidget(SpecificItemTxt);
    layout->addWidget(AdjustmentsGroup);
    layout->addWidget(OptionsGroup);
    layout->addLayout(buttons);
    // Holds the dialog at the layout's size hint: the user can't resize it, and it fits itself
    // again when one of its widgets is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The filter lets the dialog see a key press before the line edit does, which is how Enter
    // reaches ApplyBtnClick.
    for (QLineEdit *quantity : { NewQty, PrintQty }) {
        quantity->installEventFilter(this);
        KeepDecimal(quantity, DecimalValidator::Kind::Count);
    }
    // The signal is toggled, not clicked, so a box changed by FormActivate updates its field just
    // as a user's click does.
    connect(ChgQty, &QCheckBox::toggled, this, &TfrmPresQtyAdjust::ChgQtyClick);
    connect(NoPrintOtherCols, &QCheckBox::toggled, this,
            &TfrmPresQtyAdjust::NoPrintOtherColsClick);
    connect(ApplyBtn, &QPushButton::clicked, this, &TfrmPresQtyAdjust::ApplyBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmPresQtyAdjust::CancelBtnClick);

    // Cleared up front, since only a completed Apply sets it; every other way out needs no code of
    // its own.
    m_applied = false;
    // The two mode flags are used here and not stored, so they can't be changed after
    // construction.
    ShowAdjustMode(itemMode, allowOtherItems, GeneralTxt, SpecificItemTxt, ApplyToNewBox,
                   ApplyToAllBox);
}

// The dialog is modal and shown once, so its activation is its showing; Qt's window activation
// would also fire on every return from another program and put back what was typed.
void TfrmPresQtyAdjust::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. Loading again then would overwrite what the user has typed.
    if (!event->spontaneous())
        FormActivate();
}

void TfrmPresQtyAdjust::FormActivate()
{
    // Field indexes 0 to 3 must match the order in which ApplyBtnClick joins the line. setChecked
    // signals only a change, so a flag equal to the box's present state doesn't run the click
    // handler. When both flags switch on, PrintQty asks for the focus last and keeps it.
    ChgQty->setChecked(GetTabFieldFlag(m_adjustInfo, 0));
    SetTextWhole(NewQty, QString::number(GetTabFieldInt(m_adjustInfo, 1)));
    NoPrintOtherCols->setChecked(GetTabFieldFlag(m_adjustInfo, 2));
    SetTextWhole(PrintQty, QString::number(GetTabFieldInt(m_adjustInfo, 3)));
}

void TfrmPresQtyAdjust::ChgQtyClick()
{
    // Enabling has to come first, because Qt ignores setFocus on a disabled widget. Unchecking
    // leaves the number in the field, and Apply still sends it back.
    NewQty->setEnabled(ChgQty->isChecked());
    if (ChgQty->isChecked())
        NewQty->setFocus();
}

void TfrmPresQtyAdjust::NoPrintOtherColsClick()
{
    PrintQty->setEnabled(NoPrintOtherCols->isChecked());
    if (NoPrintOtherCols->isChecked())
        PrintQty->setFocus();
}

void TfrmPresQtyAdjust::ApplyBtnClick()
{
    // The quantities go back as the numbers they show, also behind an unchecked box; one
    // that is no whole number is told of and nothing is applied.
    QByteArray quantities[2];
    QLineEdit *const fields[2] = { NewQty, PrintQty };
    for (int i = 0; i < 2; ++i) {
        QLineEdit *field = fields[i];
        // Only an enabled field can stop Apply. A disabled one falls back to its raw text when
        // DecimalFieldText gives no value, so the user is never held up by a field that can't be
        // edited.
        const std::optional<QString> saved = field->isEnabled()
            ? CheckSavableDecimal(field, tr("Invalid quantity"), tr("The quantity"), this)
            : DecimalFieldText(field).value_or(field->text());
        if (!saved)
            return;
        quantities[i] = saved->toLatin1();
    }
    // Every field ends in a tab, the last one too. With the first box checked at 250 and the
    // second unchecked at 0, the line is 1, tab, 250, tab, 0, tab, 0, tab.
    m_adjustInfo = flagText(ChgQty) + '\t' + quantities[0] + '\t' + flagText(NoPrintOtherCols)
        + '\t' + quantities[1] + '\t';
    m_applyToAll = ApplyToAllBox->isChecked();
    m_applyToNew = ApplyToNewBox->isChecked();
    m_applied = true;
    accept();
}

void TfrmPresQtyAdjust::CancelBtnClick()
{
    reject();
}

bool TfrmPresQtyAdjust::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == NewQty || watched == PrintQty) && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (IsEnterKey(key)) {
            ApplyBtnClick();
            // Consumes the key even when Apply refused the number, so neither the line edit nor
            // the dialog acts on the same Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
