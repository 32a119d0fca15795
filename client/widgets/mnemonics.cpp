// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>

// Collects the Alt letters of a window. WindowMnemonics goes over root and its descendants, picks
// the captions each kind of control shows, and has MnemonicLetter read the letter out of each.
// Duplicates stay in the list, so a caller can find two controls on one letter.
QChar MnemonicLetter(const QString &caption)
{
    // Stops one short of the end, so a trailing '&' marks nothing and at(i + 1) stays in range.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        const QChar next = caption.at(i + 1);
        if (next != u'&')
            return next.toUpper();
        // Steps over the second '&' of a pair, which would otherwise mark the character after it:
        // "Save && E&xit" gives 'X', not the space.
        ++i;
    }
    return {};
}

QList<Mnemonic> WindowMnemonics(const QWidget *root, bool shownOnly)
{
    QList<Mnemonic> found;
    const auto add = [&found](const QString &caption, QWidget *owner) {
        if (const QChar letter = MnemonicLetter(caption); !letter.isNull())
            found.append({ letter, owner, caption });
    };
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    // findChildren leaves out root itself. The const is cast away only because the list and
    // Mnemonic::owner hold plain pointers; nothing here changes the widget.
    widgets.prepend(const_cast<QWidget *>(root));
    for (QWidget *w : std::as_const(widgets)) {
        // Shown as root is, whether root itself shows yet or not.
        const bool shown = w == root ? !w->isHidden() : w->isVisibleTo(root);
        if (shownOnly && (!shown || !w->isEnabled()))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            add(button->text(), w);
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            // Without a buddy a label shows its '&' as it stands.
            if (label->buddy())
                add(label->text(), w);
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            add(box->title(), w);
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            // One bar can own several entries, so the owner alone does not tell them apart; the
            // caption does.
            for (int i = 0; i < tabs->count(); ++i) {
                if (!shownOnly || (tabs->isTabVisible(i) && tabs->isTabEnabled(i)))
                    add(tabs->tabText(i), w);
            }
        } else if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            for (const QAction *menu : bar->actions()) {
                if (!shownOnly || (menu->isVisible() && menu->isEnabled()))
                    add(menu->text(), w);
            }
        }
    }
    return found;
}
