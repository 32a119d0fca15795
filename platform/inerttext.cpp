// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/inerttext.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

void InertText::install(QApplication &app)
{
    if (app.findChild<InertText *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // A valid answer stops the document before it reads the name as a file; an image in
    // particular would otherwise be loaded straight from the path it names.
    QTextDocument::setDefaultResourceProvider(&InertText::resourceFor);
    app.installEventFilter(new InertText(&app));
}

QVariant InertText::resourceFor(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
        return {};
    QImage empty(1, 1, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    return empty;
}

bool InertText::eventFilter(QObject *watched, QEvent *event)
{
    // Every widget is polished once before it is first shown; a text set before then was read
    // as rich text, but loaded nothing (see above), and is read again as plain text here.
    if (event->type() == QEvent::Polish) {
        if (auto *label = qobject_cast<QLabel *>(watched);
            label && label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
    }
    return QObject::eventFilter(watched, event);
}
