// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDialog>
#include <QList>

class QLabel;
class QListWidget;
class QPushButton;

// "Catalog Index": the index of one supplier's catalog (command 1021), from which the user
// picks the page to show. The caller's page buffer holds the current page on entry and, on
// return, the chosen page; it is emptied by Close (or Esc), and left as it came by closing the
// window from its title bar, so the caller fetches the current page again.
class TfrmCatIndex : public QDialog
{
    Q_OBJECT
public:
    TfrmCatIndex(QWidget *owner, QByteArray &pageBuffer, const QString &nameText,
                 int supplierId);
    ~TfrmCatIndex() override;

    // Loads the list each time the dialog is shown.
    void FormShow();
    void IndexListClick();
    void IndexListDblClick();
    void CloseBtnClick();

    QLabel *CatalogMsg;
    QListWidget *IndexList;
    QPushButton *CloseBtn;
    QPushButton *SelectBtn;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void reject() override;

private:
    QByteArray &m_page;
    int m_supplierId;
    bool m_titleBarClose = false;
};

// The row to select for the current page: the last line whose page name equals it, without
// regard to case; the first line when none does; -1 for no lines.
int CatalogIndexSelection(const QList<QByteArray> &lines, QByteArrayView currentPage);
// Where a wheel notch moves the selection: 5 lines on, or to the last line when fewer than 5
// follow; 5 lines back, or to the first line from any of the first 6.
int CatalogIndexWheelRow(int row, int count, bool down);

// Shows the dialog modally for the supplier; the chosen page, or empty when none was chosen.
QByteArray ChooseCatalogIndexPage(const QByteArray &currentPage, const QString &nameText,
                                  int supplierId);
