// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/frmgroupsel.h"

#include "client/base/settings.h"
#include "client/search/form/prefgroupselection.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Lets the user choose which supplier preference groups a search includes or excludes.
// ChooseSupplierGroups runs the dialog modally on the caller's selection string: the constructor
// parses it into the radio buttons and check boxes, and OK formats their state back into it. The
// form keeps only a pointer to that string, so the string must outlive the form, and cancelling
// leaves it unchanged. This pointer names the open form while its exec() runs.
TfrmGroupSel *frmGroupSel = nullptr;

// Without an owner the dialog belongs to the active window. A null selection is accepted: it is
// read as an empty string and OK then writes nothing back.
TfrmGroupSel::TfrmGroupSel(QWidget *owner, QString *selection)
    : QDialog(owner ? owner : QApplication::activeWindow(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , Label1(new QLabel(tr("Select one or more  supplier preference groups to include in or "
                           "exclude from the search."),
                        this))
    , PrintWhatGroup(new QGroupBox(tr(" Supplier Groups "), this))
    , Include(new QRadioButton(tr("Include:"), PrintWhatGroup))
    , Exclude(new QRadioButton(tr("Exclude:"), PrintWhatGroup))
    , Groups {}
    , AllBtn(new QPushButton(tr("&All"), PrintWhatGroup))
    , ClearBtn(new QPushButton(tr("Cl&ear"), PrintWhatGroup))
    , OKBtn(new QPushButton(tr("&OK"), this))
    , CancelBtn(new QPushButton(tr("&Cancel"), this))
    , m_selection(selection)
{
    setWindowTitle(tr("Supplier Group Selection"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setFixedWidth(300);
    PrintWhatGroup->setObjectName(QStringLiteral("PrintWhatGroup"));
    Include->setObjectName(QStringLiteral("Include"));
    Exclude->setObjectName(QStringLiteral("Exclude"));
    AllBtn->setObjectName(QStringLiteral("AllBtn"));
    ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    const PrefGroupChoice choice = ReadPrefGroupSelection(selection ? *selection : QString());
    // Both radio buttons have PrintWhatGroup as parent, which makes Qt treat them as mutually
    // exclusive.
    Include->setChecked(!choice.Exclude);
    Exclude->setChecked(choice.Exclude);
    for (int group = 0; group < int(Groups.size()); ++group) {
        // Box 0 stands for suppliers without a group and has no label in the settings. The labels
        // count from 0, so group 3 takes PrefGroupLabel[2], and group 0 must not reach that
        // lookup.
        const QString caption = group == 0
            ? tr("&Unassigned")
            : PrefGroupBoxCaption(group, Settings.PrefGroupLabel[group - 1]);
        auto *box = new QCheckBox(caption, PrintWhatGroup);
        box->setObjectName(QStringLiteral("Group%1").arg(group));
        box->setToolTip(group == 0 ? tr("Check this box to include suppliers not in a group")
                                   : tr("Check this box to include this group"));
        box->setChecked(choice.Groups[group]);
        // The index in Groups is the group number, which OKBtnClick relies on when it copies the
        // boxes into the choice.
        Groups[group] = box;
    }

    auto *modes = new QHBoxLayout;
    modes->addWidget(Include);
    modes->addWidget(Exclude);
    modes->addStretch();
    auto *boxes = new QVBoxLayout;
    for (QCheckBox *box : Groups)
        boxes->addWidget(box);
    auto *sideButtons = new QVBoxLayout;
    sideButtons->addWidget(AllBtn);
    sideButtons->addWidget(ClearBtn);
    sideButtons->addStretch();
    // Built on PrintWhatGroup, so it becomes the box's layout; the layouts added to it pass into
    // its ownership and need no deleting.
    auto *grid = new QGridLayout(PrintWhatGroup);
    grid->addLayout(modes, 0, 0, 1, 2);
    grid->addLayout(boxes, 1, 0);
    grid->addLayout(sideButtons, 1, 1);
    grid->setColumnStretch(0, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(PrintWhatGroup);
    layout->addLayout(buttons);
    // Ties the window to its size hint, so it grows with long group captions and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    OKBtn->setDefault(true);
    // Push buttons in a dialog are auto-default, so a focused All or Clear would otherwise take
    // the Enter key from OK.
    AllBtn->setAutoDefault(false);
    ClearBtn->setAutoDefault(false);
    connect(AllBtn, &QPushButton::clicked, this, &TfrmGroupSel::AllBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TfrmGroupSel::ClearBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TfrmGroupSel::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmGroupSel::reject);
}

// Unassigned suppliers are not a group of the user's: "All" leaves that box as it is.
void TfrmGroupSel::AllBtnClick()
{
    for (int group = 1; group < int(Groups.size()); ++group)
        Groups[group]->setChecked(true);
}

// Also unchecks the Unassigned box, which AllBtnClick never sets, and leaves Include or Exclude as
// chosen.
void TfrmGroupSel::ClearBtnClick()
{
    for (QCheckBox *box : Groups)
        box->setChecked(false);
}

void TfrmGroupSel::OKBtnClick()
{
    PrefGroupChoice choice;
    choice.Exclude = Exclude->isChecked();
    for (int group = 0; group < int(Groups.size()); ++group)
        choice.Groups[group] = Groups[group]->isChecked();
    // Written before accept(), so the caller's string is up to date by the time exec() returns.
    if (m_selection)
        *m_selection = FormatPrefGroupSelection(choice);
    accept();
}

bool ChooseSupplierGroups(QWidget *owner, QString &selection)
{
    TfrmGroupSel form(owner, &selection);
    // The form is a local, so the global has to be set back before it is destroyed. Restoring the
    // previous value instead of null keeps an outer form's pointer intact if two are open at once.
    TfrmGroupSel *const previous = frmGroupSel;
    frmGroupSel = &form;
    // Cancel, Escape and the window's close button all end as rejected, so false means that the
    // selection was not touched.
    const bool confirmed = form.exec() == QDialog::Accepted;
    frmGroupSel = previous;
    return confirmed;
}
