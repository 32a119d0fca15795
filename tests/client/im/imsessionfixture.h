// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/im/imsession.h"
#include "platform/settingsstore.h"
#include "tests/client/im/imtestsupport.h"
#include "tests/client/support/loggedinpeer.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A messenger session over the fixture's CM, its settings in a file of its own and its sounds
// recorded:
//
//   connectToPeer();
//   peer.expectRequest(Command::IMStartInfo).sendReply(...);
//   EXPECT_EQ(LoadIMPrefs(session), 1);
class IMSessionTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        store = SettingsStore::atFile(dir.filePath(QStringLiteral("TAVOim.ini")));
        session.store = store.get();
        session.programFolder = QStringLiteral("/opt/tavo/");
        session.sounds = &sounds;
    }

    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
    RecordingPlayer sounds;
    IMSession session { cm };
};

class IMPrefsTest : public IMSessionTest
{
};
