// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/frmimmgr.h"

#include "client/im/frmimchat.h"
#include "client/im/imsession.h"

#include <QCloseEvent>

TfrmIMMgr::TfrmIMMgr(IMSession &session) : m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("TAVOim"));
}

TfrmIMMgr::~TfrmIMMgr() = default;

int TfrmIMMgr::PlaceCall(const QString &, QTreeWidgetItem *, bool)
{
    return 0;
}

int TfrmIMMgr::OpenChatWindow(const QByteArray &, const QByteArray &, const QByteArray &)
{
    return 0;
}

bool TfrmIMMgr::JoinChat(int)
{
    return false;
}

TfrmIMChat *TfrmIMMgr::FindChat(int) const
{
    return nullptr;
}

void TfrmIMMgr::HandleIMMessage(const QByteArray &) { }

bool TfrmIMMgr::RemoveInvitation(int)
{
    return true;
}

bool TfrmIMMgr::CloseAllChats()
{
    return true;
}

int TfrmIMMgr::LoadPrefs()
{
    return 0;
}

int TfrmIMMgr::LoadContacts()
{
    return 0;
}

int TfrmIMMgr::RefreshOnlineMarks()
{
    return 0;
}

void TfrmIMMgr::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
}
