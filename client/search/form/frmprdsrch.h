// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/search/form/prdsrchcontrols.h"
#include "client/session/sessionwindow.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <memory>

struct SearchFormState;
class PrdSrchPickList;
class PrdSrchSuppliers;
class PrdSrchFields;

// The window of a product search tab: the form on which the user puts together the criteria
// of one search, with the pick list of the server's words beside the field that has the
// focus. The criteria live in SearchFormState: readState() and writeState() are the one
// place each where the controls and the state meet, and the rules about criteria work on the
// state. The form's own writes are guarded by TrackChanges, so they start no list request.
class TfrmPrdSrch : public QWidget, public SessionWindow, public PrdSrchControls
{
    Q_OBJECT
public:
    // slot: the tab whose searches the form starts.
    explicit TfrmPrdSrch(int slot, QWidget *parent = nullptr);
    ~TfrmPrdSrch() override;

    // Tab machinery.
    bool PrepareNewSearch();
    void LoadCriteriaLine(const QByteArray &line);
    void PresetCriteria(int kind, const QString &text, int number);
    void ClearCriteria();
    void BindMainActions(MainCommandBinder &binder) override;
    QWidget *sessionWidget() override { return this; }

    // The criteria as the controls hold them, and back.
    SearchFormState readState() const;
    void writeState(const SearchFormState &state);

    // Server lists of the origin, trade-show and compliance boxes (command 1089, once a run).
    bool LoadSearchLists();

    // The pick list.
    bool FillPickList(int kind, const QString &prefix);
    void TakePickListWord(bool fromList);
    bool InsertAtCaret(const QString &text, bool replaceTerm, bool fromList);
    bool IsKnownPickWord(int kind, const QString &word);
    bool ScrollPickList(int step);
    void LoadPersonalIdPickList();
    bool ChangePickWord(char letter, int categoryNumber, const QString &oldWord,
                        const QString &newWord);
    bool ValidatePickWord(int kind, QLineEdit *edit, const QString &name);
    QStringList pickWords() const;

    // Handlers the tests and the tab machinery reach.
    void FormActivate();
    void ShowFormDoTimer();
    // False when the category was refused (told, and the field emptied).
    bool EntCatExit();
    // Runs a category exit that a click put off; false when it refused the category.
    bool SettleCategoryExit();
    void ClearBtnClick(QPushButton *button);
    void SrchBtnClick();
    void PrefGroupSelectClick();
    void ChangeTimerTimer();
    void HelpBtnClick();
    void BackBtnClick();

    // Saved, recent and default searches.
    void FillHistoryList();
    void LoadSrchBtnClick();
    void SrchHistListChange(int n);
    void SaveAsDefaultClick();
    bool SaveDefaultSearch();
    void LoadDefaultSearch();

    // Suppliers.
    int SupplierLookupType() const;
    void SetSupplierLookupType(int type);
    bool AddSupplierToList(int type, const QString &text);
    void AddSuppBtnClick();

    void AdPicClick();
    void ResearchAssistClick();
    // After the layout settled: the pick list's height is 20 rows.
    void ElasticForm1AfterResize();
    // F5: renames or deletes the pick list's selected keyword, theme or colour.
    void KeywordChangeKey();

    // Form state, in the order the window keeps it.
    quint8 Resizing = 0;
    quint8 Preparing = 0;
    quint8 Closing = 0;
    quint8 AdPending = 0;
    quint8 TrackChanges = 1;
    int CurrentKind = 0;
    int MoveDirection = 0;
    int CategoryNumber = 0;
    QString PrefGroupSelection;
    quint8 AutoSearchPending = 0;
    quint8 WildcardPick = 0;
    QString WildcardPrefix;
    int AdPictureId = 0;
    quint8 FirstActivation = 0;

    static constexpr int HelpContext = 34;
    static constexpr int LabelHelpContext = 30;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void connectControls();
    bool formKeyDown(QKeyEvent *key);
    void wordListFieldChanged();
    void pendingCategoryExit();
    void nextControl(QWidget *from);
    void EntClrChange();
    void EntPrdTmChange();
    void EntRatingChange();
    void UncheckOptionsClick();
    void KeyNormalModeClick();
    void LoadHistoryEntry(int n);

    // The pick list, the suppliers and the fields work on the form's controls and state, and
    // move the focus as the form's own handlers do.
    friend class PrdSrchPickList;
    friend class PrdSrchSuppliers;
    friend class PrdSrchFields;
    std::unique_ptr<PrdSrchPickList> m_pickList;
    std::unique_ptr<PrdSrchSuppliers> m_suppliers;
    std::unique_ptr<PrdSrchFields> m_fields;
    QList<QByteArray> m_historyLines;
    // A category exit waits for the click that caused it.
    bool m_categoryExitPending = false;
    int m_slot;
};
