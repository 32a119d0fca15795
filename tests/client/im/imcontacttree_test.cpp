// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imcontacttree.h"
#include "client/im/imeventroute.h"
#include "client/im/imsession.h"
#include "client/net/tcm.h"

#include <gtest/gtest.h>

namespace {

// Checks how contact list text becomes a tree of groups and persons, which drops the tree takes,
// which name a session shows for a login, and which window handler an event reaches. Records()
// decodes the text, and Load() fills both the tree and a separate list of lines. A person's item
// refers to its line by index, so tree and list have to be read together. The name and routing
// tests need no tree: one fills contactLines by hand, the other decodes event bodies and routes
// them to a window that writes down its calls.
QList<im::ContactRecord> Records(const char *text)
{
    return im::DecodeContactList(QByteArray(text));
}

TEST(IMContactTreeTest, LoadsGroupsPeopleAndLines)
{
    IMContactTree tree;
    QList<IMContactLine> lines;
    // A group reads as F, id, name, and a person as P, id, login, nickname, online flag. A person
    // belongs to the group record before it, so Ann goes into Work.
    tree.Load(Records("F\t3\tWork\tP\t42\tann\tAnn\t1\tF\t4\tHome\t"), lines);

    // An assertion that ends the test, because the items fetched below are dereferenced.
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    // Home comes second in the text but sorts ahead of Work.
    QTreeWidgetItem *home = tree.topLevelItem(0);
    QTreeWidgetItem *work = tree.topLevelItem(1);
    EXPECT_EQ(home->text(0), QStringLiteral("Home"));
    EXPECT_EQ(IMContactTree::GroupId(home), 4);
    EXPECT_EQ(home->childCount(), 0);
    EXPECT_EQ(IMContactTree::GroupId(work), 3);
    EXPECT_TRUE(work->isExpanded());
    ASSERT_EQ(work->childCount(), 1);
    QTreeWidgetItem *ann = work->child(0);
    EXPECT_EQ(ann->text(0), QStringLiteral("Ann"));
    EXPECT_TRUE(IMContactTree::IsOnline(ann));
    // The item carries a position in lines; Ann is the first person read, hence 0.
    EXPECT_EQ(IMContactTree::LineIndex(ann), 0);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].personId, 42);
    EXPECT_EQ(lines[0].loginId, "ann");
    EXPECT_EQ(lines[0].nickname, "Ann");
}

TEST(IMContactTreeTest, APersonBeforeAnyGroupStaysAPerson)
{
    IMContactTree tree;
    QList<IMContactLine> lines;
    // No group record has been read when Zed comes, so he lands on the top level and sorts there
    // among the groups, after Work.
    tree.Load(Records("P\t41\tzed\tZed\t0\tF\t3\tWork\t"), lines);

    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem *zed = tree.topLevelItem(1);
    EXPECT_EQ(zed->text(0), QStringLiteral("Zed"));
    EXPECT_TRUE(IMContactTree::IsPerson(zed));
    EXPECT_FALSE(IMContactTree::IsGroup(zed));
    EXPECT_EQ(IMContactTree::GroupOf(zed), nullptr);
    EXPECT_EQ(IMContactTree::GroupId(zed), 0);
    EXPECT_FALSE(IMContactTree::IsOnline(zed));
    // value() gives a default line for an index out of range, so a wrong index fails the
    // comparison and does not crash.
    EXPECT_EQ(lines.value(IMContactTree::LineIndex(zed)).loginId, "zed");
}

// Every level is sorted by text without regard to letter case, and what is added later takes
// its place in that order.
TEST(IMContactTreeTest, SortedByTextIgnoringCaseAndAddedInPlace)
{
    IMContactTree tree;
    QList<IMContactLine> lines;
    tree.Load(Records("F\t3\twork\tP\t42\tbob\tbob\t1\tP\t43\tAnn\tAnn\t0\tP\t44\tcarl\tCarl\t0\t"
                      "F\t4\tHome\tF\t5\tapple\t"),
              lines);
    // A null parent stands for the top level, which the tree itself holds.
    const auto texts = [&](QTreeWidgetItem *parent) {
        QStringList shown;
        const int n = parent ? parent->childCount() : tree.topLevelItemCount();
        for (int i = 0; i < n; ++i)
            shown << (parent ? parent->child(i) : tree.topLevelItem(i))->text(0);
        return shown;
    };
    // Comparing by character code would put Home first, since capitals come before small letters
    // there.
    EXPECT_EQ(texts(nullptr), (QStringList { "apple", "Home", "work" }));
    QTreeWidgetItem *work = tree.topLevelItem(2);
    EXPECT_EQ(texts(work), (QStringList { "Ann", "bob", "Carl" }));

    // The three new groups cover a place in the middle, at the end and at the front.
    tree.AddGroup(6, QStringLiteral("Beta"));
    tree.AddGroup(7, QStringLiteral("zoo"));
    tree.AddGroup(8, QStringLiteral("Aardvark"));
    EXPECT_EQ(texts(nullptr), (QStringList { "Aardvark", "apple", "Beta", "Home", "work", "zoo" }));
    // The loaded persons hold indexes 0 to 2. AddPerson() takes the index from its caller; lines
    // is not extended here.
    QTreeWidgetItem *amy = tree.AddPerson(work, 3, QStringLiteral("amy"), true);
    tree.AddPerson(work, 4, QStringLiteral("Dave"), false);
    tree.AddPerson(work, 5, QStringLiteral("Bo"), false);
    EXPECT_EQ(texts(work), (QStringList { "amy", "Ann", "Bo", "bob", "Carl", "Dave" }));
    EXPECT_EQ(IMContactTree::LineIndex(amy), 3);
    EXPECT_TRUE(IMContactTree::IsOnline(amy));
    EXPECT_EQ(IMContactTree::GroupOf(amy), work);

    // A rename sorts again, by the same rule.
    amy->setText(0, QStringLiteral("Zelda"));
    // Amy's item goes from first place to last, and the pointers to it and its group stay usable.
    tree.SortAll();
    EXPECT_EQ(texts(work), (QStringList { "Ann", "Bo", "bob", "Carl", "Dave", "Zelda" }));
}

TEST(IMContactTreeTest, DropRules)
{
    IMContactTree tree;
    QList<IMContactLine> lines;
    tree.Load(Records("P\t1\tzed\tZed\t0\tF\t3\tWork\tP\t2\tann\tAnn\t1\tP\t3\tbob\tBob\t0\t"
                      "F\t4\tHome\t"),
              lines);
    QTreeWidgetItem *home = tree.topLevelItem(0);
    QTreeWidgetItem *work = tree.topLevelItem(1);
    QTreeWidgetItem *zed = tree.topLevelItem(2);
    QTreeWidgetItem *ann = work->child(0);
    QTreeWidgetItem *bob = work->child(1);
    // The cases below rely on these sorted positions, so they are confirmed before the table is
    // built.
    ASSERT_EQ(zed->text(0), QStringLiteral("Zed"));
    ASSERT_EQ(bob->text(0), QStringLiteral("Bob"));

    struct Case
    {
        const char *what;
        QTreeWidgetItem *dragged, *target;
        QTreeWidgetItem *group; // where it goes; null: refused
    };
    // A person as target stands for the group it is in. Bob therefore takes Zed into Work but
    // refuses Ann, who is there already.
    const Case cases[] = {
        { "another group", ann, home, home },
        { "own group", ann, work, nullptr },
        { "a person of its own group", ann, bob, nullptr },
        { "itself", ann, ann, nullptr },
        { "empty space", ann, nullptr, nullptr },
        { "a person without a group", ann, zed, nullptr },
        { "a group, dragged", work, home, nullptr },
        { "a person without a group onto a group", zed, work, work },
        { "a person without a group onto a person of one", zed, bob, work },
    };
    for (const Case &c : cases) {
        // DropGroup() gets just the target and cannot know what is dragged, so it is asked after
        // CanDrop() has accepted the pair.
        const bool accepted = IMContactTree::CanDrop(c.dragged, c.target);
        EXPECT_EQ(accepted, c.group != nullptr) << c.what;
        if (accepted) {
            EXPECT_EQ(IMContactTree::DropGroup(c.target), c.group) << c.what;
        }
    }
}

TEST(IMSessionNamesTest, DisplayNameAndNicknameIgnoreLetterCase)
{
    // Declared ahead of the session built on it, so it is destroyed after it.
    TCM cm;
    IMSession session(cm);
    // The last field marks a line as removed.
    session.contactLines = { { 7, "gone", "Gone", true }, { 42, "Ann", "Annie", false } };
    struct Case
    {
        QByteArray login, name;
        QString shown;
    };
    // The nickname of a matching line wins over the name passed in, and that name over the login
    // id. Ann Smith is thus shown as Annie, while carl, who has no line, is shown as Carl, or as
    // carl when the name is empty.
    const Case cases[] = {
        { "ann", "Ann Smith", QStringLiteral("Annie") }, { "ANN", "", QStringLiteral("Annie") },
        { "carl", "Carl", QStringLiteral("Carl") },      { "carl", "", QStringLiteral("carl") },
        { "gone", "", QStringLiteral("gone") }, // a removed line names nobody
    };
    for (const Case &c : cases)
        EXPECT_EQ(session.DisplayName(c.login, c.name), c.shown) << c.login.constData();
    EXPECT_EQ(session.LookupNickname("aNN"), "Annie");
    // Without a line the login id comes back as it was given.
    EXPECT_EQ(session.LookupNickname("carl"), "carl");
}

// Records the handler each event reaches, with its arguments.
struct RecordingWindow
{
    // One text per call, so a missing, extra or swapped argument shows up as a difference.
    QStringList calls;
    void ShowPartyJoined(const QByteArray &l, const QByteArray &n, int c)
    {
        calls << QStringLiteral("joined|%1|%2|%3").arg(l, n).arg(c);
    }
    void ShowPartyLeft(const QByteArray &l, const QByteArray &n)
    {
        calls << QStringLiteral("left|%1|%2").arg(l, n);
    }
    void ShowTyping(const QByteArray &l, const QByteArray &n, bool t)
    {
        calls << QStringLiteral("typing|%1|%2|%3").arg(l, n).arg(t);
    }
    void ShowChatMessage(const QByteArray &l, const QByteArray &n, const QByteArray &t, int c)
    {
        calls << QStringLiteral("message|%1|%2|%3|%4").arg(l, n, t).arg(c);
    }
    void ShowSharedSearch(const QByteArray &l, const QByteArray &n, const QByteArray &t, int c)
    {
        calls << QStringLiteral("search|%1|%2|%3|%4").arg(l, n, t).arg(c);
    }
    void ShowPartyNotice(const QByteArray &l, const QByteArray &n, const QByteArray &t)
    {
        calls << QStringLiteral("notice|%1|%2|%3").arg(l, n, t);
    }
};

TEST(IMEventRouteTest, EachEventReachesItsHandlerWithItsFields)
{
    // Event 1021 has its number ahead of the text and 1022 behind it. A 1021 body that ends after
    // the name yields an empty text and 0. The bars in a 1022 text reach the window as tabs, and
    // the 5 in the 1023 body is not handed on.
    const struct
    {
        QByteArray body;
        QString call; // empty: not a window's
    } cases[] = {
        { "1000\t7\tann\tAnn\t255", QStringLiteral("joined|ann|Ann|255") },
        { "1001\t7\tann\tAnn", QStringLiteral("left|ann|Ann") },
        { "1020\t7\tann\tAnn\t1", QStringLiteral("typing|ann|Ann|1") },
        { "1020\t7\tann\tAnn\t0", QStringLiteral("typing|ann|Ann|0") },
        { "1021\t7\tann\tAnn\t16711680\tHello there",
          QStringLiteral("message|ann|Ann|Hello there|16711680") },
        { "1021\t7\tann\tAnn", QStringLiteral("message|ann|Ann||0") },
        { "1022\t7\tann\tAnn\tPens|3|blue\t32768",
          QStringLiteral("search|ann|Ann|Pens\t3\tblue|32768") },
        { "1023\t7\tann\tAnn\t5\tis away", QStringLiteral("notice|ann|Ann|is away") },
        { "1010\t7\tann\tAnn\tdemo", QString() },
        { "1011\t7\tann\tAnn", QString() },
    };
    for (const auto &c : cases) {
        const std::optional<im::IMMessage> message = im::DecodeIMMessage(c.body);
        // The two events without a handler must decode as well, so that it is the routing that
        // turns them down.
        ASSERT_TRUE(message) << c.body.constData();
        // A new window for each case keeps earlier calls out of the comparison.
        RecordingWindow window;
        EXPECT_EQ(RouteIMEvent(*message, window), !c.call.isEmpty()) << c.body.constData();
        EXPECT_EQ(window.calls, c.call.isEmpty() ? QStringList() : QStringList { c.call })
            << c.body.constData();
        // This test and RouteIMEvent() must agree on which events belong to a window.
        EXPECT_EQ(IsConferenceEvent(message->event), !c.call.isEmpty()) << c.body.constData();
    }
}

} // namespace
