// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QUrl>
#include <QWidget>

class HelpBrowser;
class QAction;
class QHelpEngine;
class QLineEdit;
class QTabWidget;

// The help window: the contents, the index and the full-text search of the help file on the
// left, the topic on the right, Back, Forward and Contents above. One per run, not modal: the
// help service keeps it and shows it again at each request.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    // Without an engine (the help file could not be read) the window shows a message only.
    explicit HelpWindow(QHelpEngine *engine, QWidget *parent = nullptr);
    ~HelpWindow() override;

    void showPage(const QUrl &page);
    // The page the Contents button shows.
    void setContentsPage(const QUrl &page);
    void showMessage(const QString &text);

    HelpBrowser *browser() const { return m_browser; }
    QTabWidget *sideTabs() const { return m_tabs; }
    QLineEdit *indexFilter() const { return m_indexFilter; }
    QAction *backAction() const { return m_back; }
    QAction *forwardAction() const { return m_forward; }
    QAction *contentsAction() const { return m_contents; }

private:
    void syncContents(const QUrl &page);

    QHelpEngine *m_engine;
    HelpBrowser *m_browser;
    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_indexFilter = nullptr;
    QAction *m_back;
    QAction *m_forward;
    QAction *m_contents;
    QUrl m_contentsPage;
};
