// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/settingsstore.h"

#include "tests/support/tempsettings.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"Misc"_s;

// Puts a value into the file directly, spelled exactly as given.
void putRaw(TempSettings &temp, const QString &name, const QString &text)
{
    temp.store().sync();
    QSettings ini(temp.fileName(), QSettings::IniFormat);
    ini.setValue(kSection + u'/' + name, text);
    ini.sync();
    temp.reopen();
}

// The names of a section in the file, exactly as spelled there.
QStringList rawKeys(TempSettings &temp)
{
    temp.store().sync();
    QSettings ini(temp.fileName(), QSettings::IniFormat);
    ini.beginGroup(kSection);
    QStringList keys = ini.childKeys();
    keys.sort();
    return keys;
}

} // namespace

TEST(SettingsStore, NamesMatchWithoutRegardToCase)
{
    TempSettings temp;
    putRaw(temp, u"Show List Pics"_s, u"0"_s);
    EXPECT_TRUE(temp.store().valueExists(kSection, u"SHOW LIST PICS"_s));
    EXPECT_FALSE(temp.store().readBool(kSection, u"show list pics"_s, true));
    EXPECT_EQ(temp.store().readString(kSection, u"Show list Pics"_s, u"x"_s), u"0"_s);
}

TEST(SettingsStore, WriteReplacesTheValueInAnotherCase)
{
    TempSettings temp;
    putRaw(temp, u"MMDistLogoID"_s, u"1"_s);
    temp.store().writeInteger(kSection, u"MMDistlogoID"_s, 2);
    EXPECT_EQ(rawKeys(temp), QStringList{u"MMDistlogoID"_s});
    EXPECT_EQ(temp.reopen().readInteger(kSection, u"MMDistLogoID"_s, 0), 2);
}

TEST(SettingsStore, DeleteKeyRemovesEverySpellingAndNothingElse)
{
    TempSettings temp;
    putRaw(temp, u"Name"_s, u"a"_s);
    putRaw(temp, u"NAME"_s, u"b"_s);
    putRaw(temp, u"Name Hash"_s, u"c"_s);
    temp.store().deleteKey(kSection, u"name"_s);
    EXPECT_FALSE(temp.store().valueExists(kSection, u"Name"_s));
    EXPECT_EQ(rawKeys(temp), QStringList{u"Name Hash"_s});
    temp.store().deleteKey(kSection, u"Absent"_s); // nothing to do
    EXPECT_EQ(rawKeys(temp), QStringList{u"Name Hash"_s});
}

TEST(SettingsStore, EraseSectionRemovesOnlyThatSection)
{
    TempSettings temp;
    SettingsStore &store = temp.store();
    store.writeString(u"User"_s, u"Company Name"_s, u"Acme"_s);
    store.writeString(u"User"_s, u"Phone"_s, u"555"_s);
    store.writeString(u"Project Center"_s, u"LastSavedFolder"_s, u"3"_s);
    store.eraseSection(u"User"_s);
    SettingsStore &reopened = temp.reopen();
    EXPECT_FALSE(reopened.valueExists(u"User"_s, u"Company Name"_s));
    EXPECT_FALSE(reopened.valueExists(u"User"_s, u"Phone"_s));
    EXPECT_EQ(reopened.readInteger(u"Project Center"_s, u"LastSavedFolder"_s, 0), 3);
}

TEST(SettingsStore, MissingOrUnreadableNumbersGiveTheDefault)
{
    const struct
    {
        std::optional<QString> stored;
        int integer;  // read with default 7
        bool flag;    // read with default on
    } cases[] = {
        {std::nullopt, 7, true},
        {u""_s, 7, true},
        {u"abc"_s, 7, true},
        {u"1.5"_s, 7, true},
        {u"99999999999"_s, 7, true},
        {u" 12 "_s, 12, true},
        {u"-3"_s, -3, true},
        {u"0"_s, 0, false},
        {u"1"_s, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.stored.value_or(u"(absent)"_s)));
        TempSettings temp;
        if (c.stored)
            temp.store().writeString(kSection, u"Value"_s, *c.stored);
        const SettingsStore &store = temp.reopen();
        EXPECT_EQ(store.readInteger(kSection, u"Value"_s, 7), c.integer);
        EXPECT_EQ(store.readBool(kSection, u"Value"_s, true), c.flag);
    }
}

TEST(SettingsStore, TextsSurviveTheFile)
{
    TempSettings temp;
    const QString texts[] = {u""_s,       u"a, b"_s,      u" padded "_s,     u"@at"_s,
                             u"\"q\""_s,  u"x=y; #z"_s,   u"line1\nline2"_s, u"é€ü"_s};
    for (int i = 0; i < int(std::size(texts)); ++i)
        temp.store().writeString(kSection, u"Text"_s + QString::number(i), texts[i]);
    const SettingsStore &store = temp.reopen();
    for (int i = 0; i < int(std::size(texts)); ++i) {
        EXPECT_EQ(store.readString(kSection, u"Text"_s + QString::number(i), u"<default>"_s),
                  texts[i])
            << i;
    }
    // A stored empty text is a value, not the default.
    EXPECT_TRUE(store.valueExists(kSection, u"Text0"_s));
    EXPECT_EQ(store.readString(kSection, u"Absent"_s, u"<default>"_s), u"<default>"_s);
}

TEST(SettingsStore, HandEditedTextWithCommasReadsWhole)
{
    TempSettings temp;
    temp.store().sync();
    {
        QFile file(temp.fileName());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\n[Misc]\nCompany=Acme, Inc.\n");
    }
    EXPECT_EQ(temp.reopen().readString(kSection, u"Company"_s, QString()), u"Acme, Inc."_s);
    // Our own writes keep such a text whole too.
    temp.store().writeString(kSection, u"Other"_s, u"a, b,c"_s);
    EXPECT_EQ(temp.reopen().readString(kSection, u"Other"_s, QString()), u"a, b,c"_s);
}
