// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;

// "Rating History Trend for TAVO #<n>": the supplier's rating over time (command 1085), asked
// for once when the dialog is first shown and drawn as the trailing averages of the raw
// values (TrailingAverages), from point 0 to point n - 1, with the start and stop dates below
// and the grade scale beside. Fewer than two points say so in Msg instead.
class TfrmRateHist : public QDialog
{
    Q_OBJECT
public:
    TfrmRateHist(QWidget *owner, int supplierId);
    ~TfrmRateHist() override;

    // Connects when needed, asks for the history and draws it; Msg says why when there is
    // nothing to draw.
    void LoadHistory();
    void CloseBtnClick();

    int FSupplierId;

    QLabel *Msg;
    QChartView *RatingsChart;
    QLineSeries *RatingsSeries;
    QLabel *StartDateLbl;
    QLabel *StopDateLbl;
    QWidget *RatingBar;
    QPushButton *CloseBtn;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_loadStarted = false;
};

// The rating history dialog while it is shown; null otherwise.
extern TfrmRateHist *frmRateHist;

// Shows the supplier's rating history modally and frees it.
void ShowRatingHistory(int supplierId);
