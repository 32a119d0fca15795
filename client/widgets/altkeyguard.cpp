// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/altkeyguard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Alt alone, or a key with Alt, with or without Shift: Ctrl and Alt together are AltGr on some
// keyboards, which types.
bool isAltKey(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return key->key() == Qt::Key_Alt || mods == Qt::AltModifier
        || mods == (Qt::AltModifier | Qt::ShiftModifier);
}

} // namespace

AltKeyGuard::AltKeyGuard(QWidget *watched, std::function<void()> beforeMnemonic)
    : QObject(watched)
    , m_watched(watched)
    , m_beforeMnemonic(std::move(beforeMnemonic))
{
    qApp->installEventFilter(this);
}

AltKeyGuard::~AltKeyGuard()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool AltKeyGuard::eventFilter(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !receiver->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!isAltKey(key))
        return false;
    const auto *widget = static_cast<QWidget *>(receiver);
    if (type == QEvent::ShortcutOverride) {
        // The event goes on from the focused control to its parents: not at each of them.
        QWidget *window = widget->window();
        if (m_beforeMnemonic && window == m_watched
            && (widget == window->focusWidget() || widget == window))
            m_beforeMnemonic();
        return false;
    }
#ifdef Q_OS_MACOS
    // There Option and a key type a character, and windows have no mnemonics.
    return false;
#else
    // A key that reaches a field here was taken by no mnemonic; menus keep theirs (an open
    // menu picks its entries by letter, Alt or not).
    return widget->testAttribute(Qt::WA_InputMethodEnabled) && !key->text().isEmpty()
        && key->text().at(0).isPrint();
#endif
}
