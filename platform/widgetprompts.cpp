// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/widgetprompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

namespace {

bool onScreen(const QWidget *window)
{
    return window && window->isVisible() && !window->isMinimized();
}

// Boxes without an owner belong to the active window, so they stay in front of it and block
// only the application's own windows.
QWidget *ownerOrActive(QWidget *owner)
{
    return WidgetPrompts::parentFor(owner);
}

// While a box is open, the window it is shown over stays on screen: minimised, it would take
// the box out of sight while the box still blocks every window. A child of the box, so it ends
// with it.
class KeepWindowShown : public QObject
{
public:
    explicit KeepWindowShown(QWidget *box)
        : QObject(box)
        , m_window(box->parentWidget() ? box->parentWidget()->window() : nullptr)
    {
        if (m_window)
            m_window->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Brought back once the change is over, not from inside it.
        if (event->type() == QEvent::WindowStateChange && m_window && m_window->isMinimized())
            QMetaObject::invokeMethod(this, &KeepWindowShown::restore, Qt::QueuedConnection);
        return false;
    }

private:
    void restore()
    {
        if (m_window)
            m_window->showNormal();
    }

    QPointer<QWidget> m_window;
};

// Box texts carry the server's, files' and other users' words: shown as written, never read as
// rich text that could name a file to load (the format is set before the text arrives).
void showAsWritten(QMessageBox &box, const QString &text)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowModality(Qt::ApplicationModal);
    new KeepWindowShown(&box);
}

} // namespace

void WidgetPrompts::message(Icon icon, const QString &caption, const QString &text, QWidget *owner)
{
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                    caption, QString(), QMessageBox::Ok, ownerOrActive(owner));
    showAsWritten(box, text);
    box.exec();
}

bool WidgetPrompts::question(const QString &caption, const QString &text, QWidget *owner,
                             Answer defaultAnswer)
{
    QMessageBox box(QMessageBox::Question, caption, QString(), QMessageBox::Yes | QMessageBox::No,
                    ownerOrActive(owner));
    box.setDefaultButton(defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes);
    showAsWritten(box, text);
    return box.exec() == QMessageBox::Yes;
}

Prompts::Reply WidgetPrompts::questionWithCancel(const QString &caption, const QString &text,
                                                 QWidget *owner, Answer defaultAnswer)
{
    QMessageBox box(QMessageBox::Question, caption, QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, ownerOrActive(owner));
    box.setDefaultButton(defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes);
    showAsWritten(box, text);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Reply::Yes;
    case QMessageBox::No:
        return Reply::No;
    default:
        return Reply::Cancel;
    }
}

bool WidgetPrompts::confirm(const QString &caption, const QString &text, QWidget *owner)
{
    QMessageBox box(QMessageBox::Question, caption, QString(),
                    QMessageBox::Ok | QMessageBox::Cancel, ownerOrActive(owner));
    showAsWritten(box, text);
    return box.exec() == QMessageBox::Ok;
}

QString WidgetPrompts::openFileName(const QString &caption, const QString &folder,
                                    const QString &filter, QWidget *owner)
{
    return QFileDialog::getOpenFileName(ownerOrActive(owner), caption, folder, filter);
}

QString WidgetPrompts::saveFileName(const QString &caption, const QString &folder,
                                    const QString &filter, QWidget *owner, bool askOverwrite)
{
    return QFileDialog::getSaveFileName(
        ownerOrActive(owner), caption, folder, filter, nullptr,
        askOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
}

QString WidgetPrompts::saveFileNameWithFilter(const QString &caption, const QString &folder,
                                              const QStringList &filters, int &filterIndex,
                                              QWidget *owner)
{
    QFileDialog dialog(ownerOrActive(owner), caption, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(filterIndex - 1));
    // The caller completes a missing extension itself, from the chosen filter.
    dialog.setDefaultSuffix(QString());
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0)
        filterIndex = int(chosen) + 1;
    return dialog.selectedFiles().constFirst();
}

bool WidgetPrompts::printDialog(QPrinter &printer, int minPage, int maxPage, QWidget *owner)
{
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    QPrintDialog dialog(&printer, ownerOrActive(owner));
    dialog.setMinMax(minPage, maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

QWidget *WidgetPrompts::parentFor(QWidget *owner)
{
    if (QWidget *window = (owner ? owner : QApplication::activeWindow()); window) {
        if (onScreen(window->window()))
            return window;
    }
    if (QWidget *active = QApplication::activeWindow(); onScreen(active))
        return active;
    // A main window before a dialog: it stays while dialogs come and go.
    QWidget *dialog = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!onScreen(window) || window->windowType() == Qt::Popup
            || window->windowType() == Qt::ToolTip)
            continue;
        if (window->windowType() == Qt::Window)
            return window;
        if (!dialog)
            dialog = window;
    }
    return dialog;
}
