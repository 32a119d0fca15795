// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QStringView>
#include <QValidator>

class QLineEdit;
class QWidget;

// The one rule of every field that holds a decimal number (prices, rates, percents, amounts,
// margins): ASCII digits with at most one '.', and where the field allows it a '-' in front.
// However the text arrives, it is held to the rule:
// - typed or pasted: the validator refuses a change that breaks it (a second '.', a '-' not in
//   front), and the field keeps what it held;
// - put in by the program (a stored value): QLineEdit takes it unjudged, so the form judges it
//   with IsSavableDecimal before it saves or sends it, and refuses it until mended.
//
// What is typed on the way to a number stays typable: "", "." and "-" are Intermediate.
// "5." is a number, 5, as every reader of these fields reads it.
class DecimalValidator : public QValidator
{
    Q_OBJECT
public:
    enum class Sign {
        None, // digits and one '.'
        LeadingMinus, // also one '-' before them
    };

    explicit DecimalValidator(QObject *parent, Sign sign = Sign::None);

    State validate(QString &input, int &pos) const override;

    // The rule on a text: Acceptable for a number ("5", "5.50", ".5", "5."), Intermediate for
    // what a number is typed through ("", ".", "-", "-."), Invalid for anything else
    // ("5.002.50", "1..2", "5a", " 5").
    static State judge(QStringView text, Sign sign = Sign::None);

private:
    Sign m_sign;
};

// Puts the rule on an edit; its length limit and other filters stay.
void KeepDecimal(QLineEdit *edit, DecimalValidator::Sign sign = DecimalValidator::Sign::None);

// Whether a decimal field's text may be saved or sent: empty, or a number by the rule.
bool IsSavableDecimal(QStringView text, DecimalValidator::Sign sign = DecimalValidator::Sign::None);

// For a form's save: true when edit's text may be saved; otherwise tells the user, with caption,
// that what ("The price") is not a number, puts the cursor in the field and gives false.
bool CheckSavableDecimal(QLineEdit *edit, const QString &caption, const QString &what,
                         QWidget *owner,
                         DecimalValidator::Sign sign = DecimalValidator::Sign::None);
