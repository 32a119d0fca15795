// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/dialogs/pubbrowser.h"

class QWebEngineView;

// The publications window's page on Qt WebEngine. A text in place of a page is a small local
// page of its own, so the location is empty while it shows.
class WebEnginePubBrowser : public PubBrowser
{
public:
    explicit WebEnginePubBrowser(QWidget *parent = nullptr);

    void navigate(const QUrl &url) override;
    void showText(const QString &text) override;
    QUrl locationUrl() const override;
    QString title() const override;

    QWebEngineView *view() const { return m_view; }

private:
    QWebEngineView *m_view;
    bool m_showsText = false;
};
