// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/sessionwindow.h"
#include "client/suppliers/typingthrottle.h"

#include "common/protocol/suppliersearchcodec.h"

#include <QString>
#include <QWidget>

#include <array>

class PictureBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeWidget;

// "Supplier Search", the window of a supplier-search tab: jumps through the directory's
// supplier index by one of eight keys while the user types (command 1012), a window of 20 rows
// that is paged through the server, sixteen filters, and two local lists: the personal IDs and
// the recent searches. "&View Supplier" fetches the chosen supplier's record (1013) into the
// tab and shows it in the tab's supplier window.
//
// The server holds the index: the list never holds more than 20 rows of a key, and a page
// move asks only for the rows that scroll in. Typing is throttled (TypingThrottle): at most
// one request per 750 ms, the last carrying the whole text.
class TfrmSuppSrch : public QWidget, public SessionWindow
{
    Q_OBJECT
public:
    // The radio items of SrchBy beyond the server's keys.
    static constexpr int kPersonalIdKey = 8;
    static constexpr int kRecentKey = 9;
    static constexpr int kWindowRows = 20;
    static constexpr int kHelpContext = 31;

    explicit TfrmSuppSrch(int slot, QWidget *parent = nullptr,
                          TypingThrottle::Clock clock = {});
    ~TfrmSuppSrch() override;

    void BindMainActions(MainCommandBinder &binder) override;
    QWidget *sessionWidget() override { return this; }

    // A new tab's first showing: the first activation will run the first search.
    void PrepareNewSearch();
    // Ticks "New suppliers only", which runs a new search (the tab's argument "1").
    void SetNewSuppliersOnly();

    bool RunSearch(int key, const QString &typed);
    QString BuildFilterText() const;
    // The filters as the request carries them; nothing while they are off (keys 8 and 9).
    std::optional<SupplierSearchFilter> BuildFilter() const;
    bool ScrollList(int delta);
    void ShowPersonalIdList();
    void ShowRecentSearches();
    void ShowPagingButtons(bool show);

    void SrchByClick();
    void TyperChange();
    // ChangeTimer fired: runs the throttled search when it is due.
    void ChangeTimerTimer();
    void FilterChange();
    void FilterZipChange();
    void PrefGroupsOnlyClick();
    void SelectGroupsClick();
    void ClearFilterClick();
    void ViewBtnClick();
    void ListClick();
    void AdPicClick();
    void HelpBtnClick();
    // A paging button went down (1 large up, 2 up, 3 down, 4 large down) or came up.
    void PagingButtonDown(int which);
    void PagingButtonUp();
    void MoveTimerTimer();

    int CurrentKey() const;

    QGroupBox *SrchByGroup;
    QButtonGroup *SrchBy;
    std::array<QRadioButton *, 10> SrchByItems {};
    QLineEdit *Typer;
    QTreeWidget *List;
    QPushButton *LgUpBtn;
    QPushButton *UpBtn;
    QPushButton *DnBtn;
    QPushButton *LgDnBtn;
    QPushButton *ViewBtn;
    PictureBox *AdPic;
    QGroupBox *FilterGroup;
    QLineEdit *FilterLine;
    QLineEdit *FilterCo;
    QLineEdit *FilterCity;
    QLineEdit *FilterName;
    QLineEdit *FilterRep;
    QLineEdit *FilterZip;
    QComboBox *FilterState;
    QComboBox *FilterCountry;
    QLineEdit *FilterZipRadius;
    QLabel *RadiusLbl;
    QCheckBox *PrefGroupsOnly;
    QRadioButton *PrefGroupsAll;
    QRadioButton *PrefGroupsSelected;
    QLabel *SelectGroups;
    QCheckBox *PersSuppNotesOnly;
    QCheckBox *SuppsNotRated;
    QCheckBox *SpecialsOnly;
    QCheckBox *ServiceProvidersOnly;
    QCheckBox *NewSuppliersOnly;
    QCheckBox *MinorityOwnedOnly;
    QPushButton *ClearFilter;
    QTimer *ChangeTimer;
    QTimer *MoveTimer;

    QString GroupSelection;
    int AdPictureId = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void FormActivate();
    void replaceRows(const QList<SupplierSearchRow> &rows);
    void fitListColumn();
    bool typerKey(QKeyEvent *key);
    bool listKey(QKeyEvent *key);
    void listSupplierProducts();

    int m_slot;
    TypingThrottle m_throttle;
    bool m_typingArmed = true;
    bool m_firstActivation = false;
    bool m_showingSupplier = false;
    bool m_srchByEnabled = true;
    int m_heldButton = 0;
};
