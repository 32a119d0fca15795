// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/decimalvalidator.h"

#include "client/base/messageboxes.h"
#include "client/base/win1252validator.h"
#include "common/pricetext.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

// The decimals typed: the digits right after the first point.
int typedDecimals(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return 0;
    int decimals = 0;
    for (qsizetype i = point + 1; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        ++decimals;
    return decimals;
}

// The value with at least `decimals` decimals, '.' as the point, no grouping: what the stored
// numbers' readers read.
QString plainText(const PriceDecimal &value, int decimals)
{
    QString text = value.toPlainText();
    const qsizetype point = text.indexOf(u'.');
    const qsizetype shown = point < 0 ? 0 : text.size() - point - 1;
    if (shown < decimals) {
        if (point < 0)
            text += u'.';
        text += QString(decimals - shown, u'0');
    }
    return text;
}

} // namespace

DecimalValidator::DecimalValidator(QLineEdit *edit, Kind kind)
    : QObject(edit)
    , m_edit(edit)
    , m_kind(kind)
    , m_before(edit->text())
{
    setObjectName(QStringLiteral("decimalRule"));
    edit->installEventFilter(this);
    // textEdited comes just before the textChanged of the same edit; a textChanged alone is
    // the program's.
    connect(edit, &QLineEdit::textEdited, this, [this] {
        m_typing = true;
        m_refused.clear();
    });
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_typing) {
            m_before = text;
            m_refused.clear();
        }
        m_typing = false;
    });
}

DecimalValidator *DecimalValidator::of(const QLineEdit *edit)
{
    return edit->findChild<DecimalValidator *>(QStringLiteral("decimalRule"),
                                               Qt::FindDirectChildrenOnly);
}

std::optional<PriceDecimal> DecimalValidator::read(QStringView text, Kind kind)
{
    if (isBlank(text))
        return std::nullopt;
    const std::optional<PriceDecimal> value = PriceTextDecimal(text);
    if (!value)
        return std::nullopt;
    switch (kind) {
    case Kind::Amount:
        if (value->isNegative())
            return std::nullopt;
        break;
    case Kind::Count:
        if (value->isNegative() || value->rounded(0) != *value
            || *value > PriceDecimal::fromInteger(kMostCount))
            return std::nullopt;
        break;
    case Kind::SignedAmount:
    case Kind::PriceText:
        break;
    }
    return value;
}

bool DecimalValidator::accepts(QStringView text, Kind kind)
{
    // Words in place of a price ("Call", "Free") show no number to be taken for another: the
    // cell keeps them and the grid computes nothing from them.
    if (kind == Kind::PriceText
        && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return true;
    return isBlank(text) || read(text, kind).has_value();
}

std::optional<QString> DecimalValidator::savedText(QStringView text, Kind kind)
{
    if (kind == Kind::PriceText)
        return accepts(text, kind) ? std::optional<QString>(text.toString()) : std::nullopt;
    if (isBlank(text))
        return QString();
    const std::optional<PriceDecimal> value = read(text, kind);
    if (!value)
        return std::nullopt;
    return plainText(*value, kind == Kind::Count ? 0 : typedDecimals(text));
}

QString DecimalValidator::describe(Kind kind)
{
    const QString parts = QStringLiteral(", a ',' parting only its thousands (1,250.00) and '.' "
                                         "its decimals (12.50)");
    switch (kind) {
    case Kind::Amount:
        return QStringLiteral("one number of 0 or more") + parts;
    case Kind::SignedAmount:
        return QStringLiteral("one number") + parts;
    case Kind::Count:
        return QStringLiteral("a whole number from 0 to 2,147,483,647");
    case Kind::PriceText:
        return QStringLiteral("a price: one number") + parts;
    }
    return QString();
}

QString DecimalValidator::refusedNotice(const QString &refused, Kind kind)
{
    return QStringLiteral("\u201c%1\u201d is not %2. It was not taken; the field holds what it "
                          "held before.")
        .arg(refused, describe(kind));
}

bool DecimalValidator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        // Another window or a menu coming up leaves the typing where it is.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            refuseIfNoNumber();
    }
    return false;
}

void DecimalValidator::refuseIfNoNumber()
{
    const QString typed = m_edit->text();
    if (typed == m_before)
        return;
    if (accepts(typed, m_kind)) {
        // A number field then shows the number it stores ("1,000" is 1000), and whatever
        // follows its edits takes it so; a cell keeps its text.
        const QString saved = m_kind == Kind::PriceText ? typed : *savedText(typed, m_kind);
        if (saved != typed)
            replaceText(saved);
        m_before = saved;
        return;
    }
    replaceText(m_before);
    m_refused = typed;
    // Told once the focus has moved on: the notice goes when its field loses the focus.
    QTimer::singleShot(0, m_edit, [edit = QPointer<QLineEdit>(m_edit), typed, kind = m_kind] {
        if (edit)
            ShowFieldNotice(edit, refusedNotice(typed, kind));
    });
}

void DecimalValidator::replaceText(const QString &text)
{
    // As an edit, so that whatever follows the field's edits (its item, its document) follows
    // this one too, while the field still belongs to what it was typed for; one undo brings
    // back what was typed. The typing limit may have come down with the text: what the field
    // held goes back whole.
    if (m_edit->maxLength() < text.size())
        m_edit->setMaxLength(int(text.size()));
    m_edit->selectAll();
    m_edit->insert(text);
}

void KeepDecimal(QLineEdit *edit, DecimalValidator::Kind kind)
{
    if (!DecimalValidator::of(edit))
        new DecimalValidator(edit, kind);
}

std::optional<QString> DecimalFieldText(const QLineEdit *edit)
{
    const DecimalValidator *rule = DecimalValidator::of(edit);
    return DecimalValidator::savedText(edit->text(),
                                       rule ? rule->kind() : DecimalValidator::Kind::Amount);
}

bool IsSavableDecimal(const QLineEdit *edit)
{
    const DecimalValidator *rule = DecimalValidator::of(edit);
    return (!rule || rule->refusedOnLeave().isEmpty()) && DecimalFieldText(edit).has_value();
}

std::optional<QString> CheckSavableDecimal(QLineEdit *edit, const QString &caption,
                                           const QString &what, QWidget *owner)
{
    DecimalValidator *rule = DecimalValidator::of(edit);
    const DecimalValidator::Kind kind = rule ? rule->kind() : DecimalValidator::Kind::Amount;
    QString text;
    if (rule && !rule->refusedOnLeave().isEmpty()) {
        text = QStringLiteral("%1 \"%2\" was not taken: it is not %3.  %1 holds \"%4\" again; "
                              "correct it, or save again to keep that.")
                   .arg(what, rule->refusedOnLeave(), DecimalValidator::describe(kind),
                        edit->text());
        rule->forgetRefused();
    } else if (std::optional<QString> saved = DecimalFieldText(edit)) {
        return saved;
    } else {
        text = QStringLiteral("%1 \"%2\" is not %3.  Please correct it or clear it.")
                   .arg(what, edit->text(), DecimalValidator::describe(kind));
    }
    ShowInfoBox(caption, text, owner);
    edit->setFocus();
    return std::nullopt;
}
