// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The document's life in the publisher window: new, templates, open, save, the save prompt.
#include "client/presentations/publisher/frmpres.h"

#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/presentations/presentationfileio.h"
#include "client/presentations/presentationnames.h"
#include "client/presentations/publisher/document/presaddressblock.h"
#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/items/presitempage.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/services/projectcenterfiles.h"
#include "client/session/neighbourservices.h"
#include "client/widgets/delayedprogress.h"
#include "client/widgets/progressclosingprompts.h"
#include "common/protocol/sessioncodec.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

const QString kProjectFilter = QStringLiteral("TAVO Presentation Projects (*.tpp);;All Files (*)");
const QString kTemplateFilter = QStringLiteral("TAVO Presentation Templates (*.tpt);;All Files (*)");

} // namespace

bool TfrmPres::askToSaveUnlessSaved()
{
    return m_docSaved || AskToSave() != 2;
}

void TfrmPres::forgetDocumentFile()
{
    m_docFileName.clear();
    m_docProjectCenterId = -1;
    m_publishName.clear();
    m_publishPage->setPublishName(m_publishName);
}

void TfrmPres::NewClick()
{
    if (holdWhileOpening(QStringLiteral("new"), [this] { NewClick(); }))
        return;
    if (!askToSaveUnlessSaved())
        return;
    // The template opens untitled; one that does not read leaves the document as it was.
    QString templateFile = m_context.preferences.TemplatePath + QLatin1String(kStandardTemplateFile);
    if (!QFileInfo::exists(templateFile)) {
        templateFile = DeliveredTemplatePath();
        if (!m_templateTipShown) {
            m_templateTipShown = true;
            ShowHideableMessage(
                QStringLiteral("Did you know?"),
                QStringLiteral("Did you know that you can customize the standard presentation "
                               "template to include your own logo at the top, personalized text, "
                               "and much more?  To create a new template, just make your "
                               "customizations to the standard template and then click File | "
                               "Save As Template."),
                Settings.HideTemplateNotChangedMsg, false);
        }
    }
    ReadPresentationFile(templateFile, true);
}

void TfrmPres::MoreTemplates1Click()
{
    if (holdWhileOpening(QStringLiteral("more templates"), [this] { MoreTemplates1Click(); }))
        return;
    if (!askToSaveUnlessSaved())
        return;
    // What opens here is untitled, a project chosen under "All Files" too, so that no Save
    // writes over the file or the Project Center item; a cancelled or refused one leaves the
    // document as it was.
    const QString file = m_context.prompts->openFileName(
        QStringLiteral("Open"), m_context.preferences.TemplatePath,
        QStringLiteral("TAVO Presentation Templates (*.tpt);;All Files (*)"), this);
    if (!file.isEmpty())
        ReadPresentationFile(file, true);
}

void TfrmPres::OpenClick()
{
    if (holdWhileOpening(QStringLiteral("open"), [this] { OpenClick(); }))
        return;
    if (!askToSaveUnlessSaved())
        return;
    const QString file = m_context.prompts->openFileName(
        QStringLiteral("Open"), m_context.preferences.PresFilePath,
        QStringLiteral("TAVO Presentation Projects (*.tpp);;Old TAVO Quote Sheet Files (*.tvq);;"
                       "All Files (*)"),
        this);
    if (file.isEmpty())
        return;
    m_context.preferences.PresFilePath = ExtractFolder(file);
    readLocalFile(file);
}

int TfrmPres::OpenPresentation(const QString &path)
{
    if (holdWhileOpening(QStringLiteral("open ") + path, [this, path] { OpenPresentation(path); }))
        return 0;
    if (!askToSaveUnlessSaved())
        return 0;
    readLocalFile(path);
    return 1;
}

void TfrmPres::FileOpenPCExecute()
{
    if (holdWhileOpening(QStringLiteral("open from the Project Center"),
                         [this] { FileOpenPCExecute(); }))
        return;
    if (!askToSaveUnlessSaved())
        return;
    QByteArray keys;
    if (!PickFromProjectCenter(ProjectCenterMode::OpenPresentation, keys))
        return;
    const int id = keys.split('\t').value(0).toInt();
    // The question was asked before the picker: not again.
    if (id > 0)
        openProjectCenterItem(id);
}

bool TfrmPres::OpenFromProjectCenter(int projectCenterId)
{
    if (holdWhileOpening(QStringLiteral("open item %1").arg(projectCenterId),
                         [this, projectCenterId] { OpenFromProjectCenter(projectCenterId); }))
        return false;
    return askToSaveUnlessSaved() && openProjectCenterItem(projectCenterId);
}

bool TfrmPres::openProjectCenterItem(int projectCenterId)
{
    const int previousId = m_docProjectCenterId;
    const QString workingCopy = MakeProjectCenterFileName(projectCenterId, QStringLiteral("tpp"));
    if (!DownloadProjectCenterFile(projectCenterId, workingCopy)) {
        m_context.prompts->message(
            Prompts::Icon::Warning, QStringLiteral("Unable to load"),
            QStringLiteral("The presentation you selected could not be loaded from the Project "
                           "Center.  It may have been deleted or moved to a new location."),
            this);
        // The open document stays, and with it the item it saves to.
        return false;
    }
    m_docProjectCenterId = projectCenterId;
    // A copy the reader refuses leaves the open document, and where it saves to, as it was.
    if (!ReadPresentationFile(workingCopy))
        m_docProjectCenterId = previousId;
    return true;
}

void TfrmPres::SaveClick()
{
    if (holdWhileOpening(QStringLiteral("save"), [this] { SaveClick(); }))
        return;
    if (m_docFileName.isEmpty())
        SaveDocumentAs('?');
    else
        WritePresentationFile(m_docFileName, false, false, false);
}

void TfrmPres::SaveAsClick()
{
    if (holdWhileOpening(QStringLiteral("save as"), [this] { SaveAsClick(); }))
        return;
    SaveDocumentAs('F');
}

void TfrmPres::FileSaveAsPCExecute()
{
    if (holdWhileOpening(QStringLiteral("save to the Project Center"),
                         [this] { FileSaveAsPCExecute(); }))
        return;
    SaveDocumentAs('P');
}

bool TfrmPres::SaveDocumentAs(char mode)
{
    if (mode == '?') {
        switch (m_context.prompts->questionWithCancel(
            QStringLiteral("Save to Project Center?"),
            QStringLiteral("Do you want to save this new presentation to the Project Center?  "
                           "Click YES to save to the Project Center.  Click NO to save the file "
                           "to your local computer."),
            this)) {
        case Prompts::Reply::Cancel:
            return false;
        case Prompts::Reply::Yes:
            mode = 'P';
            break;
        case Prompts::Reply::No:
            mode = 'F';
            break;
        }
    }
    if (mode == 'P') {
        QString path;
        if (!MakeProjectCenterTempName(path, QStringLiteral("tpp")))
            return false;
        const int previousId = m_docProjectCenterId;
        m_docProjectCenterId = 0;
        const bool saved = WritePresentationFile(path, false, false, false) != 0
            && m_docProjectCenterId > 0;
        if (!saved) {
            m_docProjectCenterId = previousId;
            // The document kept its own file: the copy that went nowhere is of no use.
            if (m_docFileName != path)
                QFile::remove(path);
        }
        return saved;
    }
    QString proposed = m_docFileName;
    if (proposed.isEmpty())
        proposed = m_context.preferences.PresFilePath + PresentationTitle(m_document, true);
    const QString file = m_context.prompts->saveFileName(QStringLiteral("Save Project"), proposed,
                                                         kProjectFilter, this);
    if (file.isEmpty())
        return false;
    m_context.preferences.PresFilePath = ExtractFolder(file);
    return writeElsewhere(file, false, false);
}

bool TfrmPres::writeElsewhere(const QString &path, bool asTemplate, bool askAboutItems)
{
    // The file leaves the Project Center; a write that did not happen leaves the document
    // with the item it saves to.
    const int previousId = m_docProjectCenterId;
    m_docProjectCenterId = -1;
    if (WritePresentationFile(path, asTemplate, false, askAboutItems))
        return true;
    m_docProjectCenterId = previousId;
    return false;
}

void TfrmPres::SaveAsDefaultClick()
{
    if (holdWhileOpening(QStringLiteral("save as the standard template"),
                         [this] { SaveAsDefaultClick(); }))
        return;
    if (!m_context.prompts->question(QStringLiteral("Overwrite standard template?"),
                                     QStringLiteral("You are about to overwrite the standard "
                                                    "template.  Are you sure you want to continue?"),
                                     this))
        return;
    writeElsewhere(m_context.preferences.TemplatePath + QLatin1String(kStandardTemplateFile), true,
                   true);
}

void TfrmPres::SaveAsOtherTemplateClick()
{
    if (holdWhileOpening(QStringLiteral("save as a template"),
                         [this] { SaveAsOtherTemplateClick(); }))
        return;
    const QString file = m_context.prompts->saveFileName(
        QStringLiteral("Save Presentation Template"), m_context.preferences.TemplatePath,
        kTemplateFilter, this);
    if (file.isEmpty())
        return;
    writeElsewhere(file, true, true);
}

int TfrmPres::AskToSave()
{
    const QString title = Win1252Codec::toUnicode(m_document.ProjectName).trimmed();
    const QString titled = title.isEmpty() ? QString()
                                           : QStringLiteral("titled \"") + title + QStringLiteral("\" ");
    const Prompts::Reply reply = m_context.prompts->questionWithCancel(
        QStringLiteral("Presentation Not Saved"),
        QStringLiteral("Your current presentation ") + titled
            + QStringLiteral(" has not been saved.  Do you want to save it now?"),
        this);
    switch (reply) {
    case Prompts::Reply::Yes:
        if (m_docFileName.isEmpty())
            return SaveDocumentAs('?') ? 6 : 2;
        // A write that failed keeps the document: nothing may discard the edits it holds.
        return WritePresentationFile(m_docFileName, false, false, false) ? 6 : 2;
    case Prompts::Reply::No:
        QDir().mkpath(ExtractFolder(m_autoSaveFile));
        WritePresentationFile(m_autoSaveFile + QStringLiteral(".old.tpp"), false, true, false);
        return 7;
    case Prompts::Reply::Cancel:
        break;
    }
    return 2;
}

void TfrmPres::MenuCloseClick()
{
    if (holdWhileOpening(QStringLiteral("close the presentation"), [this] { MenuCloseClick(); }))
        return;
    if (!askToSaveUnlessSaved())
        return;
    ClosePreview();
    clearItems();
    forgetDocumentFile();
    m_fileNotWhole.clear();
    ShowDocumentCaption(QString(), true);
    ShowDocumentArea(false);
    m_docSaved = true;
    SetSaved(true);
}

// Reading and writing the document's file

int TfrmPres::ReadPresentationFile(const QString &path, bool untitled)
{
    // The open runs the events: a close or a deletion asked meanwhile waits for its end.
    ++m_opening;
    const auto openOver = qScopeGuard([this] { openEnded(); });
    // A presentation of many items with pictures takes a while to read and write out to its
    // item files; there is no going back once they are being written, so no Cancel.
    DelayedProgress progress(QStringLiteral("Opening Presentation"), this,
                             DelayedProgress::Cancel::NotOffered);
    // What the open asks or tells (a file that does not read, an older version to import, an
    // item that could not be written), through the module's prompts or the program's, comes
    // once the window is closed.
    ProgressClosingPrompts told(progress, *m_context.prompts);
    ProgressClosingPrompts programTold(progress, Prompts::instance());
    Prompts *const programPrompts = Prompts::setInstance(&programTold);
    Prompts *const outerOpenPrompts = std::exchange(m_openPrompts, &told);
    const auto restorePrompts = qScopeGuard([this, programPrompts, outerOpenPrompts] {
        Prompts::setInstance(programPrompts);
        m_openPrompts = outerOpenPrompts;
    });
    // The read steps too, so a large file shows the window at its delay and runs the events.
    std::optional<OpenedPresentation> opened = ::ReadPresentationFile(
        path, m_autoSaveFile, m_context.today(), told, this,
        [&progress](qint64 done, qint64 total) {
            progress.step(QStringLiteral("Reading the presentation file"), done, total);
        });
    if (!opened)
        return 0;
    // The open document's selection, put back when the open is refused.
    const int selectedItem = m_nav->itemIndex(m_nav->currentItem());
    const int selectedRoot = m_nav->indexOfTopLevelItem(m_nav->currentItem());
    const int shownBefore = m_shownId;
    // Nothing is shown while the items change; each new node is named from its item as read
    // from the presentation's file.
    const bool wasActive = m_navActive;
    m_navActive = false;
    m_shownId = -1;
    m_nav->setCurrentItem(m_nav->topLevelItem(IntroNode));
    const auto outcome = m_items.replace(
        opened->itemFiles,
        [&opened](const QByteArray &itemFile) {
            const ItemReadResult read = ReadItemBytes(itemFile, 0);
            // An item of an older layout may ask for print rows; the document turns them on.
            opened->document.Options.PrintCatPrcRow |= read.wantsCatPrcRow;
            opened->document.Options.PrintDiscountRow |= read.wantsDiscountRow;
            opened->document.Options.PrintTotalRow |= read.wantsTotalRow;
            return PresItemOrder::Look { Win1252Codec::toUnicode(read.item.ItemNameFld),
                                         read.item.IncludeInPres };
        },
        [&progress](int written, int total) {
            progress.step(QStringLiteral("Opening item %1 of %2").arg(written).arg(total),
                          written, total);
        });
    // No room for the items (told): the open document stays, as it was shown. Items that
    // failed part-way (told) replaced the open ones all the same: the document goes with them.
    const bool refused = outcome == PresentationItemFiles::ReplaceOutcome::Refused;
    if (refused) {
        m_shownId = shownBefore;
        m_nav->setCurrentItem(selectedItem >= 0 ? itemNode(selectedItem)
                                                : m_nav->topLevelItem(selectedRoot));
    }
    UpdateItemsNodeText();
    m_navActive = wasActive;
    if (refused)
        return 0;
    // A save over the file would write it without what the open did not bring: it asks first.
    m_notOpened = opened->notOpened;
    if (outcome == PresentationItemFiles::ReplaceOutcome::FailedPartWay)
        NoteItemsNotWritten(m_notOpened, opened->itemFiles, itemCount());
    m_fileNotWhole = m_notOpened.any() ? path : QString();
    m_document = std::move(opened->document);
    RefreshContactInfoHeader(m_document, m_context.user);
    m_docFileName = untitled ? QString() : opened->fileName;
    m_publishName = untitled ? QString() : opened->publishName;
    m_publishPage->setPublishName(m_publishName);
    m_publishPage->clearPageRange();
    if (m_docFileName.isEmpty())
        m_docProjectCenterId = -1;
    refreshDocumentPages();
    ShowDocumentArea(true);
    ShowDocumentCaption(m_docFileName, false);
    m_nav->setCurrentItem(m_nav->topLevelItem(IntroNode));
    showRootPage(IntroNode);
    m_itemPage->showMainTab();
    SetSaved(opened->saved);
    if (!m_docFileName.isEmpty()) {
        AddRecentFile(m_docFileName);
        RefreshRecentFileMenu();
    }
    return 1;
}

int TfrmPres::WritePresentationFile(const QString &path, bool asTemplate, bool backupCopy,
                                    bool askAboutItems)
{
    bool keepItems = true;
    if (asTemplate && askAboutItems && itemCount() > 0) {
        const Prompts::Reply reply = AskToSaveTemplateItems(*m_context.prompts, this);
        if (reply == Prompts::Reply::Cancel)
            return 0;
        keepItems = reply == Prompts::Reply::Yes;
    }
    if (!backupCopy && !m_fileNotWhole.isEmpty()
        && SamePresentationFile(PresentationSavePath(path, asTemplate), m_fileNotWhole)
        && !AskToSaveWithoutItemsNotOpened(m_fileNotWhole, m_notOpened, *m_context.prompts, this))
        return 0;
    writeShownItem();
    const QString written = ::WritePresentationFile(
        path, asTemplate, m_document,
        keepItems ? m_items.files().allItemBytes() : QList<QByteArray>(), *m_context.prompts,
        this);
    if (written.isEmpty())
        return 0;
    if (backupCopy)
        return 1;
    // The file holds what the document holds now.
    if (!m_fileNotWhole.isEmpty() && SamePresentationFile(written, m_fileNotWhole))
        m_fileNotWhole.clear();
    const QString previousName = m_docFileName;
    const QString previousPublishName = m_publishName;
    m_docFileName = written;
    m_publishName = QFileInfo(written).completeBaseName();
    m_publishPage->setPublishName(m_publishName);
    if (m_docProjectCenterId >= 0 && !uploadToProjectCenter()) {
        // Not where it was to go: the document keeps its name and stays unsaved. A working
        // copy made for a new item is not the document's file; the session's folder goes at
        // exit.
        m_docFileName = previousName;
        m_publishName = previousPublishName;
        m_publishPage->setPublishName(m_publishName);
        return 0;
    }
    ShowDocumentCaption(m_docFileName, false);
    SetSaved(true);
    // The auto-save file holds unsaved work only; the timer writes it again after a change.
    QFile::remove(m_autoSaveFile);
    if (!asTemplate) {
        AddRecentFile(m_docFileName);
        RefreshRecentFileMenu();
    }
    if (asTemplate && askAboutItems) {
        m_context.prompts->message(
            Prompts::Icon::Information, QStringLiteral("Template Saved"),
            QStringLiteral("Your template has been saved.  If you have any additional changes to "
                           "make, go ahead and make them and then go to File | Save As Template "
                           "again.  Otherwise, you are now ready to start using your template to "
                           "create a presentation.  To use this template again in the future, "
                           "click File | New and select the appropriate template."),
            this);
        ReadPresentationFile(written);
    }
    return 1;
}

bool TfrmPres::uploadToProjectCenter()
{
    const bool isNew = m_docProjectCenterId == 0;
    qint32 key = m_docProjectCenterId;
    const QByteArray items = Win1252Codec::fromUnicode(PresentationTitle(m_document, true)) + '\t';
    const bool uploaded = SaveProjectCenterItem(ProjectItemType::Presentation, 1, items,
                                                m_docFileName, ProjectFolder::ChooseFolder, key);
    // Cancelled in the picker or the login, or told once where it failed: by the connection,
    // the picker or the upload.
    if (!uploaded || key <= 0)
        return false;
    m_docProjectCenterId = key;
    if (isNew) {
        // The working copy is named after its item from now on.
        const QString named = MakeProjectCenterFileName(key, QStringLiteral("tpp"));
        QFile::remove(named);
        if (QFile::rename(m_docFileName, named))
            m_docFileName = named;
    }
    return true;
}
