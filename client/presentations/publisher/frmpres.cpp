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
#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/items/presitempage.h"
#include "client/presentations/publisher/items/presitemspage.h"
#include "client/presentations/publisher/preskeyfilter.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/preswindowplacement.h"
#include "client/presentations/publisher/publish/presdistreportpage.h"
#include "client/presentations/publisher/publish/prespreviewpage.h"
#include "common/protocol/sessioncodec.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"
#include "platform/screenfit.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// Builds the publisher window, starts it up from a timer after construction, and looks after its
// placement, caption and closing. The pages get pointers to the window's one document and one
// item, so they work on shared state; a document page reports an edit through changed, which leads
// to SetSaved. While m_opening is above zero, a close or a deletion is held instead of carried
// out. openEnded counts the opens down, and carryOutAfterOpen then runs the held requests one at a
// time, with the deletion last.
const QString kCaption = QStringLiteral("Presentation Publisher");
// How often a close held for an open looks again while a modal window is up.
constexpr std::chrono::milliseconds kCarryOutRetry { 100 };

// The fill comes first because a new pixmap's content is undefined. With the one pixel outline,
// the 11 by 11 rectangle covers pixels 2 to 13, which leaves a border of two transparent pixels on
// each side of the 16.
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

} // namespace

TfrmPres::TfrmPres(const PublisherContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_items(context.sessionTempDir)
    , m_autoSaveFile(AutoSaveFileName())
    , m_includedIcon(ItemIcon(QColor(0x33, 0x99, 0x33)))
    , m_excludedIcon(ItemIcon(Qt::lightGray))
{
    setObjectName(QStringLiteral("frmPres"));
    setMinimumSize(960, 720);
    setWindowTitle(kCaption);
    // The item is made before buildPages, which hands the item page a pointer to it.
    m_item = NewPresentationItem(m_document, m_context.preferences.PrintAllColsDefault);
    buildPages();
    buildMenus();
    connectPages();
    InstallPresKeyFilters(m_pages);
    startSpelling();

    // The adjust dialogs and the product import are kept in function members, so other functions
    // can take their place and no dialog need appear. The result is applied, which the dialog is
    // given, and not what exec returns; it starts as false, so a dialog closed without applying
    // reports no change.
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
        // Without a connection nothing is imported: the caller gets a default result and its item
        // is left as it was.
        if (!m_context.cm)
            return ProductImportResult {};
        ProductImportSettings settings;
        settings.preferences = m_context.preferences;
        settings.featureCheck = m_context.featureCheck;
        // Without user settings the price type and percentage keep the defaults of
        // ProductImportSettings.
        if (m_context.user) {
            settings.catPriceType = m_context.user->CatPriceType;
            settings.catPercent = m_context.user->CatPercent;
        }
        return ::ImportProduct(*m_context.cm, productId, pricingOnly, withCharges, item,
                               m_document, settings, *m_context.prompts, this);
    };

    FitWindowToScreen(this);
    // The rest of the start-up waits for the event loop, so the constructor has finished before a
    // prompt can appear. With this as the timer's context, the call is dropped if the window is
    // destroyed first.
    QTimer::singleShot(1, this, [this] { ActivateTimerTimer(); });
}

TfrmPres::~TfrmPres()
{
    // The flag goes off before the items do: m_items was given a node of the tree in buildPages,
    // so clearing it can change the tree.
    m_navActive = false;
    m_items.clear();
}

void TfrmPres::buildPages()
{
    m_nav = new PresNavTree(this);
    m_nav->setObjectName(QStringLiteral("Nav"));
    // A root node's position equals the index of its page in m_pages, for example Items 1 and
    // Publish 8. The item page has no root node and is added last, at index 10, so that it does
    // not shift the others. A new page has to go to the same place in both lists.
    for (const char *text : { "Introduction", "Items", "Closing", "Header", "Footer", "Options",
                              "Notes", "Preview", "Publish", "Distributor Report" })
        m_nav->addTopLevelItem(new QTreeWidgetItem(QStringList { QString::fromLatin1(text) }));
    // Comes after the loop, because the Items node has to exist before the item list can be shown
    // under it.
    m_items.showIn(itemsNode(), m_includedIcon, m_excludedIcon);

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
    m_previewPage = new PresPreviewPage(*m_context.prompts, m_pages);
    m_publishPage = new PresPublishPage(m_context, m_pages);
    m_distReportPage = new PresDistReportPage(m_pages);
    m_distReportPage->setObjectName(QStringLiteral("DistReportPage"));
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
                           static_cast<QWidget *>(m_notesPage),
                           static_cast<QWidget *>(m_previewPage),
                           static_cast<QWidget *>(m_publishPage),
                           static_cast<QWidget *>(m_distReportPage),
                           static_cast<QWidget *>(m_itemPage) })
        m_pages->addWidget(page);

    for (PresDocumentPage *page : { static_cast<PresDocumentPage *>(m_introPage),
                                    static_cast<PresDocumentPage *>(m_closingPage),
                                    static_cast<PresDocumentPage *>(m_headerPage),
                                    static_cast<PresDocumentPage *>(m_footerPage),
                                    static_cast<PresDocumentPage *>(m_optionsPage),
                                    static_cast<PresDocumentPage *>(m_notesPage),
                                    static_cast<PresDocumentPage *>(m_publishPage) }) {
        // The document is set before changed is connected, so the first filling of the fields does
        // not reach SetSaved. That method looks up the FileSave action, and buildMenus runs only
        // after buildPages.
        page->setDocument(&m_document);
        connect(page, &PresDocumentPage::changed, this, [this] { SetSaved(false); });
    }
    m_itemPage->setDocument(&m_document);
    m_itemPage->setItem(&m_item);
    m_pages->setCurrentWidget(m_introPage);
    m_itemPage->showMainTab();
    connectPublishPages();

    auto *splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->addWidget(m_nav);
    splitter->addWidget(m_pages);
    // Only the pages grow when the window is widened; the tree keeps its width.
    splitter->setStretchFactor(1, 1);
    // The tree holds short names; the pages take the rest, so that the item's tabs show their
    // captions whole at the window's first size.
    splitter->setSizes({ 160, 800 });
    setCentralWidget(splitter);
    // Both sides stay hidden until ShowDocumentArea opens them for a document.
    m_nav->setVisible(false);
    m_pages->setVisible(false);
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
    // The item page is not among the document pages above, so it is handed the same document
    // pointer again in place of a refresh.
    m_itemPage->setDocument(&m_document);
}

// Start-up

void TfrmPres::ActivateTimerTimer()
{
    // A second call ends here, so placement, the first new document and the recovery question
    // happen once for each window.
    if (m_startedUp)
        return;
    m_startedUp = true;
    startHousekeeping();
    forgetDocumentFile();
    m_navActive = true;
    m_itemPage->setShownSupplierNumber(0);
    RestoreWindowPlacement();
    QDir().mkpath(m_context.preferences.PresFilePath);
    QDir().mkpath(m_context.preferences.TemplatePath);
    // The result is not used: without a template from the server the start-up goes on. The call
    // stands before NewClick so that a fetched template is already on disk when the first document
    // is made.
    EnsureStandardTemplate();
    // Nothing has been edited yet, so no earlier state may count as unsaved work when NewClick
    // runs.
    m_docSaved = true;
    NewClick();

    // An auto-save file that still exists is the sign that the last session did not end normally;
    // without one there is nothing to ask.
    const QFileInfo autoSave(m_autoSaveFile);
    if (!autoSave.exists())
        return;
    // The save prompt's copy, written after the last auto-save, holds the newer work: that
    // copy is recovered and kept, and the auto-save goes.
    const QString oldCopy = m_autoSaveFile + QStringLiteral(".old.tpp");
    const QFileInfo oldInfo(oldCopy);
    // With an auto-save from 10:00 and an old copy from 10:05 this is true: the old copy is read
    // and the auto-save removed. With the times the other way round, the auto-save is read and
    // then takes the old copy's name.
    const bool oldCopyNewer = oldInfo.exists() && oldInfo.lastModified() > autoSave.lastModified();
    if (m_context.prompts->question(
            QStringLiteral("Open last auto-save version?"),
            QStringLiteral("It looks like the TAVO Presentation Publisher was not properly closed "
                           "last time and you may have had unsaved work in progress.  Would you "
                           "like to attempt to recover the last auto-saved version of the "
                           "presentation that was open at the time the Presentation Publisher "
                           "closed?"),
            this)) {
        // A copy that does not read was told by the reader; the standard template stays.
        if (ReadPresentationFile(oldCopyNewer ? oldCopy : m_autoSaveFile))
            SetSaved(false);
    }
    // This part runs whatever the answer was and whether or not the file could be read. The
    // auto-save leaves its name, so the next start does not ask again, while one copy stays on
    // disk under the old name.
    if (oldCopyNewer) {
        QFile::remove(m_autoSaveFile);
        return;
    }
    // QFile::rename does not overwrite, so an earlier old copy has to go first.
    QFile::remove(oldCopy);
    QFile::rename(m_autoSaveFile, oldCopy);
}

// The user's own copy wins over one beside the program. If neither exists, the user's path is
// returned all the same, so a caller has to test that the file is there, as EnsureStandardTemplate
// does.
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
    // Only a missing template needs the server; with one on disk the method has returned before
    // this and no connection is made.
    if (!m_context.cm || !m_context.cm->EnsureConnected())
        return false;
    const QString folder = GetAppDataDir() + QStringLiteral("Data");
    QDir().mkpath(folder);
    // The folder is the one DeliveredTemplatePath looks in first. True means that the server call
    // was answered; the file is not looked for again here.
    return calls::standardTemplate(*m_context.cm, folder).answered();
}

// Placement

void TfrmPres::RestoreWindowPlacement()
{
    const SettingsStore store;
    // The codes are 2 for maximized, 1 for minimized and 0 for normal. SaveWindowPlacement writes
    // the same ones, so the two methods have to agree.
    const int state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    const PresWindowPlacement stored = ReadWindowPlacement(store, { geometry(), state });
    // A window without a screen falls back to the primary one, and without that to an assumed area
    // of 1024 by 768.
    const QScreen *screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // A place kept from another screen comes back 30 pixels inside this one.
    setGeometry(FitToArea(stored.geometry, WindowFrameMargins(this), area, 30));
    // The geometry is set before this, so a maximized window has a normal size to return to. A
    // stored 1 matches neither branch, so a window that was closed minimized does not start
    // minimized.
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
    // A file Spring.tpp gives "Presentation Publisher - Spring.tpp". A document with a project
    // center id shows its path there after "PC: ", as long as the server answers. With an empty
    // path, closed decides between the bare caption and " - NEW".
    QString part;
    if (!path.isEmpty() && m_docProjectCenterId > 0 && m_context.cm
        && m_context.cm->IsConnected(true)) {
        const ServerCall<QByteArray> where = calls::projectItemPath(*m_context.cm,
                                                                    m_docProjectCenterId);
        if (where.answered())
            part = QStringLiteral("PC: ") + Win1252Codec::toUnicode(where.value);
    }
    // Also catches a project center document whose path could not be fetched or was not asked for:
    // it is shown by its file name.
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
    // This entry is a submenu, so it is found as a QMenu and switched through its menuAction, the
    // entry its parent menu shows.
    if (auto *templates = findChild<QMenu *>(QStringLiteral("SaveAsDefault")))
        templates->menuAction()->setEnabled(open);
}

void TfrmPres::SetSaved(bool saved)
{
    // Filling the fields of an item can look like an edit, so calls made during loading are
    // ignored. That holds for both values: a call with true has no effect then either.
    if (m_loadingItem)
        return;
    m_docSaved = saved;
    action(QStringLiteral("FileSave"))->setEnabled(!saved);
}

// Close

void TfrmPres::closeEvent(QCloseEvent *event)
{
    // During an open the close is put off. The held request calls close() again later, which comes
    // back here with a new event and goes through FormCloseQuery as usual.
    if (holdWhileOpening(QStringLiteral("close"), [this] { close(); })) {
        event->ignore();
        return;
    }
    cancelStudioWait();
    // A refusal keeps the window open, so FormClose must not run before this answer.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TfrmPres::event(QEvent *event)
{
    // deleteLater arrives as this event. Returning without the base class keeps the window alive
    // for the open still in progress; carryOutAfterOpen deletes it later.
    if (event->type() == QEvent::DeferredDelete && m_opening > 0) {
        m_deleteAfterOpen = true;
        return true;
    }
    return QMainWindow::event(event);
}

// True tells the caller to stop, because the request is held or the same one already was. False
// means that no open is in progress: run has not been called and the caller does the work itself.
bool TfrmPres::holdWhileOpening(const QString &what, std::function<void()> run)
{
    if (m_opening == 0)
        return false;
    // Requests are told apart by name, and the first one stays: pressing close three times during
    // an open holds one close. Requests with an empty name are not compared, so each of them is
    // kept.
    const bool held = !what.isEmpty()
        && std::any_of(m_heldForOpen.cbegin(), m_heldForOpen.cend(),
                       [&what](const HeldRequest &request) { return request.what == what; });
    if (!held)
        m_heldForOpen << HeldRequest { what, std::move(run) };
    return true;
}

// The counterpart of holdWhileOpening for commands that are not kept for later: the user is told
// to try again, and true tells the caller to stop. The prompts of the open in progress are used
// when they are set.
bool TfrmPres::refuseWhileOpening()
{
    if (m_opening == 0)
        return false;
    (m_openPrompts ? *m_openPrompts : *m_context.prompts)
        .message(Prompts::Icon::Information, QStringLiteral("Opening Presentation"),
                 QStringLiteral("The presentation is still being opened: its items are not ready "
                                "yet.  Please try again once it is open."),
                 this);
    return true;
}

// Has to be called once for each open counted in m_opening. With two nested opens the first end
// brings the count to 1 and starts nothing; the second brings it to 0. The timer lets the code
// that ended the open return before a held request can close the window.
void TfrmPres::openEnded()
{
    if (--m_opening == 0 && (!m_heldForOpen.isEmpty() || m_deleteAfterOpen))
        QTimer::singleShot(0, this, &TfrmPres::carryOutAfterOpen);
}

// Each call runs one held request at most and posts itself again while something is left. A held
// deletion waits until the list is empty.
void TfrmPres::carryOutAfterOpen()
{
    // Another open has begun: its end comes back here.
    if (m_opening > 0)
        return;
    // Not from inside a modal window's events, where the window system would not close this
    // one either: whoever showed that window goes on with this one once it has closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kCarryOutRetry, this, &TfrmPres::carryOutAfterOpen);
        return;
    }
    // One at a time, each in a turn of its own: a request may ask, or open a document again
    // (a template saved is opened), and what is held meanwhile waits for that.
    if (!m_heldForOpen.isEmpty()) {
        // The request is taken off the list before it runs, so one of the same name can be held
        // again meanwhile. As a local copy it also outlives the window, should run() delete it.
        const HeldRequest request = m_heldForOpen.takeFirst();
        // Becomes null if the request deletes the window; it has to be tested before a member is
        // touched again.
        const QPointer<TfrmPres> alive(this);
        request.run();
        // If the request began another open, nothing is posted here: openEnded does so when that
        // open is over.
        if (alive && m_opening == 0 && (!m_heldForOpen.isEmpty() || m_deleteAfterOpen))
            QTimer::singleShot(0, this, &TfrmPres::carryOutAfterOpen);
        return;
    }
    // The posted deletion was held in event(), and Qt posts one per object: a second
    // deleteLater may be ignored.
    if (std::exchange(m_deleteAfterOpen, false))
        delete this;
}
