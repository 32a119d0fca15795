// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "coremodelfixtures.h"

#include "studio/model/core/tpgcountedrefprop.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgintprop.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/core/tpgstyle.h"
#include "studio/model/file/tpgbinarystorage.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace studio;
using namespace studio::test;

namespace {

using K = TpgChangeKind;

// fromHex skips characters that are not hex digits, so spaces can group the tokens. A mistyped
// character vanishes just as silently.
QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

// An Int token for a value of 0 or above.
QByteArray IntToken(int32_t value)
{
    // Picks the shortest form, low byte first: 0 and 1 are a single byte, 254 is 02 fe, 255 is 03
    // ff 00 and 200000 is 04 40 0d 03 00. The limits have to agree with the writer's, because the
    // bytes of Nested are compared with saved ones.
    QByteArray bytes;
    if (value <= 1)
        bytes.append(char(value));
    else if (value <= 254)
        bytes.append(char(0x02)).append(char(value));
    else if (value <= 65534)
        bytes.append(char(0x03)).append(char(value & 0xFF)).append(char(value >> 8));
    else
        bytes.append(char(0x04))
            .append(char(value & 0xFF))
            .append(char((value >> 8) & 0xFF))
            .append(char((value >> 16) & 0xFF))
            .append(char(value >> 24));
    return bytes;
}

TpgElement *RefOf(TpgElement *element, int32_t id)
{
    // The cast is unchecked, so id must name a reference property. The result is null when the
    // reference found no target.
    return static_cast<TpgRefProp *>(element->GetProp(id))->GetTarget();
}

class TpgStoredContainerTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterCoreTestClasses(); }

    RecordingContainer scene;
};

TEST_F(TpgStoredContainerTest, EmptySceneIsTheSingleEndByte)
{
    EXPECT_EQ(SaveBytes(scene).toHex(), QByteArray("d0"));
    EXPECT_EQ(LoadBytes(scene, Hex("d0")), "");
    EXPECT_EQ(scene.Elements().Count(), 0);
    // Loading clears first, even a scene that is already empty, and then reads inside an update.
    // The notice with true opens a step, the one with false closes it.
    EXPECT_EQ(scene.notices,
              (std::vector<Notice> { { true, 0, 0, K::ListClear },
                                     { false, 0, 0, K::ListClear },
                                     { true, 0, 0, K::ListUpdate },
                                     { false, 0, 0, K::ListUpdate } }));
}

TEST_F(TpgStoredContainerTest, SavesElementsPropertiesAndChildrenAsNestedTokens)
{
    TpgElement *group = scene.CreateElement(TestGroup::StaticClass);
    auto *shape
        = static_cast<TpgStyleable *>(TpgElement::CreateWithParent(TestShape::StaticClass, group));
    SetFloat(shape, TestWidthId, 400.0);
    shape->GetName()->SetValue(shape, "ab");
    SetFloat(shape, TestOpacityId, 1.0); // equal to the default, but own: written
    FloatOf(group, TestWidthId); // looked up only: not written

    // 80 and 90 enclose an element, a0 and b0 a property, and d0 ends the file. Class and property
    // ids may coincide: 038d23 is 9101, the shape's class after 80 and its width after a0. The
    // properties come out by ascending id, 4, 9100, 9101, although the width was set first. 400.0
    // is 18 with the four bytes of a float, 1.0 the single byte 11.
    EXPECT_EQ(SaveBytes(scene).toHex(' ').toStdString(),
              Hex("80 038c23 01"
                  "   80 038d23 0202"
                  "      a0 0204 22 02 6162 b0"
                  "      a0 038c23 11 b0"
                  "      a0 038d23 18 0000c843 b0"
                  "   90"
                  "90 d0")
                  .toHex(' ')
                  .toStdString());
}

TEST_F(TpgStoredContainerTest, RoundTripResolvesForwardReferencesWithoutElementAdd)
{
    TpgElement *group = scene.CreateElement(TestGroup::StaticClass);
    TpgElement *first = TpgElement::CreateWithParent(TestShape::StaticClass, group);
    TpgElement *second = TpgElement::CreateWithParent(TestShape::StaticClass, group);
    TpgElement *resource = scene.CreateElement(TestResource::StaticClass);
    static_cast<TpgRefProp *>(first->GetProp(TestLinkId))->SetTarget(first, second);
    static_cast<TpgRefProp *>(first->GetProp(TestImageId))->SetTarget(first, resource);
    SetFloat(second, TestWidthId, 0.1);
    const QByteArray bytes = SaveBytes(scene);

    RecordingContainer loaded;
    EXPECT_EQ(LoadBytes(loaded, bytes), "");
    EXPECT_EQ(SaveBytes(loaded), bytes);
    ASSERT_EQ(loaded.Elements().Count(), 4);
    TpgElement *loadedGroup = loaded.FindElement(group->Id());
    TpgElement *loadedFirst = loaded.FindElement(first->Id());
    TpgElement *loadedSecond = loaded.FindElement(second->Id());
    auto *loadedResource = static_cast<TpgRefElement *>(loaded.FindElement(resource->Id()));
    EXPECT_EQ(loadedGroup->GetChild(0), loadedFirst);
    EXPECT_EQ(loadedSecond->Parent(), loadedGroup);
    EXPECT_EQ(RefOf(loadedFirst, TestLinkId), loadedSecond);
    EXPECT_EQ(RefOf(loadedFirst, TestImageId), loadedResource);
    EXPECT_EQ(loadedResource->UseCount(), 1);
    // The exact comparison shows that 0.1, which a four-byte float cannot hold, is stored with
    // full double precision.
    EXPECT_EQ(FloatOf(loadedSecond, TestWidthId), 0.1);

    EXPECT_TRUE(std::none_of(loaded.notices.begin(), loaded.notices.end(),
                             [](const Notice &n) { return n.kind == K::ElementAdd; }));
    ASSERT_GE(loaded.notices.size(), 4u);
    // Entries 0 and 1 are the pair from the initial clear. Everything from here to the last entry
    // happens inside one update, and that update is how listeners learn of the loaded elements.
    EXPECT_EQ(loaded.notices[2], (Notice { true, 0, 0, K::ListUpdate }));
    EXPECT_EQ(loaded.notices.back(), (Notice { false, 0, 0, K::ListUpdate }));

    // New elements are numbered after the highest id of the file.
    EXPECT_EQ(loaded.LastId(), 4);
    EXPECT_EQ(loaded.CreateElement(TestShape::StaticClass)->Id(), 5);
}

TEST_F(TpgStoredContainerTest, UnknownClassesAndPropertiesAreSkippedWithWarnings)
{
    std::vector<std::string> warnings;
    // Positions in warnings count the marker byte just read: the stray b0 is at offset 21 and
    // reported as 22, the misplaced 05 is at offset 56 and reported as 57.
    EXPECT_EQ(LoadBytes(scene,
                        Hex("80 0239 0205" // class 57, id 5
                            "   a0 0203 22 02 7878 b0" // its property
                            "   80 038d23 0206 90" // its child
                            "90"
                            "b0" // stray at the top
                            "80 038d23 01"
                            "   a0 03e703 180000003f 2161 b0" // property 999
                            "   a0 038d23 180000c843 b0"
                            "90"
                            "80 038d23 0202"
                            "   0501" // a value where a token belongs
                            "   a0 038d23 11 b0" // lost with the rest
                            "90"
                            "d0"),
                        &warnings),
              "");
    ASSERT_EQ(scene.Elements().Count(), 2);
    EXPECT_EQ(FloatOf(scene.FindElement(1), TestWidthId), 400.0);
    // The misplaced value costs element 2 the rest of its contents but not the element itself, and
    // the load goes on.
    EXPECT_EQ(scene.FindElement(2)->OwnProps().Count(), 0);
    EXPECT_EQ(warnings,
              (std::vector<std::string> {
                  "Warning: unknown element with class \"unknown\" id 57 encountered, skipped.",
                  "Warning: unexpected marker \"PropClose\" at 22",
                  "Warning: unknown property with class \"unknown\" id 999 encountered, skipped.",
                  "Warning: unexpected marker \"IntValue\" at 57",
              }));
}

TEST_F(TpgStoredContainerTest, WriterSkipsUnregisteredClassesWithWarnings)
{
    TpgElement *shape = scene.CreateElement(TestShape::StaticClass);
    scene.CreateElement(TestUnregistered::StaticClass);
    // Goes straight into the list of own properties, so the shape holds one whose class the writer
    // does not know. That property is left out, while the shape is still written with its id.
    shape->OwnProps().Add(std::make_unique<TpgIntProp>(777));
    std::vector<std::string> warnings;
    EXPECT_EQ(SaveBytes(scene, &warnings).toHex(), QByteArray("80038d230190d0"));
    EXPECT_EQ(warnings,
              (std::vector<std::string> {
                  "Warning: unregistered property class \"TpgIntProp\" encountered, skipped.",
                  "Warning: unregistered element class \"TestUnregistered\" encountered, skipped.",
              }));
}

// Builds groups one inside the other, with the id equal to the level: Nested(2) is 80 038c23 01 80
// 038c23 0202 90 90 d0.
QByteArray Nested(int levels)
{
    QByteArray bytes;
    for (int i = 1; i <= levels; ++i)
        bytes += Hex("80 038c23") + IntToken(i);
    bytes += QByteArray(levels, char(0x90));
    return bytes + Hex("d0");
}

TEST_F(TpgStoredContainerTest, CraftedFilesAreRefusedAndLeaveAnEmptyScene)
{
    const std::string bad = "Could not read file";
    const std::string end = "Error: unexpected end of file";
    struct Crafted
    {
        const char *what;
        QByteArray bytes;
        // The text LoadBytes has to return. For the integer in place of a string this is a
        // warning: without a list to collect warnings, the load is expected to be given up and the
        // scene emptied.
        std::string message;
    };
    // Two rows mark out the depth rule: 257 nested groups are refused as bad, while 50000 unclosed
    // unknown elements merely run out of file, because skipped elements do not count towards the
    // depth. The long string announces 0x7fffffff bytes and brings none.
    const Crafted cases[] = {
        { "empty file", QByteArray(), end },
        { "only an element start", Hex("80"), end },
        { "header cut short", Hex("80 038d23"), end },
        { "no element close", Hex("80 038d23 01"), end },
        { "no end of file", Hex("80 038d23 01 90"), end },
        { "bad marker nibble", Hex("55"), bad },
        { "element id 0", Hex("80 038d23 00 90 d0"), bad },
        { "negative element id", Hex("80 038d23 0501 90 d0"), bad },
        { "negated most negative id", Hex("80 038d23 0700000080 90 d0"), bad },
        { "duplicate element ids", Hex("80 038d23 01 90 80 038c23 01 90 d0"),
          "Adding non-unique object to list is not allowed" },
        { "child inside a shape", Hex("80 038d23 01 80 038d23 0202 90 90 d0"),
          "Sub-elements not allowed in this element" },
        { "string length of 2 GiB", Hex("80 038d23 01 a0 0204 24ffffff7f"), end },
        { "double cut short", Hex("80 038d23 01 a0 038d23 19 0000"), end },
        { "integer where a string belongs", Hex("80 038d23 01 a0 0204 0202 b0 90 d0"),
          "Warning: unexpected marker \"IntValue\" at 9" },
        { "reference with a form 9 id", Hex("80 038d23 01 a0 039123 09 00 b0 90 d0"), bad },
        { "nesting deeper than 256", Nested(257), bad },
        { "endless unknown elements", Hex("80 0239 0201").repeated(50000) + Hex("d0"), end },
    };
    for (const Crafted &c : cases) {
        SCOPED_TRACE(c.what);
        // Something to lose, with a reference that must not survive half-resolved.
        TpgElement *resource = scene.CreateElement(TestResource::StaticClass);
        TpgElement *user = scene.CreateElement(TestShape::StaticClass);
        static_cast<TpgRefProp *>(user->GetProp(TestImageId))->SetTarget(user, resource);
        scene.notices.clear();
        EXPECT_EQ(LoadBytes(scene, c.bytes), c.message);
        EXPECT_EQ(scene.Elements().Count(), 0);
        // Numbering starts over after a refused load, so the two elements of the next row get ids
        // 1 and 2 again.
        EXPECT_EQ(scene.LastId(), 0);
        EXPECT_EQ(scene.UpdateCount(), 0);
        ASSERT_FALSE(scene.notices.empty());
        // The last thing listeners hear is the end of a clear, so none of them is left showing
        // elements of a half-read file.
        EXPECT_EQ(scene.notices.back(), (Notice { false, 0, 0, K::ListClear }));
    }
}

TEST_F(TpgStoredContainerTest, LongChainOfCountedReferencesIsReleasedWithoutRecursion)
{
    // Each resource holds the only use of the next; freeing the first clears them all. The
    // reader does not check owner classes, so a file can build such a chain of any length.
    constexpr int32_t count = 200000;
    QByteArray bytes;
    for (int32_t id = 1; id <= count; ++id) {
        bytes += Hex("80 038e23") + IntToken(id);
        // The last resource refers to nothing and ends the chain. The first one reads 80 038e23 01
        // a0 038f23 0202 00 b0 90: target id 2, then 00 for the scene's own container.
        if (id < count)
            bytes += Hex("a0 038f23") + IntToken(id + 1) + Hex("00 b0");
        bytes += Hex("90");
    }
    bytes += Hex("d0");
    ASSERT_EQ(LoadBytes(scene, bytes), "");
    ASSERT_EQ(scene.Elements().Count(), count);

    // Deleting 1 takes away the only use of 2. At a count of 0, resource 2 drops its own
    // properties and with them the use of 3, and so on down the chain. Done by recursion, this
    // would nest about 200000 levels deep and could overflow the stack.
    delete scene.FindElement(1);
    for (const int32_t id : { 2, count / 2, count - 1, count }) {
        // The resources themselves stay in the scene; what they lose is their properties. The ids
        // sampled are both ends and the middle of the chain.
        auto *resource = static_cast<TpgRefElement *>(scene.FindElement(id));
        EXPECT_EQ(resource->UseCount(), 0) << id;
        EXPECT_EQ(resource->OwnProps().Count(), 0) << id;
    }

    // The same chain freed all at once, as the next load or closing the scene does.
    ASSERT_EQ(LoadBytes(scene, bytes), "");
    scene.Clear();
    EXPECT_EQ(scene.Elements().Count(), 0);
}

TEST_F(TpgStoredContainerTest, HighestIdInAFileLeavesNoIdToHandOut)
{
    // 04ffffff7f is 0x7fffffff, the largest int32_t, so counting one further would overflow.
    ASSERT_EQ(LoadBytes(scene, Hex("80 038c23 04ffffff7f 90 d0")), "");
    TpgElement *group = scene.FindElement(0x7fffffff);
    ASSERT_NE(group, nullptr);
    scene.notices.clear();

    const std::function<void()> creations[] = {
        [&] { scene.CreateElement(TestShape::StaticClass); },
        [&] { TpgElement::CreateWithParent(TestShape::StaticClass, group); },
    };
    for (const auto &create : creations) {
        try {
            create();
            ADD_FAILURE() << "handed out an id past the highest";
        } catch (const TpgError &error) {
            EXPECT_STREQ(error.what(), "Too many elements");
        }
    }
    EXPECT_EQ(scene.Elements().Count(), 1);
    EXPECT_EQ(group->ChildCount(), 0);
    // The refusal has to come before anything is added or announced: no element, child or notice
    // may remain from the attempt.
    EXPECT_EQ(scene.notices, std::vector<Notice> {});

    // What is saved still loads.
    RecordingContainer loaded;
    EXPECT_EQ(LoadBytes(loaded, SaveBytes(scene)), "");
    EXPECT_EQ(loaded.Elements().Count(), 1);
}

TEST_F(TpgStoredContainerTest, NestingUpToTheLimitRoundTripsAndDeeperIsNotWritten)
{
    EXPECT_EQ(LoadBytes(scene, Nested(TpgStoredContainer::MaxDepth)), "");
    EXPECT_EQ(scene.Elements().Count(), TpgStoredContainer::MaxDepth);
    EXPECT_EQ(SaveBytes(scene), Nested(TpgStoredContainer::MaxDepth));

    // Level and id are equal, so this finds the innermost group. Growing past the limit in memory
    // is allowed; saving is what refuses, because the reader would turn such a file down.
    TpgElement::CreateWithParent(TestGroup::StaticClass,
                                 scene.FindElement(TpgStoredContainer::MaxDepth));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TpgBinaryStorage storage(&scene, &buffer);
    try {
        scene.SaveToStorage(&storage);
        ADD_FAILURE() << "saved a file that cannot be loaded";
    } catch (const TpgError &error) {
        EXPECT_STREQ(error.what(), "Elements nested too deeply");
    }
}

TEST_F(TpgStoredContainerTest, LoadedReferencesThatCannotBeFollowedSafely)
{
    // Property 3 refers to the style and 2 to the clone source; a reference is the target's id
    // followed by its container. The file loads without an error although 1 is its own style and 2
    // and 3 clone each other.
    EXPECT_EQ(LoadBytes(scene,
                        Hex("80 0203 01 a0 0203 01 00 b0 90" // a style whose style is itself
                            "80 038d23 0202"
                            "   a0 0203 01 00 b0" // styled by it
                            "   a0 0202 0203 00 b0" // cloned from 3...
                            "   a0 039123 0202 0207 b0" // a link into container 7
                            "90"
                            "80 038d23 0203 a0 0202 0202 00 b0 90" // ...which clones 2
                            "80 038c23 0204"
                            "   80 038d23 0205 90"
                            "   a0 01 b0" // a stray child list
                            "90"
                            "d0")),
              "");
    TpgElement *shape = scene.FindElement(2);
    EXPECT_EQ(RefOf(shape, 3), scene.FindElement(1));
    // The shape owns neither value, so the lookup can go on to its style and clone source, and
    // both lead back to themselves. It has to stop and settle for 1.0 and 0.0 instead of running
    // forever.
    EXPECT_EQ(FloatOf(shape, TestOpacityId), 1.0);
    EXPECT_EQ(FloatOf(shape, TestWidthId), 0.0);
    // Id 2 exists in this scene, but the link names container 7, so a matching id alone must not
    // resolve it.
    EXPECT_EQ(RefOf(shape, TestLinkId), nullptr);
    TpgElement *group = scene.FindElement(4);
    EXPECT_EQ(group->ChildCount(), 1);
    EXPECT_EQ(group->GetChild(0), scene.FindElement(5));
}

// Several read-ahead pieces of small tokens of every integer form, doubles and names, one of
// them longer than a piece, so tokens and a string straddle the piece boundaries.
QByteArray ManyPiecesFile(TpgStoredContainer &scene)
{
    // Ids follow the order of creation: the group is 1 and shape i gets i + 2, so the long name
    // given at 1500 belongs to 1502 and the last shape is 4001.
    TpgElement *group = scene.CreateElement(TestGroup::StaticClass);
    for (int i = 0; i < 4000; ++i) {
        auto *shape = static_cast<TpgStyleable *>(
            TpgElement::CreateWithParent(TestShape::StaticClass, group));
        SetFloat(shape, TestWidthId, i + 0.1);
        static_cast<TpgIntProp *>(shape->GetProp(TestShapeOnlyId))
            ->SetValue(shape, i * 97 - 50000);
        if (i == 1500)
            shape->GetName()->SetValue(shape, std::string(100000, 'z'));
        else if (i % 7 == 0)
            shape->GetName()->SetValue(shape, std::string(size_t(i % 300), char('a' + i % 26)));
    }
    return SaveBytes(scene);
}

TEST_F(TpgStoredContainerTest, FilesOfManyReadPiecesLoadAndSaveByteForByte)
{
    const QByteArray bytes = ManyPiecesFile(scene);
    ASSERT_GT(bytes.size(), 3 * 64 * 1024);
    RecordingContainer loaded;
    EXPECT_EQ(LoadBytes(loaded, bytes), "");
    EXPECT_EQ(loaded.Elements().Count(), 4001);
    EXPECT_EQ(SaveBytes(loaded), bytes);
    EXPECT_EQ(static_cast<TpgStyleable *>(loaded.FindElement(1502))->GetName()->GetValue(),
              std::string(100000, 'z'));
    EXPECT_EQ(FloatOf(loaded.FindElement(4001), TestWidthId), 3999.1);

    // Cut across piece boundaries, inside the long name or a token: refused, nothing kept.
    const qsizetype inName = bytes.indexOf(QByteArray(1000, 'z')) + 500;
    // The first three cuts fall one byte before, at and one byte after 64 KiB; the last one leaves
    // out just the closing d0.
    for (const qsizetype cut : { qsizetype(65535), qsizetype(65536), qsizetype(65537),
                                 qsizetype(70001), inName, bytes.size() / 2, bytes.size() - 1 }) {
        RecordingContainer truncated;
        EXPECT_EQ(LoadBytes(truncated, bytes.left(cut)), "Error: unexpected end of file") << cut;
        EXPECT_EQ(truncated.Elements().Count(), 0) << cut;
    }
}

TEST_F(TpgStoredContainerTest, LoadingLeavesTheDeviceBehindTheEndAndWarnsAtFilePositions)
{
    QByteArray bytes = ManyPiecesFile(scene);
    bytes.insert(bytes.size() - 1, char(0x01)); // a stray Int just before the end
    const qsizetype end = bytes.size();
    bytes.append("not the file's");

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    RecordingContainer loaded;
    TpgBinaryStorage storage(&loaded, &buffer);
    std::vector<std::string> warnings;
    storage.OnMessage
        = [&warnings](TpgStorage &, const std::string &text) { warnings.push_back(text); };
    loaded.LoadFromStorage(&storage);
    // The stray byte lies at end - 2, right before d0. The position is counted after reading the
    // marker, hence end - 1.
    EXPECT_EQ(warnings,
              std::vector<std::string> { "Warning: unexpected marker \"IntValue\" at "
                                         + std::to_string(end - 1) });
    EXPECT_EQ(loaded.Elements().Count(), 4001);
    // The reader fetches ahead in pieces, so it has to give back what lies beyond d0 for the
    // caller to read on from there.
    EXPECT_EQ(buffer.pos(), end);
}

TEST_F(TpgStoredContainerTest, NullStorageOnlyClears)
{
    scene.CreateElement(TestShape::StaticClass);
    scene.SaveToStorage(nullptr);
    // Loading from nothing still empties the scene, since the clear does not depend on there being
    // a storage to read.
    scene.LoadFromStorage(nullptr);
    EXPECT_EQ(scene.Elements().Count(), 0);
}

} // namespace
