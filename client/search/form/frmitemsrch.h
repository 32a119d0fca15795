// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>
#include <QString>
#include <QtGlobal>

class QLabel;
class QLineEdit;
class QPushButton;

// "Item Search": the item number, item or brand name and keywords to look for in one
// supplier's catalog. It sends nothing: it edits the caller's three texts, which after it
// closes hold what was entered (trimmed, upper case) when the user searched, and are all empty
// when the dialog was closed any other way.
class TfrmItemSrch : public QDialog
{
    Q_OBJECT

public:
    // owner null: the dialog belongs to the active window (the main window) and is centred
    // on it.
    TfrmItemSrch(QString *itemNumber, QString *itemName, QString *keywords, QWidget *owner);

    QLabel *Label1;
    QLabel *ItemNumLabel;
    QLabel *ItemNameLabel;
    QLabel *KeywordsLabel;
    QLineEdit *ItemNum;
    QLineEdit *ItemName;
    QLineEdit *Keywords;
    QPushButton *SrchBtn;
    QPushButton *ClearBtn;
    QPushButton *CancelBtn;

    // Every way of closing ends here: unless the user searched, the texts are emptied.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormActivate();
    void ItemNumChange();
    void SrchBtnClick();
    void ClearBtnClick();

    QString *m_itemNumber;
    QString *m_itemName;
    QString *m_keywords;
    bool m_searched = false;
};

// The supplier window's "Search for Item" on a supplier: TfrmItemSrch and the supplier
// window's product search (the runSupplierSearch service) in the tab of the slot, until
// products are found or the user stops. Without that service no search can run and nothing
// is shown.
bool SearchSupplierItems(QWidget *owner, int slot, qint32 supplierId);
