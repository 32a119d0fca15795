// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmprintdtlops.h"

#include "client/base/featurepassword.h"
#include "client/base/settings.h"
#include "client/print/reportoptions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lets the user choose which parts a detail report includes and keeps the choice in
// Settings.PrintDtlOps. One table pairs each ReportField bit with its check box, and both loading
// and saving walk that table, so the two can't drift apart. On OK the password gates come first,
// then the settings are written, and Accepted is set last before the dialog closes.
constexpr int TextWidth = 300;

QCheckBox *checkBox(const QString &caption, const char *name, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

// m_fields copies the box pointers, so it must stay declared after the boxes in the header. Its
// order is also the order of the boxes on screen.
TfrmPrintDtlOps::TfrmPrintDtlOps(QWidget *owner, char mode)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , Label1(new QLabel(tr("Please select your report options.  Your preferences will be saved "
                           "automatically as the default for next time."),
                        this))
    , PrintSuppInfoBox(checkBox(tr("Include S&upplier Contact Info"), "PrintSuppInfoBox", this))
    , PrintNetsBox(checkBox(tr("Include &Net Pricing and Profit"), "PrintNetsBox", this))
    , PrintPrCodeBox(checkBox(tr("Include &Price Codes"), "PrintPrCodeBox", this))
    , PrintItemNumBox(checkBox(tr("Include Supplier &Item Number"), "PrintItemNumBox", this))
    , PrintRatingsBox(checkBox(tr("Include Supplier &Ratings"), "PrintRatingsBox", this))
    , PrintSuppBasicBox(checkBox(tr("Include &Supplier Basic Info"), "PrintSuppBasicBox", this))
    , PrintListPricesBox(
          checkBox(tr("Include &List Pricing (if different)"), "PrintListPricesBox", this))
    , OKBtn(new QPushButton(tr("&OK"), this))
    , CancelBtn(new QPushButton(tr("&Cancel"), this))
    , m_fields({ { ReportField::SuppContact, PrintSuppInfoBox },
                 { ReportField::Nets, PrintNetsBox },
                 { ReportField::PriceCodes, PrintPrCodeBox },
                 { ReportField::ItemNum, PrintItemNumBox },
                 { ReportField::Ratings, PrintRatingsBox },
                 { ReportField::SuppBasic, PrintSuppBasicBox },
                 { ReportField::ListPrices, PrintListPricesBox } })
{
    Label1->setObjectName(QStringLiteral("Label1"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    setWindowTitle(ReportOptionsCaption(mode));

    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    // A word-wrapped label has no natural width of its own; fixing it settles the line breaks, and
    // with them the height that the fixed-size dialog is built around.
    Label1->setFixedWidth(TextWidth);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    for (const FieldBox &field : m_fields) {
        field.box->setChecked(ReportFieldChecked(Settings.PrintDtlOps, field.bit));
        layout->addWidget(field.box);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TfrmPrintDtlOps::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPrintDtlOps::OKBtnClick()
{
    // The gates depend on whether net pricing and supplier contact are checked at this moment. The
    // first password not given ends the attempt with the dialog still open and nothing saved, so
    // the user can uncheck the box and press OK again.
    for (const int feature :
         DetailReportGates(PrintNetsBox->isChecked(), PrintSuppInfoBox->isChecked())) {
        if (!RequireFeaturePassword(feature))
            return;
    }
    QList<OptionCheck> checks;
    // Unchecked boxes are passed on too, because the setting is replaced as a whole and not merged
    // with its old value.
    for (const FieldBox &field : m_fields)
        checks.append({ field.bit, field.box->isChecked() });
    Settings.PrintDtlOps = ReportFieldOps(checks);
    // Inside this class the name means the bool member, which hides the QDialog::Accepted result
    // code. Cancel leaves it at its initial false.
    Accepted = true;
    accept();
}
