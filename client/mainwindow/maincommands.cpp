// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/maincommands.h"

#include "client/base/clientversion.h"
#include "client/base/featurepassword.h"
#include "client/base/makersites.h"
#include "client/base/messageboxes.h"
#include "client/dialogs/frmabout.h"
#include "client/dialogs/frmacctinfo.h"
#include "client/dialogs/frmcontactus.h"
#include "client/dialogs/frmplaceholder.h"
#include "client/dialogs/frmsetup.h"
#include "client/mainwindow/mainactions.h"
#include "client/net/tcm.h"
#include "client/net/updatecheck.h"
#include "client/print/prefgroupsreport.h"
#include "client/services/shellhelpers.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "platform/help/helpservice.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <type_traits>

using namespace Qt::Literals::StringLiterals;

namespace {

// The edit box a command acts on: the focused one, or the edit line of a focused combo box.
QWidget *focusedEditor()
{
    // Focus can be nowhere in the program. The casts below accept null and fail on it, so that
    // case ends in the null return too.
    QWidget *focus = QApplication::focusWidget();
    // A combo box that is not editable has no line edit, so the result is null here as well and
    // counts as no edit box.
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        return combo->lineEdit();
    if (qobject_cast<QLineEdit *>(focus) || qobject_cast<QTextEdit *>(focus)
        || qobject_cast<QPlainTextEdit *>(focus)) {
        return focus;
    }
    return nullptr;
}

// Takes what focusedEditor() returned, null included. Null or an unknown widget counts as
// read-only, so callers need no check of their own before a changing operation.
bool isReadOnly(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->isReadOnly();
    if (auto *text = qobject_cast<QTextEdit *>(editor))
        return text->isReadOnly();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
        return plain->isReadOnly();
    return true;
}

// The operations of the text editors, which share their names but no base class.
template<typename Editor> void applyTo(Editor *editor, MainCommands::EditOp op)
{
    // Runs on the concrete editor type, since the three Qt classes have no common base that
    // declares these functions.
    switch (op) {
    case MainCommands::EditOp::Undo:
        editor->undo();
        break;
    case MainCommands::EditOp::Cut:
        editor->cut();
        break;
    case MainCommands::EditOp::Copy:
        editor->copy();
        break;
    case MainCommands::EditOp::Paste:
        editor->paste();
        break;
    case MainCommands::EditOp::Delete:
        // Only QLineEdit has del(), so the branch must be chosen at compile time; a plain if would
        // not compile for the text editors. del() without a selection removes the character right
        // of the cursor, while removeSelectedText() then does nothing. textCursor() returns a
        // copy, but its edits still reach the document.
        if constexpr (std::is_same_v<Editor, QLineEdit>)
            editor->del();
        else
            editor->textCursor().removeSelectedText();
        break;
    case MainCommands::EditOp::SelectAll:
        editor->selectAll();
        break;
    }
}

} // namespace

// Gives each action its command and sets the first enabled states. The window is also the QObject
// parent and deletes this object; the actions are held by reference and must outlive it.
MainCommands::MainCommands(MainActions &actions, QWidget *window)
    : QObject(window)
    , m_actions(actions)
    , m_window(window)
{
    MainActions &a = actions;
    a.setCommand(a.EditUndo1, [this] { editFocused(EditOp::Undo); });
    a.setCommand(a.EditCut1, [this] { editFocused(EditOp::Cut); });
    a.setCommand(a.EditCopy1, [this] { editFocused(EditOp::Copy); });
    a.setCommand(a.EditPaste1, [this] { editFocused(EditOp::Paste); });
    a.setCommand(a.EditDelete1, [this] { editFocused(EditOp::Delete); });
    a.setCommand(a.EditSelectAll1, [this] { editFocused(EditOp::SelectAll); });
    // Any focus change in the program re-evaluates the edit actions. The signal reports changes
    // only, so the direct call after it sets the state for the focus as it stands now.
    connect(qApp, &QApplication::focusChanged, this, &MainCommands::updateEditActions);
    updateEditActions();

    // CM is tested when the command runs, not when it is set up, so the command does nothing while
    // there is no connection object.
    a.setCommand(a.CommConnect, [] {
        if (CM)
            CM->EnsureConnected();
    });
    a.setCommand(a.CommDisconnect, [] {
        if (CM)
            CM->Disconnect();
    });
    // The signals are hooked up only if CM exists by now, so CM has to be created before this
    // object for the two actions to follow it.
    if (CM) {
        connect(CM, &TCM::loggedIn, this, [this] { showConnectionState(true); });
        connect(CM, &TCM::connectionClosed, this, [this] { showConnectionState(false); });
    }
    // No CM counts as logged out, which leaves Connect enabled and Disconnect disabled.
    showConnectionState(CM && CM->IsConnected(true));

    a.setCommand(a.HomeBtn, [] { ShowHomeTab(); });
    a.setCommand(a.NextTab, [] { CycleTabs(true); });
    a.setCommand(a.PreviousTab, [] { CycleTabs(false); });

    a.setCommand(a.ToolsProdSearch, [] { OpenSessionTab(stProductSearch, {}); });
    // The tab opens only once the password check has returned true; a refusal ends the command
    // with nothing opened.
    a.setCommand(a.ToolsSuppSearch, [] {
        if (RequireFeaturePassword(FeatureBit::SupplierInfo, false))
            OpenSessionTab(stSupplierSearch, {});
    });
    a.setCommand(a.ToolsKMD, [] { LaunchDesignStudio({}); });
    a.setCommand(a.ToolsAddressBook, [] { OpenServiceTab(stClientAddressBook); });
    a.setCommand(a.ToolsProjectCenter, [] { OpenServiceTab(stProjectCenter); });
    a.setCommand(a.ToolsOrderTracking, [] { OpenServiceTab(stOrderTracking); });
    a.setCommand(a.ToolsPublications, [] { OpenServiceTab(stPublications); });
    a.setCommand(a.ToolsTradeshows, [] { OpenServiceTab(stTradeshows); });
    a.setCommand(a.ToolsOptions, [this] { ShowOptionsDialog(m_window); });
    a.setCommand(a.ToolsAcctInfo, [this] {
        // The order matters: the connection comes first, the password is asked only when that
        // succeeded, and the dialog is built last. The first failure skips the rest.
        if (CM && CM->EnsureConnected()
            && RequireFeaturePassword(FeatureBit::OptionsAccountInfo, false)) {
            TfrmAcctInfo dialog(m_window);
            dialog.exec();
        }
    });
    // The messaging module puts StartIMCall behind TAVOim (MainCommand::TAVOim).
    for (QAction *action : { a.ToolsPresentation, a.ToolsTAVOim, a.ToolsPersIDs, a.ToolsRequestHist,
                             a.ReportsSuppPersonalInfo }) {
        // The action is captured by value, because the loop variable is gone by the time the
        // command runs. Each command thus names its own action in the box.
        a.setCommand(action, [this, action] { notAvailableCommand(action); });
    }
    a.setCommand(a.ReportsPrefGroupList, [this] { RunPrefGroupsReport(m_window); });

    a.setCommand(a.HelpContents, [] {
        // Without a help service the command does nothing.
        if (HelpService *help = helpService())
            help->showContext(HelpContentsContext);
    });
    a.setCommand(a.HelpTAVOWeb, [] { OpenUrl(MakerPage(QString()), false); });
    a.setCommand(a.HelpTechSpt, [] { OpenUrl(MakerPage(u"supportoverview.htm"_s), false); });
    a.setCommand(a.HelpRemoteSupport, [] { OpenUrl(MakerPage(u"remotesupport"_s), false); });
    a.setCommand(a.HelpTraining, [] { OpenUrl(MakerPage(u"training"_s), false); });
    a.setCommand(a.HelpUpdNotes, [] {
        OpenUrl(MemberPage(u"relnotes/online/"_s + DropLastVersionPart(ClientVersion) + u".html"_s),
                false);
    });
    a.setCommand(a.HelpContactUs, [this] {
        // The dialog lives on the stack: exec() returns once it is closed, and it is destroyed
        // right after.
        TfrmContactUs dialog(m_window);
        dialog.exec();
    });
    a.setCommand(a.HelpAbout1, [this] {
        TfrmAbout dialog(m_window);
        dialog.exec();
    });
}

void MainCommands::OpenServiceTab(int type)
{
    // Index 0 is the home tab, so only an index above 0 counts as a found service tab. Anything
    // else, or no tab strip, leads to opening the tab.
    const int index = FindSessionTab(type);
    if (index > 0 && SessionTabs())
        SessionTabs()->setCurrentSessionTab(index);
    else
        OpenSessionTab(type, {});
}

void MainCommands::showNotAvailable(const QString &feature)
{
    ShowInfoBox(feature, TfrmPlaceholder::notAvailableText());
}

void MainCommands::notAvailableCommand(QAction *action)
{
    // Turns the menu text into a plain name by dropping the mnemonic marks and then a closing
    // "...", so "&Sample..." would be shown as "Sample".
    QString feature = action->text();
    feature.remove(u'&');
    if (feature.endsWith(u"..."))
        feature.chop(3);
    showNotAvailable(feature);
}

void MainCommands::showConnectionState(bool loggedIn)
{
    m_actions.CommConnect->setEnabled(!loggedIn);
    m_actions.CommDisconnect->setEnabled(loggedIn);
}

void MainCommands::updateEditActions()
{
    QWidget *editor = focusedEditor();
    // Undo, Cut, Paste and Delete need a box that can be changed; Copy and Select All need only a
    // box. In a read-only line edit just those two are enabled. Whether text is selected plays no
    // part.
    const bool writable = editor && !isReadOnly(editor);
    m_actions.EditUndo1->setEnabled(writable);
    m_actions.EditCut1->setEnabled(writable);
    m_actions.EditCopy1->setEnabled(editor != nullptr);
    m_actions.EditPaste1->setEnabled(writable);
    m_actions.EditDelete1->setEnabled(writable);
    m_actions.EditSelectAll1->setEnabled(editor != nullptr);
}

void MainCommands::editFocused(EditOp op)
{
    // The focus is looked up again at the time of the command, and read-only is tested again
    // below, because a box can change its state without a focus change and the actions would not
    // notice.
    QWidget *editor = focusedEditor();
    // The editors' own functions change read-only text too.
    if (isReadOnly(editor) && op != EditOp::Copy && op != EditOp::SelectAll)
        return;
    // With no edit box, Copy and Select All get past the test above, but each cast of null fails
    // and nothing happens. The casts also pick the type applyTo() is compiled for.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        applyTo(line, op);
    else if (auto *text = qobject_cast<QTextEdit *>(editor))
        applyTo(text, op);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
        applyTo(plain, op);
}
