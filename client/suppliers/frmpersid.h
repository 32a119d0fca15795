// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

// "Personal IDs": the user walks through the whole supplier directory (command 1014) and types
// a personal ID for any supplier. Every change of the selected line saves the ID of the
// supplier being left (SetPersonalId) before the next supplier's ID is shown; a save that
// stores nothing keeps the user on that supplier. The IDs never leave the computer.
class TfrmPersID : public QDialog
{
    Q_OBJECT
public:
    static constexpr int HelpContext = 5;
    static constexpr int MaxPersonalId = 30;
    // Lines a wheel step moves the selection.
    static constexpr int WheelLines = 5;

    explicit TfrmPersID(QWidget *owner);
    ~TfrmPersID() override;

    // Fills List and IDs from the server sorted by searchBy (0-5) and shows the first line.
    // False, the lists as they were, without a connection or with an empty reply.
    bool LoadSupplierList(int searchBy);
    // Saves the supplier being left, then shows the selected supplier's ID.
    void ShowSelected();
    // 38 stored (or nothing to store), 0 write failure, -1 the user kept a colliding ID with
    // its supplier; 1 when no supplier is current.
    int SaveCurrent();

    // The search-by index the user chose (0 where the choice is hidden).
    int ChosenSearchBy() const;
    QString CurrentSupplier() const { return m_currentSupplier; }

    void FormActivate();
    void SrchByClick();
    void ListClick();
    void SaveBtnClick();
    void ClearBtnClick();
    void HelpBtnClick();
    void TimedCloseTimer();
    void TyperChange();
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    void ShowAllBtnClick();
    void ShowWithBtnClick();
    void ShowWithoutBtnClick();

    // Opens the help file at a context; empty: no help.
    std::function<void(int context)> showHelp;

    QLabel *Label1;
    QGroupBox *SrchBy;
    QList<QRadioButton *> SrchByItems;
    QGroupBox *GroupBox1;
    QRadioButton *ShowAllBtn;
    QRadioButton *ShowWithBtn;
    QRadioButton *ShowWithoutBtn;
    QLabel *Label2;
    QLineEdit *Typer;
    QListWidget *List;
    QListWidget *IDs;
    QLabel *Label28;
    QLineEdit *PersID;
    QPushButton *SaveBtn;
    QPushButton *ClearBtn;
    QPushButton *HelpBtn;
    QTimer *TimedClose;

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape and the title bar's close save as "&Close" does.
    void reject() override;

private:
    // Selects row (-1: none) without running ListClick.
    void selectRow(int row);
    // Enter or Down in Typer: into the list.
    void typerEnter();
    // A selection moved from PersID by delta lines.
    void stepFromPersID(int delta);
    // Keeps the lines whose supplier has (withIds) or has not a personal ID.
    void filterList(bool withIds);

    bool m_firstActivation = true;
    QString m_currentSupplier;
    int m_lastIndex = -1;
};

// The Personal IDs window while it is shown; null otherwise.
extern TfrmPersID *frmPersID;

// The Tools command: shows the window modally over owner and frees it.
void ShowPersonalIds(QWidget *owner, const std::function<void(int)> &showHelp = {});
