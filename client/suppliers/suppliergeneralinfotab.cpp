// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/suppliergeneralinfotab.h"

#include "client/catalog/supplierrecord.h"
#include "client/suppliers/suppliertabfields.h"
#include "common/protocol/supplierpolicyrecord.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

// Turns a supplier's record and policy record into the label texts of the general information
// page. The three free functions phrase the two charges and the market for showRecord, while
// showPolicies fills the policy labels straight from the policy record. The two calls write to
// separate labels, so they can come in either order and one can be repeated without the other. The
// page opens nothing itself: a click on its link only emits a signal for the window to act on.
QString SampleChargeText(const SupplierRecord &record)
{
    switch (record.triState(SupplierField::SampleCharge)) {
    case TriState::Yes:
        return QStringLiteral(" Yes");
    case TriState::No:
        return QStringLiteral(" No");
    case TriState::NotStated:
        break;
    }
    return {};
}

QString CatalogChargeText(const SupplierRecord &record)
{
    switch (record.triState(SupplierField::CatalogCharge)) {
    case TriState::Yes: {
        // The amount is added only when there is one: "5.00" gives " Yes - $5.00", an empty amount
        // gives just " Yes".
        const QString amount = record.text(SupplierField::CatalogChargeAmount);
        return amount.isEmpty() ? QStringLiteral(" Yes") : QStringLiteral(" Yes - $") + amount;
    }
    case TriState::No:
        return QStringLiteral(" No");
    // An unstated charge ends in an empty text, so the label stays blank instead of claiming "
    // No".
    case TriState::NotStated:
        break;
    }
    return {};
}

QString GeographicMarketText(const SupplierRecord &record)
{
    // An empty market counts as worldwide. With the NAFTA flag set as well, the result is "
    // Worldwide; NAFTA Proficient".
    QString market = record.text(SupplierField::GeographicMarket);
    if (market.isEmpty())
        market = QStringLiteral("Worldwide");
    QString text = u' ' + market;
    if (record.flag(SupplierField::NaftaProficient))
        text += QStringLiteral("; NAFTA Proficient");
    return text;
}

SupplierGeneralInfoTab::SupplierGeneralInfoTab(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    Label42 = new QLabel(QStringLiteral(
        "This is a brief summary of the supplier's standard policies and charges.  Click View "
        "General Info Page for more information."));
    Label42->setObjectName(QStringLiteral("Label42"));
    Label42->setWordWrap(true);
    layout->addWidget(Label42);

    auto *form = new QFormLayout;
    SampleChg = AddSupplierTabField(form, QStringLiteral("Sample Charge:"), "SampleChg");
    CatChg = AddSupplierTabField(form, QStringLiteral("Catalog Charge:"), "CatChg");
    GeoMarket = AddSupplierTabField(form, QStringLiteral("Geographic Market:"), "GeoMarket");
    OrderFld = AddSupplierTabField(form, QStringLiteral("Order Changes:"), "OrderFld");
    CancelFld = AddSupplierTabField(form, QStringLiteral("Cancellations:"), "CancelFld");
    CoOpFld = AddSupplierTabField(form, QStringLiteral("Co-Op/Self-Promo:"), "CoOpFld");
    ProofFld = AddSupplierTabField(form, QStringLiteral("Proofs/Specs:"), "ProofFld");
    LessMinFld = AddSupplierTabField(form, QStringLiteral("Less Than Min:"), "LessMinFld");
    OversFld = AddSupplierTabField(form, QStringLiteral("Over/Underruns:"), "OversFld");
    ShipFld = AddSupplierTabField(form, QStringLiteral("Shipping:"), "ShipFld");
    WarrantyFld = AddSupplierTabField(form, QStringLiteral("Warranties:"), "WarrantyFld");
    TermsFld = AddSupplierTabField(form, QStringLiteral("Payment Terms:"), "TermsFld");
    ReturnsFld = AddSupplierTabField(form, QStringLiteral("Returns:"), "ReturnsFld");
    OtherFld = AddSupplierTabField(form, QStringLiteral("Other:"), "OtherFld");
    layout->addLayout(form);

    // The "#" target is only there to make the text a link. QLabel does not open links by itself
    // unless told to, so a click arrives as linkActivated.
    GenInfPgBtn = new QLabel(
        QStringLiteral("<a href=\"#\">\u00bb View Supplier's General Information Page</a>"));
    GenInfPgBtn->setObjectName(QStringLiteral("GenInfPgBtn"));
    GenInfPgBtn->setTextFormat(Qt::RichText);
    // Both flags are set so that the link can be followed with the keyboard as well as with the
    // mouse.
    GenInfPgBtn->setTextInteractionFlags(Qt::LinksAccessibleByMouse
                                         | Qt::LinksAccessibleByKeyboard);
    // linkActivated carries the link target; the connected signal takes no argument, so Qt drops
    // it.
    connect(GenInfPgBtn, &QLabel::linkActivated, this,
            &SupplierGeneralInfoTab::generalInfoPageRequested);
    layout->addWidget(GenInfPgBtn);
    layout->addStretch();
}

void SupplierGeneralInfoTab::showRecord(const SupplierRecord &record)
{
    // Each setText replaces the whole label, so a charge the new supplier does not state also
    // wipes the previous supplier's text.
    SampleChg->setText(SampleChargeText(record));
    CatChg->setText(CatalogChargeText(record));
    GeoMarket->setText(GeographicMarketText(record));
}

void SupplierGeneralInfoTab::showPolicies(const SupplierPolicyRecord &policies)
{
    // An empty record clears the label completely, while a filled one puts a space before the
    // text, like the record fields above. The record is captured by reference, which holds because
    // the lambda is used only within this call.
    const auto show = [&policies](QLabel *field, int policyField) {
        field->setText(policies.isEmpty() ? QString() : u' ' + policies.text(policyField));
    };
    show(OrderFld, SupplierPolicyField::OrderChanges);
    show(CancelFld, SupplierPolicyField::Cancellations);
    show(CoOpFld, SupplierPolicyField::CoOp);
    show(ProofFld, SupplierPolicyField::Proofs);
    show(LessMinFld, SupplierPolicyField::LessThanMinimum);
    show(OversFld, SupplierPolicyField::Overruns);
    show(ShipFld, SupplierPolicyField::Shipping);
    show(WarrantyFld, SupplierPolicyField::Warranties);
    show(TermsFld, SupplierPolicyField::PaymentTerms);
    show(ReturnsFld, SupplierPolicyField::Returns);
    show(OtherFld, SupplierPolicyField::Other);
}
