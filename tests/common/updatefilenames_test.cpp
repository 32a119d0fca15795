// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/updatefilenames.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList kPrograms = { u"tavoclient"_s, u"tavoupdate"_s, u"tavodesign"_s };

} // namespace

// The client keeps a listed file under this name, and the update manager accepts an archive
// entry stored under the listed name by the same mapping.
TEST(UpdateFileNames, ProgramNamesMapToOurFiles)
{
    struct Case
    {
        QString listed;
        bool program;
        QString local;
    };
    const Case cases[] = {
        { u"TAVOCLIENT.EXE"_s, true, u"tavoclient"_s },
        { u"TAVOUPDATE.EXE"_s, true, u"tavoupdate"_s },
        { u"tavoupdate"_s, true, u"tavoupdate"_s },
        { u"TavoUpdate.exe.sig"_s, false, u"tavoupdate.sig"_s },
        { u"helper.exe"_s, true, u"helper.exe"_s },
        { u"tavoupdater"_s, false, u"tavoupdater"_s },
        { u"UPDNOTES.HTM"_s, false, u"UPDNOTES.HTM"_s },
        { u"tavo.hlp.sig"_s, false, u"tavo.hlp.sig"_s },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsProgramFileName(c.listed, kPrograms), c.program) << c.listed.toStdString();
        EXPECT_EQ(LocalFileName(c.listed, kPrograms), c.local) << c.listed.toStdString();
    }
    EXPECT_EQ(SignatureFileName(u"tavo.hlp"_s), u"tavo.hlp.sig"_s);
}
