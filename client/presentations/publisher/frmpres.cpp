// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The publisher window's layout, start-up, placement, caption and close.
#include "client/presentations/publisher/frmpres.h"

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/dialogs/frmpresqtyadjust.h"
#include "client/net/projectcentercalls.h"
#include "client/net/sessioncalls.h"
#include "client/net/tcm.h"
#include "client/presentations/presentationnames.h"
#include "client/presentations/publisher/presdocumentpages.h"
#include "client/presentations/publisher/presitempage.h"
#include "client/presentations/publisher/presitemspage.h"
#include "client/presentations/publisher/preskeyfilter.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/preswindowplacement.h"
#include "client/presentations/publisher/prespricingtab.h"
#include "client/session/neighbourservices.h"
#include "common/protocol/sessioncodec.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>

namespace {

const QString kCaption = QStringLiteral("Presentation Publisher");

QIcon ItemIcon(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(color);
    painter.setPen(Qt::darkGray);
    painter.drawRect(2, 2, 11, 11);
    return QIcon(pixmap);
}

QWidget *PlaceholderPage(const QString &name, const QString &text, QWidget *parent)
{
    auto *page = new QLabel(text, parent);
    page->setObjectName(name);
    page->setAlignment(Qt::AlignCenter);
    return page;
}

} // namespace

TfrmPres::TfrmPres(const PublisherContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_itemFiles(context.sessionTempDir)
    , m_autoSaveFile(AutoSaveFileName())
    , m_previewFile(context.sessionTempDir + QStringLiteral("/prespreview.ndr"))
    , m_includedIcon(ItemIcon(QColor(0x33, 0x99, 0x33)))
    , m_excludedIcon(ItemIcon(Qt::lightGray))
{
    setObjectName(QStringLiteral("frmPres"));
    setMinimumSize(960, 720);
    setWindowTitle(kCaption);
    m_item = NewPresentationItem(m_document, m_context.preferences.PrintAllColsDefault);
    buildPages();
    buildMenus();
    connectPages();
    InstallPresKeyFilters(m_pages);

    runPriceAdjustDialog = [this](PriceAdjustSettings &settings, bool &applyToNew,
                                  QString &chosen, const QString &itemNames, bool itemMode) {
        bool applied = false;
        TfrmPresPriceAdjust dialog(this, applied, applyToNew, chosen, itemNames, settings,
                                   itemMode, true);
        dialog.exec();
        return applied;
    };
    runQtyAdjustDialog = [this](QByteArray &info, bool &applyToNew, bool &applyToAll,
                                bool itemMode) {
        bool applied = false;
        TfrmPresQtyAdjust dialog(this, applied, applyToNew, applyToAll, info, itemMode, true);
        dialog.exec();
        return applied;
    };
    importProduct = [this](qint32 productId, bool pricingOnly, bool withCharges,
                           PresentationItem &item) {
        if (!m_context.cm)
            return ProductImportResult {};
        ProductImportSettings settings;
        settings.preferences = m_context.preferences;
        settings.featureCheck = m_context.featureCheck;
        if (m_context.user) {
            settings.catPriceType = m_context.user->CatPriceType;
            settings.catPercent = m_context.user->CatPercent;
        }
        return ::ImportProduct(*m_context.cm, productId, pricingOnly, withCharges, item,
                               m_document, settings, *m_context.prompts, this);
    };

    QTimer::singleShot(1, this, [this] { ActivateTimerTimer(); });
}

TfrmPres::~TfrmPres()
{
    m_itemFiles.ClearItems();
}

void TfrmPres::buildPages()
{
    m_nav = new PresNavTree(this);
    m_nav->setObjectName(QStringLiteral("Nav"));
    for (const char *text : { "Introduction", "Items", "Closing", "Header", "Footer", "Options",
                              "Notes", "Preview", "Publish", "Distributor Report" })
        m_nav->addTopLevelItem(new QTreeWidgetItem(QStringList { QString::fromLatin1(text) }));

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("Pages"));
    m_introPage = new PresIntroPage(m_context, m_pages);
    m_itemsPage = new PresItemsPage(m_pages);
    m_itemPage = new PresItemPage(m_context, m_pages);
    m_closingPage = new PresClosingPage(m_context, m_pages);
    m_headerPage = new PresHeaderPage(m_context, m_pages);
    m_footerPage = new PresFooterPage(m_context, m_pages);
    m_optionsPage = new PresOptionsPage(m_context, m_pages);
    m_notesPage = new PresNotesPage(m_context, m_pages);
    m_previewPage = PlaceholderPage(QStringLiteral("PreviewPage"),
                                    QStringLiteral("The preview is not available yet."), m_pages);
    m_publishPage = new PresPublishPage(m_context, m_pages);
    m_distReportPage = PlaceholderPage(QStringLiteral("DistReportPage"),
                                       QStringLiteral("The distributor report is not available yet."),
                                       m_pages);
    m_introPage->setObjectName(QStringLiteral("IntroPage"));
    m_itemPage->setObjectName(QStringLiteral("ItemPage"));
    m_closingPage->setObjectName(QStringLiteral("ClosePage"));
    m_headerPage->setObjectName(QStringLiteral("HeadPage"));
    m_footerPage->setObjectName(QStringLiteral("FootPage"));
    m_optionsPage->setObjectName(QStringLiteral("FormatPage"));
    m_notesPage->setObjectName(QStringLiteral("NotesPage"));
    m_publishPage->setObjectName(QStringLiteral("PublishPage"));
    // In the order of the root nodes, the item page after the items' overview.
    for (QWidget *page : { static_cast<QWidget *>(m_introPage), static_cast<QWidget *>(m_itemsPage),
                           static_cast<QWidget *>(m_closingPage), static_cast<QWidget *>(m_headerPage),
                           static_cast<QWidget *>(m_footerPage), static_cast<QWidget *>(m_optionsPage),
                           static_cast<QWidget *>(m_notesPage), m_previewPage,
                           static_cast<QWidget *>(m_publishPage), m_distReportPage,
                           static_cast<QWidget *>(m_itemPage) })
        m_pages->addWidget(page);

    for (PresDocumentPage *page : { static_cast<PresDocumentPage *>(m_introPage),
                                    static_cast<PresDocumentPage *>(m_closingPage),
                                    static_cast<PresDocumentPage *>(m_headerPage),
                                    static_cast<PresDocumentPage *>(m_footerPage),
                                    static_cast<PresDocumentPage *>(m_optionsPage),
                                    static_cast<PresDocumentPage *>(m_notesPage),
                                    static_cast<PresDocumentPage *>(m_publishPage) }) {
        page->setDocument(&m_document);
        connect(page, &PresDocumentPage::changed, this, [this] { SetSaved(false); });
    }
    m_itemPage->setDocument(&m_document);
    m_itemPage->setItem(&m_item);
    m_pages->setCurrentWidget(m_introPage);
    m_itemPage->showMainTab();

    auto *splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->addWidget(m_nav);
    splitter->addWidget(m_pages);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ 200, 760 });
    setCentralWidget(splitter);
    m_nav->setVisible(false);
    m_pages->setVisible(false);
}

QAction *TfrmPres::addAction(QMenu *menu, const QString &name, const QString &text,
                             std::function<void()> handler, const QKeySequence &shortcut)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    if (menu)
        menu->addAction(a);
    return a;
}

QAction *TfrmPres::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

void TfrmPres::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu *newMenu = file->addMenu(QStringLiteral("&New"));
    QAction *fileNew = addAction(newMenu, QStringLiteral("FileNew"), QStringLiteral("Standard Template"),
                                 [this] { NewClick(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
    addAction(newMenu, QStringLiteral("MoreTemplates1"), QStringLiteral("More Templates..."),
              [this] { MoreTemplates1Click(); });
    QAction *fileOpen = addAction(file, QStringLiteral("FileOpen"),
                                  QStringLiteral("&Open Local File..."), [this] { OpenClick(); },
                                  QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction *fileOpenPC = addAction(file, QStringLiteral("FileOpenPC"),
                                    QStringLiteral("O&pen from Project Center..."),
                                    [this] { FileOpenPCExecute(); });
    addAction(file, QStringLiteral("MenuClose"), QStringLiteral("&Close"), [this] { MenuCloseClick(); });
    file->addSeparator();
    QAction *fileSave = addAction(file, QStringLiteral("FileSave"), QStringLiteral("&Save"),
                                  [this] { SaveClick(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
    addAction(file, QStringLiteral("SaveAs"), QStringLiteral("Save &Locally As..."),
              [this] { SaveAsClick(); });
    addAction(file, QStringLiteral("FileSaveAsPC"), QStringLiteral("Save to Project Center &As..."),
              [this] { FileSaveAsPCExecute(); });
    QMenu *templates = file->addMenu(QStringLiteral("Save As &Template"));
    templates->setObjectName(QStringLiteral("SaveAsDefault"));
    addAction(templates, QStringLiteral("FileSaveAsTemplate"), QStringLiteral("Standard Template"),
              [this] { SaveAsDefaultClick(); });
    addAction(templates, QStringLiteral("SaveAsOtherTemplate"), QStringLiteral("Other Template..."),
              [this] { SaveAsOtherTemplateClick(); });
    file->addSeparator();
    addAction(file, QStringLiteral("FileExit"), QStringLiteral("E&xit"), [this] { close(); });

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction *cut = addAction(edit, QStringLiteral("EditCut"), QStringLiteral("Cu&t"),
                             [this] { editFocused("cut"); }, QKeySequence::Cut);
    QAction *copy = addAction(edit, QStringLiteral("EditCopy"), QStringLiteral("&Copy"),
                              [this] { editFocused("copy"); }, QKeySequence::Copy);
    QAction *paste = addAction(edit, QStringLiteral("EditPaste"), QStringLiteral("&Paste"),
                               [this] { editFocused("paste"); }, QKeySequence::Paste);
    // The fields handle these keys themselves; the menu entries reach the focused one.
    for (QAction *a : { cut, copy, paste })
        a->setShortcutContext(Qt::WidgetShortcut);

    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    QAction *spell = addAction(tools, QStringLiteral("ToolsSpellCheck"), QStringLiteral("&Spell Check"),
                               [this] { notAvailable(QStringLiteral("Spell Check")); },
                               QKeySequence(Qt::Key_F7));
    QAction *sortUp = addAction(tools, QStringLiteral("ToolsSortPriceAscending"),
                                QStringLiteral("Sort by Price (Lowest to Highest)"),
                                [this] { notAvailable(QStringLiteral("Sorting")); });
    QAction *sortDown = addAction(tools, QStringLiteral("ToolsSortPriceDescending"),
                                  QStringLiteral("Sort by Price (Highest to Lowest)"),
                                  [this] { notAvailable(QStringLiteral("Sorting")); });
    tools->addSeparator();
    addAction(tools, QStringLiteral("PresOptions"), QStringLiteral("&Preferences..."),
              [this] { notAvailable(QStringLiteral("Preferences")); });
    addAction(tools, QStringLiteral("ToolsSpellingOpts"), QStringLiteral("Spelling &Options..."),
              [this] { notAvailable(QStringLiteral("Spelling Options")); });
    addAction(tools, QStringLiteral("ResetDefTemplate"), QStringLiteral("&Reset Default Template"),
              [this] { notAvailable(QStringLiteral("Reset Default Template")); });
    addAction(tools, QStringLiteral("OpenAutoSaveFile"), QStringLiteral("Open Last Auto-Saved File"),
              [this] { notAvailable(QStringLiteral("Open Last Auto-Saved File")); });
    QAction *online = addAction(tools, QStringLiteral("ToolsTAVOOnline"),
                                QStringLiteral("Switch to TAVO Zidede"),
                                [this] { notAvailable(QStringLiteral("Switch to TAVO Zidede")); });
    QAction *studio = addAction(nullptr, QStringLiteral("ToolsMocklane"), QStringLiteral("Design Studio"),
                                [this] { notAvailable(QStringLiteral("Design Studio")); });

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction *helpAction = addAction(help, QStringLiteral("HelpBtn"),
                                    QStringLiteral("&Presentation Publisher Help"),
                                    [this] { notAvailable(QStringLiteral("Presentation Publisher Help")); });

    QToolBar *toolBar = addToolBar(QStringLiteral("Main"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    for (QAction *a : { fileNew, fileOpen, fileOpenPC, fileSave })
        toolBar->addAction(a);
    toolBar->addSeparator();
    for (QAction *a : { cut, copy, paste })
        toolBar->addAction(a);
    toolBar->addSeparator();
    for (QAction *a : { spell, sortUp, sortDown, online, studio, helpAction })
        toolBar->addAction(a);

    m_navPopUp = new QMenu(this);
    m_navPopUp->setObjectName(QStringLiteral("NavPopUpMenu"));
    addAction(m_navPopUp, QStringLiteral("AddItemFromClip"),
              QStringLiteral("Add new item from Project Center"),
              [this] { PickProjectCenterItems(true); });
    addAction(m_navPopUp, QStringLiteral("AddItem"), QStringLiteral("Add new blank item"),
              [this] { AddItemClick(); });
    m_navPopUp->addSeparator()->setObjectName(QStringLiteral("PopUpSeparator1"));
    addAction(m_navPopUp, QStringLiteral("CopyItem"), QStringLiteral("Copy item"),
              [this] { CopyItemClick(); });
    addAction(m_navPopUp, QStringLiteral("SaveItemtoPC"), QStringLiteral("Save Item to Project Center"),
              [this] { notAvailable(QStringLiteral("Save Item to Project Center")); });
    m_navPopUp->addSeparator()->setObjectName(QStringLiteral("PopUpSeparator2"));
    addAction(m_navPopUp, QStringLiteral("DeleteItem"), QStringLiteral("Delete item"),
              [this] { DeleteItemClick(); });
}

void TfrmPres::connectPages()
{
    connect(m_nav, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { NavChange(node); });
    connect(m_nav, &PresNavTree::itemDropped, this, &TfrmPres::NavDragDrop);
    connect(m_nav, &PresNavTree::deleteItemPressed, this, &TfrmPres::DeleteItemClick);
    connect(m_nav, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        NavPopUpMenuPopup();
        m_navPopUp->popup(m_nav->viewport()->mapToGlobal(pos));
    });

    connect(m_itemsPage->AddBlankBtn, &QPushButton::clicked, this, [this] { AddItemClick(); });
    connect(m_itemsPage->AddFromClipBtn, &QPushButton::clicked, this,
            [this] { PickProjectCenterItems(true); });
    connect(m_itemsPage->DefPriceAdjustBtn, &QPushButton::clicked, this,
            [this] { EditPriceAdjustment(false); });
    connect(m_itemsPage->DefQtyAdjustBtn, &QPushButton::clicked, this,
            [this] { EditQtyAdjustment(false); });

    connect(m_itemPage, &PresItemPage::changed, this, [this] { SetSaved(false); });
    connect(m_itemPage, &PresItemPage::nameChanged, this, &TfrmPres::ItemNameFldChange);
    connect(m_itemPage, &PresItemPage::includeChanged, this, &TfrmPres::IncludeInPresClick);
    connect(m_itemPage, &PresItemPage::addItemRequested, this, [this] { AddItemClick(); });
    connect(m_itemPage, &PresItemPage::pasteRequested, this, [this] { PasteBtnClick(); });
    connect(m_itemPage, &PresItemPage::saveToProjectCenterRequested, this,
            [this] { notAvailable(QStringLiteral("Save Item to Project Center")); });
    connect(m_itemPage, &PresItemPage::deleteRequested, this, [this] { DeleteItemClick(); });
    connect(m_itemPage, &PresItemPage::moveUpRequested, this, [this] { MoveItemUpBtnClick(); });
    connect(m_itemPage, &PresItemPage::moveDownRequested, this, [this] { MoveItemDnBtnClick(); });
    PresPricingTab *pricing = m_itemPage->pricingTab();
    connect(pricing, &PresPricingTab::adjustPricingRequested, this,
            [this] { EditPriceAdjustment(true); });
    connect(pricing, &PresPricingTab::adjustQuantitiesRequested, this,
            [this] { EditQtyAdjustment(true); });

    m_introPage->setItemCount([this] { return itemCount(); });
    connect(m_introPage, &PresIntroPage::applyPriceAdjustmentToItems, this,
            [this](const PriceAdjustment &adjustment) {
                ApplyPriceAdjustmentToItems(adjustment, "ALL");
            });
    connect(m_introPage, &PresIntroPage::taxRateChanged, this, [this, pricing] {
        pricing->setTaxRate(m_document.TaxRate);
        if (m_currentItem >= 0)
            pricing->recalculate();
    });
    connect(m_optionsPage, &PresOptionsPage::currencySymbolChanged, this, [this, pricing] {
        pricing->setCurrencySymbol(QString::fromUtf8(m_document.CurrencySymbol));
    });
}

void TfrmPres::notAvailable(const QString &feature)
{
    ShowNotAvailableYet(feature);
}

void TfrmPres::editFocused(const char *slot)
{
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        QMetaObject::invokeMethod(focused, slot);
}

void TfrmPres::refreshDocumentPages()
{
    for (PresDocumentPage *page : { static_cast<PresDocumentPage *>(m_introPage),
                                    static_cast<PresDocumentPage *>(m_closingPage),
                                    static_cast<PresDocumentPage *>(m_headerPage),
                                    static_cast<PresDocumentPage *>(m_footerPage),
                                    static_cast<PresDocumentPage *>(m_optionsPage),
                                    static_cast<PresDocumentPage *>(m_notesPage),
                                    static_cast<PresDocumentPage *>(m_publishPage) })
        page->refresh();
    m_itemPage->setDocument(&m_document);
}

// Start-up

void TfrmPres::ActivateTimerTimer()
{
    if (m_startedUp)
        return;
    m_startedUp = true;
    forgetDocumentFile();
    m_navActive = true;
    m_itemPage->setShownSupplierNumber(0);
    RestoreWindowPlacement();
    QDir().mkpath(m_context.preferences.PresFilePath);
    QDir().mkpath(m_context.preferences.TemplatePath);
    EnsureStandardTemplate();
    m_docSaved = true;
    NewClick();

    if (!QFileInfo::exists(m_autoSaveFile))
        return;
    if (m_context.prompts->question(
            QStringLiteral("Open last auto-save version?"),
            QStringLiteral("It looks like the TAVO Presentation Publisher was not properly closed "
                           "last time and you may have had unsaved work in progress.  Would you "
                           "like to attempt to recover the last auto-saved version of the "
                           "presentation that was open at the time the Presentation Publisher "
                           "closed?"),
            this)) {
        ReadPresentationFile(m_autoSaveFile);
        SetSaved(false);
    }
    const QString oldCopy = m_autoSaveFile + QStringLiteral(".old.tpp");
    QFile::remove(oldCopy);
    QFile::rename(m_autoSaveFile, oldCopy);
}

QString TfrmPres::DeliveredTemplatePath()
{
    const QString name = QLatin1String(kStandardTemplateFile);
    const QString userCopy = GetAppDataDir() + QStringLiteral("Data/") + name;
    if (QFileInfo::exists(userCopy))
        return userCopy;
    // An installation may deliver one beside the program, which is only ever read.
    const QString delivered = GetExeDir() + name;
    return QFileInfo::exists(delivered) ? delivered : userCopy;
}

bool TfrmPres::EnsureStandardTemplate()
{
    if (QFileInfo::exists(DeliveredTemplatePath()))
        return true;
    if (!m_context.cm || !m_context.cm->EnsureConnected())
        return false;
    const QString folder = GetAppDataDir() + QStringLiteral("Data");
    QDir().mkpath(folder);
    return calls::standardTemplate(*m_context.cm, folder).answered();
}

// Placement

void TfrmPres::RestoreWindowPlacement()
{
    const SettingsStore store;
    const int state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    const PresWindowPlacement stored = ReadWindowPlacement(store, { geometry(), state });
    const QScreen *screen = QApplication::primaryScreen();
    const QSize screenSize = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    setGeometry(ClampToScreen(stored.geometry, screenSize));
    if (stored.state == 2)
        setWindowState(Qt::WindowMaximized);
    else if (stored.state == 0)
        setWindowState(Qt::WindowNoState);
}

void TfrmPres::SaveWindowPlacement()
{
    SettingsStore store;
    const int state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    WriteWindowPlacement(store, { geometry(), state });
}

// Caption and document area

void TfrmPres::ShowDocumentCaption(const QString &path, bool closed)
{
    QString part;
    if (!path.isEmpty() && m_docProjectCenterId > 0 && m_context.cm
        && m_context.cm->IsConnected(true)) {
        const ServerCall<QByteArray> where = calls::projectItemPath(*m_context.cm,
                                                                    m_docProjectCenterId);
        if (where.answered())
            part = QStringLiteral("PC: ") + QString::fromUtf8(where.value);
    }
    if (part.isEmpty() && !path.isEmpty())
        part = QFileInfo(path).fileName();
    if (!part.isEmpty())
        setWindowTitle(kCaption + QStringLiteral(" - ") + part);
    else
        setWindowTitle(closed ? kCaption : kCaption + QStringLiteral(" - NEW"));
}

void TfrmPres::ShowDocumentArea(bool open)
{
    m_documentOpen = open;
    m_nav->setVisible(open);
    m_pages->setVisible(open);
    for (const char *name : { "MenuClose", "SaveAs" })
        action(QString::fromLatin1(name))->setEnabled(open);
    if (auto *templates = findChild<QMenu *>(QStringLiteral("SaveAsDefault")))
        templates->menuAction()->setEnabled(open);
}

void TfrmPres::SetSaved(bool saved)
{
    if (m_loadingItem)
        return;
    m_docSaved = saved;
    action(QStringLiteral("FileSave"))->setEnabled(!saved);
}

// Close

void TfrmPres::closeEvent(QCloseEvent *event)
{
    if (!m_docSaved && AskToSave() == 2) {
        event->ignore();
        return;
    }
    clearItems();
    m_documentOpen = false;
    QFile::remove(m_autoSaveFile);
    SettingsStore store;
    SaveHideDoneMessage(store, m_context.preferences);
    SaveWindowPlacement();
    event->accept();
}
