// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// "Multi-line Rep Information": one of a supplier's multi-line representatives (command 1094),
// fetched when the dialog first becomes active. Without a connection or with an empty reply
// it closes at once without a message of its own (the connect has told the user why). A
// double click on the e-mail address opens a new message to it, on the web address the site.
class TfrmRepInfo : public QDialog
{
    Q_OBJECT
public:
    // The edits hold at most this many characters.
    static constexpr int MaxFieldLength = 200;

    TfrmRepInfo(QWidget *owner, int repId);
    ~TfrmRepInfo() override;

    // Connects when needed, asks for the representative and fills the edits; false (edits
    // untouched) without a connection or with an empty reply.
    bool LoadRepInfo();

    void EmailDblClick();
    void WebDblClick();
    void CloseBtnClick();

    int FRepId;

    QGroupBox *GroupBox;
    QLineEdit *Company;
    QLineEdit *Name;
    QLineEdit *Address;
    QLineEdit *City;
    QLineEdit *State;
    QLineEdit *Zip;
    QLineEdit *Country;
    QLineEdit *Phone;
    QLineEdit *Fax;
    QLineEdit *Email;
    QLineEdit *Web;
    QLineEdit *Territory;
    QPushButton *CloseBtn;

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormActivate();

    // The dialog fetches once: Qt activates it again every time the user comes back to it.
    bool m_loadStarted = false;
};

// The representative dialog while it is shown; null otherwise.
extern TfrmRepInfo *frmRepInfo;

// The double click on a representatives list (filled by FillIdListView): shows the dialog for
// the selected row's representative modally and frees it. Nothing without a selected row;
// false then.
bool ShowSelectedRepInfo(QTreeWidget *repList);
