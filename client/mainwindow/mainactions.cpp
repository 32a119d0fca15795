// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/mainactions.h"

#include "client/base/texthelpers.h"
#include "client/widgets/mnemonics.h"
#include "client/widgets/toolimages.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace {

using Glyph = ToolImages::Glyph;

// One row per action. The constructor's loop turns each row into a QAction owned by the main
// window, so adding a command takes a field in the class, a row here and, where it belongs in a
// menu, its name in kMenus.
struct ActionSpec
{
    // Pointer to the MainActions field the row fills. The fields have no initial value of their
    // own, so one without a row would stay an indeterminate pointer.
    QAction *MainActions::*member;
    // Becomes the action's object name, which action() searches for. It has to match the spelling
    // in kMenus exactly, as a name that is not found gives null.
    const char *name;
    // The ampersand marks the menu letter.
    const char *caption;
    // "short|long": the short part is the tool tip, the long one the status bar's hint.
    const char *hint;
    // Empty for no shortcut. A standard key such as Copy converts to the platform's first binding
    // for it.
    QKeySequence key;
    // None leaves the action without an icon.
    Glyph glyph;
};

// One menu of the bar, resolved by buildMenus. The names are looked up only then, so a misspelt
// one shows up at run time and not when compiling.
struct MenuSpec
{
    const char *title;
    // Action names; "-" a separator, "Send" the send formats' submenu.
    std::initializer_list<const char *> entries;
};

// Rows and entries appear on screen in this order. Actions such as BackBtn, PageHelp and NextTab
// have no entry, and their shortcuts still work because the constructor adds them to the window.
// FileSend has none either: the "Send" entry stands for it.
const MenuSpec kMenus[] = {
    { "&File", { "FilePrint", "FileExport", "Send", "ExportExcelSummary", "-", "FileExit1" } },
    { "&Edit",
      { "EditUndo1", "-", "EditCut1", "EditCopy1", "EditCopyProd", "EditPaste1", "EditDelete1", "-",
        "EditSelectAll1" } },
    { "&Communications", { "CommConnect", "CommDisconnect" } },
    { "&Services",
      { "ToolsProdSearch", "ToolsSuppSearch", "-", "ToolsPresentation", "ToolsKMD",
        "ToolsAddressBook", "ToolsProjectCenter", "ToolsOrderTracking", "ToolsTAVOim", "-",
        "ToolsPublications", "ToolsTradeshows" } },
    { "&Tools", { "ToolsOptions", "ToolsAcctInfo", "ToolsPersIDs", "ToolsRequestHist" } },
    { "&Reports", { "ReportsSuppPersonalInfo", "ReportsPrefGroupList" } },
    { "&Help",
      { "HelpContents", "-", "HelpTAVOWeb", "HelpTechSpt", "HelpRemoteSupport", "HelpTraining",
        "HelpUpdNotes", "-", "HelpContactUs", "HelpAbout1" } },
};

} // namespace

// The order matters: the loop fills the action fields, the send submenu and the shared list are
// made from those fields, and the reset at the end works on that list.
MainActions::MainActions(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // Built here and not as a namespace constant like kMenus, since standard keys are looked up in
    // the platform's bindings as the rows are made, which needs the application object. A window
    // already exists at this point, so the application does too.
    const ActionSpec specs[] = {
        { &MainActions::FileNew, "FileNew", "&New", "New|Create a new file", {}, Glyph::None },
        { &MainActions::FileOpen, "FileOpen", "&Open", "Open|Open a file", {}, Glyph::None },
        { &MainActions::FileSave, "FileSave", "&Save", "Save|Save the file", {}, Glyph::None },
        { &MainActions::FilePrint,
          "FilePrint",
          "&Print",
          "Print|Print this information",
          {},
          Glyph::Print },
        { &MainActions::FileExport,
          "FileExport",
          "Save as &Document",
          "Save as document|Save as a standard file format",
          {},
          Glyph::SaveDocument },
        { &MainActions::FileSend,
          "FileSend",
          "Sen&d",
          "Send via email|Send to someone via email",
          {},
          Glyph::Send },
        { &MainActions::FileSendPDF, "FileSendPDF", "as a PDF file", "", {}, Glyph::None },
        { &MainActions::FileSendDOC, "FileSendDOC", "as a Word document", "", {}, Glyph::None },
        { &MainActions::FileSendJPG, "FileSendJPG", "as a JPEG image file", "", {}, Glyph::None },
        { &MainActions::FileSendVLLink,
          "FileSendVLLink",
          "as a Vendlane link",
          "",
          {},
          Glyph::None },
        { &MainActions::ExportExcelSummary,
          "ExportExcelSummary",
          "Export Excel Summary",
          "",
          {},
          Glyph::None },
        { &MainActions::FileExit1, "FileExit1", "E&xit", "Exit|Exit application", {}, Glyph::None },
        { &MainActions::EditUndo1, "EditUndo1", "&Undo", "Undo|Reverts the last action",
          QKeySequence::Undo, Glyph::None },
        { &MainActions::EditCut1, "EditCut1", "Cu&t",
          "Cut|Cuts the selection and puts it on the Clipboard", QKeySequence::Cut, Glyph::Cut },
        { &MainActions::EditCopy1, "EditCopy1", "&Copy",
          "Copy|Copies the selection and puts it on the Clipboard", QKeySequence::Copy,
          Glyph::Copy },
        { &MainActions::EditCopyProd,
          "EditCopyProd",
          "Copy P&roduct Info",
          "Copy product info|Copies the product information and puts it on the Clipboard",
          {},
          Glyph::None },
        { &MainActions::EditPaste1, "EditPaste1", "&Paste", "Paste|Inserts Clipboard contents",
          QKeySequence::Paste, Glyph::Paste },
        { &MainActions::EditDelete1, "EditDelete1", "&Delete", "Delete|Erases the selection",
          QKeySequence::Delete, Glyph::None },
        { &MainActions::EditSelectAll1, "EditSelectAll1", "Select &All",
          "Select All|Selects the entire document", QKeySequence::SelectAll, Glyph::None },
        { &MainActions::CommConnect,
          "CommConnect",
          "&Connect",
          "Connect|Connect to the TAVO-Zidede Server",
          {},
          Glyph::Connect },
        { &MainActions::CommDisconnect,
          "CommDisconnect",
          "&Disconnect",
          "Disconnect|Disconnect from the TAVO-Zidede Server",
          {},
          Glyph::Disconnect },
        { &MainActions::BackBtn, "BackBtn", "Back", "Move back", {}, Glyph::Back },
        { &MainActions::HomeBtn, "HomeBtn", "Home", "Go to main menu", {}, Glyph::Home },
        // F1 asks the shown window for its topic, as the toolbar's Help does.
        { &MainActions::PageHelp, "PageHelp", "Help", "Get help for this page",
          QKeySequence(QKeySequence::HelpContents), Glyph::Help },
        // Session windows pass Ctrl+F6 on here, so the keys move between tabs.
        { &MainActions::NextTab, "NextTab", "Next Tab", "", QKeySequence(u"Ctrl+F6"_s),
          Glyph::None },
        { &MainActions::PreviousTab, "PreviousTab", "Previous Tab", "",
          QKeySequence(u"Ctrl+Shift+F6"_s), Glyph::None },
        { &MainActions::ToolsProdSearch,
          "ToolsProdSearch",
          "Product Search",
          "Product Search|Start a new product search",
          {},
          Glyph::ProductSearch },
        { &MainActions::ToolsSuppSearch,
          "ToolsSuppSearch",
          "Supplier Search",
          "Supplier Search|Start a new supplier search",
          {},
          Glyph::SupplierSearch },
        { &MainActions::ToolsPresentation,
          "ToolsPresentation",
          "Presentation Publisher",
          "Presentation Publisher|Start the TAVO Presentation Publisher",
          {},
          Glyph::Presentation },
        { &MainActions::ToolsKMD,
          "ToolsKMD",
          "Mocklane",
          "Mocklane|Start the Mocklane",
          {},
          Glyph::Mocklane },
        { &MainActions::ToolsAddressBook,
          "ToolsAddressBook",
          "Client Address Book",
          "Client Address Book|Open the client address book",
          {},
          Glyph::AddressBook },
        { &MainActions::ToolsProjectCenter,
          "ToolsProjectCenter",
          "Project Center",
          "Project Center|Open the Project Center",
          {},
          Glyph::ProjectCenter },
        { &MainActions::ToolsOrderTracking,
          "ToolsOrderTracking",
          "Order Tracking",
          "Order Tracking|Track supplier orders",
          {},
          Glyph::OrderTracking },
        { &MainActions::ToolsTAVOim,
          "ToolsTAVOim",
          "TAVOim",
          "TAVOim|Start the TAVOim instant messenger",
          {},
          Glyph::Messenger },
        { &MainActions::ToolsPublications,
          "ToolsPublications",
          "Publications",
          "Publications|View TAVO Publications",
          {},
          Glyph::None },
        { &MainActions::ToolsTradeshows,
          "ToolsTradeshows",
          "Tradeshows",
          "Tradeshows|Tradeshow information and planning",
          {},
          Glyph::None },
        { &MainActions::ToolsOptions,
          "ToolsOptions",
          "&Options...",
          "Options|View or edit TAVO-Zidede options",
          {},
          Glyph::None },
        { &MainActions::ToolsAcctInfo,
          "ToolsAcctInfo",
          "&Account Information...",
          "View your account information",
          {},
          Glyph::None },
        { &MainActions::ToolsPersIDs,
          "ToolsPersIDs",
          "P&ersonal IDs...",
          "Configure Personal IDs|Configure your personal IDs",
          {},
          Glyph::None },
        { &MainActions::ToolsRequestHist,
          "ToolsRequestHist",
          "Order &History...",
          "View your TAVO order history",
          {},
          Glyph::None },
        { &MainActions::ReportsSuppPersonalInfo,
          "ReportsSuppPersonalInfo",
          "&Supplier Personal Information",
          "",
          {},
          Glyph::None },
        { &MainActions::ReportsPrefGroupList,
          "ReportsPrefGroupList",
          "S&upplier Preference Group List",
          "",
          {},
          Glyph::None },
        { &MainActions::HelpContents,
          "HelpContents",
          "TAVO Zidede &Help",
          "Contents | Displays interactive help",
          {},
          Glyph::Help },
        { &MainActions::HelpTAVOWeb,
          "HelpTAVOWeb",
          "Visit the TAVO &Website",
          "TAVO Website|Visit the TAVO website",
          {},
          Glyph::None },
        { &MainActions::HelpTechSpt,
          "HelpTechSpt",
          "&Support",
          "Support|Get technical support on TAVO-Zidede",
          {},
          Glyph::None },
        { &MainActions::HelpRemoteSupport,
          "HelpRemoteSupport",
          "&Remote Support Login",
          "Remote Support|Login for remote support",
          {},
          Glyph::None },
        { &MainActions::HelpTraining,
          "HelpTraining",
          "&Training",
          "Training|Visit our online training area",
          {},
          Glyph::None },
        { &MainActions::HelpUpdNotes,
          "HelpUpdNotes",
          "View Release &Notes",
          "View Release Notes|View the most recent release notes",
          {},
          Glyph::None },
        { &MainActions::HelpContactUs,
          "HelpContactUs",
          "&Contact Us",
          "Contact Us|Contact us for information and assistance",
          {},
          Glyph::None },
        { &MainActions::HelpAbout1,
          "HelpAbout1",
          "&About...",
          "About|About TAVO Zidede",
          {},
          Glyph::None },
    };

    // "Print|Print this information" splits at 5 into the tool tip "Print" and the hint "Print
    // this information". "Move back" has no bar and serves as both.
    for (const ActionSpec &spec : specs) {
        // The parent is the window and not this object: action() and allActions() both rely on the
        // actions being the window's direct children.
        auto *action = new QAction(QString::fromLatin1(spec.caption), window);
        action->setObjectName(QString::fromLatin1(spec.name));
        const QString hint = QString::fromLatin1(spec.hint);
        const qsizetype bar = hint.indexOf(u'|');
        // Trimmed because a hint may have spaces round its bar, as "Contents | Displays
        // interactive help" does.
        const QString shortHint = (bar < 0 ? hint : hint.left(bar)).trimmed();
        const QString longHint = (bar < 0 ? hint : hint.mid(bar + 1)).trimmed();
        // With an empty hint the tool tip falls back to the caption without its ampersand:
        // "&Supplier Personal Information" shows as "Supplier Personal Information". The status
        // tip stays empty then.
        action->setToolTip(shortHint.isEmpty() ? action->iconText() : shortHint);
        action->setStatusTip(longHint);
        if (!spec.key.isEmpty())
            action->setShortcut(spec.key);
        if (spec.glyph != Glyph::None)
            action->setIcon(ToolImages::icon(spec.glyph));
        this->*spec.member = action;
        // Keys reach the actions wherever the focus is in the window, menus or not.
        window->addAction(action);
    }

    // Made after the loop, because it takes the four format actions from their fields.
    SendMenu = new QMenu(u"S&end via Email"_s, window);
    SendMenu->addActions({ FileSendPDF, FileSendDOC, FileSendJPG, FileSendVLLink });
    // The submenu's entry follows Send itself.
    connect(FileSend, &QAction::enabledChanged, SendMenu->menuAction(), &QAction::setEnabled);

    // Only what is listed here is unbound and disabled by a reset. A command that windows bind but
    // that is missing from this list would keep its old handler when another tab is shown.
    m_shared = { BackBtn,     FilePrint,   FileExport,     FileSend,           FileSendPDF,
                 FileSendDOC, FileSendJPG, FileSendVLLink, ExportExcelSummary, FileNew,
                 FileOpen,    FileSave,    PageHelp,       EditCopyProd };
    // Has to follow the connection to the submenu. New actions start enabled, so disabling
    // FileSend here emits enabledChanged and greys the submenu's entry as well; connected
    // afterwards, the entry would stay enabled until FileSend next changed.
    ResetMainActions();
}

// Meant to run once, after the constructor: each call adds the whole set of menus to the bar and
// to m_menus again.
void MainActions::buildMenus(QMenuBar *menuBar)
{
    for (const MenuSpec &spec : kMenus) {
        QMenu *menu = menuBar->addMenu(QString::fromLatin1(spec.title));
        // Keeps the title as declared, since yieldMenuMnemonics later changes the one on screen
        // and must start from the original each time.
        m_menus.append({ menu, menu->title() });
        for (const char *entry : spec.entries) {
            const QString name = QString::fromLatin1(entry);
            // "-" and "Send" are tested before the lookup, as neither is the name of an action.
            if (name == u"-")
                menu->addSeparator();
            else if (name == u"Send")
                menu->addMenu(SendMenu);
            else
                menu->addAction(action(name));
        }
    }
}

// Works from the declared titles on each call, so a menu gets its own letter back once no control
// uses it. Candidate letters are compared in upper case, so the letters in taken must be upper
// case to block them.
void MainActions::yieldMenuMnemonics(const QSet<QChar> &taken)
{
    // The menus that keep their own letters, then those that give theirs up; each of these
    // takes a letter of its title that no control and no other menu holds, chosen so that as
    // many of them as can keep one (the first such letter of its title where there is a choice).
    QSet<QChar> used = taken;
    // Indexes into m_menus. The searches below use positions in this list instead, so moving[k]
    // leads back to the menu.
    QList<int> moving;
    for (int i = 0; i < m_menus.size(); ++i) {
        if (taken.contains(MnemonicLetter(m_menus[i].second)))
            moving << i;
        else
            used.insert(MnemonicLetter(m_menus[i].second));
    }
    QHash<QChar, int> holder; // letter -> index into moving
    QList<qsizetype> at(moving.size(), -1); // position of the letter in the plain title
    // The ampersand goes before positions are counted, so that the position found is also where
    // the new one is inserted.
    const auto plain = [this](int menu) { return RemoveAmpersands(m_menus[menu].second); };
    // Finds a letter for moving[k], pushing an earlier holder on to another letter if need be.
    // With C and T taken, Communications first gets O. Tools then wants O too, so Communications
    // is placed again, finds O already tried and moves to M. The result is "Co&mmunications" and
    // "T&ools".
    std::function<bool(int, QSet<QChar> &)> place = [&](int k, QSet<QChar> &tried) {
        const QString title = plain(moving[k]);
        for (qsizetype i = 0; i < title.size(); ++i) {
            const QChar letter = title.at(i).toUpper();
            if (!letter.isLetter() || used.contains(letter) || tried.contains(letter))
                continue;
            // Marked before the recursion, so each letter is visited once per attempt and two
            // menus cannot push each other round for ever.
            tried.insert(letter);
            const auto other = holder.constFind(letter);
            // Nothing is recorded until a free letter has been reached, so a failed attempt leaves
            // the earlier choices as they were. The recursion may insert into holder, so the
            // iterator is not used after it.
            if (other == holder.cend() || place(*other, tried)) {
                holder.insert(letter, k);
                at[k] = i;
                return true;
            }
        }
        return false;
    };
    for (int k = 0; k < moving.size(); ++k) {
        // Fresh for each menu: letters tried in vain for one may be open to the next.
        QSet<QChar> tried;
        place(k, tried);
    }
    // Starts from the declared titles, which stand for the menus that keep their letters.
    QStringList titles;
    for (const auto &[menu, title] : std::as_const(m_menus))
        titles << title;
    for (int k = 0; k < moving.size(); ++k) {
        titles[moving[k]] = plain(moving[k]);
        // A menu that found no letter has -1 here and is shown without one.
        if (at[k] >= 0)
            titles[moving[k]].insert(at[k], u'&');
    }
    for (int i = 0; i < m_menus.size(); ++i)
        m_menus[i].first->setTitle(titles[i]);
}

// Searches direct children only, so an action of the same name deeper in the window is not found.
// Null when there is no match.
QAction *MainActions::action(const QString &name) const
{
    return m_window->findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

QList<QAction *> MainActions::allActions() const
{
    QList<QAction *> actions;
    // The window may also carry actions added elsewhere; the parent and the name tell the table's
    // actions apart.
    for (QAction *action : m_window->actions()) {
        if (action->parent() == m_window && !action->objectName().isEmpty())
            actions << action;
    }
    return actions;
}

// These handlers are held apart from the bindings, so ResetMainActions leaves them in place. An
// action given both a command and a binding would run both.
void MainActions::setCommand(QAction *action, std::function<void()> handler)
{
    // For an action with no handler yet, value() gives an empty connection, and disconnecting that
    // does nothing.
    disconnect(m_commands.value(action));
    m_commands.insert(action, connect(action, &QAction::triggered, this, std::move(handler)));
}

// Neutral state first, then the default for page Help: bind enables its action, so bound before
// the loop it would be cut and disabled again.
void MainActions::ResetMainActions()
{
    for (QAction *action : std::as_const(m_shared)) {
        unbind(action);
        action->setEnabled(false);
    }
    for (const QMetaObject::Connection &connection : std::as_const(m_kept))
        disconnect(connection);
    // Emptied so that handles already cut do not pile up from one tab change to the next.
    m_kept.clear();

    // These three are hidden until a window binds them, as bind shows its action; the other shared
    // commands stay in view, greyed.
    FileSendVLLink->setVisible(false);
    ExportExcelSummary->setVisible(false);
    EditCopyProd->setVisible(false);
    // Goes through the HelpContents action, so a handler set for that action later serves page
    // Help too.
    bind(PageHelp, this, [this] { HelpContents->trigger(); });
    // Last, so that whoever listens finds the commands already neutral.
    Q_EMIT actionsReset();
}

// The old binding is cut first, so an action has one bound handler at a time and the latest window
// to bind wins.
void MainActions::bind(QAction *action, QObject *window, std::function<void()> handler)
{
    unbind(action);
    Binding binding;
    binding.owner = window;
    // The window is the connection's context, so Qt drops the connection when the window is
    // destroyed. The entry in m_bindings remains until the next unbind, with its owner turned
    // null.
    binding.connection = connect(action, &QAction::triggered, window, std::move(handler));
    m_bindings.insert(action, binding);
    action->setVisible(true);
    action->setEnabled(true);
}

// For connections outside m_bindings, which unbind would not find.
void MainActions::keep(const QMetaObject::Connection &connection)
{
    m_kept << connection;
}

// Null both when there is no entry and when the entry's window has been destroyed.
QObject *MainActions::boundTo(const QAction *action) const
{
    const auto it = m_bindings.constFind(action);
    return it == m_bindings.cend() ? nullptr : it->owner.data();
}

// Removes the handler only; whether the action is enabled or visible is left to the caller.
void MainActions::unbind(QAction *action)
{
    const auto it = m_bindings.find(action);
    if (it == m_bindings.end())
        return;
    // Before the erase, which invalidates the iterator holding the connection.
    disconnect(it->connection);
    m_bindings.erase(it);
}
