// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Recent files, auto-save, the default template and leaving the publisher.
#include "client/presentations/publisher/frmpres.h"

#include "client/base/folderfiles.h"
#include "client/base/folders.h"
#include "client/net/projectcentercalls.h"
#include "client/net/tcm.h"
#include "client/services/recentpresentations.h"
#include "client/session/maincommandbinder.h"
#include "common/protocol/sessioncodec.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Ties the window to state that outlives one document: recent entries in the settings store, an
// auto-save copy on disk and the user's default template. addRecentFileItems creates hidden menu
// actions, RefreshRecentFileMenu fills them, and a click reaches RecentFileClick, which settles
// unsaved work before loading. m_docProjectCenterId tells a Project Center document (positive)
// from a local file (-1) and steers both storing and reopening. The timer from startHousekeeping
// writes the copy only while m_docSaved is false; FormCloseQuery settles that flag, then FormClose
// stops the timer and removes the copy.
constexpr int kAutoSaveInterval = 300000; // five minutes
const QString kAutoSaveTimer = u"AutoSaveTimer"_s;

} // namespace

// Tags run from 1 and the list from 0, so the action for tag 3 sits at index 2;
// RefreshRecentFileMenu relies on that offset. The actions start hidden because their text comes
// only with a refresh.
void TfrmPres::addRecentFileItems(QMenu *file)
{
    for (int tag = 1; tag <= kRecentPresentationCount; ++tag) {
        QAction *item = addAction(file, u"RecentFile"_s + QString::number(tag), {},
                                  [this, tag] { RecentFileClick(tag); });
        item->setVisible(false);
        m_recentFileItems << item;
    }
    m_recentFileBreak = file->addSeparator();
    m_recentFileBreak->setObjectName(u"RecentFileBreak"_s);
    m_recentFileBreak->setVisible(false);
}

// addRecentFileItems has to run first, or the refresh finds no actions to fill. The timer belongs
// to the window and gets an object name because FormClose looks it up by that name instead of
// through a field.
void TfrmPres::startHousekeeping()
{
    RefreshRecentFileMenu();
    auto *timer = new QTimer(this);
    timer->setObjectName(kAutoSaveTimer);
    timer->setInterval(kAutoSaveInterval);
    connect(timer, &QTimer::timeout, this, &TfrmPres::AutoSaveTimerTimer);
    timer->start();
}

// Recent files

void TfrmPres::AddRecentFile(const QString &path)
{
    QString entry = path;
    // A Project Center document is remembered by its id rather than by the path passed in. The
    // server is asked for the item's location only when connected; otherwise, or when the call
    // goes unanswered, the entry is made with an empty location and still carries the id.
    if (m_docProjectCenterId > 0) {
        QString where;
        if (m_context.cm && m_context.cm->IsConnected(true)) {
            const ServerCall<QByteArray> reply
                = calls::projectItemPath(*m_context.cm, m_docProjectCenterId);
            if (reply.answered())
                where = Win1252Codec::toUnicode(reply.value);
        }
        entry = ProjectCenterRecentEntry(where, m_docProjectCenterId);
    }
    SettingsStore store;
    AddRecentPresentation(store, entry);
}

void TfrmPres::RefreshRecentFileMenu()
{
    // Hiding every action first clears entries left from an earlier refresh, since the new list
    // may be shorter or use other tags.
    for (QAction *item : std::as_const(m_recentFileItems))
        item->setVisible(false);
    const QList<RecentPresentationLabel> shown = ReadRecentPresentations(
        SettingsStore(), [](const QString &path) { return QFileInfo::exists(path); });
    int number = 0;
    for (const RecentPresentationLabel &label : shown) {
        // The tag picks the action and a running count gives the visible number, so gaps close up:
        // labels with tags 1 and 3 read "1" and "2", yet the second still calls
        // RecentFileClick(3). A tag outside the list yields null and is skipped.
        QAction *item = m_recentFileItems.value(label.tag - 1);
        if (!item)
            continue;
        QString name = label.name;
        // Qt menus treat a single ampersand as a shortcut marker, so those in the name are
        // doubled: "R&D" becomes "R&&D" and shows as typed. The one before the number is left
        // single to make the digit the shortcut key.
        item->setText(u'&' + QString::number(++number) + u' ' + name.replace(u'&', u"&&"_s));
        item->setVisible(true);
    }
    if (m_recentFileBreak)
        m_recentFileBreak->setVisible(number > 0);
}

bool TfrmPres::readLocalFile(const QString &path)
{
    // The id is set to -1 before the read and put back if the read fails, so a failed open leaves
    // the document tied to the Project Center item it had.
    const int previousId = m_docProjectCenterId;
    m_docProjectCenterId = -1;
    if (ReadPresentationFile(path))
        return true;
    m_docProjectCenterId = previousId;
    return false;
}

void TfrmPres::RecentFileClick(int tag)
{
    if (holdWhileOpening(u"recent file "_s + QString::number(tag),
                         [this, tag] { RecentFileClick(tag); }))
        return;
    const RecentPresentation entry = ReadRecentPresentation(SettingsStore(), tag);
    if (entry.path.isEmpty() && entry.itemId < 1)
        return;
    // Choosing the entry that is already open does nothing. Ids are compared for Project Center
    // entries and paths for local ones; the -1 test keeps a Project Center document from matching
    // a local entry through its file name alone.
    const bool isOpen = entry.itemId >= 1
        ? m_docProjectCenterId >= 1 && m_docProjectCenterId == entry.itemId
        : m_docProjectCenterId == -1 && m_docFileName == entry.path;
    if (isOpen)
        return;
    if (!askToSaveUnlessSaved())
        return;
    if (entry.itemId < 1) {
        readLocalFile(entry.path);
        return;
    }
    // The question was asked: the Project Center's opening does not ask it again.
    openProjectCenterItem(entry.itemId);
}

// The default template

void TfrmPres::ResetDefTemplateClick()
{
    if (!m_context.prompts->question(
            u"Reset default template?"_s,
            u"This will delete your customized default template and replace it with the TAVO "
            "standard default template.  If you proceed, the next time you start a new "
            "presentation, the TAVO  standard default template will be loaded.  You may then "
            "make changes to the template and save your modified version as the new default "
            "template by clicking File | Save as Template | Standard Template.  A backup of your "
            "customized standard template will be saved as standard.tpt.bak before it is "
            "deleted.  Are you sure you want to reset the default template?"_s,
            this, Prompts::Answer::No))
        return;
    const QString customized
        = m_context.preferences.TemplatePath + QLatin1String(kStandardTemplateFile);
    if (!QFileInfo::exists(customized))
        return; // nothing of the user's to replace
    // The template goes only once its backup is whole: the user's work is never lost.
    QByteArray bytes;
    // The backup is written from the bytes just read, and both steps must succeed before the
    // removal below. If either fails the template stays where it was and the user is told.
    if (!ReadFileContents(customized, bytes)
        || ReplaceFileContents(customized + u".bak"_s, bytes) != ReplaceFileResult::Replaced) {
        m_context.prompts->message(
            Prompts::Icon::Warning, u"Default template not reset"_s,
            u"Your customized default template could not be backed up as standard.tpt.bak, so "
            "it was kept.  Make sure the template folder can be written to and try again."_s,
            this);
        return;
    }
    if (!QFile::remove(customized))
        m_context.prompts->message(
            Prompts::Icon::Warning, u"Default template not reset"_s,
            u"Your customized default template was backed up as standard.tpt.bak but could not "
            "be deleted.  Make sure it is not in use and try again."_s,
            this);
}

// Auto-save

void TfrmPres::AutoSaveTimerTimer()
{
    if (holdWhileOpening(u"auto-save"_s, [this] { AutoSaveTimerTimer(); }))
        return;
    // A writer's failure box stays open across ticks: one write at a time.
    if (m_docSaved || m_autoSaving)
        return;
    m_autoSaving = true;
    // The folder may not exist yet, so it is made before each write; mkpath succeeds when it is
    // already there.
    QDir().mkpath(ExtractFolder(m_autoSaveFile));
    WritePresentationFile(m_autoSaveFile, false, true, false);
    m_autoSaving = false;
}

void TfrmPres::OpenAutoSaveFileExecute()
{
    if (holdWhileOpening(u"open the auto-saved file"_s, [this] { OpenAutoSaveFileExecute(); }))
        return;
    // Recovery reads the ".old.tpp" copy beside the auto-save file, not the file the timer is
    // writing, so a tick does not overwrite what is offered here.
    const QString oldCopy = m_autoSaveFile + u".old.tpp"_s;
    if (!QFileInfo::exists(oldCopy)) {
        m_context.prompts->message(
            Prompts::Icon::Information, u"No auto-saved file"_s,
            u"There is not currently an auto-saved file available to open."_s, this);
        return;
    }
    if (!m_docSaved
        && !m_context.prompts->question(
            u"Open last auto-saved file?"_s,
            u"This will restore the last file that was automatically saved by the system that "
            "you either chose not to open when the Presentation Publisher restarted or that you "
            "chose not to save.  If you continue, the presentation that you currently have open "
            "will not be saved.  Do you want to continue?"_s,
            this, Prompts::Answer::No))
        return;
    // The recovered document is marked unsaved so that FormCloseQuery asks about it and the
    // auto-save timer covers it again.
    if (readLocalFile(oldCopy))
        SetSaved(false);
}

// Leaving

void TfrmPres::ToolsTAVOOnlineExecute()
{
    MainCommandBinder *binder = mainCommandBinder();
    QWidget *main = binder ? binder->dialogOwner() : nullptr;
    if (!main)
        return;
    // dialogOwner may be a widget inside the main window, so its top-level window is taken. It is
    // restored first because show() alone leaves a minimized window minimized.
    main = main->window();
    if (main->isMinimized())
        main->showNormal();
    main->show();
    main->raise();
    main->activateWindow();
}

bool TfrmPres::FormCloseQuery()
{
    if (m_docSaved)
        return true;
    // An answer of 2 means the user cancelled, and the window stays open with its document still
    // unsaved.
    if (AskToSave() == 2)
        return false;
    // Saved or declined: nothing may write the auto-save file again.
    m_docSaved = true;
    SetSaved(true);
    return true;
}

void TfrmPres::FormClose()
{
    // Stopping the timer comes before the file is removed; a later tick could otherwise create the
    // copy again after a normal close.
    if (auto *timer = findChild<QTimer *>(kAutoSaveTimer))
        timer->stop();
    MenuCloseClick();
    QFile::remove(m_autoSaveFile);
    SettingsStore store;
    SaveHideDoneMessage(store, m_context.preferences);
    SaveWindowPlacement();
}
