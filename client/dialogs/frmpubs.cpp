// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmpubs.h"

TfrmPubs *frmPubs = nullptr;

TfrmPubs::TfrmPubs(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Publications"));
    hide();
}
