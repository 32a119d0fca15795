// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/recentpresentations.h"

#include "platform/settingsstore.h"
#include "tests/support/tempsettings.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks the list of recently used presentations, which is kept in the settings as RecentFile1 to
// RecentFile5 with the newest first. File paths and Project Center items share these slots; the
// latter start with "PC:" and end in a tab and the item's id. The helpers read and write the five
// slots together, so a test compares the whole list with its empty places.
const QString kSection = u"PresPublisher"_s;

// Returns one string for each slot, with an empty one where nothing is stored. Expected lists
// therefore need their five entries written out, the empty ones included.
QStringList values(const SettingsStore &store)
{
    QStringList result;
    for (int n = 1; n <= kRecentPresentationCount; ++n)
        result << store.readString(kSection, u"RecentFile"_s + QString::number(n), {});
    return result;
}

// Slots beyond the end of the list are written as empty, because value() gives an empty string
// there. A second call with a shorter list thus leaves nothing behind from the first.
void setValues(SettingsStore &store, const QStringList &list)
{
    for (int n = 1; n <= kRecentPresentationCount; ++n)
        store.writeString(kSection, u"RecentFile"_s + QString::number(n), list.value(n - 1));
}

TEST(RecentPresentations, AddingPutsTheEntryFirstWithoutDuplicatesOrGaps)
{
    struct Case
    {
        const char *name;
        QStringList before;
        QString added;
        QStringList after;
    };
    // In the second row the list c, b, a, z gets a again: the old a is taken out, the others keep
    // their order, and the result is a, c, b, z with the last slot empty. A sixth entry pushes out
    // the one in the last slot.
    const QList<Case> cases {
        { "into an empty list", {}, u"/p/a.tpp"_s, { u"/p/a.tpp"_s, {}, {}, {}, {} } },
        { "the third moves to the first",
          { u"/p/c.tpp"_s, u"/p/b.tpp"_s, u"/p/a.tpp"_s, u"/p/z.tpp"_s },
          u"/p/a.tpp"_s,
          { u"/p/a.tpp"_s, u"/p/c.tpp"_s, u"/p/b.tpp"_s, u"/p/z.tpp"_s, {} } },
        { "the oldest of five drops out",
          { u"/p/5.tpp"_s, u"/p/4.tpp"_s, u"/p/3.tpp"_s, u"/p/2.tpp"_s, u"/p/1.tpp"_s },
          u"/p/6.tpp"_s,
          { u"/p/6.tpp"_s, u"/p/5.tpp"_s, u"/p/4.tpp"_s, u"/p/3.tpp"_s, u"/p/2.tpp"_s } },
        { "gaps close up",
          { {}, u"/p/b.tpp"_s, {}, u"/p/a.tpp"_s, {} },
          u"/p/c.tpp"_s,
          { u"/p/c.tpp"_s, u"/p/b.tpp"_s, u"/p/a.tpp"_s, {}, {} } },
        { "the comparison is exact: another case is another entry",
          { u"/p/A.tpp"_s },
          u"/p/a.tpp"_s,
          { u"/p/a.tpp"_s, u"/p/A.tpp"_s, {}, {}, {} } },
        { "a Project Center entry by its whole value",
          { u"PC:Clients\\Acme\t42"_s, u"/p/a.tpp"_s },
          ProjectCenterRecentEntry(u"Clients\\Acme"_s, 42),
          { u"PC:Clients\\Acme\t42"_s, u"/p/a.tpp"_s, {}, {}, {} } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempSettings temp;
        setValues(temp.store(), c.before);
        AddRecentPresentation(temp.store(), c.added);
        EXPECT_EQ(values(temp.store()), c.after);
    }
}

TEST(RecentPresentations, SixPresentationsSavedInTurnKeepTheLastFive)
{
    TempSettings temp;
    // After five rounds the slots hold 5, 4, 3, 2, 1. The sixth goes in front and 1 falls off the
    // end.
    for (int i = 1; i <= 6; ++i)
        AddRecentPresentation(temp.store(), u"/p/%1.tpp"_s.arg(i));
    EXPECT_EQ(values(temp.store()),
              (QStringList { u"/p/6.tpp"_s, u"/p/5.tpp"_s, u"/p/4.tpp"_s, u"/p/3.tpp"_s,
                             u"/p/2.tpp"_s }));
}

TEST(RecentPresentations, ListingSkipsDeletedFilesAndKeepsTheNumberOfEachValue)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(u"Spring Show.pres"_s);
    // Opening for writing is enough to create an empty file, and the temporary QFile closes it at
    // the end of the statement.
    QFile(kept).open(QIODevice::WriteOnly);
    TempSettings temp;
    SettingsStore &store = temp.store();
    store.writeString(kSection, u"RecentFile1"_s, dir.filePath(u"deleted.pres"_s));
    store.writeString(kSection, u"RecentFile2"_s, kept);
    store.writeString(kSection, u"RecentFile3"_s, u"PC:\\Clients\\Acme\\Pens for Acme\t42"_s);
    // RecentFile4 missing.
    store.writeString(kSection, u"RecentFile5"_s, u"PC:\\Clients\\Old\t0"_s);

    // The check for existing files is passed in. It decides on paths alone: the entry in slot 3 is
    // listed though no such file exists.
    const auto exists = [](const QString &path) { return QFile::exists(path); };
    const QList<RecentPresentationLabel> labels = ReadRecentPresentations(store, exists);
    // Slot 1 is a deleted file, slot 4 is missing and slot 5 has the item id 0, so two of the five
    // remain. Their tags stay 2 and 3, since a tag is the slot number with which
    // ReadRecentPresentation finds the entry again, and not a position in the shortened list.
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0].tag, 2);
    EXPECT_EQ(labels[0].name, u"Spring Show.pres"_s);
    EXPECT_EQ(labels[1].tag, 3);
    EXPECT_EQ(labels[1].name, u"Pens for Acme"_s);

    const RecentPresentation pc = ReadRecentPresentation(store, 3);
    // The path keeps its "PC:" and loses the tab and the id, while the label above shows just the
    // part after the last backslash. A plain file has the item id 0.
    EXPECT_EQ(pc.path, u"PC:\\Clients\\Acme\\Pens for Acme"_s);
    EXPECT_EQ(pc.itemId, 42);
    EXPECT_EQ(ReadRecentPresentation(store, 2).path, kept);
    EXPECT_EQ(ReadRecentPresentation(store, 2).itemId, 0);

    // A Project Center path without a folder is named by its text after "PC:"; an empty one
    // (the server had no path) is listed by its item id alone.
    setValues(store, { u"PC:Pens\t7"_s, ProjectCenterRecentEntry({}, 8) });
    const QList<RecentPresentationLabel> bare = ReadRecentPresentations(store, exists);
    ASSERT_EQ(bare.size(), 2);
    EXPECT_EQ(bare[0].name, u"Pens"_s);
    EXPECT_EQ(bare[1].name, QString());
    EXPECT_EQ(ReadRecentPresentation(store, 2).itemId, 8);
}

} // namespace
