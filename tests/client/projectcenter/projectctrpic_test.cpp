// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectctrpic.h"

#include "client/widgets/picturebox.h"
#include "tests/client/projectcenter/arteditorfakes.h"
#include "tests/client/projectcenter/projecteditortest.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/testdata.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// Adds a folder for the files the user would pick or save to, kept apart from the session folder,
// where the editor puts its working copies. Tests can therefore check that the session folder is
// empty while picked files still exist.
class ProjectCtrPicTest : public ProjectEditorTest
{
protected:
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(files.path()).filePath(name);
        // EXPECT rather than ASSERT, because the function returns a value. A failed write is
        // reported and the path is returned all the same.
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
    // A stored art file: its info and its file.
    void expectStored(const QByteArray &extension, const QByteArray &file)
    {
        // The notes carry CR LF as the server keeps them; the editor shows a plain line feed and
        // puts the CR LF back on upload. The extension is a parameter because it decides the
        // suffix of the working copy.
        expectItemInfo(40, { 40, 12, 6, "Spring Logo", "Two colours\r\nfor mugs", "", extension });
        expectDownload(40, file);
    }

    QTemporaryDir files;
};

// The name and the notes keep to what the server carries, however they arrive.
TEST_F(ProjectCtrPicTest, TextsKeepToWhatTheServerCarries)
{
    TfrmProjectCtrPic pic(nullptr, 0, 12);
    ExpectWin1252Field(pic.PicName);
    ExpectWin1252Field(pic.Memo);
}

TEST_F(ProjectCtrPicTest, AStoredArtFileIsShownWithItsNameAndNotes)
{
    expectStored("jpg", JpegBytes(40, 20));
    connectToPeer();
    TfrmProjectCtrPic pic(nullptr, 40, 12);
    EXPECT_EQ(pic.windowTitle(), u"Project Center Art File"_s);
    pic.LoadArtFile();
    expectPeerDone();
    EXPECT_TRUE(boxes().isEmpty()) << qPrintable(boxes().join(u'\n'));
    EXPECT_EQ(pic.PicName->text(), u"Spring Logo"_s);
    EXPECT_EQ(pic.Memo->toPlainText(), u"Two colours\nfor mugs"_s);
    EXPECT_EQ(pic.Pic->bitmap().size(), QSize(40, 20));
    // The suffix comes from the extension in the item info, since the downloaded bytes arrive
    // without a file name.
    EXPECT_EQ(QFileInfo(pic.workingCopy()).suffix(), u"jpg"_s);
    EXPECT_TRUE(pic.SaveLocallyBtn->isEnabled());
    EXPECT_TRUE(pic.OpenInKMDBtn->isEnabled());
    // Filling the name, the notes and the picture while loading must not count as a change by the
    // user.
    EXPECT_FALSE(pic.modified());
}

// Whatever went wrong, the editor stays without a picture and leaves no working copy.
TEST_F(ProjectCtrPicTest, AnArtFileThatCannotBeShownSaysSoAndHasNoPicture)
{
    // The first row fails on the info itself, so not even the name is shown. The others have good
    // info and lack a usable picture, so the name stays while the picture does not.
    const struct
    {
        const char *name;
        qint32 infoKey;
        bool sessionFolder;
        QByteArray file;
        QString text;
        QString shownName;
    } cases[] = {
        { "the info names another key", 41, true, {}, u"The art file could not be opened."_s, {} },
        { "no file", 40, true, {}, u"The picture could not be opened."_s, u"Spring Logo"_s },
        { "no picture in the file", 40, true, "not a picture at all",
          u"The picture could not be opened."_s, u"Spring Logo"_s },
        { "a cut picture", 40, true, JpegBytes(40, 20).left(20),
          u"The picture could not be opened."_s, u"Spring Logo"_s },
        { "no session folder",
          40,
          false,
          {},
          u"The picture could not be opened."_s,
          u"Spring Logo"_s },
    };
    for (const auto &c : cases) {
        expectItemInfo(40, { c.infoKey, 12, 6, "Spring Logo", {}, {}, "png" });
        // A download is scripted just where the editor gets as far as asking for one. A wrong key
        // or a missing session folder stops it earlier, so the five rows need five infos but three
        // downloads.
        if (c.infoKey == 40 && c.sessionFolder)
            expectDownload(40, c.file);
    }
    connectToPeer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        // An empty path stands for a session without a folder. It is put back right after the
        // load, so that the checks and the next row find the real one.
        SessionTempDir = c.sessionFolder ? session.path() : QString();
        TfrmProjectCtrPic pic(nullptr, 40, 12);
        pic.LoadArtFile();
        SessionTempDir = session.path();
        // Without a session folder the helper first says that no working copy could be made.
        EXPECT_EQ(boxes().mid(c.sessionFolder ? 0 : 1),
                  QStringList { u"warning|Could not open"_s });
        // The last box is the editor's own message; without a session folder another box comes
        // before it.
        EXPECT_EQ(prompts.shown.constLast().text, c.text);
        EXPECT_TRUE(pic.Pic->isEmpty());
        EXPECT_EQ(pic.PicName->text(), c.shownName);
        EXPECT_TRUE(pic.workingCopy().isEmpty());
        EXPECT_FALSE(pic.SaveLocallyBtn->isEnabled());
        EXPECT_FALSE(pic.OpenInKMDBtn->isEnabled());
        // Files that were downloaded and then turned out to be no picture must be gone as well,
        // not just left unused.
        EXPECT_TRUE(sessionFiles().isEmpty()) << qPrintable(sessionFiles().join(u','));
    }
    expectPeerDone();
}

// Replacing a stored JPEG by a PNG file: the PNG's bytes go under the same key with its
// extension.
TEST_F(ProjectCtrPicTest, AnAddedFileIsStoredByteForByteWithItsExtension)
{
    const QByteArray png = PngBytes(30, 30);
    expectStored("jpg", JpegBytes(40, 20));
    // The name and notes are still those of the stored item, although the picked file is called
    // something else. Key 40 makes this a replacement, and the payload is the PNG as it was on
    // disk.
    expectUpload({ 12, 6, "Spring Logo", "Two colours\r\nfor mugs", "png", 40, png }, "1\t40");
    connectToPeer();
    TfrmProjectCtrPic pic(nullptr, 40, 12);
    pic.LoadArtFile();
    // Remembered now, because the working copy's path changes once another file is added.
    const QString jpegCopy = pic.workingCopy();
    // With two suffixes in the name, the last one is what counts: the extension sent is "png".
    prompts.fileNames.enqueue(writeFile(u"new logo.PNG.png"_s, png));
    pic.BrowseBtnClick();
    EXPECT_EQ(pic.Pic->bitmap().size(), QSize(30, 30));
    EXPECT_TRUE(pic.modified());
    // The new copy has another suffix and so another path; the old one must be removed rather than
    // left behind in the session folder.
    EXPECT_FALSE(QFile::exists(jpegCopy));
    EXPECT_EQ(QFileInfo(pic.workingCopy()).suffix(), u"png"_s);
    // Compared as bytes, since a picture decoded and encoded again could look the same and still
    // differ.
    EXPECT_EQ(ReadFileBytes(pic.workingCopy()), png);
    pic.CloseBtnClick();
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { u"open|Open"_s });
    EXPECT_TRUE(pic.saved());
}

// An extension the Project Center cannot keep (letters it does not carry, or not letters and
// digits at all) is left off with a word; the picture is added all the same.
TEST_F(ProjectCtrPicTest, AnExtensionThatCannotBeKeptIsLeftOffWithAWord)
{
    const QByteArray png = PngBytes(8, 8);
    // Full-width and Cyrillic letters are letters, but not ones the wire carries, and the
    // underscore is neither letter nor digit. A name without an extension loses nothing, so the
    // last row expects no message.
    const struct
    {
        QString file;
        QString suffix; // of the working copy
        bool told;
    } cases[] = {
        { u"logo.\uff50\uff4e\uff47"_s, {}, true },
        { u"logo.\u0434\u043e\u043a"_s, {}, true },
        { u"logo.p_g"_s, {}, true },
        { u"logo.png"_s, u"png"_s, false },
        { u"logo"_s, {}, false },
    };
    // One editor takes all the files in turn, so a suffix left over from an earlier pick would
    // show: "logo" comes right after "logo.png" and must end up with none.
    TfrmProjectCtrPic pic(nullptr, 0, 12);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        prompts.shown.clear();
        prompts.fileNames.enqueue(writeFile(c.file, png));
        pic.BrowseBtnClick();
        EXPECT_EQ(pic.Pic->bitmap().size(), QSize(8, 8));
        EXPECT_EQ(QFileInfo(pic.workingCopy()).suffix(), c.suffix);
        QStringList expected { u"open|Open"_s };
        if (c.told)
            expected << u"information|Extension not kept"_s;
        EXPECT_EQ(boxes(), expected);
    }
}

// A chosen file that is not a picture, or cannot be read, or finds no session folder to be
// copied into, changes nothing.
TEST_F(ProjectCtrPicTest, AFileThatCannotBeAddedChangesNothing)
{
    // The last row has a valid picture that fails at the copying, which is why its caption differs
    // from that of the two files that cannot be read as pictures.
    const struct
    {
        const char *name;
        QString file;
        QByteArray bytes;
        bool sessionFolder;
        QString caption;
    } cases[] = {
        { "not a picture", u"notes.png"_s, "just text", true, u"Invalid picture"_s },
        { "missing", u"gone.png"_s, {}, true, u"Invalid picture"_s },
        { "no session folder", u"logo.png"_s, PngBytes(8, 8), false, u"Could not add art file"_s },
    };
    expectStored("jpg", JpegBytes(40, 20));
    connectToPeer();
    TfrmProjectCtrPic pic(nullptr, 40, 12);
    pic.LoadArtFile();
    const QString copy = pic.workingCopy();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        SessionTempDir = c.sessionFolder ? session.path() : QString();
        // Empty bytes mean that the file is never written, so the chooser returns a path where
        // nothing exists.
        prompts.fileNames.enqueue(c.bytes.isEmpty() ? QDir(files.path()).filePath(c.file)
                                                    : writeFile(c.file, c.bytes));
        pic.BrowseBtnClick();
        EXPECT_EQ(boxes(), (QStringList { u"open|Open"_s, u"warning|"_s + c.caption }));
        // The stored picture, its working copy and the unmodified state must all survive a failed
        // pick, so a later OK does not take it for a change.
        EXPECT_EQ(pic.workingCopy(), copy);
        EXPECT_EQ(pic.Pic->bitmap().size(), QSize(40, 20));
        EXPECT_FALSE(pic.modified());
    }
    SessionTempDir = session.path();
    // The session folder must be set again before it is listed. The one file left is the copy made
    // by the load; the failed picks added none.
    EXPECT_EQ(sessionFiles(), QStringList { QFileInfo(copy).fileName() });
    expectPeerDone();
}

// OK on a new art file: a picture first, then a name.
TEST_F(ProjectCtrPicTest, ANewArtFileNeedsAPictureAndAName)
{
    connectToPeer();
    TfrmProjectCtrPic pic(nullptr, 0, 12);
    QSignalSpy finished(&pic, &QDialog::finished);
    pic.LoadArtFile();
    EXPECT_FALSE(pic.SaveLocallyBtn->isEnabled());
    // The name is filled in, so the missing picture is the one thing left to complain about.
    pic.PicName->setText(u"Logo"_s);
    pic.CloseBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"warning|Image required"_s });
    EXPECT_EQ(prompts.shown.value(0).text,
              u"You must select an image in order to save this file."_s);

    prompts.shown.clear();
    prompts.fileNames.enqueue(writeFile(u"logo.png"_s, PngBytes(8, 8)));
    pic.BrowseBtnClick();
    // Spaces alone do not count as a name. Set after the pick, so that the blank text is what OK
    // finds.
    pic.PicName->setText(u"  "_s);
    pic.CloseBtnClick();
    EXPECT_EQ(boxes(), (QStringList { u"open|Open"_s, u"warning|Name required"_s }));
    // Index 1, because the file chooser is recorded as the first box.
    EXPECT_EQ(prompts.shown.value(1).text, u"You must provide a name for the file."_s);
    EXPECT_EQ(finished.size(), 0);
    expectPeerDone();
    // The peer is connected, so an upload could have been sent; both checks must stop OK before
    // that.
    EXPECT_TRUE(peer.received().isEmpty());
}

TEST_F(ProjectCtrPicTest, ARefusedUploadKeepsTheEditorAndItsPicture)
{
    const QByteArray png = PngBytes(8, 8);
    // Key 0 marks a new item. The reply's leading 0 is the refusal, and the text after the tab is
    // the reason.
    expectUpload({ 12, 6, "Logo", "Blue", "png", 0, png },
                 "0\tItems cannot be placed in this folder.");
    connectToPeer();
    TfrmProjectCtrPic pic(nullptr, 0, 12);
    QSignalSpy finished(&pic, &QDialog::finished);
    prompts.fileNames.enqueue(writeFile(u"logo.png"_s, png));
    pic.BrowseBtnClick();
    pic.PicName->setText(u"Logo"_s);
    pic.Memo->setPlainText(u"Blue"_s);
    pic.CloseBtnClick();
    expectPeerDone();
    EXPECT_EQ(boxes(), (QStringList { u"open|Open"_s, u"warning|Could not save item"_s }));
    EXPECT_EQ(finished.size(), 0);
    EXPECT_FALSE(pic.saved());
    // Nothing was stored, so the key stays 0 and the item still counts as new.
    EXPECT_EQ(pic.itemKey(), 0);
    EXPECT_EQ(pic.PicName->text(), u"Logo"_s);
    EXPECT_FALSE(pic.Pic->isEmpty());
    EXPECT_EQ(ReadFileBytes(pic.workingCopy()), png);
}

TEST_F(ProjectCtrPicTest, SaveLocallyOffersTheWorkingCopysOwnExtension)
{
    // An unknown extension leaves just the filter for all files.
    const struct
    {
        QString extension;
        QString filter;
    } filters[] = {
        { u"jpg"_s, u"JPG files (*.jpg);;All files (*.*)"_s },
        { u"jpeg"_s, u"JPEG files (*.jpeg);;All files (*.*)"_s },
        { {}, u"All files (*.*)"_s },
    };
    for (const auto &f : filters)
        EXPECT_EQ(TfrmProjectCtrPic::SaveLocallyFilter(f.extension), f.filter);

    // The extension is compared without regard to case and added when it differs. Whatever the
    // user typed is kept, so "logo.v2" becomes "logo.v2.jpg" and is not cut to "logo.jpg". With no
    // extension to add, the choice is used as it is.
    const struct
    {
        QString chosen;
        QString extension;
        QString target;
    } targets[] = {
        { u"/out/logo.jpg"_s, u"jpg"_s, u"/out/logo.jpg"_s },
        { u"/out/logo.JPG"_s, u"jpg"_s, u"/out/logo.JPG"_s },
        { u"/out/logo"_s, u"jpg"_s, u"/out/logo.jpg"_s },
        { u"/out/logo.png"_s, u"jpg"_s, u"/out/logo.png.jpg"_s },
        { u"/out/logo.v2"_s, u"jpg"_s, u"/out/logo.v2.jpg"_s },
        { u"/out/logo.png"_s, {}, u"/out/logo.png"_s },
    };
    for (const auto &t : targets)
        EXPECT_EQ(TfrmProjectCtrPic::SaveLocallyTarget(t.chosen, t.extension), t.target)
            << qPrintable(t.chosen);
}

// The chooser offers the art file's name with the working copy's extension; a name typed with
// another extension gets the art file's after it, and a file already there is replaced only
// when the user agrees.
TEST_F(ProjectCtrPicTest, SaveLocallyCopiesTheWorkingCopyUnderTheChosenName)
{
    const QByteArray jpeg = JpegBytes(40, 20);
    expectStored("jpg", jpeg);
    connectToPeer();
    // Declared before the editor and so destroyed after it, which keeps these prompts installed
    // for as long as the editor may show a box.
    SaveOfferPrompts offers;
    TfrmProjectCtrPic pic(nullptr, 40, 12);
    pic.LoadArtFile();
    // The spaces around the name must not reach the proposed file name, which is checked as
    // "Spring Logo.jpg".
    pic.PicName->setText(u" Spring Logo "_s);

    const QString doubled = QDir(files.path()).filePath(u"logo.png"_s);
    offers.fileNames.enqueue(doubled);
    pic.SaveLocallyBtnClick();
    EXPECT_EQ(offers.offeredName, u"Spring Logo.jpg"_s);
    EXPECT_EQ(offers.offeredFilter, u"JPG files (*.jpg);;All files (*.*)"_s);
    EXPECT_EQ(ReadFileBytes(doubled + u".jpg"_s), jpeg);
    // The file must exist under the completed name alone, not under the one typed as well.
    EXPECT_FALSE(QFile::exists(doubled));

    for (const bool replace : { false, true }) {
        SCOPED_TRACE(replace);
        // Written anew on each pass, so that both answers start from the user's older file.
        const QString existing = writeFile(u"old.jpg"_s, "the user's older file");
        offers.shown.clear();
        offers.fileNames.enqueue(existing);
        offers.questionAnswers.enqueue(replace);
        pic.SaveLocallyBtnClick();
        // The question follows the chooser and concerns the final target, whose name may have
        // gained an extension since the choice was made.
        EXPECT_EQ(ShownBoxes(offers),
                  (QStringList { u"save|Save Art File"_s, u"question|Confirm Save As"_s }));
        EXPECT_EQ(ReadFileBytes(existing), replace ? jpeg : QByteArray("the user's older file"));
    }

    offers.shown.clear();
    // The parent folder does not exist, so the copy fails. There is no file to replace either, so
    // no question comes before the warning.
    offers.fileNames.enqueue(QDir(files.path()).filePath(u"no such folder/logo.jpg"_s));
    pic.SaveLocallyBtnClick();
    EXPECT_EQ(ShownBoxes(offers),
              (QStringList { u"save|Save Art File"_s, u"warning|Save failed"_s }));
    expectPeerDone();
}

// The studio gets one argument: a PNG of the picture shown, in the hand-over folder.
TEST_F(ProjectCtrPicTest, EditInMocklaneHandsThePictureToTheStudio)
{
    QTemporaryDir data;
    // Sends the hand-over folder into a temporary directory, away from the real application data.
    SetDataLocationOverride(data.path());
    expectStored("jpg", JpegBytes(40, 20));
    connectToPeer();
    TfrmProjectCtrPic pic(nullptr, 40, 12);
    pic.LoadArtFile();
    StudioLaunchRecord studio;
    // The launcher keeps a pointer to studio, which must therefore be alive when the button is
    // clicked. It records the call and starts no program.
    pic.LaunchStudio = studio.launcher();
    pic.OpenInKMDBtnClick();
    // Worked out while the override still holds, because GetAppDataDir depends on it.
    const QString handOverFolder = QFileInfo(GetAppDataDir() + u"Temp"_s).absoluteFilePath();
    // Cleared before the ASSERT below, which leaves the test on failure and would otherwise carry
    // the override into later tests.
    SetDataLocationOverride(std::nullopt);
    ASSERT_EQ(studio.arguments.size(), 1);
    // The size was read inside the launcher, which shows that the PNG was complete at the moment
    // of the start.
    EXPECT_EQ(studio.pictureSize, QSize(40, 20));
    EXPECT_EQ(QFileInfo(studio.arguments[0]).absolutePath(), handOverFolder);
    EXPECT_TRUE(boxes().isEmpty());
    expectPeerDone();
}

} // namespace
