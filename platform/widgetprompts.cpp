// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/widgetprompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Boxes without an owner belong to the active window, so they stay in front of it and block
// only the application's own windows.
QWidget *ownerOrActive(QWidget *owner)
{
    return owner ? owner : QApplication::activeWindow();
}

} // namespace

void WidgetPrompts::message(Icon icon, const QString &caption, const QString &text, QWidget *owner)
{
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                    caption, text, QMessageBox::Ok, ownerOrActive(owner));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool WidgetPrompts::question(const QString &caption, const QString &text, QWidget *owner)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    ownerOrActive(owner));
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Yes;
}

bool WidgetPrompts::confirm(const QString &caption, const QString &text, QWidget *owner)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                    ownerOrActive(owner));
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Ok;
}

QString WidgetPrompts::openFileName(const QString &caption, const QString &folder,
                                    const QString &filter, QWidget *owner)
{
    return QFileDialog::getOpenFileName(ownerOrActive(owner), caption, folder, filter);
}

QString WidgetPrompts::saveFileName(const QString &caption, const QString &folder,
                                    const QString &filter, QWidget *owner)
{
    return QFileDialog::getSaveFileName(ownerOrActive(owner), caption, folder, filter);
}
