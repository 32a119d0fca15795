// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/sessionwindow.h"
#include "common/protocol/specialscodec.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class PictureBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
namespace report {
class ReportCanvas;
}

// The special offers browser of a tab (the slot's SpecialsForm): pages one at a time through
// a list of specials (command 1026), showing each special's record (1027) with its supplier
// (the tab's SupplierText), the scanned sheet in the tab's catalog viewer and a printable
// special sheet.
//
// The window commits a special only once it has been read whole, with its supplier: until
// then SpecialPosition, CurrentSpecial, the fields and the buttons stay those of the special
// shown, so a withdrawn special, a withdrawn supplier or a lost connection leaves Previous,
// Next, Picture, Supplier Info and the printed sheet in step with what the user sees.
class TfrmSpecial : public QWidget, public SessionWindow
{
    Q_OBJECT
public:
    explicit TfrmSpecial(int slot, QWidget *parent = nullptr);
    ~TfrmSpecial() override;

    void BindMainActions(MainCommandBinder &binder) override;
    QWidget *sessionWidget() override { return this; }

    // Asks for the specials of a supplier (0: every supplier), narrowed by a and b (a product's
    // fields; 0: not narrowed). Replaces the list; true when the reply was read whole and holds
    // at least one special.
    bool LoadSpecialList(int supplierNumber, int a, int b);
    // backForm: the window Back returns to (null: the home page). Unless keepNote the note
    // points at the Picture button; Supplier Info is shown exactly when showSupplierButton.
    void SetCaller(QWidget *backForm, bool keepNote, bool showSupplierButton);

    // Shows the special at SpecialPosition.
    bool ShowSpecial();
    // Shows the special at position (1-based) and makes it the current one; false, with the
    // window as it was, when the position is outside the list or the special or its supplier
    // could not be read (the user has been told why).
    bool ShowSpecialAt(int position);

    // Handlers.
    void ShowFormDoTimer();
    void NextBtnClick();
    void PrevBtnClick();
    // Enter in the number box.
    void NumEnter();
    void SuppInfoBtnClick();
    void PicBtnClick();
    void PersIDKeyPress();
    void AdPicClick();
    void BackBtnClick();
    void PrintRptClick();
    void ExportRptClick();
    // format: 0 PDF, 1 Word, 2 JPEG (the send entry's tag).
    void SendRptClick(int format);
    // The report callback: the sheet of CurrentSpecial with the tab's supplier.
    void SpecialReportPrint(report::ReportCanvas &canvas);

    int slot() const { return m_slot; }

    // State.
    bool FirstActivation = true;
    QPointer<QWidget> BackForm;
    // The numbers of the list request's reply.
    QList<qint32> SpecialIds;
    int SpecialPosition = 0;
    int SpecialCount = 0;
    // Nothing until a special has been shown.
    std::optional<SpecialRecord> CurrentSpecial;
    int AdPictureId = 0;

    // Controls.
    QLineEdit *Categories, *TAVONum, *Supplier, *LineName, *PersID, *Title, *Expires, *Num;
    QPlainTextEdit *Desc;
    QLabel *Total, *ScanMsg;
    QPushButton *PrevBtn, *NextBtn, *PicBtn, *SuppInfoBtn;
    PictureBox *AdPic;
    QTimer *ShowFormDo;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void showFields(const QByteArray &supplier);

    int m_slot;
};
