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
    const std::optional<UpdateList> list = ParseUpdateList(kValid);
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

TEST(UpdateList, FlagsAreSetOnlyByOne)
{
    struct Case
    {
        QByteArray flags;
        bool optional;
        bool compareAll;
    };
    const Case cases[] = {
        { "1\t1", true, true },
        { "0\t1\t", false, true },
        { "2\t01", false, true },
        { "\t", false, false },
    };
    for (const Case &c : cases) {
        const std::optional<UpdateList> list
            = ParseUpdateList(QByteArray("0\t" + c.flags));
        ASSERT_TRUE(list.has_value()) << c.flags.constData();
        EXPECT_TRUE(list->files.isEmpty());
        EXPECT_EQ(list->optional, c.optional) << c.flags.constData();
        EXPECT_EQ(list->compareAll, c.compareAll) << c.flags.constData();
    }
}

TEST(UpdateList, ListsWeCannotTrustAreUnreadable)
{
    struct Case
    {
        const char *what;
        QByteArray text;
    };
    const Case cases[] = {
        { "empty", "" },
        { "count not a number", "x\t0\t0\t" },
        { "negative count", "-1\t0\t0\t" },
        { "count past the data", "3\ttavo.hlp\t\t1\t2\ttavo.hlp.sig\t\t1\t64\t0\t0\t" },
        { "huge count", "99999999999999999999\t0\t0" },
        { "flags missing", "1\ttavo.hlp\t\t1\t2" },
        { "stamp not a number", "1\ttavo.hlp\t\tnoon\t2\t0\t0" },
        { "stamp too large", "1\ttavo.hlp\t\t4294967296\t2\t0\t0" },
        { "size negative", "1\ttavo.hlp\t\t1\t-2\t0\t0" },
        { "size empty", "1\ttavo.hlp\t\t1\t\t0\t0" },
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
        EXPECT_FALSE(ParseUpdateList(c.text).has_value()) << c.what;
}
