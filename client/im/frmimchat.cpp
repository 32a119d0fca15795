// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/frmimchat.h"

#include "client/im/imsession.h"

#include <QCloseEvent>

TfrmIMChat::TfrmIMChat(IMSession &session, int slot, const QByteArray &label,
                       const QByteArray &key, const QByteArray &party)
    : m_session(session), m_slot(slot), m_caller(true), m_label(label), m_key(key), m_party(party)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("TAVOim Chat Session"));
}

TfrmIMChat::TfrmIMChat(IMSession &session, int slot, int conferenceId)
    : m_session(session), m_slot(slot), m_joinConferenceId(conferenceId)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("TAVOim Chat Session"));
}

TfrmIMChat::~TfrmIMChat() = default;

void TfrmIMChat::FormShow() { }

void TfrmIMChat::ShowPartyJoined(const QByteArray &, const QByteArray &, int) { }
void TfrmIMChat::ShowPartyLeft(const QByteArray &, const QByteArray &) { }
void TfrmIMChat::ShowTyping(const QByteArray &, const QByteArray &, bool) { }
void TfrmIMChat::ShowChatMessage(const QByteArray &, const QByteArray &, const QByteArray &, int) { }
void TfrmIMChat::ShowSharedSearch(const QByteArray &, const QByteArray &, const QByteArray &, int) { }
void TfrmIMChat::ShowPartyNotice(const QByteArray &, const QByteArray &, const QByteArray &) { }

bool TfrmIMChat::InviteParty(const QByteArray &, const QByteArray &, const QByteArray &)
{
    return false;
}

bool TfrmIMChat::InviteByLogin(const QByteArray &loginId)
{
    return InviteParty(loginId, loginId, loginId);
}

bool TfrmIMChat::SendChatText(const QByteArray &)
{
    return false;
}

void TfrmIMChat::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
}
