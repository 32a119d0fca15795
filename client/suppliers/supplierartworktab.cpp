// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/supplierartworktab.h"

#include "client/catalog/supplierrecord.h"
#include "client/suppliers/suppinfoutils.h"
#include "client/suppliers/suppliertabfields.h"
#include "common/protocol/supplierpolicyrecord.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The leading space matches the one that the other single-line fields of this tab put before their
// text.
QString yesNo(bool yes)
{
    return yes ? QStringLiteral(" Yes") : QStringLiteral(" No");
}

} // namespace

// Creates the fields once and keeps their pointers for the two fill methods. These share no field:
// showRecord() writes what comes from the supplier record, showPolicies() the art information,
// copy changes and the three imprint fields. Both must run when the supplier changes, or the tab
// mixes two suppliers.
SupplierArtworkTab::SupplierArtworkTab(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    Label177 = new QLabel(QStringLiteral(
        "For artwork questions, click the Contacts tab for art contact information."));
    Label177->setObjectName(QStringLiteral("Label177"));
    // Without wrapping, the sentence would force the tab to be at least as wide as its full
    // length.
    Label177->setWordWrap(true);
    layout->addWidget(Label177);

    // Has no parent until addLayout() below hands it to the outer layout, which then owns it.
    auto *form = new QFormLayout;
    ArtCapable = AddSupplierTabField(form, QStringLiteral("Electronic Art Capable:"), "ArtCapable");
    ArtMinDPI = AddSupplierTabField(form, QStringLiteral("Min. DPI Required:"), "ArtMinDPI");
    SmartCompliant = AddSupplierTabField(form, QStringLiteral("Sm@rt Compliant:"), "SmartCompliant");
    PMSMatching = AddSupplierTabField(form, QStringLiteral("PMS Color Matching Available:"), "PMSMatching");
    // Memos are filled with setPlainText() and can show several lines; the single-line fields take
    // setText().
    ArtFormats = AddSupplierTabMemo(form, QStringLiteral("Art Formats Accepted:"), "ArtFormats");
    ArtPlatforms = AddSupplierTabField(form, QStringLiteral("Art Platforms:"), "ArtPlatforms");
    ArtSoftware = AddSupplierTabMemo(form, QStringLiteral("Art Software:"), "ArtSoftware");
    PMSChg = AddSupplierTabField(form, QStringLiteral("PMS Charge:"), "PMSChg");
    CopyChangeChg = AddSupplierTabField(form, QStringLiteral("Copy Change Charge:"), "CopyChangeChg");
    ArtChgHr = AddSupplierTabField(form, QStringLiteral("Art Charge (per hr):"), "ArtChgHr");
    ArtChgJob = AddSupplierTabField(form, QStringLiteral("Art Charge (per job):"), "ArtChgJob");
    ProofChg = AddSupplierTabField(form, QStringLiteral("Proof:"), "ProofChg");
    SpecChg = AddSupplierTabField(form, QStringLiteral("Spec Sample:"), "SpecChg");
    ArtInfoFld = AddSupplierTabMemo(form, QStringLiteral("Art Information:"), "ArtInfoFld");
    CopyFld = AddSupplierTabField(form, QStringLiteral("Copy Changes:"), "CopyFld");
    ImpMethFld = AddSupplierTabField(form, QStringLiteral("Imprint Methods:"), "ImpMethFld");
    ImpColorsFld = AddSupplierTabMemo(form, QStringLiteral("Imprint Colors:"), "ImpColorsFld");
    AddImpFld = AddSupplierTabField(form, QStringLiteral("Add'l Imprints:"), "AddImpFld");
    layout->addLayout(form);
    // Takes up the spare height, so the rows stay together at the top of a tall window.
    layout->addStretch();
}

void SupplierArtworkTab::showRecord(const SupplierRecord &record)
{
    // Each state writes a text, so the previous supplier's answer is always replaced. An answer
    // that was not stated reads " Maybe" and is thereby kept apart from a plain no.
    switch (record.triState(SupplierField::ElectronicArt)) {
    case TriState::Yes:
        ArtCapable->setText(QStringLiteral(" Yes"));
        break;
    case TriState::No:
        ArtCapable->setText(QStringLiteral(" No"));
        break;
    case TriState::NotStated:
        ArtCapable->setText(QStringLiteral(" Maybe"));
        break;
    }
    const int dpi = record.integer(SupplierField::ArtMinDpi);
    // Zero counts as no requirement given and empties the field; 300 shows as " 300".
    ArtMinDPI->setText(dpi != 0 ? u' ' + QString::number(dpi) : QString());
    // Unlike the electronic art answer, these flags have two states only, so anything but a set
    // flag reads " No".
    SmartCompliant->setText(yesNo(record.flag(SupplierField::SmartCompliant)));
    PMSMatching->setText(yesNo(record.flag(SupplierField::PmsMatching)));
    ArtFormats->setPlainText(record.text(SupplierField::ArtFormats));
    // The space is added even to an empty text, so the field then holds a single space rather than
    // nothing.
    ArtPlatforms->setText(u' ' + record.text(SupplierField::ArtPlatforms));
    ArtSoftware->setPlainText(record.text(SupplierField::ArtSoftware));
    // Charges are shown exactly as chargeText() returns them, with no space put in front here.
    PMSChg->setText(record.chargeText(SupplierField::PmsCharge));
    CopyChangeChg->setText(record.chargeText(SupplierField::CopyChangeCharge));
    ArtChgHr->setText(record.chargeText(SupplierField::ArtChargeHour));
    ArtChgJob->setText(record.chargeText(SupplierField::ArtChargeJob));
    ProofChg->setText(record.chargeText(SupplierField::ProofCharge));
    SpecChg->setText(record.chargeText(SupplierField::SpecSampleCharge));
}

void SupplierArtworkTab::showPolicies(const SupplierPolicyRecord &policies)
{
    const bool empty = policies.isEmpty();
    // Tells a wholly empty record from an empty field: with no policies the three single-line
    // fields are truly blank, while a record lacking just this text gives one space. The captures
    // are by reference, so the lambda must not outlive this call.
    const auto line = [&](int field) { return empty ? QString() : u' ' + policies.text(field); };
    // The memos take their text without the space, so they need no test for an empty record.
    ArtInfoFld->setPlainText(policies.text(SupplierPolicyField::ArtInformation));
    CopyFld->setText(line(SupplierPolicyField::CopyChanges));
    ImpMethFld->setText(line(SupplierPolicyField::ImprintMethods));
    ImpColorsFld->setPlainText(policies.text(SupplierPolicyField::ImprintColours));
    AddImpFld->setText(line(SupplierPolicyField::AdditionalImprints));
}
