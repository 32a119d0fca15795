// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class QWidget;

// The contact import dialog, shown modally over owner.
void ShowAddressBookImport(QWidget *owner);
