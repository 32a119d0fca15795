// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/pricing/pricefieldguard.h"

#include "client/base/win1252validator.h"
#include "common/pricetext.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

PriceFieldGuard::PriceFieldGuard(QLineEdit *edit)
    : QObject(edit)
    , m_edit(edit)
    , m_before(edit->text())
{
    edit->installEventFilter(this);
    // textEdited comes just before the textChanged of the same edit; a textChanged alone is
    // the program's.
    connect(edit, &QLineEdit::textEdited, this, [this] { m_typing = true; });
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_typing)
            m_before = text;
        m_typing = false;
    });
}

QString PriceFieldGuard::refusedNotice(const QString &refused)
{
    return QStringLiteral("\u201c%1\u201d is not a price: a ',' may only part thousands "
                          "(1,250.00), and the decimal point is '.' (12.50). It was not taken; "
                          "the field holds what it held before.")
        .arg(refused);
}

bool PriceFieldGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::FocusIn)
            m_before = m_edit->text();
        else if (event->type() == QEvent::FocusOut)
            refuseIfNoPrice();
    }
    return false;
}

void PriceFieldGuard::refuseIfNoPrice()
{
    const QString typed = m_edit->text();
    if (typed == m_before || PriceTextDecimal(typed))
        return;
    // As an edit, so that whatever follows the field's edits (its item, the grid) follows
    // this one too, while the field still belongs to the item it was typed for.
    m_edit->selectAll();
    m_edit->insert(m_before);
    // Told once the focus has moved on: the notice goes when its field loses the focus.
    QTimer::singleShot(0, m_edit, [edit = QPointer<QLineEdit>(m_edit), typed] {
        if (edit)
            ShowFieldNotice(edit, refusedNotice(typed));
    });
}

void KeepPriceText(QLineEdit *edit)
{
    if (!edit->findChild<PriceFieldGuard *>(QString(), Qt::FindDirectChildrenOnly))
        new PriceFieldGuard(edit);
}
