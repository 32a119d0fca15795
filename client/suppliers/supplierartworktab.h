// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class SupplierPolicyRecord;
class SupplierRecord;

// "Artwork": a supplier's art requirements and art charges. Shared by the supplier
// information window and the product detail window, fed like SupplierGeneralInfoTab:
// showRecord with the record, showPolicies with the policies (SupplierPolicyTabs).
class SupplierArtworkTab : public QWidget
{
    Q_OBJECT
public:
    explicit SupplierArtworkTab(QWidget *parent = nullptr);

    void showRecord(const SupplierRecord &record);
    // The policy fields; an empty record clears them.
    void showPolicies(const SupplierPolicyRecord &policies);

    QLabel *Label177;
    QLabel *ArtCapable;
    QLabel *ArtMinDPI;
    QLabel *SmartCompliant;
    QLabel *PMSMatching;
    QPlainTextEdit *ArtFormats;
    QLabel *ArtPlatforms;
    QPlainTextEdit *ArtSoftware;
    QLabel *PMSChg;
    QLabel *CopyChangeChg;
    QLabel *ArtChgHr;
    QLabel *ArtChgJob;
    QLabel *ProofChg;
    QLabel *SpecChg;
    QPlainTextEdit *ArtInfoFld;
    QLabel *CopyFld;
    QLabel *ImpMethFld;
    QPlainTextEdit *ImpColorsFld;
    QLabel *AddImpFld;
};
