// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "Properties" of a Project Center folder or item: its name, when it was created, last
// modified and last opened, and its owner. The last two lines are left out when the server
// has nothing for them. Load it first; show it only when Load succeeds.
class TfrmProjectCtrProps : public QDialog
{
    Q_OBJECT
public:
    // folder: id is a folder's id, else an item's key.
    TfrmProjectCtrProps(QWidget *owner, bool folder, qint32 id);

    // Asks the server; false, after saying so, when the properties could not be had.
    bool Load();

    QLabel *Title;
    QLabel *FolderPic;
    QLabel *ItemPic;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *CreateDate;
    QLabel *LastUpdate;
    QLabel *LastAccess;
    QLabel *OwnerName;
    QPushButton *OKBtn;

private:
    bool FetchProperties();

    bool m_folder;
    qint32 m_id;
};
