// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/imcodec.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

class IMSession;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The preferences' "Call Groups" page: the company's call groups as the server keeps them
// (7040), each saved when the user leaves it (7041: choosing another group, adding one, OK of
// the dialog) and deleted without a question (7042). The page shows one group at a time, the
// current one; a group whose name or members do not pass stays current with its entry chosen
// again, so what the user typed is never dropped.
class IMCallGroupsPage : public QWidget
{
    Q_OBJECT
public:
    explicit IMCallGroupsPage(IMSession &session, QWidget *parent = nullptr);
    ~IMCallGroupsPage() override;

    // Reads the groups and the selectable members from the server and shows the group that was
    // shown before (found by its id, after it was saved), else the first. 1 when loaded; 0
    // without a connection (a box says so), when the reply did not come, or when the shown
    // group could not be saved first (the page then stays as it was).
    int LoadCallGroups();
    // Appends a group to the list; its index, or -1 when kMaxCallGroups are held.
    int AddCallGroup(const im::CallGroup &group);
    // Shows the group in the fields and makes it current; 1.
    int ShowCallGroup(int index);
    // Empty name, no member checked, empty schedule; true.
    bool ClearGroupFields();
    // Takes the fields into the current group and saves it: 1 when there is none or it was
    // saved, 0 after a box (the group's entry is chosen again).
    int SaveCurrentGroup();
    // 1 when the server saved the group (a new one gets its id), 0 after a box.
    int SaveCallGroup(int index);
    // The server's answer; 1 for a group never saved (nothing changes).
    int DeleteCallGroup(int index);

    // Handlers.
    void CallGroupListClick();
    void GroupNameChange();
    void GroupMembersDblClick(QListWidgetItem *item);
    void ScheduleBtnClick();
    void NewGroupBtnClick();
    void DelGroupBtnClick();

    const QList<im::CallGroup> &groups() const { return m_groups; }
    int currentGroup() const { return m_current; }
    // The current group's schedule text as the fields hold it (SchedData).
    QByteArray SchedData;

    QListWidget *CallGroupList = nullptr;
    QPushButton *NewGroupBtn = nullptr;
    QPushButton *DelGroupBtn = nullptr;
    QLineEdit *GroupName = nullptr;
    QListWidget *GroupMembers = nullptr;
    QCheckBox *TryAnyone = nullptr;
    QPushButton *ScheduleBtn = nullptr;

private:
    void build();
    // Chooses the list entry without running CallGroupListClick.
    void chooseEntry(int row);
    void setFieldsEnabled(bool enabled);
    // The checked members in list order, joined by ",".
    QByteArray checkedMembers() const;

    IMSession &m_session;
    QList<im::CallGroup> m_groups;
    int m_current = -1;
    // List changes the page makes itself are no user's choice.
    bool m_loading = false;
};
