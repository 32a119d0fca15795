// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/inerttext.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace {

QString guardName()
{
    return QStringLiteral("InertText");
}

} // namespace

void InertText::install(QApplication &app)
{
    if (installed(app))
        return;
    auto *guard = new InertText(&app);
    guard->setObjectName(guardName());
    app.installEventFilter(guard);
}

QObject *InertText::installed(const QCoreApplication &app)
{
    return app.findChild<QObject *>(guardName(), Qt::FindDirectChildrenOnly);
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
