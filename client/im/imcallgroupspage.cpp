// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imcallgroupspage.h"

#include "client/base/messageboxes.h"
#include "client/base/texthelpers.h"
#include "client/base/win1252validator.h"
#include "client/im/frmimgroupschedule.h"
#include "client/im/imsession.h"
#include "client/net/imcalls.h"
#include "client/net/tcm.h"
#include "client/widgets/typinglimit.h"
#include "common/win1252codec.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Edits the call groups one at a time in a shared set of fields and keeps them in step with the
// server. m_groups and the rows of CallGroupList run in parallel, so one index serves both, and
// m_current tells whose data the fields hold. When the user moves on, SaveCurrentGroup() copies
// the fields into the record and SaveCallGroup() sends it, before ShowCallGroup() overwrites the
// fields. m_loading is raised while the page changes the list itself, so that CallGroupListClick()
// does not take the row changes for the user's.
constexpr int kMaxNameLength = 50;

} // namespace

IMCallGroupsPage::IMCallGroupsPage(IMSession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    build();
    connect(CallGroupList, &QListWidget::currentRowChanged, this,
            &IMCallGroupsPage::CallGroupListClick);
    // textEdited comes only from the user's typing, so filling or clearing the field from code
    // does not rename the chosen row.
    connect(GroupName, &QLineEdit::textEdited, this, &IMCallGroupsPage::GroupNameChange);
    connect(GroupMembers, &QListWidget::itemDoubleClicked, this,
            &IMCallGroupsPage::GroupMembersDblClick);
    connect(ScheduleBtn, &QPushButton::clicked, this, &IMCallGroupsPage::ScheduleBtnClick);
    connect(NewGroupBtn, &QPushButton::clicked, this, &IMCallGroupsPage::NewGroupBtnClick);
    connect(DelGroupBtn, &QPushButton::clicked, this, &IMCallGroupsPage::DelGroupBtnClick);
}

IMCallGroupsPage::~IMCallGroupsPage() = default;

void IMCallGroupsPage::build()
{
    auto *intro = new QLabel(
        u"In this area you can group people within your organization into call groups.  When "
        "someone wants to chat with your organization, they will be presented with a list of "
        "the call groups and only the people within the chosen group will get chat "
        "invitations."_s,
        this);
    intro->setWordWrap(true);
    auto *note = new QLabel(u"Group members are configured on the Users tab of the TAVO member "
                            "web site."_s,
                            this);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);

    auto *groupsBox = new QGroupBox(u"Call Groups"_s, this);
    CallGroupList = new QListWidget(groupsBox);
    NewGroupBtn = new QPushButton(u"New Group"_s, groupsBox);
    DelGroupBtn = new QPushButton(u"Delete"_s, groupsBox);
    // The buttons one above the other: side by side they would widen the page past the
    // dialog's width, beside the details with their long check box.
    auto *groupsLayout = new QVBoxLayout(groupsBox);
    groupsLayout->addWidget(CallGroupList);
    groupsLayout->addWidget(NewGroupBtn);
    groupsLayout->addWidget(DelGroupBtn);
    // As wide as the longest group's name, so that every name reads whole.
    const auto fitNames = [this] {
        // The scroll bar's width is counted in even while it is not shown, so that its appearing
        // does not cut the names.
        CallGroupList->setMinimumWidth(CallGroupList->sizeHintForColumn(0)
                                       + 2 * CallGroupList->frameWidth()
                                       + CallGroupList->verticalScrollBar()->sizeHint().width());
    };
    connect(CallGroupList->model(), &QAbstractItemModel::rowsInserted, this, fitNames);
    connect(CallGroupList->model(), &QAbstractItemModel::dataChanged, this, fitNames);

    auto *detailsBox = new QGroupBox(u"Group Details"_s, this);
    GroupName = new QLineEdit(detailsBox);
    LimitTyping(GroupName, kMaxNameLength);
    KeepWin1252(GroupName);
    GroupMembers = new QListWidget(detailsBox);
    TryAnyone = new QCheckBox(u"If no one in the group is available, try anyone"_s, detailsBox);
    TryAnyone->setToolTip(u"If no one in the group selected above is available, try any member "
                          "of your organization."_s);
    ScheduleBtn = new QPushButton(u"Schedule Group Availability"_s, detailsBox);
    auto *details = new QGridLayout(detailsBox);
    details->addWidget(new QLabel(u"Group Name:"_s, detailsBox), 0, 0);
    details->addWidget(GroupName, 0, 1);
    details->addWidget(new QLabel(u"Group Members:"_s, detailsBox), 1, 0, Qt::AlignTop);
    details->addWidget(GroupMembers, 1, 1);
    details->addWidget(TryAnyone, 2, 0, 1, 2);
    details->addWidget(ScheduleBtn, 3, 0, 1, 2);

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(groupsBox, 2);
    boxes->addWidget(detailsBox, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(note);
    layout->addLayout(boxes, 1);
}

int IMCallGroupsPage::LoadCallGroups()
{
    // The reload may put another group where the shown one was: the shown one is saved now and
    // found again by its id afterwards.
    std::optional<int> shownId;
    if (m_current >= 0) {
        if (!SaveCurrentGroup())
            return 0;
        shownId = m_groups.at(m_current).id;
    }
    {
        // Clearing the list moves its current row; without the guard that would run
        // CallGroupListClick() in the middle of the reload.
        const QScopedValueRollback loading(m_loading, true);
        m_groups.clear();
        // With no current group SaveCurrentGroup() has nothing to do, so the old fields cannot be
        // written into a group loaded later.
        m_current = -1;
        CallGroupList->clear();
    }
    const auto nothingLoaded = [this] {
        ClearGroupFields();
        setFieldsEnabled(false);
        return 0;
    };
    if (!m_session.cm.EnsureConnected()) {
        ShowWarningBox(u"Group could not get info"_s,
                       u"The call group information could not be obtained because you are not "
                       "connected."_s);
        return nothingLoaded();
    }
    const ServerCall<im::CallGroupList> reply = calls::imCallGroups(m_session.cm);
    if (!reply.answered())
        return nothingLoaded();

    {
        const QScopedValueRollback loading(m_loading, true);
        // AddCallGroup() refuses groups past kMaxCallGroups, so a longer reply is cut off there.
        for (const im::CallGroup &group : reply.value.groups)
            AddCallGroup(group);
        // The rows must stand before ShowCallGroup() runs, since it can only check members that
        // have one.
        GroupMembers->clear();
        for (const QByteArray &member : reply.value.members) {
            auto *item = new QListWidgetItem(Win1252Codec::toUnicode(member), GroupMembers);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    // An empty list is still a successful load: the 0 from nothingLoaded() is dropped and only its
    // clearing of the page is used.
    if (m_groups.isEmpty()) {
        nothingLoaded();
        return 1;
    }
    setFieldsEnabled(true);
    int row = 0;
    // Without an id to look for the loop does not run, and row stays 0, as it does when the group
    // is no longer in the reply.
    for (int i = 0; shownId && i < m_groups.size(); ++i) {
        if (m_groups.at(i).id == *shownId) {
            row = i;
            break;
        }
    }
    // chooseEntry() is silent, so the handler is called by hand. m_current is -1 here, so it saves
    // nothing and only shows the row. Both guards above have ended by now; under them the handler
    // would return at once.
    chooseEntry(row);
    CallGroupListClick();
    return 1;
}

int IMCallGroupsPage::AddCallGroup(const im::CallGroup &group)
{
    if (m_groups.size() >= im::kMaxCallGroups)
        return -1;
    const QScopedValueRollback loading(m_loading, true);
    CallGroupList->addItem(Win1252Codec::toUnicode(group.name));
    // Row and record are appended together, which keeps their indexes equal.
    m_groups.append(group);
    return int(m_groups.size()) - 1;
}

// The index must be valid, and whatever the fields held is lost, so callers save the current group
// first or have set m_current to -1.
int IMCallGroupsPage::ShowCallGroup(int index)
{
    ClearGroupFields();
    const im::CallGroup &group = m_groups.at(index);
    SetTextWhole(GroupName, Win1252Codec::toUnicode(group.name));
    // Splitting an empty text gives one empty piece, which ends the loop with nobody checked.
    // Names are matched to the rows without regard to case: "ann,Bob" checks the rows "Ann" and
    // "bob". A name without a row checks nothing, and checkedMembers() will not return it.
    for (const QByteArray &member : group.members.split(',')) {
        if (member.isEmpty())
            break;
        const QString name = Win1252Codec::toUnicode(member);
        for (int row = 0; row < GroupMembers->count(); ++row) {
            QListWidgetItem *item = GroupMembers->item(row);
            if (item->text().compare(name, Qt::CaseInsensitive) == 0)
                item->setCheckState(Qt::Checked);
        }
    }
    TryAnyone->setChecked(group.tryAnyone);
    SchedData = group.schedule;
    // From here on SaveCurrentGroup() writes the fields into this group, so they have to be filled
    // by now.
    m_current = index;
    return 1;
}

bool IMCallGroupsPage::ClearGroupFields()
{
    GroupName->clear();
    for (int row = 0; row < GroupMembers->count(); ++row)
        GroupMembers->item(row)->setCheckState(Qt::Unchecked);
    SchedData.clear();
    return true;
}

// There is no test for changes: leaving a group sends it even if nothing was edited.
int IMCallGroupsPage::SaveCurrentGroup()
{
    if (m_current < 0)
        return 1;
    // The user may already have clicked another row, so the entry of the group still in the fields
    // is chosen again; otherwise list and fields would show different groups.
    const auto refuse = [this](const QString &caption, const QString &text) {
        ShowWarningBox(caption, text);
        chooseEntry(m_current);
        GroupName->setFocus();
        return 0;
    };
    // The server takes no "|" in a name: it is dropped, as from the other texts of lists.
    const QString name = RemovePipes(GroupName->text()).trimmed();
    if (name.isEmpty())
        return refuse(u"Group name cannot be empty"_s,
                      u"The group name cannot be blank.  Click Delete to delete a group."_s);
    if (name.contains(u'~'))
        return refuse(u"Illegal character"_s,
                      u"The group name cannot contain the tilde (~) character."_s);

    // The record takes the fields before the server is asked. If the save fails, record and fields
    // still agree, and the group stays current for another try.
    im::CallGroup &group = m_groups[m_current];
    group.name = Win1252Codec::fromUnicode(name);
    group.members = checkedMembers();
    group.tryAnyone = TryAnyone->isChecked();
    group.schedule = SchedData;
    // Rewritten only if cleaning changed it, as with "Sales " becoming "Sales"; otherwise the
    // field is left untouched.
    if (GroupName->text() != name)
        SetTextWhole(GroupName, name);
    CallGroupList->item(m_current)->setText(name);
    if (!SaveCallGroup(m_current)) {
        chooseEntry(m_current);
        return 0;
    }
    return 1;
}

int IMCallGroupsPage::SaveCallGroup(int index)
{
    im::CallGroup &group = m_groups[index];
    // Checked before the connection, so an incomplete group is reported without one. An empty
    // member list passes when tryAnyone is set.
    if (group.members.isEmpty() && !group.tryAnyone) {
        ShowWarningBox(u"No group members present"_s,
                       u"Please select at least one group member for the call group or check "
                       "the \"try anyone\" option."_s);
        return 0;
    }
    if (!m_session.cm.EnsureConnected()) {
        ShowWarningBox(u"Group could not be saved"_s,
                       u"The call group information could not be saved because you are not "
                       "connected."_s);
        return 0;
    }
    const ServerCall<qint32> reply = calls::imSaveCallGroup(m_session.cm, group);
    if (reply.answered()) {
        // Keeps the id the server answers with: DeleteCallGroup() skips the server while it is 0,
        // and LoadCallGroups() finds the shown group by it.
        group.id = reply.value;
        return 1;
    }
    // Only a refusal gets this box; a call that failed in another way returns 0 without one from
    // here.
    if (reply.refused())
        ShowWarningBox(u"Group could not be saved"_s,
                       u"The call group information could not be saved."_s);
    return 0;
}

int IMCallGroupsPage::DeleteCallGroup(int index)
{
    const int id = m_groups.at(index).id;
    if (id == 0)
        return 1;
    if (!m_session.cm.EnsureConnected()) {
        ShowWarningBox(u"Group could not be deleted"_s,
                       u"The call group information could not be deleted because you are not "
                       "connected."_s);
        return 0;
    }
    bool deleted = false;
    {
        // Taking the row out moves the list's current row. Unguarded, CallGroupListClick() would
        // then save the deleted group's fields into whichever record now stands at m_current.
        const QScopedValueRollback loading(m_loading, true);
        deleted = calls::imDeleteCallGroup(m_session.cm, id).answered();
        if (deleted) {
            m_groups.removeAt(index);
            // takeItem() hands the item over to the caller, so it has to be deleted here.
            delete CallGroupList->takeItem(index);
        }
        // The fields belong to no group now, so the CallGroupListClick() below shows a row without
        // saving them first.
        m_current = -1;
    }
    if (m_groups.isEmpty()) {
        ClearGroupFields();
        setFieldsEnabled(false);
    } else {
        // The following group moves up into the same index. Deleting index 2 of three leaves two,
        // and min(2, 1) chooses the new last one.
        chooseEntry(qMin(index, int(m_groups.size()) - 1));
        CallGroupListClick();
    }
    return deleted ? 1 : 0;
}

void IMCallGroupsPage::CallGroupListClick()
{
    // The order matters: m_loading is tested first, so the page's own row changes send nothing.
    // When the save fails, SaveCurrentGroup() has already moved the choice back, and the fields
    // stay.
    if (m_loading || !SaveCurrentGroup())
        return;
    if (const int row = CallGroupList->currentRow(); row >= 0)
        ShowCallGroup(row);
}

void IMCallGroupsPage::GroupNameChange()
{
    // Only the row's text follows the typing; the record in m_groups gets the name in
    // SaveCurrentGroup().
    if (QListWidgetItem *item = CallGroupList->currentItem())
        item->setText(GroupName->text().trimmed());
}

void IMCallGroupsPage::GroupMembersDblClick(QListWidgetItem *item)
{
    if (item)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void IMCallGroupsPage::ScheduleBtnClick()
{
    QByteArray schedule = SchedData;
    TfrmIMGroupSchedule dialog(schedule, this);
    dialog.exec();
    // Taken over whatever exec() returned. The schedule reaches the record and the server only
    // with the next save of the group.
    SchedData = schedule;
}

void IMCallGroupsPage::NewGroupBtnClick()
{
    if (!SaveCurrentGroup())
        return;
    im::CallGroup group;
    group.name = "New Group";
    // The new group has no members yet, and SaveCallGroup() would refuse it without this option.
    group.tryAnyone = true;
    const int index = AddCallGroup(group);
    if (index < 0)
        return;
    // The result is not looked at: the group is shown even if this save fails, and the next
    // SaveCurrentGroup() sends it again.
    SaveCallGroup(index);
    // The fields are disabled while there are no groups, so the first new one has to enable them.
    setFieldsEnabled(true);
    // The group shown before was saved just now: the new one is shown without saving it again.
    chooseEntry(index);
    ShowCallGroup(index);
}

void IMCallGroupsPage::DelGroupBtnClick()
{
    if (const int row = CallGroupList->currentRow(); row >= 0)
        DeleteCallGroup(row);
}

void IMCallGroupsPage::chooseEntry(int row)
{
    // The rollback restores the earlier value rather than false, so a guard set further out stays
    // in force.
    const QScopedValueRollback loading(m_loading, true);
    CallGroupList->setCurrentRow(row);
}

void IMCallGroupsPage::setFieldsEnabled(bool enabled)
{
    GroupName->setEnabled(enabled);
    GroupMembers->setEnabled(enabled);
}

QByteArray IMCallGroupsPage::checkedMembers() const
{
    QStringList members;
    for (int row = 0; row < GroupMembers->count(); ++row) {
        if (GroupMembers->item(row)->checkState() == Qt::Checked)
            members << GroupMembers->item(row)->text();
    }
    // With Alice, Bob and Carol listed and Bob unchecked this gives "Alice,Carol", the form
    // ShowCallGroup() splits again. Nobody checked gives an empty text, which SaveCallGroup()
    // tests for.
    return Win1252Codec::fromUnicode(members.join(u','));
}
