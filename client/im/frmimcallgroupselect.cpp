// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/frmimcallgroupselect.h"

#include "common/win1252codec.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Shows the candidates in a list and keeps the one the user settles on. The buttons, a
// double-click and the keys all end in GoBtnClick or CancelBtnClick, which set m_chosen before
// they close the dialog, so chosen() can be read once it has closed. The list is filled in the
// order of m_candidates, and the row that chosenRow returns is used as an index into it.
TfrmIMCallGroupSelect::TfrmIMCallGroupSelect(const QList<im::CallCandidate> &candidates,
                                             QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                  | Qt::WindowTitleHint)
    , m_candidates(candidates)
{
    setWindowTitle(u"TAVOim Call Group Selection"_s);
    setFixedSize(309, 174);

    auto *prompt
        = new QLabel(u"Select the group from the list that you would like to contact."_s, this);
    prompt->setWordWrap(true);
    CallGroupList = new QListWidget(this);
    for (const im::CallCandidate &candidate : m_candidates)
        CallGroupList->addItem(Win1252Codec::toUnicode(candidate.label));
    GoBtn = new QPushButton(u"Go"_s, this);
    GoBtn->setEnabled(false);
    CancelBtn = new QPushButton(u"Cancel"_s, this);

    // Chosen, not merely current: the list makes its first entry current when it gets focus.
    connect(CallGroupList, &QListWidget::itemSelectionChanged, this,
            [this] { GoBtn->setEnabled(chosenRow() >= 0); });
    connect(CallGroupList, &QListWidget::itemDoubleClicked, this, [this] { GoBtnClick(); });
    connect(GoBtn, &QPushButton::clicked, this, &TfrmIMCallGroupSelect::GoBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmIMCallGroupSelect::CancelBtnClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(GoBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(CallGroupList, 1);
    layout->addLayout(buttons);
}

void TfrmIMCallGroupSelect::GoBtnClick()
{
    const int row = chosenRow();
    // A row of -1 can arrive here, since Enter in the list does not look at the Go button. The
    // dialog is then accepted with an empty candidate.
    m_chosen = row >= 0 ? m_candidates.value(row) : im::CallCandidate();
    accept();
}

int TfrmIMCallGroupSelect::chosenRow() const
{
    const QList<QListWidgetItem *> chosen = CallGroupList->selectedItems();
    return chosen.isEmpty() ? -1 : CallGroupList->row(chosen.first());
}

void TfrmIMCallGroupSelect::CancelBtnClick()
{
    m_chosen = {};
    reject();
}

void TfrmIMCallGroupSelect::keyPressEvent(QKeyEvent *event)
{
    // Enter in the list goes; Escape cancels.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && CallGroupList->hasFocus()) {
        // Returning here keeps the key from QDialog, whose own handling of Enter would click the
        // default button as well.
        GoBtnClick();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        CancelBtnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
