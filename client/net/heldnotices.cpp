// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/heldnotices.h"

#include <utility>

HeldNotices::HeldNotices()
    : m_previous(Prompts::setInstance(this))
{ }

HeldNotices::~HeldNotices()
{
    if (m_installed)
        release()();
}

std::function<void()> HeldNotices::release()
{
    if (m_installed) {
        Prompts::setInstance(m_previous);
        m_installed = false;
    }
    return [notices = std::exchange(m_held, {})] { show(notices, Prompts::instance()); };
}

void HeldNotices::show(const QList<Notice> &notices, Prompts &prompts)
{
    for (const Notice &notice : notices)
        prompts.message(notice.icon, notice.caption, notice.text, notice.owner.data());
}

Prompts &HeldNotices::asked()
{
    show(std::exchange(m_held, {}), *m_previous);
    return *m_previous;
}

void HeldNotices::message(Icon icon, const QString &caption, const QString &text, QWidget *owner)
{
    m_held.append({ icon, caption, text, owner });
}

bool HeldNotices::question(const QString &caption, const QString &text, QWidget *owner,
                           Answer defaultAnswer)
{
    return asked().question(caption, text, owner, defaultAnswer);
}

Prompts::Reply HeldNotices::questionWithCancel(const QString &caption, const QString &text,
                                               QWidget *owner, Answer defaultAnswer)
{
    return asked().questionWithCancel(caption, text, owner, defaultAnswer);
}

bool HeldNotices::confirm(const QString &caption, const QString &text, QWidget *owner)
{
    return asked().confirm(caption, text, owner);
}

Prompts::HideableResult HeldNotices::hideableMessage(const QString &caption, const QString &text,
                                                     bool yesNo)
{
    return asked().hideableMessage(caption, text, yesNo);
}

bool HeldNotices::passwordCheck(const std::function<bool(const QString &)> &accept)
{
    return asked().passwordCheck(accept);
}

QString HeldNotices::openFileName(const QString &caption, const QString &folder,
                                  const QString &filter, QWidget *owner)
{
    return asked().openFileName(caption, folder, filter, owner);
}

QString HeldNotices::saveFileName(const QString &caption, const QString &folder,
                                  const QString &filter, QWidget *owner, bool askOverwrite)
{
    return asked().saveFileName(caption, folder, filter, owner, askOverwrite);
}

QString HeldNotices::saveFileNameWithFilter(const QString &caption, const QString &folder,
                                            const QStringList &filters, int &filterIndex,
                                            QWidget *owner)
{
    return asked().saveFileNameWithFilter(caption, folder, filters, filterIndex, owner);
}

bool HeldNotices::printDialog(QPrinter &printer, int minPage, int maxPage, QWidget *owner)
{
    return asked().printDialog(printer, minPage, maxPage, owner);
}
