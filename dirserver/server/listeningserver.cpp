// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/server/listeningserver.h"

#include <unistd.h>

// Descriptors still queued have no other owner. Those handed out by takeDescriptor() have left the
// queue and are not closed here.
ListeningServer::~ListeningServer()
{
    for (const qintptr descriptor : std::as_const(m_accepted))
        ::close(int(descriptor));
}

qintptr ListeningServer::takeDescriptor()
{
    return m_accepted.isEmpty() ? -1 : m_accepted.dequeue();
}

void ListeningServer::incomingConnection(qintptr descriptor)
{
    m_accepted.enqueue(descriptor);
}
