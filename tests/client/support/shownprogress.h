// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QApplication>
#include <QProgressDialog>
#include <QString>

// The progress window on screen (a shown top-level QProgressDialog), titled title unless that
// is empty; null when there is none.
//
//   if (QProgressDialog *status = ShownProgress(u"Report Status"_s))
//       labels << status->labelText();
inline QProgressDialog *ShownProgress(const QString &title = {})
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *progress = qobject_cast<QProgressDialog *>(top);
        if (progress && progress->isVisible() && (title.isEmpty() || progress->windowTitle() == title))
            return progress;
    }
    return nullptr;
}
