// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class TCM;
struct SessionRec;

// The sort dialog ("Sorting"): a key and a sub-key, each ascending or descending, and for a
// proximity sort the zip code to measure from. "Begin Sorting" runs the sort (RunSort) with the
// progress window in its place; the dialog closes itself when the sort ends, however it ends.
// A direct sort (a preset key) starts by itself on the first activation.
//
// The calling protocol: create it (plain, or with a preset sort), show it modally, redraw the
// list when Sorted is set, free it. It sorts the results of the tab setSort names, through CM
// unless setSort names another connection; without a tab it shows the defaults and sorts
// nothing.
class TfrmSort : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSort(QWidget *owner = nullptr);
    // A direct sort: a direction of 0 is the key's default direction.
    TfrmSort(QWidget *owner, int key, int direction, int subKey, int subDirection,
             const QString &zip);

    // "Catalog Prices", "Line Name; Catalog Prices", "Default".
    static QString SortDescription(int key, int subKey);

    void setSort(SessionRec *tab, TCM *cm);

    QLabel *Label1 = nullptr;
    QGroupBox *SortType1Box = nullptr;
    QComboBox *SortType1 = nullptr;
    QRadioButton *Sort1Ascend = nullptr;
    QRadioButton *Sort1Descend = nullptr;
    QGroupBox *SortType2Box = nullptr;
    QComboBox *SortType2 = nullptr;
    QRadioButton *Sort2Ascend = nullptr;
    QRadioButton *Sort2Descend = nullptr;
    QGroupBox *ProxOptions = nullptr;
    QLabel *ProxLabel = nullptr;
    QLineEdit *ProxZip = nullptr;
    QCheckBox *StayWithinCountry = nullptr;
    QPushButton *SortBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;
    QTimer *AutoStart = nullptr;

    quint8 FirstActivation = 1;
    int PresetKey = -1;
    int PresetSubKey = -1;
    int PresetDirection = 0;
    int PresetSubDirection = 0;
    // Cancel was pressed (in the dialog, or in the progress window while a sort runs).
    quint8 Cancelled = 0;
    // An ordering pass ran, so the order of the results may have changed.
    quint8 Sorted = 0;

    void FormActivate();
    void AutoStartTimer();
    // Either list's change by the user.
    void SortType1Change(QComboBox *list);
    // Enter in ProxZip starts the sort; true when the key was taken.
    bool ProxZipKeyPress(int key);
    void SortBtnClick();
    void CancelBtnMouseDown();
    void HelpBtnClick();
    void RunSort(int key, int direction, int subKey, int subDirection);

    // True while RunSort runs.
    bool Running() const { return m_running; }

    static constexpr int HelpContext = 33;
    // How long the sort may keep the event loop waiting: long enough that 100,000 entries
    // spend their time sorting, short enough that the busy indicator and Cancel stay live.
    static constexpr int EventSliceMs = 25;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    SessionRec &tab() const;
    void presetProximity();
    static int keyOf(const QComboBox *list);

    SessionRec *m_tab = nullptr;
    TCM *m_cm = nullptr;
    bool m_running = false;
};

// The sort dialog while it is shown by the match list; null otherwise.
extern TfrmSort *frmSort;
