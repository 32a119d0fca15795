// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QList>

class TCM;

bool SaveClient(TCM &cm, int clientId, const QList<QByteArray> &values32);
int FindClientIdByFileAs(TCM &cm, const QByteArray &fileAs);
