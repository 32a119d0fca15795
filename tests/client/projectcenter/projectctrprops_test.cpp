// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectctrprops.h"

#include "tests/client/projectcenter/projecteditortest.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

using ProjectCtrPropsTest = ProjectEditorTest;

// The last-accessed and owner lines are left out when the server has nothing for them; a name
// is shown as typed, ampersands and all.
TEST_F(ProjectCtrPropsTest, ShowsWhatTheServerHasAndLeavesOutTheRest)
{
    // The fourth and fifth property strings are the last access and the owner. Each case leaves
    // one of them empty, so the folder expects an owner line without an access line, and the item
    // the reverse.
    const struct
    {
        const char *name;
        bool folder;
        ProjectProperties properties;
        QString title;
        bool accessShown;
        bool ownerShown;
    } cases[] = {
        { "folder",
          true,
          { "Spring Promotion", "3/1/2026 9:00", "3/2/2026 9:00", {}, "demo" },
          u"Spring Promotion"_s,
          false,
          true },
        { "item",
          false,
          { "Mugs & Bottles", "3/1/2026 9:00", "3/2/2026 9:00", "3/3/2026 9:00", {} },
          u"Mugs & Bottles"_s,
          true,
          false },
    };
    // Both exchanges are scripted before connecting, in the order the loop below loads the cases,
    // so the two loops must stay in step.
    for (const auto &c : cases)
        peer.expectRequest(Command::PCProperties, EncodeProjectPropertiesRequest({ c.folder, 77 }))
            .sendReply(EncodeProjectProperties(c.properties));
    connectToPeer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmProjectCtrProps props(nullptr, c.folder, 77);
        EXPECT_EQ(props.windowTitle(), u"Properties"_s);
        ASSERT_TRUE(props.Load());
        EXPECT_EQ(props.Title->text(), c.title);
        // Plain text keeps a name from being read as markup, and without a buddy QLabel draws an
        // ampersand as it is.
        EXPECT_EQ(props.Title->textFormat(), Qt::PlainText);
        EXPECT_EQ(props.Title->buddy(), nullptr);
        EXPECT_EQ(props.CreateDate->text(), u"3/1/2026 9:00"_s);
        EXPECT_EQ(props.LastUpdate->text(), u"3/2/2026 9:00"_s);
        // isHidden() reports a widget's own hidden state, which works though the dialog is never
        // shown here; isVisible() would be false throughout.
        EXPECT_EQ(props.Label3->isHidden(), !c.accessShown);
        EXPECT_EQ(props.LastAccess->isHidden(), !c.accessShown);
        EXPECT_EQ(props.Label4->isHidden(), !c.ownerShown);
        EXPECT_EQ(props.OwnerName->isHidden(), !c.ownerShown);
        EXPECT_EQ(props.FolderPic->isHidden(), !c.folder);
        EXPECT_EQ(props.ItemPic->isHidden(), c.folder);
    }
    expectPeerDone();
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(ProjectCtrPropsTest, PropertiesThatCannotBeHadAreReported)
{
    // The server answers with a failed project reply in place of the properties. The text expected
    // below is the client's own, not the reason sent here.
    peer.expectRequest(Command::PCProperties, EncodeProjectPropertiesRequest({ true, 77 }))
        .sendReply(EncodeProjectReply({ false, "The folder no longer exists." }));
    connectToPeer();
    TfrmProjectCtrProps props(nullptr, true, 77);
    EXPECT_FALSE(props.Load());
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { u"warning|Properties not found"_s });
    EXPECT_EQ(prompts.shown.value(0).text, u"The properties for this item could not be located."_s);
}

} // namespace
