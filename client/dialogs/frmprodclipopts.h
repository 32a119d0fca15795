// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// Which fields of a product "Copy to Clipboard" takes (Settings.ProductClipOptions). "&Go"
// stores the choice and sets the caller's flag to 0; "&Cancel", like any other close, sets it
// to 1 and stores nothing.
class TfrmProdClipOpts : public QDialog
{
    Q_OBJECT

public:
    TfrmProdClipOpts(QWidget *owner, int &cancelled);

    QGroupBox *FieldsGroup;
    QLabel *Label1;
    QLabel *Label2;
    // In bit order, from ItemNum (0x00001) to Picture (0x10000); each named after its field.
    QList<QCheckBox *> FieldBoxes;
    QPushButton *GoBtn;
    QPushButton *CancelBtn;

    void reject() override;

private:
    void GoBtnClick();

    int &m_cancelled;
};
