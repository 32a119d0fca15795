// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/updatelist.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A program and a help file, each with its signature, then the optional and compare-all
// flags.
const QByteArray kValid = "4\t"
                          "TAVOCLIENT.EXE\t1.0.2.0\t0\t4096\t"
                          "TAVOCLIENT.EXE.sig\t\t1482184792\t64\t"
                          "tavo.hlp\t\t1482184792\t1234\t"
                          "TAVO.HLP.SIG\t\t1482184792\t64\t"
                          "1\t0\t";

} // namespace

TEST(UpdateList, ReadsFilesAndFlags)
{
    const std::optional<UpdateList> list = ReadTrustedUpdateList(kValid);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->files.size(), 4);
    EXPECT_EQ(list->files[0].name, u"TAVOCLIENT.EXE"_s);
    EXPECT_EQ(list->files[0].version, u"1.0.2.0"_s);
    EXPECT_EQ(list->files[0].size, 4096);
    EXPECT_EQ(list->files[2].name, u"tavo.hlp"_s);
    EXPECT_EQ(list->files[2].version, QString());
    EXPECT_EQ(list->files[2].stamp, 1482184792u);
    EXPECT_EQ(list->files[2].size, 1234);
    EXPECT_TRUE(list->optional);
    EXPECT_FALSE(list->compareAll);
}

TEST(UpdateList, ListsWeCannotTrustAreUnreadable)
{
    struct Case
    {
        const char *what;
        QByteArray text;
    };
    // What does not decode at all is the protocol's test; these decode but are not trusted.
    const Case cases[] = {
        { "empty name", "1\t\t\t1\t2\t0\t0" },
        { "parent folder", "1\t..\t\t1\t2\t0\t0" },
        { "climbs out", "1\t..evil\t\t1\t2\t0\t0" },
        { "folder", "1\tbin/tavo.hlp\t\t1\t2\t0\t0" },
        { "absolute", "1\t/etc/passwd\t\t1\t2\t0\t0" },
        { "backslash", "1\tbin\\tavo.hlp\t\t1\t2\t0\t0" },
        { "drive", "1\tC:tavo.hlp\t\t1\t2\t0\t0" },
        { "control character", "1\ttavo\nhlp\t\t1\t2\t0\t0" },
        { "program without signature", "1\ttavoupdate\t1.0.0.1\t1\t2\t0\t0" },
        { "any .exe without signature", "1\thelper.EXE\t1.0.0.1\t1\t2\t0\t0" },
        { "signature of another file",
          "2\ttavodesign.exe\t1.0.0.1\t1\t2\ttavoclient.exe.sig\t\t1\t64\t0\t0" },
        // Any file in the program folder can take over the client ("qt.conf" names the
        // plugins it loads): data files are signed too.
        { "help file without signature", "1\ttavo.hlp\t\t1\t2\t0\t0" },
        { "qt.conf without signature",
          "3\ttavo.hlp\t\t1\t2\ttavo.hlp.sig\t\t1\t64\tqt.conf\t\t1\t2\t0\t0" },
        { "lone signature", "1\tnotes.txt.sig\t\t1\t64\t0\t0" },
    };
    for (const Case &c : cases)
        EXPECT_FALSE(ReadTrustedUpdateList(c.text).has_value()) << c.what;
}
