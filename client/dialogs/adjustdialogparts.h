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
// filters, their explanations and what their modes show. The key filters judge typed
// characters only: keys without one (arrows, Delete) and control keys (the clipboard's
// shortcuts) pass.

// A number field of at most six typed characters, disabled until its choice is made.
QLineEdit *NewAdjustNumberField(const char *name, QWidget *parent);
// A plain, wrapped explanation.
QLabel *NewAdjustExplanation(const char *name, const QString &text, QWidget *parent);
// itemMode false edits the default for new items: "apply to new items" checked and fixed, the
// general explanation instead of the one for an item. allowOtherItems false: no other items
// to choose, and nothing to explain about them.
void ShowAdjustMode(bool itemMode, bool allowOtherItems, QLabel *general, QLabel *specificItem,
                    QCheckBox *applyToNew, QCheckBox *applyToOthers);

// Return or Enter, which the fields consume to apply the dialog.
bool IsEnterKey(const QKeyEvent *key);
// An amount or percentage: digits, backspace and '.'; '-' only at the start of the field or
// over the whole text selected. The fields' decimal rule (KeepDecimal) keeps the points to one.
bool AmountKeyPasses(const QLineEdit *field, const QKeyEvent *key);
// A quantity: digits and backspace.
bool QuantityKeyPasses(const QKeyEvent *key);
