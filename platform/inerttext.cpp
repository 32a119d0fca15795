// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/inerttext.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

void InertText::install(QApplication &app)
{
    const QString name = QStringLiteral("InertText");
    if (app.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *guard = new InertText(&app);
    guard->setObjectName(name);
    app.installEventFilter(guard);
}

bool InertText::eventFilter(QObject *watched, QEvent *event)
{
    // Every widget is polished once, before it is first shown: from then on its texts are plain.
    if (event->type() == QEvent::Polish) {
        if (auto *label = qobject_cast<QLabel *>(watched);
            label && label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
    }
    return QObject::eventFilter(watched, event);
}
