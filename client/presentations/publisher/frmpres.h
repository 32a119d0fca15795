// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/dialogs/frmprespriceadjust.h"
#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/document/presentationgrid.h"
#include "client/presentations/document/presentationitem.h"
#include "client/presentations/presentationfileio.h"
#include "client/presentations/presentationitemfiles.h"
#include "client/presentations/productimport.h"
#include "client/presentations/publisher/document/publishercontext.h"
#include "client/presentations/publisher/items/presitemorder.h"
#include "client/presentations/publisher/publish/prespublishcalls.h"
#include "client/presentations/publisher/tools/presspelling.h"
#include "client/presentations/render/presrenderer.h"
#include "client/print/dmprint.h"

#include <QByteArray>
#include <QIcon>
#include <QMainWindow>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class PresClosingPage;
class PresDistReportPage;
class PresFooterPage;
class PresHeaderPage;
class PresIntroPage;
class PresItemPage;
class PresItemsPage;
class PresNavTree;
class PresNotesPage;
class PresOptionsPage;
class PresPreviewPage;
class PresPublishPage;
class PresSupplierRefresh;
class QAction;
class QMenu;
class QStackedWidget;
class QTreeWidgetItem;
class SettingsStore;

// The presentation publisher: one presentation at a time, its document pages chosen by the
// tree on the left, its items below the tree's "Items" node. The window is thin over the
// models: the document (PresentationDocument) is edited in place by the pages, every item but
// the shown one lives in its item file, and the shown item is read from its file when its node
// is chosen and written back before anything else is shown or the items are walked. The
// items' order is kept once, by PresItemOrder, which lays the tree's item nodes out after it;
// the shown item is known by its id, so its index follows the order.
//
// Its code is split by concern: frmpres.cpp (layout, start-up, caption, close),
// frmpresactions.cpp (menus and the pages' signals), frmpresdocument.cpp (new, open, save,
// the save prompt), frmpresitems.cpp (the item tree),
// frmpresadd.cpp (products and Project Center items), frmpresadjust.cpp (price and quantity
// adjustments over the items), frmpresstudio.cpp (the design studio round trip),
// frmpreshousekeeping.cpp (recent files, auto-save, leaving), frmpresspell.cpp (spelling),
// frmprestools.cpp (item tools, small handlers, preferences).
class TfrmPres : public QMainWindow
{
    Q_OBJECT
public:
    // The root nodes of the tree, in order.
    enum RootNode {
        IntroNode,
        ItemsNode,
        ClosingNode,
        HeaderNode,
        FooterNode,
        OptionsNode,
        NotesNode,
        PreviewNode,
        PublishNode,
        DistReportNode,
    };
    // The tree images of an item included in the presentation and of one left out.
    static constexpr int kIncludedImage = PresItemOrder::kIncludedImage;
    static constexpr int kExcludedImage = PresItemOrder::kExcludedImage;

    explicit TfrmPres(const PublisherContext &context, QWidget *parent = nullptr);
    ~TfrmPres() override;

    // Start-up, run once a turn of the event loop after construction; a caller that uses the
    // window at once runs it first (a second call does nothing).
    void ActivateTimerTimer();
    bool startedUp() const { return m_startedUp; }

    // File commands.
    void NewClick();
    void MoreTemplates1Click();
    void OpenClick();
    void FileOpenPCExecute();
    void SaveClick();
    void SaveAsClick();
    void FileSaveAsPCExecute();
    void SaveAsDefaultClick();
    void SaveAsOtherTemplateClick();
    void MenuCloseClick();

    // '?' asks where, 'P' the Project Center, 'F' a local file; true when saved.
    bool SaveDocumentAs(char mode);
    // False when the save prompt was cancelled, the download failed or an open under way
    // holds this one.
    bool OpenFromProjectCenter(int projectCenterId);
    // 0 when the save prompt was cancelled or an open under way holds this one, else 1.
    int OpenPresentation(const QString &path);
    // 6 saved, 7 not saved (a backup copy was written), 2 cancelled or the save failed.
    int AskToSave();
    void SetSaved(bool saved);
    void ShowDocumentCaption(const QString &path, bool closed);
    void ShowDocumentArea(bool open);
    void RestoreWindowPlacement();
    void SaveWindowPlacement();
    // The delivered template is there, fetched into the per-user folder when it was missing.
    bool EnsureStandardTemplate();
    // The template New opens when the user has no standard template of their own.
    static QString DeliveredTemplatePath();

    // The document's file, as the publisher reads and writes it: 1 when done, 0 when not
    // (told). A read that is refused leaves the open document as it was. untitled: the file
    // opens as a new document whatever its kind (New, More Templates), tied to no file or item.
    int ReadPresentationFile(const QString &path, bool untitled = false);
    int WritePresentationFile(const QString &path, bool asTemplate, bool backupCopy,
                              bool askAboutItems);

    // The item tree.
    void NavChange(QTreeWidgetItem *node);
    void ShowItem(int index);
    bool AppendBlankItem();
    void AddItemClick();
    void CopyItemClick();
    void DeleteItemClick();
    void MoveItemUpBtnClick();
    void MoveItemDnBtnClick();
    void NavDragDrop(int dragged, int target);
    void NavPopUpMenuPopup();
    void ItemNameFldChange(const QString &name);
    void IncludeInPresClick(bool included);
    void UpdateItemsNodeText();
    void UpdateMoveButtons();

    // Adding items: product ids, or Project Center triples, each field followed by a tab.
    int AddProductItems(const QByteArray &list, bool addNew);
    int AddProjectCenterItems(const QByteArray &list, bool addNew);
    void PickProjectCenterItems(bool addNew);
    void PasteBtnClick();
    // Into the shown item: 1 imported, 0 not connected or the product is gone.
    int ImportProduct(qint32 productId, bool pricingOnly, bool withCharges);
    bool ImportProjectCenterItem(int projectCenterId, int version);

    // The adjustment dialogs: the shown item's (itemMode) or the defaults for new items.
    void EditPriceAdjustment(bool itemMode);
    void EditQtyAdjustment(bool itemMode);
    // Over the item files, the shown item written first and shown again after.
    void ApplyPriceAdjustmentToItems(const PriceAdjustment &adjustment, QByteArrayView chosen);
    void ApplyQtyAdjustmentToAllItems(const QByteArray &info);

    // The rendering's input: the document, the items from their files (the shown item written
    // first) with their supplier blocks refreshed, the options and the publisher's boxes for
    // its questions. The footer and column notices are the renderer owner's to fill.
    // suppliers: the run's refreshed supplier records; none: asked for now.
    PresRenderInput renderInput(const PresRenderOptions &options, bool previewing,
                                std::shared_ptr<const PresSupplierRefresh> suppliers = {});
    // Before a run renders: the supplier of every included item whose block updates
    // automatically is asked for once (nothing is asked when no supplier block prints).
    std::shared_ptr<const PresSupplierRefresh>
    refreshSupplierBlocks(const PresRenderOptions &options);
    // What a rendering leaves for the window: the refreshed date, shown without a change.
    void takeRenderResult(const PresRenderResult &result);

    // Publishing (frmprespublish.cpp).
    // What a rendering includes: the publish page's boxes or, for the distributor report, its
    // page's. Costs and profit pass the net-price password, supplier information its own.
    PresRenderOptions ReadRenderOptions(bool distributorReport = false);
    // "Create" (false) and "Create Distributor Report" (true).
    void CreateBtnClick(bool distributorReport);
    void PublishToWeb(bool landscape, const TReportPrintEvent &draw);
    void PostToPagora();
    // The rendering for the print service: No to the private question clears the publish
    // page's five boxes. The supplier blocks are refreshed once, when the event is made,
    // however often the print service draws.
    PresRenderInput publishRenderInput(const PresRenderOptions &options,
                                       std::shared_ptr<const PresSupplierRefresh> suppliers = {});
    TReportPrintEvent publishRenderEvent(const PresRenderOptions &options);
    PresPublishPage *publishPage() const { return m_publishPage; }
    PresDistReportPage *distReportPage() const { return m_distReportPage; }
    // The server's side of publishing; tests replace it.
    PresPublishCalls publishCalls;
    // The preview: rendered afresh each time its node is chosen, closed when another is.
    void BuildPreview();
    void ClosePreview();
    bool previewLoaded() const;
    PresPreviewPage *previewPage() const { return m_previewPage; }
    // The page the preview lays out on (empty: the default printer's, or letter without one)
    // and its drawing (empty: RenderPresentation); tests replace them.
    std::function<QSizeF(bool landscape)> previewPaperSize;
    std::function<PresRenderResult(report::ReportCanvas &canvas, TdmPrint &print,
                                   PresRenderInput &input)>
        previewRender;

    // The design studio round trip of the shown item's picture (frmpresstudio.cpp).
    void MocklanePicClick();
    // Starts the studio alone; nothing comes back.
    void ToolsMocklaneExecute();
    // Ends a round trip's wait as Cancel does; the close path runs it first, so nothing of the
    // wait outlives the window.
    void cancelStudioWait();
    bool studioWaiting() const;
    // The wait window while a round trip waits, else null.
    class TfrmKMDWait *studioWaitWindow() const;
    // What tests replace: the studio's start (empty: the client's launcher, which tells the
    // user when the studio is missing) and the seed of the hand-over numbers (empty: the
    // clock).
    std::function<bool(const QStringList &arguments)> studioLauncher;
    std::function<quint32()> studioSeed;

    // Recent files, auto-save, the default template and leaving (frmpreshousekeeping.cpp).
    void RefreshRecentFileMenu();
    void RecentFileClick(int tag);
    void ResetDefTemplateClick();
    void AutoSaveTimerTimer();
    void OpenAutoSaveFileExecute();
    void ToolsTAVOOnlineExecute();
    // Puts the document's file (or, kept in the Project Center, its item there) first in the
    // recent list.
    void AddRecentFile(const QString &path);
    // The close query: true when saved, or when the save prompt was answered Yes or No, which
    // marks the document saved; Cancel keeps the window.
    bool FormCloseQuery();
    // The closing steps once the query allowed it: the presentation closed, the auto-save file
    // deleted (its ".old.tpp" copy stays), the preferences and placement written.
    void FormClose();

    // Spelling (frmpresspell.cpp).
    void ToolsSpellCheckExecute();
    void ToolsSpellingOptsExecute();
    // Every text of the presentation in turn, each field shown while it is checked; the shown
    // node is shown again at the end. Started by the user (manual) it ends with the completion
    // message; started by publishing, the caller reads spellCheckCancelled() afterwards.
    void SpellCheckPresentation(bool manual);
    enum class SpellFieldPosition { First, Middle, Last };
    // One field; false when the run is to stop (the user cancelled in an earlier field).
    bool SpellCheckField(QWidget *edit, SpellFieldPosition position);
    bool spellCheckCancelled() const { return m_spellCancelled; }
    // The speller the window checks with (none: no dictionary, so no spell check and no
    // underlining); its message, when there is one, is shown at the first spell check.
    void setSpeller(PresSpellerLoad load);
    PresSpeller *speller() const { return m_speller.get(); }
    // New options for the speller; the underlining follows them.
    void applySpellingOptions(const spelling::SpellingOptions &options);
    // The spelling dialog; tests replace it.
    PresSpellAsk askSpelling;

    // Item tools, small handlers and the preferences (frmprestools.cpp).
    void ToolsSortPriceAscendingExecute();
    void ToolsSortPriceDescendingExecute();
    void SaveToPCBtnClick();
    void PresOptionsExecute();
    void HelpBtnClick();
    void SortItemsByPrice(bool descending);
    // The item page's "Update catalog pricing" link: the shown item's prices afresh.
    void UpdatePricingClick();
    // The splitter, at each step of a drag: a tree narrower than kMinNavWidth, or one that
    // would widen the window to the screen's width, is put back to its last allowed width;
    // otherwise the window is as wide as at the drag's start plus half the tree's change
    // since then (so the steps' sizes do not matter).
    void Splitter1Moved(int screenWidth);
    // The screen's width the splitter's drags are held below (empty: the window's screen);
    // tests replace it.
    std::function<int()> splitterScreenWidth;
    // The preferences dialog for PresOptionsExecute; tests replace it.
    std::function<void(SettingsStore &store)> showPresOptions;

    // While an open (ReadPresentationFile) runs, the document is neither saved nor asked
    // about, and its items are neither changed nor read whole: the window holds the open
    // document's values but, part-way, the new one's items, whose files and ids are being
    // made. Every command that saves or asks to save (and the close and the exit), adds items
    // (from this window or another), or reads them all (preview, publishing, sorting, spelling,
    // the adjustments over the items) goes through here first: while an open runs, it is
    // held, true is returned, and run is called once the open has ended and nothing modal is
    // up, so it acts on the document the window holds then. what names the request: one asked
    // again while held is held once; an empty what (an add) is held as often as asked. False,
    // run not called, when no open runs.
    bool holdWhileOpening(const QString &what, std::function<void()> run);
    // The commands on the chosen item (delete, copy, move, paste over it), whose item the open
    // replaces, are refused while an open runs instead: true, and the user told so.
    bool refuseWhileOpening();

    // The document's state.
    const QString &docFileName() const { return m_docFileName; }
    int docProjectCenterId() const { return m_docProjectCenterId; }
    bool docSaved() const { return m_docSaved; }
    bool documentOpen() const { return m_documentOpen; }
    // The shown item's index; -1 while a root node's page shows.
    int currentItem() const { return m_items.indexOf(m_shownId); }
    int itemCount() const { return m_items.count(); }
    PresentationDocument &document() { return m_document; }
    // The shown item (meaningful while currentItem() >= 0).
    PresentationItem &shownItem() { return m_item; }
    const PresentationItemFiles &itemFiles() const { return m_items.files(); }
    const PublisherContext &context() const { return m_context; }
    const QString &autoSaveFile() const { return m_autoSaveFile; }

    PresNavTree *nav() const { return m_nav; }
    QTreeWidgetItem *itemsNode() const;
    QTreeWidgetItem *itemNode(int index) const { return m_items.node(index); }
    // The tree image of an item node (42 or 43).
    static int itemImage(const QTreeWidgetItem *node) { return PresItemOrder::image(node); }
    QStackedWidget *pages() const { return m_pages; }
    PresItemPage *itemPage() const { return m_itemPage; }
    PresItemsPage *itemsPage() const { return m_itemsPage; }
    PresIntroPage *introPage() const { return m_introPage; }
    QMenu *navPopUpMenu() const { return m_navPopUp; }
    QAction *action(const QString &objectName) const;

    // What tests replace: the adjustment dialogs (true when applied) and the product import.
    std::function<bool(PriceAdjustSettings &settings, bool &applyToNew, QString &chosenItems,
                       const QString &itemNames, bool itemMode)>
        runPriceAdjustDialog;
    std::function<bool(QByteArray &info, bool &applyToNew, bool &applyToAll, bool itemMode)>
        runQtyAdjustDialog;
    std::function<ProductImportResult(qint32 productId, bool pricingOnly, bool withCharges,
                                      PresentationItem &item)>
        importProduct;

protected:
    // The close query (the save prompt; Cancel keeps the window) and then the close. A close
    // asked while an open runs waits for its end.
    void closeEvent(QCloseEvent *event) override;
    // A deletion posted while an open runs waits for its end as well.
    bool event(QEvent *event) override;

private:
    void buildPages();
    void buildMenus();
    void connectPages();
    QAction *addAction(QMenu *menu, const QString &name, const QString &text,
                       std::function<void()> handler, const QKeySequence &shortcut = {});
    void refreshDocumentPages();
    // Cuts, copies or pastes in the focused control.
    void editFocused(const char *slot);

    // The document life's shared steps.
    bool askToSaveUnlessSaved();
    void forgetDocumentFile();
    bool uploadToProjectCenter();
    // Opens a Project Center presentation once the save prompt was answered: false when the
    // download failed (told; the open document stays with its item).
    bool openProjectCenterItem(int projectCenterId);
    // A save to a local file or a template: the document leaves the Project Center only when
    // the file was written.
    bool writeElsewhere(const QString &path, bool asTemplate, bool askAboutItems);
    void clearItems();
    int itemId(int index) const { return m_items.id(index); }
    // The shown item to its file.
    void writeShownItem();
    PresentationItem readItem(int id, int layout = 0);
    // A move of the shown item, the tree's navigation off while the order changes.
    void moveItemNode(int from, int to);
    void showRootPage(int root);
    void connectPublishPages();
    void emailPresentation(int format, int orientation, const QString &pages,
                           const QString &recipient, const TReportPrintEvent &draw);
    void publishWarning(const QString &caption, const QString &text);

    PublisherContext m_context;
    PresentationDocument m_document;
    PresItemOrder m_items;
    PresentationItem m_item;
    // The shown item's id; -1 while none is shown.
    int m_shownId = -1;

    QString m_docFileName;
    QString m_publishName;
    int m_docProjectCenterId = -1;
    bool m_docSaved = true;
    bool m_loadingItem = false;
    bool m_navActive = false;
    bool m_documentOpen = false;
    bool m_templateTipShown = false;
    bool m_startedUp = false;
    QString m_autoSaveFile;

    PresNavTree *m_nav = nullptr;
    QStackedWidget *m_pages = nullptr;
    PresIntroPage *m_introPage = nullptr;
    PresItemsPage *m_itemsPage = nullptr;
    PresItemPage *m_itemPage = nullptr;
    PresClosingPage *m_closingPage = nullptr;
    PresHeaderPage *m_headerPage = nullptr;
    PresFooterPage *m_footerPage = nullptr;
    PresOptionsPage *m_optionsPage = nullptr;
    PresNotesPage *m_notesPage = nullptr;
    PresPreviewPage *m_previewPage = nullptr;
    PresPublishPage *m_publishPage = nullptr;
    PresDistReportPage *m_distReportPage = nullptr;
    void endStudioWait();
    void takeStudioResult();
    // The round trip waiting for the studio (a child: it goes with the window), else null.
    class PresStudioTrip *m_studioTrip = nullptr;
    // An open (ReadPresentationFile) runs the events under its progress window, which a box
    // from elsewhere may have closed: the window is neither closed, deleted nor saved under it.
    // What was asked meanwhile is carried out once the open has ended and nothing modal is
    // up, as the window system would, in the order asked and the deletion last, so the user's
    // close, save or exit is not lost.
    int m_opening = 0;
    struct HeldRequest
    {
        QString what;
        std::function<void()> run;
    };
    QList<HeldRequest> m_heldForOpen;
    bool m_deleteAfterOpen = false;
    // The open's prompts while it runs (they close "Opening Presentation" first), else null.
    Prompts *m_openPrompts = nullptr;
    // The file the document was opened from when it did not bring everything the file holds
    // (damaged, or items that could not be written), and what it lacks: a save over that
    // file asks first. Empty otherwise.
    QString m_fileNotWhole;
    PresItemsNotOpened m_notOpened;
    void openEnded();
    void carryOutAfterOpen();
    void addRecentFileItems(QMenu *file);
    // The recent menu filled and the auto-save timer ("AutoSaveTimer") started.
    void startHousekeeping();
    // Reads a local file as the document; a refused file leaves the document where it was.
    bool readLocalFile(const QString &path);
    QList<QAction *> m_recentFileItems;
    QAction *m_recentFileBreak = nullptr;
    bool m_autoSaving = false;
    void startSpelling();
    void attachLiveSpelling();
    // Before publishing: false when the user cancelled the check and chose not to go on.
    bool spellCheckBeforePublishing();
    std::shared_ptr<PresSpeller> m_speller;
    QString m_spellerMessage;
    bool m_spellCancelled = false;
    QHash<QString, QString> m_spellChangeAll;
    QList<class PresLiveSpelling *> m_liveSpelling;
    void connectTools();
    // The help button's topic follows the chosen node: items, publishing, the rest.
    void setHelpTopic(int rootNode);
    // The tree's and the window's widths when the drag began, and the tree's last width
    // allowed during it.
    int m_navWidthBeforeMove = 0;
    int m_windowWidthBeforeMove = 0;
    int m_navWidthAccepted = 0;
    QMenu *m_navPopUp = nullptr;
    QIcon m_includedIcon;
    QIcon m_excludedIcon;
};
