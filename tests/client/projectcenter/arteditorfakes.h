// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/services/designstudiohandoff.h"
#include "tests/support/fakeprompts.h"

#include <QImageReader>
#include <QSize>
#include <QStringList>

// Stand-ins for what the art-file editor reaches outside the client.

// FakePrompts that also keeps what the last save chooser offered: the proposed name (passed
// as the chooser's folder) and the filter.
//
//   SaveOfferPrompts offers; // installed over the fixture's prompts while it lives
//   offers.fileNames.enqueue(target);
//   editor.SaveLocallyBtnClick();
//   EXPECT_EQ(offers.offeredName, "Spring Logo.jpg");
class SaveOfferPrompts : public FakePrompts
{
public:
    QString saveFileName(const QString &caption, const QString &folder, const QString &filter,
                         QWidget *owner, bool askOverwrite) override
    {
        offeredName = folder;
        offeredFilter = filter;
        return FakePrompts::saveFileName(caption, folder, filter, owner, askOverwrite);
    }

    QString offeredName;
    QString offeredFilter;
};

// The design studio's start: keeps the arguments, and the size of the PNG the first one names
// as it was when the studio would have opened it.
//
//   StudioLaunchRecord studio;
//   editor.LaunchStudio = studio.launcher();
//   editor.OpenInKMDBtnClick();
//   EXPECT_EQ(studio.pictureSize, QSize(40, 20));
struct StudioLaunchRecord
{
    StudioLauncher launcher()
    {
        return [this](const QStringList &a) {
            arguments = a;
            pictureSize = QImageReader(a.value(0), "png").size();
            return true;
        };
    }

    QStringList arguments;
    QSize pictureSize;
};
