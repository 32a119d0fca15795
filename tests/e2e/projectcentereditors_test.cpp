// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The Project Center's note, art-file and properties editors against the stand-in, logged in
// as demo.
#include "clientserverfixture.h"

#include "client/base/folders.h"
#include "client/net/projectcentercalls.h"
#include "client/projectcenter/projectcenterpickers.h"
#include "client/projectcenter/projectctrnote.h"
#include "client/projectcenter/projectctrpic.h"
#include "client/projectcenter/projectctrprops.h"
#include "client/services/projectcenterfiles.h"
#include "client/session/neighbourservices.h"
#include "client/widgets/picturebox.h"
#include "tests/client/projectcenter/arteditorfakes.h"
#include "tests/client/support/picturebytes.h"
#include "tests/client/support/shownboxes.h"
#include "tests/support/testdata.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

class ProjectCenterEditorsE2e : public LoggedInFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoggedInFixture::SetUp());
        ASSERT_TRUE(session.isValid());
        ASSERT_TRUE(files.isValid());
        SessionTempDir = session.path();
        savedServices = neighbourServices();
        neighbourServices().saveProjectCenterItem = projectcenter::SaveItem;
    }
    void TearDown() override
    {
        neighbourServices() = savedServices;
        LoggedInFixture::TearDown();
    }

    // The id of one of demo's folders, by name.
    qint32 folder(const QByteArray &name)
    {
        // An unknown name gives 0, which is no folder's id here; tests that depend on a folder
        // check for more than 0 first.
        const ServerCall<QList<ProjectFolderEntry>> folders = calls::projectFolders(tcm);
        for (const ProjectFolderEntry &f : folders.value)
            if (f.name == name)
                return f.id;
        return 0;
    }
    // The folder's item of that name; a row with key 0 when there is none.
    ProjectItemRow item(qint32 folderId, const QByteArray &name)
    {
        const QList<ProjectItemRow> rows = calls::projectItems(tcm, { folderId, {} }).value.items;
        const auto row = std::find_if(rows.cbegin(), rows.cend(),
                                      [&](const ProjectItemRow &r) { return r.name == name; });
        return row == rows.cend() ? ProjectItemRow {} : *row;
    }
    QByteArray download(qint32 key)
    {
        // Every download uses the same file name. The file is read only after an answered call, so
        // a failed one gives empty bytes and not those of an earlier download.
        const QString path = files.filePath(u"download"_s);
        return calls::downloadProjectItem(tcm, key, files.path(), u"download"_s).answered()
            ? ReadFileBytes(path)
            : QByteArray();
    }
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }

    QTemporaryDir session;
    QTemporaryDir files;
    NeighbourServices savedServices;
};

// A new note is listed in its folder and opens again with its text.
TEST_F(ProjectCenterEditorsE2e, ANewNoteIsSavedListedAndOpenedAgain)
{
    const qint32 spring = folder("Spring Promotion");
    ASSERT_GT(spring, 0);
    // Key 0 makes this a new note; itemKey gives the key the server assigned once the save has
    // gone through.
    TfrmProjectCtrNote note(nullptr, 0, spring, u"Call Harbor Bank"_s);
    note.LoadNote();
    note.Memo->setPlainText(u"250 bottles\nbefore the open house"_s);
    note.CloseBtnClick();
    ASSERT_TRUE(note.saved()) << qPrintable(boxes().join(u'\n'));
    const ProjectItemRow row = item(spring, "Call Harbor Bank");
    EXPECT_EQ(row.key, note.itemKey());
    EXPECT_EQ(row.type, int(ProjectItemType::Note));
    // Lines are stored with carriage return and line feed, while the editor's text has a line feed
    // alone. Loading the note again below must turn them back.
    EXPECT_EQ(download(row.key), "250 bottles\r\nbefore the open house");

    TfrmProjectCtrNote again(nullptr, row.key, spring, u"Call Harbor Bank"_s);
    again.LoadNote();
    EXPECT_EQ(again.Memo->toPlainText(), u"250 bottles\nbefore the open house"_s);
    EXPECT_TRUE(boxes().isEmpty()) << qPrintable(boxes().join(u'\n'));
}

// The recycle bin takes no new items: the server's reason is shown and the editor stays with
// the typed note.
TEST_F(ProjectCenterEditorsE2e, ARefusedUploadKeepsTheEditor)
{
    const qint32 bin = folder(":Recycle Bin");
    ASSERT_GT(bin, 0);
    TfrmProjectCtrNote note(nullptr, 0, bin, u"Misplaced"_s);
    // Counts how often the dialog ends. It is created before the save, so a close during the save
    // would be noticed.
    QSignalSpy finished(&note, &QDialog::finished);
    note.LoadNote();
    note.Memo->setPlainText(u"Keep me"_s);
    note.CloseBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"warning|Could not save item"_s });
    EXPECT_TRUE(prompts.shown.value(0).text.contains(u"Items cannot be placed in this folder."_s));
    EXPECT_EQ(finished.size(), 0);
    EXPECT_FALSE(note.saved());
    EXPECT_EQ(note.Memo->toPlainText(), u"Keep me"_s);
    // The working copy outlives the refused save together with the typed text, so the user can try
    // again.
    EXPECT_TRUE(QFileInfo::exists(note.workingCopy()));
}

// A stored JPEG art file: Save Art File Locally offers its name with ".jpg" and adds ".jpg" to
// a typed PNG name; replacing it by a PNG file stores the PNG's bytes with "png" under the same
// key.
TEST_F(ProjectCenterEditorsE2e, AStoredJpegIsSavedLocallyAndReplacedByAPng)
{
    const qint32 clients = folder("Clients");
    ASSERT_GT(clients, 0);
    const QByteArray jpeg = JpegBytes(48, 32);
    qint32 key = 0;
    // The text after the tab is the art file's description: the editor shows "Harbor Logo" as the
    // name and the rest in its memo.
    ASSERT_TRUE(UploadProjectCenterItem(clients, ProjectItemType::Artwork, 1,
                                        "Harbor Logo\tFor the bank's mugs",
                                        writeFile(u"harbor.jpg"_s, jpeg), key));

    TfrmProjectCtrPic pic(nullptr, key, clients);
    pic.LoadArtFile();
    EXPECT_EQ(pic.PicName->text(), u"Harbor Logo"_s);
    EXPECT_EQ(pic.Memo->toPlainText(), u"For the bank's mugs"_s);
    EXPECT_EQ(pic.Pic->bitmap().size(), QSize(48, 32));
    {
        // These prompts take over for this block only, so the save box is recorded here and is not
        // in the list checked at the end of the test.
        SaveOfferPrompts offers;
        offers.fileNames.enqueue(files.filePath(u"mine.png"_s));
        pic.SaveLocallyBtnClick();
        EXPECT_EQ(offers.offeredName, u"Harbor Logo.jpg"_s);
        EXPECT_EQ(offers.offeredFilter, u"JPG files (*.jpg);;All files (*.*)"_s);
        // The stored bytes decide the extension: for a JPEG, the typed mine.png becomes
        // mine.png.jpg, and the file holds the upload byte for byte.
        EXPECT_EQ(ReadFileBytes(files.filePath(u"mine.png.jpg"_s)), jpeg);
        EXPECT_EQ(ShownBoxes(offers), QStringList { u"save|Save Art File"_s });
    }

    const QByteArray png = PngBytes(20, 24);
    // The file the open box will answer with is queued before Browse asks for it.
    prompts.fileNames.enqueue(writeFile(u"new logo.png"_s, png));
    pic.BrowseBtnClick();
    pic.CloseBtnClick();
    ASSERT_TRUE(pic.saved()) << qPrintable(boxes().join(u'\n'));
    EXPECT_EQ(pic.itemKey(), key);
    const ServerCall<ProjectItemInfo> info = calls::projectItemInfo(tcm, key);
    ASSERT_TRUE(info.answered());
    EXPECT_EQ(info.value.extension, "png");
    // Replacing the picture leaves the item's name alone; it does not become "new logo" after the
    // chosen file.
    EXPECT_EQ(info.value.name, "Harbor Logo");
    EXPECT_EQ(download(key), png);
    EXPECT_EQ(boxes(), QStringList { u"open|Open"_s });
}

TEST_F(ProjectCenterEditorsE2e, AnArtFileTheServerDoesNotKnowCannotBeOpened)
{
    TfrmProjectCtrPic pic(nullptr, 999999, folder("Clients"));
    pic.LoadArtFile();
    EXPECT_EQ(boxes(), QStringList { u"warning|Could not open"_s });
    EXPECT_EQ(prompts.shown.value(0).text, u"The art file could not be opened."_s);
    // A failed load leaves the picture empty, so no art is shown for an item that was not found.
    EXPECT_TRUE(pic.Pic->isEmpty());
}

// The sample art file goes to the studio as one PNG in the hand-over folder.
TEST_F(ProjectCenterEditorsE2e, EditInMocklaneHandsTheArtFileToTheStudio)
{
    const ProjectItemRow logo = item(folder("Spring Promotion"), "Spring Logo");
    ASSERT_GT(logo.key, 0);
    TfrmProjectCtrPic pic(nullptr, logo.key, 0);
    pic.LoadArtFile();
    ASSERT_FALSE(pic.Pic->isEmpty()) << qPrintable(boxes().join(u'\n'));
    StudioLaunchRecord studio;
    // Replaces the launch by a recorder, so no program is started; it keeps the arguments and the
    // size of the picture handed over. It must be in place before the button is used.
    pic.LaunchStudio = studio.launcher();
    pic.OpenInKMDBtnClick();
    ASSERT_EQ(studio.arguments.size(), 1);
    EXPECT_EQ(QFileInfo(studio.arguments[0]).absolutePath(),
              QFileInfo(GetAppDataDir() + u"Temp"_s).absoluteFilePath());
    EXPECT_EQ(studio.pictureSize, pic.Pic->bitmap().size());
    EXPECT_TRUE(boxes().isEmpty());
}

// A folder never opened leaves out "Last Accessed:"; a name with '&' shows as typed.
TEST_F(ProjectCenterEditorsE2e, PropertiesLeaveOutWhatTheServerDoesNotHave)
{
    const qint32 spring = folder("Spring Promotion");
    TfrmProjectCtrProps folderProps(nullptr, true, spring);
    ASSERT_TRUE(folderProps.Load());
    EXPECT_EQ(folderProps.Title->text(), u"Spring Promotion"_s);
    EXPECT_FALSE(folderProps.CreateDate->text().isEmpty());
    // The window is never shown, so isVisible would be false for every label. isHidden tells
    // whether the label itself was hidden.
    EXPECT_TRUE(folderProps.Label3->isHidden());
    EXPECT_FALSE(folderProps.Label4->isHidden());
    EXPECT_EQ(folderProps.OwnerName->text(), u"demo"_s);

    qint32 key = 0;
    ASSERT_TRUE(
        UploadProjectCenterItem(spring, ProjectItemType::Note, 1, "Mugs & Bottles\t", {}, key));
    TfrmProjectCtrProps itemProps(nullptr, false, key);
    ASSERT_TRUE(itemProps.Load());
    EXPECT_EQ(itemProps.Title->text(), u"Mugs & Bottles"_s);
    EXPECT_TRUE(itemProps.Label3->isHidden());
    // Logging an open gives the item its first access time. The same window is then loaded again,
    // so the label hidden by the first load must come back.
    EXPECT_TRUE(LogProjectCenterOpen(key));
    ASSERT_TRUE(itemProps.Load());
    EXPECT_FALSE(itemProps.Label3->isHidden());
    EXPECT_FALSE(itemProps.LastAccess->text().isEmpty());
    EXPECT_TRUE(boxes().isEmpty()) << qPrintable(boxes().join(u'\n'));
}

} // namespace
