// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

class DirStore;
struct SampleRun;

// demo's Project Center (docs/protocol.md): a promotion folder with products, a saved search,
// a note and an art file; a client folder with a subfolder; a shared folder of logos; a
// clipboard with one recent product and one locked product 40 days old; a note in the bin.
// Dated back from the day the data is made.
class ProjectCenterSampler
{
public:
    static bool populate(DirStore &store, SampleRun &run);

    // The saved search's criteria line, with its tabs written as '~'.
    static QByteArray mugSearchLine();
};
