// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The Project Center's helpers against the stand-in: a note uploaded into one of demo's
// folders is listed there, and comes back whole in a working copy.
#include "clientserverfixture.h"

#include "client/base/folders.h"
#include "client/net/projectcentercalls.h"
#include "client/services/projectcenterfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using ProjectCenterFilesE2e = LoggedInFixture;

TEST_F(ProjectCenterFilesE2e, AnUploadedNoteIsListedAndDownloadedAgain)
{
    // Declared first and so destroyed last: `in` is closed before QTemporaryDir removes the folder
    // it reads from.
    QTemporaryDir session;
    ASSERT_TRUE(session.isValid());
    SessionTempDir = session.path();

    const ServerCall<QList<ProjectFolderEntry>> folders = calls::projectFolders(tcm);
    ASSERT_TRUE(folders.answered());
    // 0 stands for "not found". The parent is checked as well as the name, so a folder of the same
    // name elsewhere is not taken.
    qint32 folder = 0;
    for (const ProjectFolderEntry &f : folders.value)
        if (f.parent == ProjectFolder::Private && f.name == "Spring Promotion")
            folder = f.id;
    ASSERT_GT(folder, 0);

    // The CRLF and the bytes above 127 show up a text conversion on the way. Each \xe9 escape ends
    // where it should because neither "t" nor a space is a hex digit.
    const QByteArray note("Call Harbor Bank\r\nabout the \xe9t\xe9 mugs.");
    QString file;
    ASSERT_TRUE(MakeProjectCenterTempName(file, "txt"));
    {
        // The inner scope closes and flushes the file before the upload is given its path.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(note);
    }
    qint32 key = 0;
    // The name goes in with a trailing tab; the listed row below must read "Follow-up" without it.
    ASSERT_TRUE(
        UploadProjectCenterItem(folder, ProjectItemType::Note, 1, "Follow-up\t", file, key));
    EXPECT_GT(key, 0);

    const ServerCall<ProjectItemList> listed = calls::projectItems(tcm, { folder, {} });
    ASSERT_TRUE(listed.answered());
    // Found by the key the upload gave back, so another item of the same name cannot stand in for
    // it.
    const auto row = std::find_if(listed.value.items.cbegin(), listed.value.items.cend(),
                                  [key](const ProjectItemRow &r) { return r.key == key; });
    ASSERT_NE(row, listed.value.items.cend());
    EXPECT_EQ(row->name, QByteArray("Follow-up"));
    EXPECT_EQ(row->type, int(ProjectItemType::Note));

    const std::optional<ProjectItemInfo> info = GetProjectCenterItemInfo(key);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->extension, QByteArray("txt"));
    const QString copy = DownloadProjectCenterWorkingCopy(key, info->extension);
    ASSERT_FALSE(copy.isEmpty());
    // With the same path, the comparison below would just read back what this test wrote itself.
    EXPECT_NE(copy, file);
    EXPECT_EQ(QFileInfo(copy).suffix(), "txt");
    QFile in(copy);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), note);
    EXPECT_TRUE(LogProjectCenterOpen(key));
    EXPECT_EQ(ProjectCenterItemPath(key),
              QByteArray("Private (demo)\\Spring Promotion\\Follow-up"));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
}

} // namespace
