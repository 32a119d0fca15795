// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

class QFormLayout;
class QLabel;
class QPlainTextEdit;

// The read-only rows of the supplier tabs: a caption and a selectable, wrapping value, or a
// short read-only memo, named for tests and the reports.
QLabel *AddSupplierTabField(QFormLayout *form, const QString &caption, const char *name);
QPlainTextEdit *AddSupplierTabMemo(QFormLayout *form, const QString &caption, const char *name);
