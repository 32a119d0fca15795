// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/folders.h"
#include "client/projectcenter/projectcenterpickers.h"
#include "client/session/neighbourservices.h"
#include "common/protocol/commands.h"
#include "common/protocol/projectcentercodec.h"
#include "common/protocol/recordid.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/picturebytes.h"

#include <QDir>
#include <QTemporaryDir>

// The Project Center's editors against a scripted server: a session folder of the test's
// own, and uploads going the way the module sends them (projectcenter::SaveItem).
//
//   expectUpload({ 12, 5, "Call Bob", {}, "txt", 0, "Hello" }, "1\t77");
//   connectToPeer();
class ProjectEditorTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        ASSERT_TRUE(session.isValid());
        SessionTempDir = session.path();
        savedServices = neighbourServices();
        neighbourServices().saveProjectCenterItem = projectcenter::SaveItem;
    }
    void TearDown() override
    {
        neighbourServices() = savedServices;
        LoggedInPeerTest::TearDown();
    }

    // A text reply: the success flag (1 or 0) and a key or the server's reason.
    static QByteArray reply(const QByteArray &fields) { return WireFrame::textPayload(fields); }
    void expectUpload(const ProjectUpload &upload, const QByteArray &answer)
    {
        peer.expectRequest(Command::PCSaveItem, EncodeProjectUpload(upload))
            .sendReply(reply(answer));
    }
    void expectDownload(qint32 key, const QByteArray &file)
    {
        peer.expectRequest(Command::PCDownloadItem, EncodeRecordId(key))
            .sendReply(file.isEmpty() ? QByteArray() : FileReplyBytes(file));
    }
    void expectItemInfo(qint32 key, const ProjectItemInfo &info)
    {
        peer.expectRequest(Command::PCItemInfo, EncodeRecordId(key))
            .sendReply(EncodeProjectItemInfo(info));
    }
    // The files in the session folder.
    QStringList sessionFiles() const { return QDir(session.path()).entryList(QDir::Files); }

    QTemporaryDir session;
    NeighbourServices savedServices;
};
