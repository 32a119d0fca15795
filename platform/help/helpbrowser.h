// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QTextBrowser>

class QHelpEngine;

// The topic pane of the help window: pages, pictures and style sheets come from the help file
// ("qthelp:" addresses) and nowhere else: a page naming a local file gets nothing for it, and
// a link to anything else is not followed.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpBrowser(QHelpEngine *engine, QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
    // A plain message in place of a topic (the help file could not be read).
    void showMessage(const QString &text);

private:
    void followLink(const QUrl &link);

    QHelpEngine *m_engine;
};
