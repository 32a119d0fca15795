// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/webview/webenginepubbrowser.h"

#include <QVBoxLayout>
#include <QWebEngineView>

WebEnginePubBrowser::WebEnginePubBrowser(QWidget *parent)
    : PubBrowser(parent)
    , m_view(new QWebEngineView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void WebEnginePubBrowser::navigate(const QUrl &url)
{
    m_showsText = false;
    m_view->load(url);
}

void WebEnginePubBrowser::showText(const QString &text)
{
    m_showsText = true;
    m_view->setHtml(QStringLiteral("<html><body style=\"font-family: sans-serif\"><p>")
                    + text.toHtmlEscaped()
                    + QStringLiteral("</p></body></html>"));
}

QUrl WebEnginePubBrowser::locationUrl() const
{
    return m_showsText ? QUrl() : m_view->url();
}

QString WebEnginePubBrowser::title() const
{
    return m_showsText ? QString() : m_view->title();
}
