// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class QLabel;
class QLineEdit;
class QString;
class QWidget;

// The pieces the record forms (the supplier and the product detail windows) are built of, so
// that both look alike.

// The bar across the top of the form that names its record: white bold letters on blue, the
// text taken as it is.
QLabel *NewFormTitle(QWidget *parent);
// A value the form shows: read-only and frameless, white with a thin border, focused only by a
// click so that its text can be selected and copied but tabbing passes it by.
QLineEdit *NewValueField(QWidget *parent);
// A field's caption, right-aligned against the field beside it.
QLabel *NewFieldCaption(const QString &text, QWidget *parent);
// A text that opens something when clicked: navy, under the pointing hand.
QLabel *NewLinkLabel(const QString &text, QWidget *parent);
// A small centred mark (a flag or rating letter) with its hint.
QLabel *NewBadge(const QString &text, const QString &hint, QWidget *parent);

// Shows a name (a supplier's, a product's) in a label as it stands. A label with a buddy reads
// '&' as the mark of its mnemonic, so there every '&' is doubled; one without shows its text
// as it is and gets the name unchanged.
void SetNameText(QLabel *label, const QString &name);
