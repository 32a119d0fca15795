// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/pricedecimal.h"

#include <QObject>
#include <QString>
#include <QStringView>

#include <optional>

class QLineEdit;
class QWidget;

// The one rule of every field that holds a number (prices, costs, charges, rates, percents,
// amounts, margins, quantities): its whole text is read by the price grid's reading
// (PriceTextDecimal), so what is computed, stored or sent is the number the field shows.
// "1,250.00" is 1250.00; "12,50" is no number at all, never 1250 or 12.5.
//
// No key is dropped on the way: a ',' or a '.' left out where it was typed would make the
// digits typed after it another number ("12,50" would show as 1250), and a user typing on sees
// no notice in time. The field keeps what is typed and judges the whole text when it is left:
// a text that is no number of the field's kind is refused then. The field takes back, as an
// edit, what it held before the typing (so whatever follows its edits follows this one too, and
// one undo brings the refused text back), and the notice beside it says why. A stored text the
// field was loaded with, left as it was, stays; a form's save judges it (CheckSavableDecimal).
// A switch to another window or a menu is no leaving: the typing goes on after it.
//
// What a field stores or sends is its number written plainly, with the decimals typed
// ("1,250.00" is stored "1250.00", "$8.25" "8.25"), which every reader of stored numbers reads
// as the same number; left, the field shows it so (as an edit, as a refusal is made). A grid
// cell keeps its text as typed, the grid reading it by this rule.
//
//     KeepDecimal(TaxRate);
//     KeepDecimal(QtyFld, DecimalValidator::Kind::Count);
class DecimalValidator : public QObject
{
    Q_OBJECT
public:
    enum class Kind {
        // A number of 0 or more: rates, percents, margins, an order's price.
        Amount,
        // A number, below 0 too: the price adjustment's percents and amounts.
        SignedAmount,
        // A whole number from 0 to kMostCount: quantities.
        Count,
        // A price grid's cell: any text the grid reads as a price ("$12.50 ea", "-2.00"), or
        // words that show no number at all ("Call"), kept as typed.
        PriceText,
    };
    static constexpr qint64 kMostCount = 2147483647;

    DecimalValidator(QLineEdit *edit, Kind kind);

    // The rule an edit keeps, null when it keeps none.
    static DecimalValidator *of(const QLineEdit *edit);
    Kind kind() const { return m_kind; }

    // The number text shows by the rule of kind: nothing for an empty or blank text, and for
    // one the field refuses ("abc", ".", "12,50"; "-5" for an amount, "12.5" for a count).
    static std::optional<PriceDecimal> read(QStringView text, Kind kind);
    // Whether a field of kind may keep text: empty or blank, or a number by the rule.
    static bool accepts(QStringView text, Kind kind);
    // What a field of kind stores or sends for text: empty for an empty or blank text, the
    // number written plainly with the decimals typed ("1,250.00" is "1250.00", "5." is "5",
    // ".5" is "0.5"), a cell's text as typed; nothing for a text the field refuses.
    static std::optional<QString> savedText(QStringView text, Kind kind);
    // What a field of kind is, for the words that refuse a text ("a number of 0 or more").
    static QString describe(Kind kind);
    // What the notice says about a text refused when the field was left.
    static QString refusedNotice(const QString &refused, Kind kind);

    // The text refused when the field was last left and not typed in since: a form's save
    // tells it once, so a click on Save that left the field never saves what it held before
    // without a word. Empty when none.
    QString refusedOnLeave() const { return m_refused; }
    void forgetRefused() { m_refused.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuseIfNoNumber();
    void replaceText(const QString &text);

    QLineEdit *m_edit;
    Kind m_kind;
    // What the field held before the user's typing: what the program last put in, or what was
    // kept when the field was last left.
    QString m_before;
    QString m_refused;
    bool m_typing = false;
};

// Puts the rule on an edit; its length limit and other filters stay. Once per edit.
void KeepDecimal(QLineEdit *edit, DecimalValidator::Kind kind = DecimalValidator::Kind::Amount);

// What the edit stores or sends by its rule (an amount's when it keeps none); nothing for a
// text it refuses.
std::optional<QString> DecimalFieldText(const QLineEdit *edit);

// Whether a form may save the edit: its text is a number by its rule (or empty) and no text
// typed was refused when it was last left.
bool IsSavableDecimal(const QLineEdit *edit);

// For a form's save: what the edit stores or sends (as DecimalFieldText gives it). When its
// text is no number of its kind, or a text typed was refused when the field was left, tells the
// user in a box with caption, naming the field by what ("The price"), puts the cursor in the
// field and gives nothing.
std::optional<QString> CheckSavableDecimal(QLineEdit *edit, const QString &caption,
                                           const QString &what, QWidget *owner);
