// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/scrollfollow.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <memory>

void FollowScrollEnd(QAbstractScrollArea *view)
{
    QScrollBar *bar = view->verticalScrollBar();
    // Whether the end was shown before the range changed: once it has grown, the value alone
    // no longer tells.
    auto atEnd = std::make_shared<bool>(bar->value() >= bar->maximum());
    QObject::connect(bar, &QScrollBar::valueChanged, bar,
                     [bar, atEnd](int value) { *atEnd = value >= bar->maximum(); });
    QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar, atEnd](int, int maximum) {
        if (*atEnd)
            bar->setValue(maximum);
    });
}
