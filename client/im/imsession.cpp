// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imsession.h"

#include "client/im/frmimchat.h"
#include "client/im/frmimmgr.h"

IMSession::IMSession(TCM &connection, QObject *parent) : QObject(parent), cm(connection) { }

IMSession::~IMSession() = default;

QByteArray IMSession::LookupNickname(const QByteArray &login) const
{
    return login;
}

QString IMSession::DisplayName(const QByteArray &login, const QByteArray &name) const
{
    Q_UNUSED(name);
    return QString::fromLatin1(login);
}

bool IMSession::SameLogin(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IMSession::ShowIMManager()
{
    return true;
}

int IMSession::StartIMCall(const QString &target, bool showMessages)
{
    Q_UNUSED(target);
    Q_UNUSED(showMessages);
    return 0;
}

bool IMSession::TalkToSupplier(int supplierNumber)
{
    Q_UNUSED(supplierNumber);
    return true;
}

void IMSession::HandlePush(const QByteArray &body)
{
    Q_UNUSED(body);
}

bool IMSession::CloseAllChats()
{
    return true;
}
