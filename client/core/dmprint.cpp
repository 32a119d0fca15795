// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/core/dmprint.h"

TdmPrint *dmPrint = nullptr;

TdmPrint::TdmPrint(QObject *parent)
    : QObject(parent)
{
}
