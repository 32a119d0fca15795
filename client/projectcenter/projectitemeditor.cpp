// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectitemeditor.h"

#include "client/base/messageboxes.h"
#include "client/base/texthelpers.h"
#include "client/services/projectcenterfiles.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

// Carries an item editor through its life: load on first show, track changes, store on request,
// and clean up the working copy. The first show event queues load(), which derived editors supply
// along with save(). OK and Cancel both end in done(), which removes the working file, so an
// upload has to finish before that. upload() is the step that sends the item, and it changes the
// key and flags only on success, so a failed save leaves the editor ready for another try.
ProjectItemEditor::ProjectItemEditor(QWidget *owner, qint32 itemKey, qint32 folderId,
                                     const QString &folderPath)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , CloseBtn(new QPushButton(u"&OK"_s, this))
    , CancelBtn(new QPushButton(u"C&ancel"_s, this))
    , m_itemKey(itemKey)
    , m_folderId(folderId)
    , m_folderPath(folderPath)
{
    // Enter belongs to the memo.
    CloseBtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);
    connect(CloseBtn, &QPushButton::clicked, this, &ProjectItemEditor::CloseBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &ProjectItemEditor::CancelBtnClick);
}

ProjectItemEditor::~ProjectItemEditor()
{
    // Covers an editor destroyed without passing through done().
    setWorkingCopy({});
}

bool ProjectItemEditor::tooLargeToOpen(const QString &path, qint64 cap, const QString &what,
                                       const QString &filter)
{
    // A missing file has size 0 here and so is not reported as too large.
    const qint64 size = QFileInfo(path).size();
    if (size <= cap)
        return false;
    // Whole megabytes are shown without a decimal, others with one: 10485760 bytes give "10" and
    // 13107200 give "12.5".
    const auto megabytes = [](qint64 bytes) {
        return QLocale::c().toString(double(bytes) / (1024 * 1024), 'f',
                                     bytes % (1024 * 1024) ? 1 : 0);
    };
    const QString text
        = u"This %1 is %2 MB, more than the %3 MB this editor opens.  Would you "
          "like to save it to your computer instead?"_s.arg(what, megabytes(size), megabytes(cap));
    if (!Prompts::instance().question(u"File Too Large"_s, text, this))
        return true;
    const QString target = Prompts::instance().saveFileName(u"Save "_s + what, {}, filter, this);
    if (target.isEmpty())
        return true;
    // The chooser asked before a file is overwritten.
    QFile::remove(target);
    // QFile::copy does not overwrite an existing file, hence the removal before it.
    if (!QFile::copy(path, target))
        ShowWarningBox(u"Could not save file"_s,
                       u"The %1 could not be saved to \"%2\"."_s.arg(what, target), this);
    return true;
}

void ProjectItemEditor::CloseBtnClick()
{
    if (!m_modified || save())
        done(Accepted);
}

void ProjectItemEditor::CancelBtnClick()
{
    // The order matters: the question comes only when there are changes that may be saved, and
    // save() runs only on a yes. Only a failed save keeps the editor open. After a successful one
    // the result is still Rejected, so saved() is what tells whether the item was stored.
    if (m_modified && canSave()
        && Prompts::instance().question(u"Save changes?"_s, u"Do you want to save your changes?"_s,
                                        this)
        && !save())
        return;
    done(Rejected);
}

void ProjectItemEditor::reject()
{
    // Escape and the close box arrive here. CancelBtnClick ends in done(), not reject(), so the
    // two do not call each other endlessly.
    CancelBtnClick();
}

void ProjectItemEditor::done(int result)
{
    setWorkingCopy({});
    QDialog::done(result);
}

void ProjectItemEditor::setWorkingCopy(const QString &path)
{
    // Setting the same path again must not delete the file still in use.
    if (!m_workingCopy.isEmpty() && m_workingCopy != path)
        QFile::remove(m_workingCopy);
    m_workingCopy = path;
}

bool ProjectItemEditor::upload(ProjectItemType type, const QString &name, const QString &text)
{
    // A tab separates name from text, so both go through RemoveTabs before they are joined.
    const QByteArray items
        = Win1252Codec::fromUnicode(RemoveTabs(name)) + '\t' + storedText(RemoveTabs(text));
    // A refused upload zeroes the key it is given; the editor keeps its own for another try.
    qint32 key = m_itemKey;
    if (!UploadProjectCenterItem(m_folderId, type, 1, items, m_workingCopy, key, m_folderPath))
        return false;
    m_itemKey = key;
    m_saved = true;
    m_modified = false;
    return true;
}

QHBoxLayout *ProjectItemEditor::buttonRow()
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    buttons->addWidget(CancelBtn);
    return buttons;
}

QString ProjectItemEditor::memoText(const QByteArray &stored)
{
    const qsizetype end = stored.indexOf('\0');
    QString text = Win1252Codec::toUnicode(end < 0 ? stored : stored.left(end));
    // The pairs go first; otherwise the CR of each CR LF would become a line break of its own and
    // double the lines.
    text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return text;
}

QByteArray ProjectItemEditor::storedText(const QString &memo)
{
    // Expects bare LF breaks, as memoText produces; a CR LF passed in would come out as CR CR LF.
    return Win1252Codec::fromUnicode(QString(memo).replace(u'\n', u"\r\n"_s));
}

void ProjectItemEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, and loading again would overwrite what the user has
    // typed.
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    // After the window has appeared, so that its boxes have a window to sit on.
    QTimer::singleShot(0, this, [this] { load(); });
}
