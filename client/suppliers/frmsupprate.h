// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/ratingcodec.h"

#include <QDialog>

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class RatingRadioGroup;
class SupplierRecord;

// "Supplier Rating": the user's own grades of a supplier in five categories, read from the
// server when the dialog is first shown (command 1024) and saved with Save (1025). An empty
// reply (or none) closes the dialog at once without a message of its own. A grade the record
// does not hold selects nothing in its group, and a group with nothing selected saves as -1,
// so the user never submits a grade they did not give.
class TfrmSuppRate : public QDialog
{
    Q_OBJECT
public:
    // The comment holds at most this many characters.
    static constexpr int MaxCommentLength = 500;

    TfrmSuppRate(QWidget *owner, const SupplierRecord &supplier);
    ~TfrmSuppRate() override;

    // Asks for the user's rating and shows it; false (controls untouched) on an empty reply.
    bool LoadRating();
    // The grades the groups show, -1 where nothing is selected.
    RatingGrades SelectedGrades() const;

    void TellSuppYesClick();
    void SaveBtnClick();
    void RatingInfoLinkClick();
    void CancelBtnClick();

    int FSupplierId;
    // The all-F notice was shown: the next Save goes on.
    bool FAllFShown = false;

    QLabel *SuppName;
    RatingRadioGroup *ProdQuality;
    RatingRadioGroup *Delivery;
    RatingRadioGroup *CustServ;
    RatingRadioGroup *DecorationQuality;
    RatingRadioGroup *ProblemRes;
    QPlainTextEdit *SuppComment;
    QRadioButton *TellSuppYes;
    QRadioButton *TellSuppNo;
    QLabel *LastUpdated;
    QLabel *NeedsNewRatingMsg;
    QLabel *RatingInfoLink;
    QPushButton *SaveBtn;
    QPushButton *CancelBtn;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormActivate();
    std::array<RatingRadioGroup *, RatingCategoryCount> groups() const;

    bool m_loadStarted = false;
};

// The rating dialog while it is shown; null otherwise.
extern TfrmSuppRate *frmSuppRate;

// Shows the rating dialog for the supplier modally and frees it.
void ShowSupplierRating(const SupplierRecord &supplier);
