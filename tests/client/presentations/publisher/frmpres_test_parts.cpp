// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The publisher window's parts without a window: the item tree's index math, the lists other
// windows hand it, the key filters and the screen clamp.
#include "client/presentations/publisher/items/presitemlist.h"
#include "client/presentations/publisher/preskeyfilter.h"
#include "tests/client/support/decimalfieldcases.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(PresItemTreeMath, MovesStopAtTheEnds)
{
    struct Case
    {
        int current;
        int count;
        int up;
        int down;
    };
    const Case cases[] = {
        { 0, 1, -1, -1 }, { 0, 3, -1, 1 }, { 1, 3, 0, 2 }, { 2, 3, 1, -1 }, { -1, 3, -1, -1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(MoveUpIndex(c.current), c.up);
        EXPECT_EQ(MoveDownIndex(c.current, c.count), c.down);
    }
}

TEST(PresItemTreeMath, ADropSwapsWithTheNextAndOtherwiseLandsJustBeforeTheTarget)
{
    struct Case
    {
        int dragged;
        int target;
        int count;
        int landsAt;
    };
    const Case cases[] = {
        { 0, 1, 4, 1 },  // onto the next: the two change places
        { 2, 3, 4, 3 },  // the last but one onto the last becomes the last
        { 0, 3, 4, 2 },  // onto a later one: just before it
        { 3, 1, 4, 1 },  // onto an earlier one: in its place, before it
        { 1, 0, 4, 0 },  // onto the one before
        { 2, 2, 4, -1 }, // onto itself: refused
        { 0, 4, 4, -1 }, // not an item
        { -1, 1, 4, -1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 onto %2").arg(c.dragged).arg(c.target).toStdString());
        EXPECT_EQ(DropIndex(c.dragged, c.target, c.count), c.landsAt);
    }
}

TEST(PresItemTreeMath, TheItemsNodeCounts)
{
    EXPECT_EQ(ItemsNodeText(0), "Items");
    EXPECT_EQ(ItemsNodeText(1), "Items (1)");
    EXPECT_EQ(ItemsNodeText(12), "Items (12)");
}

TEST(PresItemLists, ProductIdsEndAtTheFirstFieldThatIsNoPositiveNumber)
{
    struct Case
    {
        QByteArray list;
        QList<qint32> ids;
    };
    const Case cases[] = {
        { "1003\t2002\t3003\t", { 1003, 2002, 3003 } },
        { "1003\t2002", { 1003, 2002 } },
        { "1003\t0\t2002\t", { 1003 } },
        { "1003\tx\t2002\t", { 1003 } },
        { "-4\t1003\t", {} },
        { "", {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        EXPECT_EQ(ProductIdsOfList(c.list), c.ids);
    }
}

TEST(PresItemLists, ProjectCenterTriplesEndAtTheFirstKeyThatIsNoPositiveNumber)
{
    struct Case
    {
        QByteArray list;
        QList<ProjectCenterEntry> entries;
    };
    const Case cases[] = {
        { "11\t1003\t1\t12\t1028\t7\t", { { 11, 1003, 1 }, { 12, 1028, 7 } } },
        { "11\t1003\t1\t0\t5\t1\t13\t2\t1\t", { { 11, 1003, 1 } } },
        { "11\t5\t3\t", { { 11, 5, 3 } } }, // another kind is kept; the window passes it over
        { "11\t1003", { { 11, 1003, 0 } } },
        { "", {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        EXPECT_EQ(ProjectCenterEntriesOfList(c.list), c.entries);
    }
}

TEST(PresKeyFilters, EachFilterPassesItsCharacters)
{
    struct Case
    {
        PresKeyFilter filter;
        QString passes;
        QString refused;
    };
    const Case cases[] = {
        { PresKeyFilter::Field, u"a7.-x \b"_s, QString() },
        // The number fields drop no key: their rule reads the whole text when left.
        { PresKeyFilter::Number, u"0129\ba.- ,"_s, QString() },
        { PresKeyFilter::Margin, u"0129.\ba- ,%"_s, QString() },
        { PresKeyFilter::PageRange, u"09 ,-.\b"_s, u"ax;"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.filter));
        for (const QChar ch : c.passes)
            EXPECT_TRUE(KeyCharPasses(c.filter, ch)) << int(ch.unicode());
        for (const QChar ch : c.refused)
            EXPECT_FALSE(KeyCharPasses(c.filter, ch)) << int(ch.unicode());
    }
}

TEST(PresKeyFilters, FieldsFilterByNameAndEnterMovesToTheNextField)
{
    QWidget root;
    auto *name = new QLineEdit(&root);
    name->setObjectName(u"ToName"_s);
    auto *margin = new QLineEdit(&root);
    margin->setObjectName(u"LeftMarg"_s);
    auto *range = new QLineEdit(&root);
    range->setObjectName(u"PageRange"_s);
    auto *colours = new QLineEdit(&root);
    colours->setObjectName(u"AdditionalColorCnt"_s);
    InstallPresKeyFilters(&root);
    root.show();
    root.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&root));

    QTest::keyClicks(margin, u"1,5"_s);
    QTest::keyClicks(range, u"1-3, 5x"_s);
    QTest::keyClicks(colours, u"2.4"_s);
    QTest::keyClicks(name, u"Ann"_s);
    EXPECT_EQ(margin->text(), "1,5");
    EXPECT_EQ(range->text(), "1-3, 5");
    EXPECT_EQ(colours->text(), "2.4");
    EXPECT_EQ(name->text(), "Ann");
    // The tax rate and the margins are numbers of 0 or more, the colour count a whole number,
    // each read whole when left.
    ExpectNumberField(margin, DecimalValidator::Kind::Amount);
    ExpectNumberField(colours, DecimalValidator::Kind::Count);

    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(name->text(), "Ann");
    EXPECT_TRUE(margin->hasFocus());
}

} // namespace
