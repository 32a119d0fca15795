// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/help/helpservice.h"

#include "platform/help/helpwindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QWindow>

namespace {

HelpService *installed = nullptr;

QUrl firstDocument(QHelpEngine &engine, const QString &id)
{
    const QList<QHelpLink> links = engine.documentsForIdentifier(id);
    return links.isEmpty() ? QUrl() : links.first().url;
}

} // namespace

HelpService *helpService()
{
    return installed;
}

void SetHelpService(HelpService *service)
{
    installed = service;
}

HelpService::HelpService(QString helpFile, QString collectionFile, QObject *parent)
    : QObject(parent)
    , m_helpFile(std::move(helpFile))
    , m_collectionFile(std::move(collectionFile))
{ }

HelpService::~HelpService()
{
    if (installed == this)
        installed = nullptr;
    // The window's widgets belong to the engine: the window goes first.
    m_window.reset();
    m_engine.reset();
}

bool HelpService::setUp()
{
    if (m_setUpDone)
        return m_engine != nullptr;
    m_setUpDone = true;

    if (!QFileInfo(m_helpFile).isFile()) {
        m_error = QStringLiteral("The help file %1 could not be found.")
                      .arg(QDir::toNativeSeparators(m_helpFile));
        return false;
    }
    QDir().mkpath(QFileInfo(m_collectionFile).absolutePath());
    auto engine = std::make_unique<QHelpEngine>(m_collectionFile);
    engine->setReadOnly(false);
    engine->setUsesFilterEngine(true);
    if (!engine->setupData()) {
        m_error = QStringLiteral("The help could not be opened: %1").arg(engine->error());
        return false;
    }
    // A collection kept from an earlier help file of the same name is brought up to this one.
    const QString name = QHelpEngineCore::namespaceName(m_helpFile);
    if (name.isEmpty()) {
        m_error = QStringLiteral("The help file %1 cannot be read.")
                      .arg(QDir::toNativeSeparators(m_helpFile));
        return false;
    }
    const QString registered = engine->documentationFileName(name);
    if (!registered.isEmpty()
        && QFileInfo(registered).canonicalFilePath() != QFileInfo(m_helpFile).canonicalFilePath()) {
        engine->unregisterDocumentation(name);
    }
    if (engine->documentationFileName(name).isEmpty() && !engine->registerDocumentation(m_helpFile)) {
        m_error = QStringLiteral("The help file %1 cannot be read: %2")
                      .arg(QDir::toNativeSeparators(m_helpFile), engine->error());
        return false;
    }
    // Set up again with the file registered: the contents and the index are read from it now.
    engine->setupData();
    m_engine = std::move(engine);
    return true;
}

QHelpEngine *HelpService::engine()
{
    return setUp() ? m_engine.get() : nullptr;
}

QString HelpService::errorText()
{
    setUp();
    return m_error;
}

QUrl HelpService::topicUrl(int context)
{
    if (!setUp())
        return {};
    return firstDocument(*m_engine, QStringLiteral("context-%1").arg(context));
}

QUrl HelpService::contentsUrl()
{
    if (!setUp())
        return {};
    return firstDocument(*m_engine, QStringLiteral("contents"));
}

void HelpService::showContext(int context)
{
    if (!m_window) {
        m_window = std::make_unique<HelpWindow>(engine());
        m_window->setContentsPage(contentsUrl());
        if (m_engine)
            m_engine->searchEngine()->reindexDocumentation();
    }
    const QUrl topic = topicUrl(context);
    if (!topic.isEmpty())
        m_window->showPage(topic);
    else if (const QUrl contents = contentsUrl(); !contents.isEmpty())
        m_window->showPage(contents);
    else
        m_window->showMessage(errorText());

    // A modal dialog blocks every window that is not its own; the help it asked for is made
    // its transient so that the user can read and move about in it while the dialog stays.
    QWidget *modal = QApplication::activeModalWidget();
    QWindow *owner = modal && modal != m_window.get() ? modal->windowHandle() : nullptr;
    m_window->winId();
    QWindow *handle = m_window->windowHandle();
    if (handle->transientParent() != owner) {
        m_window->hide();
        handle->setTransientParent(owner);
    }
    if (m_window->isMinimized())
        m_window->showNormal();
    else
        m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
