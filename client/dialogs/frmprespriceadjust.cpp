// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmprespriceadjust.h"

#include "client/base/decimalvalidator.h"
#include "client/base/messageboxes.h"
#include "client/base/tabfields.h"
#include "client/dialogs/adjustdialogparts.h"
#include "client/widgets/typinglimit.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Edits a price adjustment through widgets and writes it to the caller's variables in one go. The
// index of the checked radio button is the adjustment type, and percentField() and fixedField()
// turn it into the fields that are enabled, filled on opening and read on Apply. The constructor
// connects the signals before it loads the settings, so loading runs the same handlers as a click.
// Apart from the applied flag, cleared on opening, the caller's variables change only in
// ApplyBtnClick(), after its checks. They are held by reference and must outlive the dialog.
constexpr int SyncedType = 6;
constexpr int MarginType = 5;
// The digit at index n belongs to ColBoxes[n], so index 0 holds '1' for column 1.
const QString AllColumns = QStringLiteral("123456");

} // namespace

TfrmPresPriceAdjust::TfrmPresPriceAdjust(QWidget *owner, bool &applied, bool &applyToNew,
                                         QString &chosenItems, const QString &itemNames,
                                         PriceAdjustSettings &settings, bool itemMode,
                                         bool allowOtherItems)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , PricingGroup(new QGroupBox(tr("Pricing to Use"), this))
    , StdCatPrice(new QRadioButton(tr("Catalog prices"), PricingGroup))
    , CatLess(new QRadioButton(tr("Catalog prices &less"), PricingGroup))
    , CatPlus(new QRadioButton(tr("Catalog prices &plus"), PricingGroup))
    , NetPlus(new QRadioButton(tr("&Net cost plus"), PricingGroup))
    , NetPlusProf(new QRadioButton(tr("N&et cost plus"), PricingGroup))
    , NetProfMarg(new QRadioButton(tr("Net cost &with"), PricingGroup))
    , NetPriceCode(new QRadioButton(
          tr("Net cost &marked up according to the product's price code"), PricingGroup))
    , CatLessPerc(NewAdjustNumberField("CatLessPerc", PricingGroup))
    , CatPlusPerc(NewAdjustNumberField("CatPlusPerc", PricingGroup))
    , CatPlusFixed(NewAdjustNumberField("CatPlusFixed", PricingGroup))
    , NetPlusPerc(NewAdjustNumberField("NetPlusPerc", PricingGroup))
    , NetPlusFixed(NewAdjustNumberField("NetPlusFixed", PricingGroup))
    , NetPlusProfPerc(NewAdjustNumberField("NetPlusProfPerc", PricingGroup))
    , NetProfMargPerc(NewAdjustNumberField("NetProfMargPerc", PricingGroup))
    , NetProfMargFixed(NewAdjustNumberField("NetProfMargFixed", PricingGroup))
    , ColumnsGroup(new QGroupBox(tr("Columns to Adjust"), this))
    , ColAll(new QCheckBox(tr("All"), ColumnsGroup))
    , OptionsGroup(new QGroupBox(tr("Options"), this))
    , KeepPriceAdjustSync(new QCheckBox(
          tr("Keep price shown synchronized as catalog price or net cost changes"), OptionsGroup))
    , ApplyToAllBox(new QCheckBox(
          tr("Apply to the following items currently in this presentation:"), OptionsGroup))
    , ApplyToListBox(new QListWidget(OptionsGroup))
    , ApplyToNewBox(
          new QCheckBox(tr("Apply to new items added to this presentation"), OptionsGroup))
    , GeneralTxt(NewAdjustExplanation(
          "GeneralTxt",
          tr("Select the price adjustment settings to apply to new items.  To adjust pricing "
             "for specific items in this presentation, click Adjust Pricing on the item's "
             "pricing page."),
          this))
    , SpecificItemTxt(NewAdjustExplanation(
          "SpecificItemTxt",
          tr("Select the price adjustment settings to apply to this item.  You may also choose "
             "to adjust other items and new items by selecting the appropriate options."),
          this))
    , ApplyBtn(new QPushButton(tr("&Apply"), this))
    , CancelBtn(new QPushButton(tr("&Cancel"), this))
    , m_applied(applied)
    , m_applyToNew(applyToNew)
    , m_chosenItems(chosenItems)
    , m_settings(settings)
{
    setWindowTitle(tr("Presentation Price Adjustment"));
    PricingGroup->setObjectName(QStringLiteral("PricingGroup"));
    ColumnsGroup->setObjectName(QStringLiteral("ColumnsGroup"));
    OptionsGroup->setObjectName(QStringLiteral("OptionsGroup"));
    KeepPriceAdjustSync->setObjectName(QStringLiteral("KeepPriceAdjustSync"));
    ApplyToAllBox->setObjectName(QStringLiteral("ApplyToAllBox"));
    ApplyToListBox->setObjectName(QStringLiteral("ApplyToListBox"));
    ApplyToNewBox->setObjectName(QStringLiteral("ApplyToNewBox"));
    ApplyBtn->setObjectName(QStringLiteral("ApplyBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    ColAll->setObjectName(QStringLiteral("ColAll"));

    // The position in this list is the type stored in the settings, and SyncedType and MarginType
    // are such positions. typeNames and rows below are read with the same index, so all of them
    // must keep one order.
    TypeButtons = { StdCatPrice, CatLess, CatPlus, NetPlus, NetPlusProf, NetProfMarg, NetPriceCode };
    const char *const typeNames[] = { "StdCatPrice", "CatLess",     "CatPlus",     "NetPlus",
                                      "NetPlusProf", "NetProfMarg", "NetPriceCode" };
    // Each row: the button, then its fields with the captions between them.
    const QList<QList<QWidget *>> rows = {
        { StdCatPrice },
        { CatLess, CatLessPerc, new QLabel(tr("%"), PricingGroup) },
        { CatPlus, CatPlusPerc, new QLabel(tr("% and $"), PricingGroup), CatPlusFixed },
        { NetPlus, NetPlusPerc, new QLabel(tr("% and $"), PricingGroup), NetPlusFixed },
        { NetPlusProf, NetPlusProfPerc, new QLabel(tr("% of catalog profit"), PricingGroup) },
        { NetProfMarg, NetProfMargPerc,
          new QLabel(tr("% gross profit margin plus $"), PricingGroup), NetProfMargFixed },
        { NetPriceCode },
    };
    auto *pricing = new QVBoxLayout(PricingGroup);
    for (int type = 0; type < TypeButtons.size(); ++type) {
        QRadioButton *button = TypeButtons.at(type);
        button->setObjectName(QLatin1String(typeNames[type]));
        button->setProperty("tag", type);
        // toggled also fires for the button that loses the check; only the newly checked one may
        // set up the fields.
        connect(button, &QRadioButton::toggled, this, [this, type](bool checked) {
            if (checked)
                StdCatPriceClick(type);
        });
        auto *row = new QHBoxLayout;
        for (QWidget *widget : rows.at(type))
            row->addWidget(widget);
        row->addStretch();
        pricing->addLayout(row);
    }
    // Runs StdCatPriceClick(0), which disables the amount fields, and leaves one button checked
    // even if the settings hold a type out of range.
    StdCatPrice->setChecked(true);
    for (QLineEdit *field : amountFields()) {
        field->installEventFilter(this);
        KeepDecimal(field, DecimalValidator::Kind::SignedAmount);
    }

    auto *columns = new QHBoxLayout(ColumnsGroup);
    for (int n = 1; n <= 6; ++n) {
        auto *box = new QCheckBox(QString::number(n), ColumnsGroup);
        box->setObjectName(QStringLiteral("Col%1").arg(n));
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, &TfrmPresPriceAdjust::Col1Click);
        ColBoxes.append(box);
        columns->addWidget(box);
    }
    columns->addWidget(ColAll);
    columns->addStretch();
    ColAll->setChecked(true);
    connect(ColAll, &QCheckBox::toggled, this, &TfrmPresPriceAdjust::ColAllClick);

    // Matches ApplyToAllBox, which starts unticked and so sends no toggled signal to do this.
    ApplyToListBox->setEnabled(false);
    auto *options = new QVBoxLayout(OptionsGroup);
    options->addWidget(KeepPriceAdjustSync);
    options->addWidget(ApplyToAllBox);
    options->addWidget(ApplyToListBox);
    options->addWidget(ApplyToNewBox);
    connect(ApplyToAllBox, &QCheckBox::toggled, this, &TfrmPresPriceAdjust::ApplyToAllBoxClick);

    // Enter in an amount field applies, so no button may take it as well. The buttons take
    // the focus by Tab only: a click leaves it in the margin field, which checks its value
    // once, at Apply, instead of also on leaving.
    for (QPushButton *button : { ApplyBtn, CancelBtn }) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ApplyBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GeneralTxt);
    layout->addWidget(SpecificItemTxt);
    layout->addWidget(PricingGroup);
    layout->addWidget(ColumnsGroup);
    layout->addWidget(OptionsGroup);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ApplyBtn, &QPushButton::clicked, this, &TfrmPresPriceAdjust::ApplyBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmPresPriceAdjust::CancelBtnClick);

    m_applied = false;
    ShowAdjustMode(itemMode, allowOtherItems, GeneralTxt, SpecificItemTxt, ApplyToNewBox,
                   ApplyToAllBox);

    // As each name ends in a tab, "Pen\tMug\t" splits into "Pen", "Mug" and an empty part that
    // ends the loop. An empty itemNames gives one empty part and thus no entry. The row of an
    // entry is its position in itemNames, which is what Apply reports.
    for (const QString &name : itemNames.split(QLatin1Char('\t'))) {
        if (name.isEmpty())
            break;
        auto *entry = new QListWidgetItem(name, ApplyToListBox);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Checked);
    }
    if (ApplyToListBox->count() == 0)
        ApplyToAllBox->setEnabled(false);

    // A type outside 0 to 6 is ignored together with its amounts, and catalog prices stay chosen.
    // For type 2 with "5" and "1", CatPlus is checked, CatPlusPerc gets the 5 and CatPlusFixed the
    // 1.
    if (settings.type >= 0 && settings.type < TypeButtons.size()) {
        TypeButtons.at(settings.type)->setChecked(true);
        if (QLineEdit *field = percentField(settings.type))
            SetTextWhole(field, settings.percent);
        if (QLineEdit *field = fixedField(settings.type))
            SetTextWhole(field, settings.fixed);
    }

    // For "135S" boxes 2, 4 and 6 are unticked, and each change clears ColAll through Col1Click().
    // With all six digits nothing changes and ColAll keeps its tick.
    const QString shownColumns = settings.columns.isEmpty() ? AllColumns : settings.columns;
    for (int n = 0; n < ColBoxes.size(); ++n) {
        if (!shownColumns.contains(AllColumns.at(n)))
            ColBoxes.at(n)->setChecked(false);
    }
    // This can only tick the box: type 6 has it ticked already through StdCatPriceClick(), even
    // when the string has no 'S'.
    if (shownColumns.contains(QLatin1Char('S')))
        KeepPriceAdjustSync->setChecked(true);
    StdCatPriceClick(checkedType());
}

QLineEdit *TfrmPresPriceAdjust::percentField(int type) const
{
    switch (type) {
    case 1: return CatLessPerc;
    case 2: return CatPlusPerc;
    case 3: return NetPlusPerc;
    case 4: return NetPlusProfPerc;
    case 5: return NetProfMargPerc;
    default: return nullptr;
    }
}

// Types 1 and 4 have a percentage but no amount, so Apply stores an empty fixed for them.
QLineEdit *TfrmPresPriceAdjust::fixedField(int type) const
{
    switch (type) {
    case 2: return CatPlusFixed;
    case 3: return NetPlusFixed;
    case 5: return NetProfMargFixed;
    default: return nullptr;
    }
}

// These fields get the Enter filter and the number rule, and StdCatPriceClick() switches them; a
// field left out would stay enabled for every type.
QList<QLineEdit *> TfrmPresPriceAdjust::amountFields() const
{
    return { CatLessPerc,     CatPlusPerc,     CatPlusFixed,    NetPlusPerc,
             NetPlusFixed,    NetPlusProfPerc, NetProfMargPerc, NetProfMargFixed };
}

// The buttons share one parent, which makes them exclusive, so at most one is found. With -1 Apply
// keeps the stored type and amounts.
int TfrmPresPriceAdjust::checkedType() const
{
    for (int type = 0; type < TypeButtons.size(); ++type) {
        if (TypeButtons.at(type)->isChecked())
            return type;
    }
    return -1;
}

// Serves all seven buttons. A null from either lookup equals no field, so type 0 disables all
// eight, and type 2 enables only CatPlusPerc and CatPlusFixed. Disabled fields keep their text,
// but Apply does not read it.
void TfrmPresPriceAdjust::StdCatPriceClick(int type)
{
    for (QLineEdit *field : amountFields())
        field->setEnabled(field == percentField(type) || field == fixedField(type));
    // Type 6 always follows cost changes, so the box is ticked and locked. Choosing another type
    // unlocks it but leaves the tick.
    if (type == SyncedType)
        KeepPriceAdjustSync->setChecked(true);
    KeepPriceAdjustSync->setEnabled(type != SyncedType);
}

// Unticking All leaves the column boxes alone, which also ends the round when Col1Click() did the
// unticking.
void TfrmPresPriceAdjust::ColAllClick()
{
    if (!ColAll->isChecked())
        return;
    // setChecked() calls Col1Click() at once for each box that changes; without the flag the first
    // of them would untick ColAll again.
    m_settingColumns = true;
    for (QCheckBox *box : ColBoxes)
        box->setChecked(true);
    m_settingColumns = false;
}

// A change by hand clears All, ticking included. Ticking the sixth box therefore does not tick
// All, yet Apply still writes "123456".
void TfrmPresPriceAdjust::Col1Click()
{
    if (!m_settingColumns)
        ColAll->setChecked(false);
}

void TfrmPresPriceAdjust::ApplyToAllBoxClick()
{
    ApplyToListBox->setEnabled(ApplyToAllBox->isChecked());
}

bool TfrmPresPriceAdjust::NetProfMargPercExit()
{
    // Read by the fields' rule, as Apply stores it; anything not a number is 0.
    const std::optional<PriceDecimal> margin = DecimalValidator::read(
        NetProfMargPerc->text(), DecimalValidator::Kind::SignedAmount);
    if (!margin || *margin < PriceDecimal::fromInteger(100))
        return true;
    // The box takes the focus, and that FocusOut would come back through eventFilter() and start a
    // second warning.
    m_checkingMargin = true;
    ShowWarningBox(tr("Invalid percentage"), tr("The gross profit margin must be less than 100%."),
                   this);
    m_checkingMargin = false;
    // Queued: the field may be losing the focus right now.
    QTimer::singleShot(0, NetProfMargPerc, [field = NetProfMargPerc] { field->setFocus(); });
    return false;
}

// The early returns come before the first write, so a refused Apply leaves the dialog open and the
// caller's variables untouched.
void TfrmPresPriceAdjust::ApplyBtnClick()
{
    const int type = checkedType();
    if (type == MarginType && !NetProfMargPercExit())
        return;
    // The numbers the fields show are applied, written plainly; a text that is no number is
    // not applied until mended.
    std::optional<QString> percent = type == SyncedType ? QStringLiteral("0") : QString();
    std::optional<QString> fixed = QString();
    // A type without a field keeps the preset: "0" as the percentage for type 6, otherwise empty.
    // The assignment inside the condition stores the checked number, and an empty optional ends
    // Apply.
    for (auto [field, saved] : { std::pair { percentField(type), &percent },
                                 std::pair { fixedField(type), &fixed } }) {
        if (field && !(*saved = CheckSavableDecimal(field, tr("Invalid number"), tr("The amount"),
                                                    this)))
            return;
    }
    if (type >= 0) {
        m_settings.type = type;
        m_settings.percent = *percent;
        m_settings.fixed = *fixed;
    }

    QString columns;
    // Going through the boxes in order gives ascending digits, with 'S' added after them: columns
    // 1 and 3 kept synchronized become "13S".
    for (int n = 0; n < ColBoxes.size(); ++n) {
        if (ColAll->isChecked() || ColBoxes.at(n)->isChecked())
            columns += AllColumns.at(n);
    }
    if (KeepPriceAdjustSync->isChecked())
        columns += QLatin1Char('S');
    m_settings.columns = columns;

    // Rows count from 0 and are appended, so with the first and third entries ticked "0\t2\t" is
    // added to what the string held. Ticks in the list count only while ApplyToAllBox is ticked.
    if (ApplyToAllBox->isChecked()) {
        for (int row = 0; row < ApplyToListBox->count(); ++row) {
            if (ApplyToListBox->item(row)->checkState() == Qt::Checked)
                m_chosenItems += QString::number(row) + QLatin1Char('\t');
        }
    }
    m_applyToNew = ApplyToNewBox->isChecked();
    m_applied = true;
    accept();
}

void TfrmPresPriceAdjust::CancelBtnClick()
{
    reject();
}

// Enter is used up here, but FocusOut is passed on: the field does lose the focus, and the queued
// call in NetProfMargPercExit() brings it back if the margin is refused.
bool TfrmPresPriceAdjust::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (field && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (IsEnterKey(key)) {
            ApplyBtnClick();
            return true;
        }
    }
    if (watched == NetProfMargPerc && event->type() == QEvent::FocusOut && !m_checkingMargin) {
        // Only the focus moving on inside the dialog leaves the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window or opening a context menu does not end the editing, so the
        // margin is not checked then.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            NetProfMargPercExit();
    }
    return QDialog::eventFilter(watched, event);
}
