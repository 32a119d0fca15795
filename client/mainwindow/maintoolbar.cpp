// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/maintoolbar.h"

#include "client/mainwindow/mainactions.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the main toolbar from the shared actions, plus a separate widget with the sort and view
// boxes. Most buttons come straight from actions; Cut, Copy and Paste get buttons of their own, so
// a window can hide them or swap the Copy action while the shared commands stay untouched. Windows
// change the bar through the set functions, and ResetToolbar() undoes those changes whenever the
// actions are reset. A window therefore has to make its settings after the reset, or they are
// lost.
QWidget *makeBox(QWidget *parent, QHBoxLayout *&layout)
{
    auto *box = new QWidget(parent);
    layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 0, 4, 0);
    layout->setSpacing(4);
    return box;
}

QToolButton *makeTextButton(const QString &text, const QString &hint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A click leaves the focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// An entry of the Send button's drop-down that runs a send format and follows its state.
void addMirror(QMenu *menu, const QString &text, QAction *target)
{
    // The entry triggers the target itself, so the target's own command runs and a disabled target
    // does nothing.
    QAction *entry = menu->addAction(text, target, &QAction::trigger);
    const auto follow = [entry, target] {
        entry->setEnabled(target->isEnabled());
        entry->setVisible(target->isVisible());
    };
    // The entry is the context object, so the connection ends when the entry is deleted and the
    // lambda cannot reach a dead pointer.
    QObject::connect(target, &QAction::changed, entry, follow);
    // changed() reports later changes only, so the present state is copied once by hand.
    follow();
}

} // namespace

MainToolBar::MainToolBar(MainActions &actions, QWidget *parent)
    : QToolBar(u"Toolbar"_s, parent)
    , m_actions(actions)
{
    // QMainWindow identifies toolbars by object name when it saves and restores their state.
    setObjectName(u"ToolBar"_s);
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(24, 24));
    setToolButtonStyle(Qt::ToolButtonIconOnly);

    addActions({ actions.BackBtn, actions.HomeBtn });
    addSeparator();
    addActions({ actions.CommConnect, actions.CommDisconnect });
    addSeparator();
    addActions({ actions.FilePrint, actions.FileExport, actions.FileSend });
    // The toolbar makes the button when the action is added, so this lookup works only after the
    // addActions() call above.
    if (auto *send = qobject_cast<QToolButton *>(widgetForAction(actions.FileSend))) {
        auto *formats = new QMenu(send);
        addMirror(formats, u"Send as a PDF file"_s, actions.FileSendPDF);
        addMirror(formats, u"Send as a Word document"_s, actions.FileSendDOC);
        addMirror(formats, u"Send as a JPEG image file"_s, actions.FileSendJPG);
        addMirror(formats, u"Send as a Vendlane link"_s, actions.FileSendVLLink);
        // setMenu() does not take ownership; the menu is deleted with the button because the
        // button is its parent.
        send->setMenu(formats);
        // The main part of the button still runs FileSend; only the arrow opens the formats.
        send->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // The separator goes in first, so it hides together with the three buttons, and
    // editButtonsVisible() can rely on a first entry.
    m_editEntries << addSeparator();
    // Button widgets of their own, so a window can hide them without hiding the commands.
    m_editEntries << addWidget(addButton(actions.EditCut1));
    // Kept as a member because setCopyAction() later puts another action on this same button.
    m_copyButton = addButton(actions.EditCopy1);
    m_editEntries << addWidget(m_copyButton);
    m_editEntries << addWidget(addButton(actions.EditPaste1));
    addSeparator();
    addActions({ actions.ToolsProdSearch, actions.ToolsSuppSearch, actions.ToolsPresentation,
                 actions.ToolsKMD, actions.ToolsAddressBook, actions.ToolsProjectCenter,
                 actions.ToolsOrderTracking, actions.ToolsTAVOim });
    addSeparator();
    addAction(actions.PageHelp);

    // A plain child, not an entry added with addWidget(), so the toolbar's own layout does not
    // place it.
    ListBoxes = new QWidget(this);
    ListBoxes->setObjectName(u"ListBoxes"_s);
    auto *boxes = new QHBoxLayout(ListBoxes);
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setSpacing(0);
    // makeBox() sets this pointer to the new box's layout. It is reused for both panels, so
    // widgets must be added to one box before the next is made.
    QHBoxLayout *layout = nullptr;
    SortPanel = makeBox(ListBoxes, layout);
    SortPanel->setObjectName(u"SortPanel"_s);
    ProdSortBy = new QComboBox(SortPanel);
    ProdSortBy->setObjectName(u"ProdSortBy"_s);
    // The headings are ordinary entries that take up an index and can be picked: counting from 0,
    // "PRICING" is 1, "PRODUCT FIELDS" 7, "SUPPLIER FIELDS" 15 and "Multiple Sort..." 24.
    // Inserting an entry shifts those after it.
    ProdSortBy->addItems({ u"--Select Sort --"_s,
                           u"PRICING"_s,
                           u"- Catalog Prices"_s,
                           u"- Net Prices"_s,
                           u"- Profitability by Amt"_s,
                           u"- Profitability by Code"_s,
                           u"- Minimum Quantity"_s,
                           u"PRODUCT FIELDS"_s,
                           u"- Category"_s,
                           u"- Item Number"_s,
                           u"- TPC"_s,
                           u"- Popularity"_s,
                           u"- Verified"_s,
                           u"- Std. Production Time"_s,
                           u"- Rush Production Time"_s,
                           u"SUPPLIER FIELDS"_s,
                           u"- Line Name"_s,
                           u"- Company Name"_s,
                           u"- TAVO ID"_s,
                           u"- Preference Group"_s,
                           u"- Proximity"_s,
                           u"- Avg Supplier Ratings"_s,
                           u"- My Supplier Ratings"_s,
                           u"- Matches Per Supplier"_s,
                           u"Multiple Sort..."_s });
    // Opens the list at full length; Qt's default of 10 would make the 25 entries scroll.
    ProdSortBy->setMaxVisibleItems(ProdSortBy->count());
    layout->addWidget(ProdSortBy);
    boxes->addWidget(SortPanel);

    ListViewPanel = makeBox(ListBoxes, layout);
    ListViewPanel->setObjectName(u"ListViewPanel"_s);
    layout->addWidget(new QLabel(u"View:"_s, ListViewPanel));
    ProdListView = new QComboBox(ListViewPanel);
    ProdListView->setObjectName(u"ProdListView"_s);
    ProdListView->addItems({ u"List"_s, u"Large Tile"_s, u"Medium Tile"_s, u"Small Tile"_s,
                             u"Side-by-Side"_s, u"Detail"_s });
    layout->addWidget(ProdListView);
    ViewTaggedOnlyBtn = makeTextButton(u"Tagged"_s, u"Show tagged products only"_s, ListViewPanel);
    ViewTaggedOnlyBtn->setObjectName(u"ViewTaggedOnlyBtn"_s);
    ViewAllBtn = makeTextButton(u"All"_s, u"Show all products"_s, ListViewPanel);
    ViewAllBtn->setObjectName(u"ViewAllBtn"_s);
    layout->addWidget(ViewTaggedOnlyBtn);
    layout->addWidget(ViewAllBtn);
    boxes->addWidget(ListViewPanel);
    // The height is taken while both panels still count towards the layout. After ResetToolbar()
    // has hidden them the hint would be smaller, so this must stay ahead of that call.
    ListBoxes->setFixedHeight(ListBoxes->sizeHint().height());

    connect(&actions, &MainActions::actionsReset, this, &MainToolBar::ResetToolbar);
    // Puts a new toolbar in the same state as after any later reset.
    ResetToolbar();
}

QToolButton *MainToolBar::addButton(QAction *action)
{
    auto *button = new QToolButton(this);
    // The button takes its text, icon and enabled state from the action and triggers it on a
    // click.
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(iconSize());
    button->setToolButtonStyle(toolButtonStyle());
    // The toolbar updates the buttons it makes itself, but not widgets added to it, so size and
    // style changes are passed on here.
    connect(this, &QToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
    connect(this, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    return button;
}

void MainToolBar::setCopyAction(QAction *action)
{
    // Null puts the shared Copy command back.
    m_copyButton->setDefaultAction(action ? action : m_actions.EditCopy1);
}

QAction *MainToolBar::copyAction() const
{
    return m_copyButton->defaultAction();
}

void MainToolBar::setSortPanelVisible(bool visible)
{
    SortPanel->setVisible(visible);
}

void MainToolBar::setListViewPanelVisible(bool visible)
{
    ListViewPanel->setVisible(visible);
}

bool MainToolBar::sortPanelVisible() const
{
    // isHidden() gives the panel's own setting. isVisible() would also be false while a parent is
    // not shown yet.
    return !SortPanel->isHidden();
}

bool MainToolBar::listViewPanelVisible() const
{
    return !ListViewPanel->isHidden();
}

void MainToolBar::setEditButtonsVisible(bool visible)
{
    // The entries are the actions returned by addWidget() and addSeparator(). A widget in a
    // toolbar has to be hidden through its action, since the toolbar's layout goes by that.
    for (QAction *entry : std::as_const(m_editEntries))
        entry->setVisible(visible);
}

bool MainToolBar::editButtonsVisible() const
{
    // The entries are switched together, so the first one answers for all of them.
    return m_editEntries.constFirst()->isVisible();
}

void MainToolBar::ResetToolbar()
{
    setCopyAction(m_actions.EditCopy1);
    setSortPanelVisible(false);
    setListViewPanelVisible(false);
    setEditButtonsVisible(true);
}
