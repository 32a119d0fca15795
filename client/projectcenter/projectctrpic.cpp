// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectctrpic.h"

#include "client/base/folderfiles.h"
#include "client/base/memotext.h"
#include "client/base/messageboxes.h"
#include "client/base/win1252validator.h"
#include "client/net/tcm.h"
#include "client/services/projectcenterfiles.h"
#include "client/widgets/picturebox.h"
#include "client/widgets/typinglimit.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kOpenFilter = u"All (*.jpg *.jpeg *.png *.bmp *.gif);;"
                            "JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
                            "Portable Network Graphics (*.png);;Bitmaps (*.bmp);;"
                            "CompuServe GIF (*.gif)"_s;

// The picture in the bytes, whatever their name says; null when they hold none.
QImage decodePicture(const QByteArray &bytes)
{
    return QImage::fromData(bytes);
}

QPushButton *fileButton(const QString &text, const QString &hint, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setToolTip(hint);
    // In a dialog, an auto-default button can be pressed by the Enter key; without this, Enter in
    // the name field could open a file chooser.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmProjectCtrPic::TfrmProjectCtrPic(QWidget *owner, qint32 itemKey, qint32 folderId,
                                     const QString &folderPath)
    : ProjectItemEditor(owner, itemKey, folderId, folderPath)
    , PicName(new QLineEdit(this))
    , Memo(new QPlainTextEdit(this))
    , Pic(new PictureBox(this))
    , BrowseBtn(fileButton(u"Add or Replace Art File..."_s,
                           u"Add or replace this art file with one from your computer"_s, this))
    , SaveLocallyBtn(
          fileButton(u"Save Art File Locally..."_s, u"Save this art file to your computer"_s, this))
    , OpenInKMDBtn(
          fileButton(u"Edit in Mocklane"_s, u"Edit this art file using the Mocklane"_s, this))
{
    setWindowTitle(u"Project Center Art File"_s);
    LimitTyping(PicName, MaxNameLength);
    LimitTyping(Memo, MaxNotesLength);
    KeepWin1252(PicName);
    KeepWin1252(Memo);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setMinimumSize(370, 190);
    Pic->setProportional(true);
    Pic->setFixedSize(PictureSize, PictureSize);
    // For a stored item the buttons start enabled, before a picture is there. LoadArtFile ends in
    // showPicture on each of its paths for such an item, and that sets them by the actual picture.
    SaveLocallyBtn->setEnabled(itemKey > 0);
    OpenInKMDBtn->setEnabled(itemKey > 0);

    auto *bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *bevelLayout = new QVBoxLayout(bevel);
    bevelLayout->setContentsMargins(2, 2, 2, 2);
    bevelLayout->addWidget(Pic);

    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(bevel, 0, Qt::AlignHCenter);
    pictureColumn->addWidget(BrowseBtn);
    pictureColumn->addWidget(SaveLocallyBtn);
    pictureColumn->addWidget(OpenInKMDBtn);
    pictureColumn->addStretch();

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(u"Name:"_s, this), 0, 0);
    fields->addWidget(PicName, 0, 1);
    fields->addWidget(new QLabel(u"Notes:"_s, this), 1, 0, Qt::AlignTop);
    fields->addWidget(Memo, 1, 1);
    fields->addLayout(pictureColumn, 0, 2, 2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttonRow());
    // The window takes the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(PicName, &QLineEdit::textChanged, this, &TfrmProjectCtrPic::markModified);
    connect(Memo, &QPlainTextEdit::textChanged, this, &TfrmProjectCtrPic::markModified);
    connect(BrowseBtn, &QPushButton::clicked, this, &TfrmProjectCtrPic::BrowseBtnClick);
    connect(SaveLocallyBtn, &QPushButton::clicked, this, &TfrmProjectCtrPic::SaveLocallyBtnClick);
    connect(OpenInKMDBtn, &QPushButton::clicked, this, &TfrmProjectCtrPic::OpenInKMDBtnClick);
}

void TfrmProjectCtrPic::LoadArtFile()
{
    if (itemKey() == 0)
        return;
    const std::optional<ProjectItemInfo> info = GetProjectCenterItemInfo(itemKey());
    if (!info) {
        // Showing a null picture is what turns off the two buttons that the constructor enabled
        // for a stored item.
        showPicture({});
        ShowWarningBox(u"Could not open"_s, u"The art file could not be opened."_s, this);
        return;
    }
    SetTextWhole(PicName, Win1252Codec::toUnicode(info->name));
    SetTextWhole(Memo, memoText(info->text));
    // Setting the texts may have marked the editor as modified. The mark is reset before the
    // picture is fetched, so it is also clear when one of the picture steps below fails and
    // returns early.
    clearModified();
    const QString path = DownloadProjectCenterWorkingCopy(itemKey(), info->extension);
    if (!path.isEmpty()
        && tooLargeToOpen(path, kMaxArtFileBytes, u"art file"_s,
                          SaveLocallyFilter(QFileInfo(path).suffix()))) {
        // The downloaded file has not been handed to setWorkingCopy yet, so it has to be removed
        // here. The name and notes stay filled in, without a picture.
        QFile::remove(path);
        showPicture({});
        return;
    }
    QByteArray bytes;
    // The && binds tighter than the ?:, so the bytes are decoded only if there is a path and it
    // could be read; otherwise the picture is null. A failed download, a failed read and
    // undecodable bytes thus all end in the same branch below.
    const QImage picture
        = !path.isEmpty() && ReadFileContents(path, bytes) ? decodePicture(bytes) : QImage();
    if (picture.isNull()) {
        if (!path.isEmpty())
            QFile::remove(path);
        showPicture({});
        ShowWarningBox(u"Could not open"_s, u"The picture could not be opened."_s, this);
        return;
    }
    // The path becomes the working copy only after its bytes have decoded, so a broken download
    // can be neither saved locally nor uploaded from here.
    setWorkingCopy(path);
    showPicture(picture);
}

void TfrmProjectCtrPic::BrowseBtnClick()
{
    const QString chosen = Prompts::instance().openFileName(u"Open"_s, {}, kOpenFilter, this);
    if (chosen.isEmpty())
        return;
    // The raw bytes are kept next to the decoded picture: the picture is just for display, while
    // the bytes are written to the working copy unchanged, without encoding them again.
    QByteArray bytes;
    const QImage picture = ReadFileContents(chosen, bytes) ? decodePicture(bytes) : QImage();
    // Returning here, or at the failed copy below, leaves the earlier picture and its working copy
    // in place, so a bad choice loses nothing.
    if (picture.isNull()) {
        ShowWarningBox(u"Invalid picture"_s, u"The file could not be read as a picture."_s, this);
        return;
    }
    // The stored file is the user's own, under its own extension when that is a sound one;
    // the user hears of one left off.
    const QString suffix = QFileInfo(chosen).suffix();
    const QString extension = ProjectCenterFileExtension(Win1252Codec::fromUnicode(suffix));
    QString path;
    // The chosen file is only read, and the editor goes on with a copy of its own. If writing
    // fails after a name was made, that file is removed again so that no partial copy is left
    // behind.
    if (!MakeProjectCenterTempName(path, extension)
        || ReplaceFileContents(path, bytes) != ReplaceFileResult::Replaced) {
        if (!path.isEmpty())
            QFile::remove(path);
        ShowWarningBox(u"Could not add art file"_s,
                       u"The art file could not be copied into the session folder."_s, this);
        return;
    }
    setWorkingCopy(path);
    showPicture(picture);
    // Neither the name nor the notes changed, so their signals do not report the new picture; it
    // has to be marked as a change here.
    markModified();
    if (extension != suffix)
        ShowInfoBox(u"Extension not kept"_s,
                    u"The art file's extension \u201c%1\u201d is not kept: the Project Center "
                    "keeps an extension of 1 to 10 letters (A-Z) or digits only. The art file "
                    "is stored without one."_s.arg(suffix),
                    this);
}

QString TfrmProjectCtrPic::SaveLocallyFilter(const QString &extension)
{
    const QString all = u"All files (*.*)"_s;
    if (extension.isEmpty())
        return all;
    // For "png" this gives "PNG files (*.png);;All files (*.*)"; the double semicolon is how Qt
    // separates filters.
    return extension.toUpper() + u" files (*."_s + extension + u");;"_s + all;
}

QString TfrmProjectCtrPic::SaveLocallyTarget(const QString &chosen, const QString &extension)
{
    // With the extension "png", "logo" becomes "logo.png" and "logo.PNG" stays as it is, while
    // "logo.jpg" becomes "logo.jpg.png", so the name's ending always tells the real format.
    // Without an extension the chosen name is used unchanged.
    if (extension.isEmpty()
        || QFileInfo(chosen).suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return chosen;
    return chosen + u'.' + extension;
}

void TfrmProjectCtrPic::SaveLocallyBtnClick()
{
    if (workingCopy().isEmpty())
        return;
    // The extension is read from the working copy, so after the picture has been replaced the new
    // file's extension is offered and not that of the stored one.
    const QString extension = QFileInfo(workingCopy()).suffix();
    const QString offered = extension.isEmpty() ? PicName->text().trimmed()
                                                : PicName->text().trimmed() + u'.' + extension;
    // The final name is settled here, so the question about replacing a file is asked here.
    const QString chosen = Prompts::instance().saveFileName(
        u"Save Art File"_s, offered, SaveLocallyFilter(extension), this, false);
    if (chosen.isEmpty())
        return;
    const QString target = SaveLocallyTarget(chosen, extension);
    // The check is made on the completed name: choosing "logo" may hit an existing "logo.png" that
    // the chooser never saw. Declining ends the save without returning to the chooser.
    if (QFileInfo::exists(target)
        && !Prompts::instance().question(u"Confirm Save As"_s,
                                         QDir::toNativeSeparators(target)
                                             + u" already exists.\nDo you want to replace it?"_s,
                                         this, Prompts::Answer::No))
        return;
    QByteArray bytes;
    // The file is copied from the working copy and not from the displayed bitmap, so it keeps its
    // format and quality. A failed read and a failed write give the same warning.
    if (!ReadFileContents(workingCopy(), bytes)
        || ReplaceFileContents(target, bytes) != ReplaceFileResult::Replaced)
        ShowWarningBox(u"Save failed"_s,
                       u"The file could not be saved locally.  Please check your permissions"_s,
                       this);
}

void TfrmProjectCtrPic::OpenInKMDBtnClick()
{
    // The studio gets the decoded bitmap, not the working copy, so nothing done there can alter
    // the file that is saved from here.
    if (!Pic->isEmpty())
        SendPictureToDesignStudio(Pic->bitmap(), LaunchStudio);
}

bool TfrmProjectCtrPic::SaveArtFile()
{
    // The picture and the name are checked before the connection, so an incomplete form is
    // reported without trying to connect.
    if (Pic->isEmpty()) {
        ShowWarningBox(u"Image required"_s,
                       u"You must select an image in order to save this file."_s, this);
        return false;
    }
    const QString name = PicName->text().trimmed();
    if (name.isEmpty()) {
        ShowWarningBox(u"Name required"_s, u"You must provide a name for the file."_s, this);
        return false;
    }
    if (!CM || !CM->EnsureConnected()) {
        ShowWarningBox(u"Could not save"_s, u"The art file could not be saved to the system."_s,
                       this);
        return false;
    }
    // Unlike a note, nothing is written before the upload: LoadArtFile or BrowseBtnClick has
    // already put the picture's bytes into the working copy. The notes go along as the item's
    // text.
    return upload(ProjectItemType::Artwork, name, MemoText(Memo));
}

void TfrmProjectCtrPic::showPicture(const QImage &picture)
{
    // Changes to the picture go through here, which keeps both buttons in step with it: a null
    // picture empties the box and disables them, any other enables them.
    Pic->setBitmap(picture);
    SaveLocallyBtn->setEnabled(!picture.isNull());
    OpenInKMDBtn->setEnabled(!picture.isNull());
}
