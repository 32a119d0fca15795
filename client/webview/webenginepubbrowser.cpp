// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/webview/webenginepubbrowser.h"

#include <QLoggingCategory>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

// At its start the engine reports its graphics set-up (GL type, surface, its Chromium
// switches) in some twenty lines of information, every run; they say nothing the user can act
// on, so the program leaves them out (QT_LOGGING_RULES brings them back). Set before the first
// view starts the engine.
void quietEngineSetUpReport()
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
        return true;
    }();
    Q_UNUSED(quiet)
}

} // namespace

WebEnginePubBrowser::WebEnginePubBrowser(QWidget *parent)
    : PubBrowser(parent)
    , m_view((quietEngineSetUpReport(), new QWebEngineView(this)))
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
