// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/help/helpwindow.h"

#include "platform/help/helpbrowser.h"
#include "platform/screenfit.h"

#include <QAction>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

// Builds the whole window once: a toolbar over a splitter that holds the side tabs and the topic
// browser. A choice in the contents tree, the index or the search results, the Contents button and
// a caller's request all end in showPage, which gives the browser a new source; Back and Forward
// drive the browser directly. The browser then reports its new source and syncContents marks that
// page in the tree. Without an engine there are no side tabs, m_tabs and m_indexFilter stay null,
// and syncContents is not connected.
HelpWindow::HelpWindow(QHelpEngine *engine, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_engine(engine)
    , m_browser(new HelpBrowser(engine, this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("TAVO Zidede Help"));
    // The help stays open beside the program, but never keeps the program running on its own.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(900, 640);

    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"));
    m_back->setObjectName(QStringLiteral("HelpBack"));
    m_back->setShortcut(QKeySequence::Back);
    // Back and Forward start disabled because there is no history yet; the browser's
    // backwardAvailable and forwardAvailable signals, connected below, switch them from then on.
    m_back->setEnabled(false);
    m_forward = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                                   QStringLiteral("Forward"));
    m_forward->setObjectName(QStringLiteral("HelpForward"));
    m_forward->setShortcut(QKeySequence::Forward);
    m_forward->setEnabled(false);
    m_contents = toolBar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon),
                                    QStringLiteral("Contents"));
    m_contents->setObjectName(QStringLiteral("HelpContentsPage"));
    connect(m_back, &QAction::triggered, m_browser, &HelpBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &HelpBrowser::forward);
    // The page is read at the click, not at the connection, so a later setContentsPage takes
    // effect; before the first one the page is empty and the click does nothing.
    connect(m_contents, &QAction::triggered, this, [this] {
        if (!m_contentsPage.isEmpty())
            showPage(m_contentsPage);
    });
    connect(m_browser, &HelpBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &HelpBrowser::forwardAvailable, m_forward, &QAction::setEnabled);

    auto *splitter = new QSplitter(this);
    if (m_engine) {
        m_tabs = new QTabWidget(splitter);
        m_tabs->setObjectName(QStringLiteral("HelpTabs"));

        QHelpContentWidget *contents = m_engine->contentWidget();
        contents->setObjectName(QStringLiteral("HelpContentsTree"));
        m_tabs->addTab(contents, QStringLiteral("Contents"));
        connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::showPage);

        // Made without a parent because addTab takes the page over; the label, the field and the
        // list belong to it through its layout.
        auto *indexPage = new QWidget;
        auto *indexLayout = new QVBoxLayout(indexPage);
        indexLayout->addWidget(new QLabel(QStringLiteral("Look for:"), indexPage));
        m_indexFilter = new QLineEdit(indexPage);
        m_indexFilter->setObjectName(QStringLiteral("HelpIndexFilter"));
        indexLayout->addWidget(m_indexFilter);
        QHelpIndexWidget *index = m_engine->indexWidget();
        index->setObjectName(QStringLiteral("HelpIndexList"));
        indexLayout->addWidget(index);
        m_tabs->addTab(indexPage, QStringLiteral("Index"));
        connect(m_indexFilter, &QLineEdit::textChanged, index,
                [index](const QString &text) { index->filterIndices(text); });
        connect(m_indexFilter, &QLineEdit::returnPressed, index,
                &QHelpIndexWidget::activateCurrentItem);
        // A keyword with one topic arrives here; one with several arrives through
        // documentsActivated below, where the first topic is shown without asking which.
        connect(index, &QHelpIndexWidget::documentActivated, this,
                [this](const QHelpLink &document) { showPage(document.url); });
        connect(index, &QHelpIndexWidget::documentsActivated, this,
                [this](const QList<QHelpLink> &documents) {
                    if (!documents.isEmpty())
                        showPage(documents.first().url);
                });

        QHelpSearchEngine *search = m_engine->searchEngine();
        auto *searchPage = new QWidget;
        auto *searchLayout = new QVBoxLayout(searchPage);
        search->queryWidget()->setObjectName(QStringLiteral("HelpSearchQuery"));
        search->resultWidget()->setObjectName(QStringLiteral("HelpSearchResults"));
        searchLayout->addWidget(search->queryWidget());
        searchLayout->addWidget(search->resultWidget(), 1);
        m_tabs->addTab(searchPage, QStringLiteral("Search"));
        // The query widget only reports that a search was asked for; its input has to be handed to
        // the search engine, which fills the result widget.
        connect(search->queryWidget(), &QHelpSearchQueryWidget::search, search,
                [search] { search->search(search->queryWidget()->searchInput()); });
        connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this,
                &HelpWindow::showPage);

        // Connected only inside this branch, since syncContents uses the engine without a check.
        connect(m_browser, &HelpBrowser::sourceChanged, this, &HelpWindow::syncContents);
        // The contents are read in the background: once there, the first level is opened and
        // the page shown is marked.
        connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
            m_engine->contentWidget()->expandToDepth(0);
            syncContents(m_browser->source());
        });
        // The contents may have been there before the signal was connected, so the first level is
        // opened now as well.
        contents->expandToDepth(0);
    }
    // The tabs entered the splitter through their parent, so the browser comes second and gets
    // three parts of the extra width to their one; without tabs it stands alone.
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);
    FitWindowToScreen(this);
}

// The engine made the contents, index and search widgets without a parent; the window's layout
// took them and deletes them, so the help service deletes the window before the engine.
HelpWindow::~HelpWindow() = default;

void HelpWindow::showPage(const QUrl &page)
{
    m_browser->setSource(page);
}

// An empty page disables the Contents button, as there would be nothing for it to show.
void HelpWindow::setContentsPage(const QUrl &page)
{
    m_contentsPage = page;
    m_contents->setEnabled(!page.isEmpty());
}

void HelpWindow::showMessage(const QString &text)
{
    m_browser->showMessage(text);
}

// Needs an engine. A page without an entry in the contents gives an invalid index and leaves the
// old mark in place. Setting the current entry does not activate its link, so showPage is not
// called again.
void HelpWindow::syncContents(const QUrl &page)
{
    QHelpContentWidget *contents = m_engine->contentWidget();
    const QModelIndex index = contents->indexOf(page);
    if (index.isValid())
        contents->setCurrentIndex(index);
}
