// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

// What the price and quantity adjustment dialogs share: their number fields with the key
// Enter, their explanations and what their modes show.

// A number field of at most six typed characters, disabled until its choice is made.
QLineEdit *NewAdjustNumberField(const char *name, QWidget *parent);
// A plain, wrapped explanation.
QLabel *NewAdjustExplanation(const char *name, const QString &text, QWidget *parent);
// itemMode false edits the default for new items: "apply to new items" checked and fixed, the
// general explanation instead of the one for an item. allowOtherItems false: no other items
// to choose, and nothing to explain about them.
void ShowAdjustMode(bool itemMode, bool allowOtherItems, QLabel *general, QLabel *specificItem,
                    QCheckBox *applyToNew, QCheckBox *applyToOthers);

// Return or Enter, which the fields consume to apply the dialog. Every other key reaches the
// number fields: their rule (KeepDecimal) judges the whole text when it is left or applied.
bool IsEnterKey(const QKeyEvent *key);
