// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/preskeyfilter.h"

#include "client/base/decimalvalidator.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace {

// Moves the focus to the next control that takes it, as Tab would.
void FocusNext(QWidget *from)
{
    // The focus chain is a ring, so the walk ends when it is back at its start; the focus then
    // stays where it was.
    for (QWidget *next = from->nextInFocusChain(); next && next != from;
         next = next->nextInFocusChain()) {
        // isVisibleTo asks whether the control would show along with its window, which passes over
        // controls inside a hidden page or group.
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled()
            && next->isVisibleTo(from->window())) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Returns root's filter object for a kind, making it on first use; root owns it. The kind's number
// is part of the name, so PageRange, the fourth value, gives "presKeyFilter3". Only direct
// children are searched, so a filter that belongs to a widget further down is not taken for root's
// own.
PresKeyFilterObject *FilterOf(QWidget *root, PresKeyFilter kind)
{
    const QString name = QStringLiteral("presKeyFilter%1").arg(int(kind));
    if (auto *existing = root->findChild<PresKeyFilterObject *>(name, Qt::FindDirectChildrenOnly))
        return existing;
    auto *filter = new PresKeyFilterObject(kind, root);
    filter->setObjectName(name);
    return filter;
}

} // namespace

bool KeyCharPasses(PresKeyFilter filter, QChar c)
{
    // Digits and control characters pass before the kind is looked at, so the switch decides only
    // on the rest. In the page range "7-9, 12" every character passes, while a letter is refused.
    if (c.category() == QChar::Other_Control || (c >= u'0' && c <= u'9'))
        return true;
    switch (filter) {
    case PresKeyFilter::Field:
        return true;
    case PresKeyFilter::Number:
    case PresKeyFilter::Margin:
        // Every key: one dropped would make the digits typed after it another number. The
        // fields' rule judges the whole text when it is left.
        return true;
    case PresKeyFilter::PageRange:
        return c == u' ' || c == u',' || c == u'-' || c == u'.';
    }
    return true;
}

PresKeyFilterObject::PresKeyFilterObject(PresKeyFilter filter, QObject *parent)
    : QObject(parent), m_filter(filter)
{ }

bool PresKeyFilterObject::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (auto *widget = qobject_cast<QWidget *>(watched))
            FocusNext(widget);
        // Enter is swallowed even when no next control was found, so it reaches neither the field
        // nor a dialog's default button.
        return true;
    }
    const QString text = key->text();
    // True swallows the key. Keys without text, such as the arrows, go through, and so does
    // Ctrl+C, whose text is a control character.
    return !text.isEmpty() && !KeyCharPasses(m_filter, text.front());
}

void InstallPresKeyFilters(QWidget *root)
{
    static const QStringList margins { QStringLiteral("TaxRate"),   QStringLiteral("LeftMarg"),
                                       QStringLiteral("RightMarg"), QStringLiteral("TopMarg"),
                                       QStringLiteral("BottomMarg"), QStringLiteral("HeaderMarg"),
                                       QStringLiteral("FooterMarg") };
    // The search covers all levels below root but only the fields that exist now; one created
    // later has no filter until this runs again. A second run adds no double handling, since
    // FilterOf returns the same object and Qt keeps one registration of it per field.
    for (QLineEdit *field : root->findChildren<QLineEdit *>()) {
        // A spin box's own text counts under the box's name.
        QWidget *named = qobject_cast<QAbstractSpinBox *>(field->parentWidget())
            ? field->parentWidget() : field;
        const QString name = named->objectName();
        // A name that matches none of those below keeps this kind: no character is refused and
        // only Enter is handled.
        PresKeyFilter kind = PresKeyFilter::Field;
        if (name == u"AdditionalColorCnt")
            kind = PresKeyFilter::Number;
        else if (margins.contains(name))
            kind = PresKeyFilter::Margin;
        else if (name == u"PageRange")
            kind = PresKeyFilter::PageRange;
        field->installEventFilter(FilterOf(root, kind));
        // A spin box keeps its own validator.
        if (kind == PresKeyFilter::Margin && named == field)
            KeepDecimal(field);
        else if (kind == PresKeyFilter::Number && named == field)
            KeepDecimal(field, DecimalValidator::Kind::Count);
    }
}
