// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QList>

class TCM;

// Saves one client's 32 field values (1036); clientId 0 adds a new client. False when the
// server refused or did not answer.
bool SaveClient(TCM &cm, int clientId, const QList<QByteArray> &values32);

// The id of the client filed as fileAs among all the user's clients (own and shared), or 0
// when there is none.
int FindClientIdByFileAs(TCM &cm, const QByteArray &fileAs);
