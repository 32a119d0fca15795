// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QWidget>

class QLabel;
class SupplierPolicyRecord;
class SupplierRecord;

// "General Info": a supplier's standard charges and policies. Shared by the supplier
// information window and the product detail window, which embed it as a page and feed it:
//
//   tab->showRecord(record);           // with the rest of the record, on each supplier shown
//   tab->showPolicies({});             // clears the policies of the previous supplier
//   policyTabs.EnsureSupplierPolicies(record.number()); // when the page becomes active
//   connect(tab, &SupplierGeneralInfoTab::generalInfoPageRequested, ...); // open page "G01"
class SupplierGeneralInfoTab : public QWidget
{
    Q_OBJECT
public:
    explicit SupplierGeneralInfoTab(QWidget *parent = nullptr);

    // The charges and the market from the supplier record.
    void showRecord(const SupplierRecord &record);
    // The policy fields; an empty record clears them.
    void showPolicies(const SupplierPolicyRecord &policies);

    QLabel *Label42;
    QLabel *SampleChg;
    QLabel *CatChg;
    QLabel *GeoMarket;
    QLabel *OrderFld;
    QLabel *CancelFld;
    QLabel *CoOpFld;
    QLabel *ProofFld;
    QLabel *LessMinFld;
    QLabel *OversFld;
    QLabel *ShipFld;
    QLabel *WarrantyFld;
    QLabel *TermsFld;
    QLabel *ReturnsFld;
    QLabel *OtherFld;
    // "» View Supplier's General Information Page"
    QLabel *GenInfPgBtn;

Q_SIGNALS:
    // The link was clicked: the window opens the supplier's general information page.
    void generalInfoPageRequested();
};

// The texts of the record's fields as the tab shows them.
QString SampleChargeText(const SupplierRecord &record);
QString CatalogChargeText(const SupplierRecord &record);
QString GeographicMarketText(const SupplierRecord &record);
