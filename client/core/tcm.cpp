// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/core/tcm.h"

TCM *CM = nullptr;

TCM::TCM(QObject *parent)
    : QObject(parent)
{
}
