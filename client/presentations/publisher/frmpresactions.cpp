// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The publisher window's menus, toolbar and tree pop-up, and what the pages' signals reach.
#include "client/presentations/publisher/frmpres.h"

#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/items/presitempage.h"
#include "client/presentations/publisher/items/presitemspage.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/pricing/prespricingtab.h"
#include "client/session/neighbourservices.h"
#include "client/widgets/toolimages.h"
#include "common/win1252codec.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

namespace {

// A hint "Short|Long": the short part is the tool tip, the long one the status bar's text; a
// hint without a bar is both.
void setHint(QAction *action, const QString &hint)
{
    // Only the first bar splits the hint, so a later one would stay in the status text.
    // "Mocklane|Start the Mocklane" gives the tip "Mocklane" and the status text "Start the
    // Mocklane"; "Configure spelling options" has no bar, indexOf returns -1, and the whole hint
    // goes to both.
    const qsizetype bar = hint.indexOf(u'|');
    action->setToolTip(bar < 0 ? hint : hint.left(bar));
    action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

} // namespace

// Makes one command of the window. The action is a child of the window, not of the menu, so it
// lives as long as the window and action() finds it by its name. A null menu is allowed: the
// action then shows only where the caller puts it. The action is returned so that callers can add
// a hint, an icon or a toolbar place.
QAction *TfrmPres::addAction(QMenu *menu, const QString &name, const QString &text,
                             std::function<void()> handler, const QKeySequence &shortcut)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    // The lambda drops the checked flag that triggered carries, so handlers take no argument. With
    // the window as context, the connection ends when the window goes.
    connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    if (menu)
        menu->addAction(a);
    return a;
}

QAction *TfrmPres::action(const QString &objectName) const
{
    // The search goes through all descendants, so it also reaches the named separators that belong
    // to the pop-up menu. It returns null when no action has the name. Object names must stay
    // unique among the window's actions, since only one match comes back.
    return findChild<QAction *>(objectName);
}

// Builds the menu bar, then the toolbar, then the tree's pop-up. Actions that the toolbar shows
// again are kept in local pointers, so a menu entry and its button are one QAction: disabling,
// renaming or giving it an icon changes both places. Entries appear in the order of the calls.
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
    // This names the submenu, not an action, so action("SaveAsDefault") does not find it; it has
    // to be looked up as a QMenu.
    templates->setObjectName(QStringLiteral("SaveAsDefault"));
    addAction(templates, QStringLiteral("FileSaveAsTemplate"), QStringLiteral("Standard Template"),
              [this] { SaveAsDefaultClick(); });
    addAction(templates, QStringLiteral("SaveAsOtherTemplate"), QStringLiteral("Other Template..."),
              [this] { SaveAsOtherTemplateClick(); });
    file->addSeparator();
    // The place of this call matters: menus append in call order, so whatever is appended here
    // stands between the separator and Exit.
    addRecentFileItems(file);
    // Exit goes through close() and so through closeEvent, which gives it the same save prompt and
    // the same wait for a running open as the window's own close button.
    addAction(file, QStringLiteral("FileExit"), QStringLiteral("E&xit"), [this] { close(); })
        ->setStatusTip(QStringLiteral("Exit the presentation creator"));

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    // The handler passes the slot's name as text, which is looked up only when the command runs. A
    // misspelt name would therefore compile and simply do nothing but log a warning.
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
                               [this] { ToolsSpellCheckExecute(); },
                               QKeySequence(Qt::Key_F7));
    setHint(spell, QStringLiteral("Spell check|Spell check"));
    QAction *sortUp = addAction(tools, QStringLiteral("ToolsSortPriceAscending"),
                                QStringLiteral("Sort by Price (&lowest to highest)"),
                                [this] { ToolsSortPriceAscendingExecute(); });
    QAction *sortDown = addAction(tools, QStringLiteral("ToolsSortPriceDescending"),
                                  QStringLiteral("Sort by Price (&highest to lowest)"),
                                  [this] { ToolsSortPriceDescendingExecute(); });
    tools->addSeparator();
    addAction(tools, QStringLiteral("PresOptions"), QStringLiteral("&Preferences..."),
              [this] { PresOptionsExecute(); });
    setHint(addAction(tools, QStringLiteral("ToolsSpellingOpts"),
                      QStringLiteral("Spelling &Options..."), [this] { ToolsSpellingOptsExecute(); }),
            QStringLiteral("Configure spelling options"));
    addAction(tools, QStringLiteral("ResetDefTemplate"), QStringLiteral("&Reset Default Template"),
              [this] { ResetDefTemplateClick(); })
        ->setStatusTip(QStringLiteral("Reset the default template to the original default"));
    addAction(tools, QStringLiteral("OpenAutoSaveFile"), QStringLiteral("Open Last Auto-Saved File"),
              [this] { OpenAutoSaveFileExecute(); });
    QAction *online = addAction(tools, QStringLiteral("ToolsTAVOOnline"),
                                QStringLiteral("S&witch to TAVO-Zidede"),
                                [this] { ToolsTAVOOnlineExecute(); });
    online->setStatusTip(QStringLiteral("Switch to TAVO-Zidede"));
    // No menu is given, so this command appears on the toolbar alone. Its parent is still the
    // window, so action("ToolsMocklane") finds it.
    QAction *studio = addAction(nullptr, QStringLiteral("ToolsMocklane"), QStringLiteral("Mocklane"),
                                [this] { ToolsMocklaneExecute(); });
    setHint(studio, QStringLiteral("Mocklane|Start the Mocklane"));

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction *helpAction = addAction(help, QStringLiteral("HelpBtn"),
                                    QStringLiteral("&Presentation Publisher Help"),
                                    [this] { HelpBtnClick(); });
    helpAction->setShortcut(QKeySequence::HelpContents);

    QToolBar *toolBar = addToolBar(QStringLiteral("Main"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    // At the window's least width every button shows: those with a picture show it alone (their
    // names are their tips), the others their text.
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A button without a picture shows the icon text, which Qt otherwise derives from the menu
    // text. "Standard Template" makes sense under the New submenu but not alone on a button, hence
    // the shorter word here only.
    fileNew->setIconText(QStringLiteral("New"));
    // Eight of the toolbar's thirteen actions get a picture. New, Open Local File, Spell Check and
    // the two sorts get none, and a tool button with no icon falls back to its text even in the
    // icon-only style.
    for (const auto &[a, glyph] : { std::pair { fileOpenPC, ToolImages::Glyph::ProjectCenter },
                                    std::pair { fileSave, ToolImages::Glyph::SaveDocument },
                                    std::pair { cut, ToolImages::Glyph::Cut },
                                    std::pair { copy, ToolImages::Glyph::Copy },
                                    std::pair { paste, ToolImages::Glyph::Paste },
                                    std::pair { online, ToolImages::Glyph::Online },
                                    std::pair { studio, ToolImages::Glyph::Mocklane },
                                    std::pair { helpAction, ToolImages::Glyph::Help } })
        a->setIcon(ToolImages::icon(glyph));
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
    // The separators are named like the entries, so that action() can reach them too.
    m_navPopUp->addSeparator()->setObjectName(QStringLiteral("PopUpSeparator1"));
    addAction(m_navPopUp, QStringLiteral("CopyItem"), QStringLiteral("Copy item"),
              [this] { CopyItemClick(); });
    addAction(m_navPopUp, QStringLiteral("SaveItemtoPC"), QStringLiteral("Save Item to Project Center"),
              [this] { SaveToPCBtnClick(); });
    m_navPopUp->addSeparator()->setObjectName(QStringLiteral("PopUpSeparator2"));
    addAction(m_navPopUp, QStringLiteral("DeleteItem"), QStringLiteral("Delete item"),
              [this] { DeleteItemClick(); });
}

// Ties the signals of the tree and the pages to the window's commands. The tree and page pointers
// are used at once, so they must be set before this runs, and it must run once only, as a second
// run would make each lambda handler fire twice.
void TfrmPres::connectPages()
{
    // Qt sends this for changes made in code as well as by the user, and node is null when the
    // tree is left without a current item. The previous node, the signal's second argument, is
    // dropped.
    connect(m_nav, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { NavChange(node); });
    connect(m_nav, &PresNavTree::itemDropped, this, &TfrmPres::NavDragDrop);
    connect(m_nav, &PresNavTree::deleteItemPressed, this, &TfrmPres::DeleteItemClick);
    connect(m_nav, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // This runs before the menu is put up, so that any change it makes to the entries is
        // already there when they show.
        NavPopUpMenuPopup();
        // A scroll area reports the position in its viewport's coordinates, so the viewport does
        // the mapping; mapping from the tree itself would shift the menu by the frame. popup()
        // returns at once and does not wait for a choice.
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
            [this] { SaveToPCBtnClick(); });
    // The page's button, the pop-up entry and the tree's own delete signal all end in
    // DeleteItemClick, so a rule put there covers every one of these routes.
    connect(m_itemPage, &PresItemPage::deleteRequested, this, [this] { DeleteItemClick(); });
    connect(m_itemPage, &PresItemPage::moveUpRequested, this, [this] { MoveItemUpBtnClick(); });
    connect(m_itemPage, &PresItemPage::moveDownRequested, this, [this] { MoveItemDnBtnClick(); });
    connect(m_itemPage, &PresItemPage::studioRequested, this, [this] { MocklanePicClick(); });
    PresPricingTab *pricing = m_itemPage->pricingTab();
    connect(pricing, &PresPricingTab::adjustPricingRequested, this,
            [this] { EditPriceAdjustment(true); });
    connect(pricing, &PresPricingTab::adjustQuantitiesRequested, this,
            [this] { EditQtyAdjustment(true); });

    // The page gets a function and not a number, so it reads the count of the moment each time it
    // asks, and nothing has to tell it when items come or go.
    m_introPage->setItemCount([this] { return itemCount(); });
    connect(m_introPage, &PresIntroPage::applyPriceAdjustmentToItems, this,
            [this](const PriceAdjustment &adjustment) {
                // The signal carries no choice of items, so the word "ALL" goes where
                // ApplyPriceAdjustmentToItems takes the chosen ones.
                ApplyPriceAdjustmentToItems(adjustment, "ALL");
            });
    connect(m_introPage, &PresIntroPage::taxRateChanged, this, [this, pricing] {
        // The rate is read from the document, not from the signal, so the intro page must have
        // stored it there before it emits.
        pricing->setTaxRate(m_document.TaxRate);
        // The tab gets the new rate even when no item is shown, but recalculates only for a shown
        // one. With m_shownId at -1 there are no item prices to work out again; ids from 0 up
        // count as shown.
        if (m_shownId >= 0)
            pricing->recalculate();
    });
    connect(m_optionsPage, &PresOptionsPage::currencySymbolChanged, this, [this, pricing] {
        // The document keeps the symbol as Windows-1252 bytes, so it is decoded before display:
        // the byte 0x80 becomes the euro sign. Amounts do not depend on the symbol, so nothing is
        // recalculated.
        pricing->setCurrencySymbol(Win1252Codec::toUnicode(m_document.CurrencySymbol));
    });
    connectTools();
}

void TfrmPres::editFocused(const char *slot)
{
    // Does nothing when no control has the focus or when it lies in another window, such as a
    // dialog. The slot is found by name at run time, which lets one method serve line edits and
    // text edits without a common base class; a control that lacks the slot is left unchanged.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        QMetaObject::invokeMethod(focused, slot);
}
