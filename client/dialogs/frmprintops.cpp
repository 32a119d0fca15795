// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmprintops.h"

#include "client/base/featurepassword.h"
#include "client/base/settings.h"
#include "client/print/printopslayout.h"
#include "client/print/reportoptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Collects the options of a list report: which items, which report type and which fields. The
// constructor loads the saved choices into the controls, and the chosen type decides which field
// boxes are enabled. Type is handled as a tag from 0 to 2 that links the radio buttons, the
// enabling rule and the password gates, and is turned into a letter for the result. OK passes the
// gates first and only then fills the public results and the settings, which the caller reads once
// the modal run ends.
template<typename Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QRadioButton *radio(const QString &caption, const char *name, QWidget *parent)
{
    return named(new QRadioButton(caption, parent), name);
}

QCheckBox *checkBox(const QString &caption, const char *name, QWidget *parent)
{
    return named(new QCheckBox(caption, parent), name);
}

} // namespace

// Groups are declared before their buttons, and the boxes before m_fields, because initialisation
// follows the header's order and each step uses the earlier pointers.
TfrmPrintOps::TfrmPrintOps(QWidget *owner, bool hideReportType, bool allowSelectedOnly, char mode)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , RptSelGroup(named(new QGroupBox(tr(" Report Selections "), this), "RptSelGroup"))
    , PrintAll(radio(tr("&All"), "PrintAll", RptSelGroup))
    , PrintSelected(radio(tr("&Selected Only"), "PrintSelected", RptSelGroup))
    , PrintFirst(radio(tr("&First Page Only"), "PrintFirst", RptSelGroup))
    , RptTypeGroup(named(new QGroupBox(tr(" Report Type "), this), "RptTypeGroup"))
    , BriefRpt(radio(tr("&Brief List"), "BriefRpt", RptTypeGroup))
    , ExtendedRpt(radio(tr("&Extended List"), "ExtendedRpt", RptTypeGroup))
    , DetailRpt(radio(tr("&Detail Page"), "DetailRpt", RptTypeGroup))
    , FieldOpsGroup(named(new QGroupBox(tr(" Field Options "), this), "FieldOpsGroup"))
    , PrintSuppContactBox(
          checkBox(tr("Include Supplier &Contact Info"), "PrintSuppContactBox", FieldOpsGroup))
    , PrintNetsBox(checkBox(tr("Include &Net Pricing and Profit"), "PrintNetsBox", FieldOpsGroup))
    , PrintPrCodeBox(checkBox(tr("Include &Price Codes"), "PrintPrCodeBox", FieldOpsGroup))
    , PrintItemNumBox(
          checkBox(tr("Include Supplier &Item Number"), "PrintItemNumBox", FieldOpsGroup))
    , PrintRatingsBox(checkBox(tr("Include Supplier &Ratings"), "PrintRatingsBox", FieldOpsGroup))
    , PrintSuppBasicBox(
          checkBox(tr("Include S&upplier Basic Info"), "PrintSuppBasicBox", FieldOpsGroup))
    , PrintListPricesBox(
          checkBox(tr("Include &List Pricing (if different)"), "PrintListPricesBox", FieldOpsGroup))
    , OKBtn(named(new QPushButton(tr("&OK"), this), "OKBtn"))
    , CancelBtn(named(new QPushButton(tr("&Cancel"), this), "CancelBtn"))
    , m_typeShown(!hideReportType)
    , m_fields({ { ReportField::SuppContact, PrintSuppContactBox },
                 { ReportField::Nets, PrintNetsBox },
                 { ReportField::PriceCodes, PrintPrCodeBox },
                 { ReportField::ItemNum, PrintItemNumBox },
                 { ReportField::Ratings, PrintRatingsBox },
                 { ReportField::SuppBasic, PrintSuppBasicBox },
                 { ReportField::ListPrices, PrintListPricesBox } })
{
    // Each group keeps its radios exclusive of the other group's.
    auto *selections = new QButtonGroup(this);
    for (QRadioButton *button : { PrintAll, PrintSelected, PrintFirst })
        selections->addButton(button);
    auto *types = new QButtonGroup(this);
    // The ids are the report type tags. They must agree with checkedTypeTag and with the tags that
    // ReportTypeTag returns.
    types->addButton(BriefRpt, 0);
    types->addButton(ExtendedRpt, 1);
    types->addButton(DetailRpt, 2);

    PrintAll->setChecked(true);
    PrintSelected->setEnabled(allowSelectedOnly);
    // Where a selection is allowed it becomes the starting choice; the button group then unchecks
    // PrintAll by itself.
    if (allowSelectedOnly)
        PrintSelected->setChecked(true);

    if (hideReportType)
        layOutSelectionOnly();
    else
        layOutAll();

    // Loaded even when the field group is hidden, because OKBtnClick reads these boxes in both
    // layouts and would otherwise save them all as unchecked.
    for (const FieldBox &field : m_fields)
        field.box->setChecked(ReportFieldChecked(Settings.PrintListOps, field.bit));
    const int tag = ReportTypeTag(Settings.PrintOpsRptType);
    // QButtonGroup::button gives null for an unknown id, so the tag has to be 0, 1 or 2.
    types->button(tag)->setChecked(true);
    // setChecked doesn't emit idClicked, which follows only from a click, so the field boxes are
    // matched to the loaded type by hand.
    RptTypeClick(tag);

    Accepted = false;
    setWindowTitle(ReportOptionsCaption(mode));

    OKBtn->setDefault(true);
    connect(types, &QButtonGroup::idClicked, this, &TfrmPrintOps::RptTypeClick);
    connect(OKBtn, &QPushButton::clicked, this, &TfrmPrintOps::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPrintOps::layOutAll()
{
    auto *selections = new QVBoxLayout(RptSelGroup);
    for (QRadioButton *button : { PrintAll, PrintSelected, PrintFirst })
        selections->addWidget(button);
    auto *types = new QVBoxLayout(RptTypeGroup);
    for (QRadioButton *button : { BriefRpt, ExtendedRpt, DetailRpt })
        types->addWidget(button);
    auto *fields = new QVBoxLayout(FieldOpsGroup);
    for (const FieldBox &field : m_fields)
        fields->addWidget(field.box);

    auto *left = new QVBoxLayout;
    left->addWidget(RptSelGroup);
    left->addWidget(RptTypeGroup);
    left->addStretch();
    auto *groups = new QHBoxLayout;
    groups->addLayout(left);
    groups->addWidget(FieldOpsGroup);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The window's rule places the few controls left; no layout manages them.
void TfrmPrintOps::layOutSelectionOnly()
{
    // The groups are hidden, not deleted: their buttons still hold the loaded type and field
    // choices, which OKBtnClick reads and writes back.
    RptTypeGroup->hide();
    FieldOpsGroup->hide();
    // The group needs its inner layout before its sizeHint is asked for below, or the hint would
    // not cover the radio buttons.
    auto *selections = new QVBoxLayout(RptSelGroup);
    for (QRadioButton *button : { PrintAll, PrintSelected, PrintFirst })
        selections->addWidget(button);
    // Takes the larger width and the larger height of the two hints, so both buttons come out the
    // same size. Hints of 75 by 24 and 80 by 23 give 80 by 24.
    const QSize button = OKBtn->sizeHint().expandedTo(CancelBtn->sizeHint());
    const PrintOpsLayout layout = PrintOpsLayout::compute(RptSelGroup->sizeHint(), button);
    RptSelGroup->setGeometry(layout.selectionGroup);
    OKBtn->setGeometry(layout.okBtn);
    CancelBtn->setGeometry(layout.cancelBtn);
    // No layout governs the dialog itself, so its size has to be set outright.
    setFixedSize(layout.clientSize);
}

void TfrmPrintOps::RptTypeClick(int tag)
{
    // Only the enabled state changes. A box keeps its check mark while disabled, so the mark is
    // still there when the user returns to a type that allows it, and it is saved either way.
    for (const FieldBox &field : m_fields)
        field.box->setEnabled(ReportFieldEnabled(field.bit, tag));
}

// Reads the radios directly and gives the same numbers as the button group ids. BriefRpt is the
// fallback, so the result always lies between 0 and 2.
int TfrmPrintOps::checkedTypeTag() const
{
    if (DetailRpt->isChecked())
        return 2;
    if (ExtendedRpt->isChecked())
        return 1;
    return 0;
}

// Gives the letter for the Selection result, with 'A' for PrintAll as the fallback.
char TfrmPrintOps::checkedSelection() const
{
    if (PrintSelected->isChecked())
        return 'S';
    if (PrintFirst->isChecked())
        return 'F';
    return 'A';
}

void TfrmPrintOps::OKBtnClick()
{
    const int tag = checkedTypeTag();
    // m_typeShown goes in because a dialog without the type choice asks for no password. The first
    // refusal returns before any result or setting is touched and leaves the dialog open for
    // another try.
    for (const int feature : ListReportGates(m_typeShown, tag, PrintNetsBox->isChecked(),
                                             PrintSuppContactBox->isChecked())) {
        if (!RequireFeaturePassword(feature))
            return;
    }
    Accepted = true;
    // The letter serves twice: as the caller's result and, below, as the saved type that the next
    // dialog starts from.
    ReportType = ReportTypeLetter(tag);
    Selection = checkedSelection();
    QList<OptionCheck> checks;
    // Every box is passed, checked or not and enabled or not, since the saved value is rebuilt
    // from scratch.
    for (const FieldBox &field : m_fields)
        checks.append({ field.bit, field.box->isChecked() });
    Settings.PrintListOps = ReportFieldOps(checks);
    Settings.PrintOpsRptType = ReportType;
    accept();
}
