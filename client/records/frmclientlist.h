// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/sessionwindow.h"

#include <QByteArray>
#include <QDialog>

class ClientCardView;
class ClientRecord;
class QAction;
class QMenu;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCM;

// The client address book: the user's clients as cards, with a filter, the sort by File As or
// company, shared clients, letter buttons and the editor. As a session tab it stays open; as a
// picker (CreatePicker) it is shown modally and leaves the chosen client's record in result.
class TfrmClientList : public QDialog, public SessionWindow
{
    Q_OBJECT
public:
    static constexpr int HelpContext = 3;

    // The tab's window.
    explicit TfrmClientList(TCM &cm, QWidget *parent = nullptr);
    static TfrmClientList *CreatePicker(TCM &cm, QWidget *owner, bool showSelect,
                                        ClientRecord *result);

    // Reloads the cards with the current filter, sort and shared choice.
    void reload();
    bool isTab() const { return m_isTab; }

    // As a tab: the main window's page help (and F1) opens the address book's topic.
    void BindMainActions(MainCommandBinder &binder) override;
    QWidget *sessionWidget() override { return this; }
    int sortBy() const { return m_sortBy; }
    QString filter() const { return m_filter; }

    QLineEdit *LookFor = nullptr;
    QPushButton *GoBtn = nullptr;
    QPushButton *LookForCancel = nullptr;
    QLabel *FilterLabel = nullptr;
    QRadioButton *SortByName = nullptr;
    QRadioButton *SortByCompany = nullptr;
    QCheckBox *ViewShared = nullptr;
    ClientCardView *ContactsTable = nullptr;
    QPushButton *SelectBtn = nullptr;
    QPushButton *NewBtn = nullptr;
    QPushButton *EditBtn = nullptr;
    QPushButton *DeleteBtn = nullptr;
    QPushButton *ImportBtn = nullptr;
    QPushButton *PrintBtn = nullptr;
    QPushButton *ExportBtn = nullptr;
    QPushButton *HelpBtn = nullptr;
    QPushButton *CloseBtn = nullptr;
    // The cards' pop-up menu: "&Open" and "&Delete" for the card right-clicked.
    QMenu *PopupMenu = nullptr;
    QAction *PopUpOpen = nullptr;
    QAction *PopUpDelete = nullptr;
    // "123" first, then A to Z.
    QList<QPushButton *> LetterButtons;

    // The target character of a letter button: '1' for "123", else its letter.
    void DirNumBtnClick(QChar target);

    // Loads as it is shown, before the window appears: the wait for the server lets events
    // through, which must not meet a window half shown.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TfrmClientList(TCM &cm, QWidget *parent, bool isTab);
    void build();
    void updateSelection();
    void reloadAndUpdate();
    void applyFilter();
    void cancelFilter();
    void openCard();
    void popUpMenu(const QPoint &at);
    void select();
    void editClient(int clientId);
    void deleteClient();
    void importContacts();
    void printList();
    void exportList();

    TCM &m_cm;
    bool m_isTab = true;
    ClientRecord *m_result = nullptr;
    QString m_filter;
    int m_sortBy = 0;
};
