// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/search/criteria/searchrun.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class TCM;
struct SessionRec;

// The searching window: a small frameless picture, centred on its owner, shown modally while
// one product search runs (RunProductSearch) for the active tab. Its first activation sets the
// hourglass and starts Timer, whose one turn runs the search and closes the window. A running
// search cannot be cancelled, so the window refuses Escape and closing.
//
// The calling protocol: fill the tab's Criteria, then Execute (or create the window, give it
// the tab with setSearch, exec() it and read Outcome()), then look at the tab's results.
class TfrmSrch : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSrch(QWidget *owner = nullptr);
    ~TfrmSrch() override;

    // Creates the window over owner, runs the search of the slot's tab over CM while it shows
    // modally (kept in frmSrch meanwhile) and frees it.
    static SearchRunOutcome Execute(QWidget *owner, int slot);

    // The tab and connection the run uses; without them the window runs nothing (NotRun).
    void setSearch(SessionRec *tab, TCM *cm);
    SearchRunOutcome Outcome() const { return m_outcome; }

    QFrame *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    // Hidden, and does nothing: kept for the window's layout.
    QPushButton *CancelBtn = nullptr;
    // The moving ball and its timer stay switched off.
    QFrame *Ball = nullptr;
    QTimer *MoveBallTimer = nullptr;
    QTimer *Timer = nullptr;

    quint8 FirstActivation = 1;
    // 1 when the search gave no new results and a box said why (the server refused it, its
    // reply could not be read, or it did not run); Outcome() tells which.
    quint8 SearchFailed = 0;

    void FormActivate();
    void TimerTimer();
    void CancelBtnClick();

    static constexpr int Width = 224;
    static constexpr int Height = 125;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restoreCursor();

    SessionRec *m_tab = nullptr;
    TCM *m_cm = nullptr;
    bool m_cursorSet = false;
    bool m_done = false;
    SearchRunOutcome m_outcome = SearchRunOutcome::NotRun;
};

// The searching window while it is shown by Execute; null otherwise.
extern TfrmSrch *frmSrch;
