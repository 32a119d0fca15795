// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisherpreferences.h"

#include "client/base/featurepassword.h"
#include "client/base/folderfiles.h"
#include "client/base/folders.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

const QString kSection = QStringLiteral("PresPublisher");

// The import flags share their names between the store, the preferences and the dialog.
template<typename Values> std::array<std::pair<const char *, bool Values::*>, 11> importFlags()
{
    return { {
        { "ImportProdName", &Values::ImportProdName },
        { "ImportItemNum", &Values::ImportItemNum },
        { "ImportDesc", &Values::ImportDesc },
        { "ImportPricing", &Values::ImportPricing },
        { "ImportPriceIncludes", &Values::ImportPriceIncludes },
        { "ImportCharges", &Values::ImportCharges },
        { "ImportColors", &Values::ImportColors },
        { "ImportImprint", &Values::ImportImprint },
        { "ImportPackaging", &Values::ImportPackaging },
        { "ImportProdTime", &Values::ImportProdTime },
        { "ImportProdPic", &Values::ImportProdPic },
    } };
}

bool readFlag(const SettingsStore &store, const char *name, bool def)
{
    return store.readBool(kSection, QLatin1String(name), def);
}

// UseBlankPic wins; UseBlankPicNever is only the dialog's third button and decides nothing.
char blankPicMode(const SettingsStore &store)
{
    if (readFlag(store, "UseBlankPic", false))
        return 'Y';
    return readFlag(store, "UseBlankPicAsk", true) ? 'A' : 'N';
}

// A folder the user typed on Windows may use '\'; the publisher's folders end with '/'.
QString folderText(const SettingsStore &store, const char *name, const QString &def)
{
    return AddTrailingBackslash(
        QDir::fromNativeSeparators(store.readString(kSection, QLatin1String(name), def)));
}

} // namespace

QString DefaultPresFilePath()
{
    return GetAppDataDir() + QStringLiteral("My Presentations/");
}

QString DefaultTemplatePath()
{
    return GetAppDataDir() + QStringLiteral("My Presentations/Templates/");
}

PublisherPreferences LoadPreferences(const SettingsStore &store, const FeatureCheck &check)
{
    PublisherPreferences p;
    p.PresFilePath = folderText(store, "PresFilePath", DefaultPresFilePath());
    p.TemplatePath = folderText(store, "TemplatePath", DefaultTemplatePath());
    for (const auto &[name, member] : importFlags<PublisherPreferences>())
        p.*member = readFlag(store, name, true);
    p.BlankPicMode = blankPicMode(store);
    p.UseRealItemNums = readFlag(store, "UseRealItemNums", false);
    p.ReversePriceGrid = readFlag(store, "ReversePriceGrid", false);
    p.TOLPriceAdjust = readFlag(store, "TOLPriceAdjust", true);
    p.AdvancedPriceView = readFlag(store, "AdvancedPriceView", true);
    p.PrintAllColsDefault = readFlag(store, "PrintAllColsDefault", true);
    // Costs the user protected stay hidden until the password is given; never asked here.
    if (p.AdvancedPriceView)
        p.AdvancedPriceView = check(FeatureBit::NetPrices, true);
    p.SpellCheckOnPublish = readFlag(store, "SpellCheckOnPublish", true);
    p.HidePresPubDoneMsg = readFlag(store, "HidePresPubDoneMsg", false);
    return p;
}

void SaveHideDoneMessage(SettingsStore &store, const PublisherPreferences &preferences)
{
    store.writeBool(kSection, QStringLiteral("HidePresPubDoneMsg"), preferences.HidePresPubDoneMsg);
}

void PresOptionsValues::LoadFromRegistry(const SettingsStore &store)
{
    PresFilePath
        = store.readString(kSection, QStringLiteral("PresFilePath"), DefaultPresFilePath());
    TemplatePath
        = store.readString(kSection, QStringLiteral("TemplatePath"), DefaultTemplatePath());
    for (const auto &[name, member] : importFlags<PresOptionsValues>())
        this->*member = readFlag(store, name, true);
    UseBlank = blankPicMode(store);
    UseRealItemNums = readFlag(store, "UseRealItemNums", false);
    ReverseGrid = readFlag(store, "ReversePriceGrid", false);
    TOLPriceAdjust = readFlag(store, "TOLPriceAdjust", true);
    AdvancedPriceViewBox = readFlag(store, "AdvancedPriceView", true);
    PrintAllColsDefault = readFlag(store, "PrintAllColsDefault", true);
    HidePresPubDoneMsg = readFlag(store, "HidePresPubDoneMsg", false);
    SpellCheckOnPublish = readFlag(store, "SpellCheckOnPublish", true);
}

void PresOptionsValues::SaveToRegistry(SettingsStore &store) const
{
    const auto flag = [&store](const char *name, bool value) {
        store.writeBool(kSection, QLatin1String(name), value);
    };
    store.writeString(kSection, QStringLiteral("PresFilePath"), PresFilePath.trimmed());
    store.writeString(kSection, QStringLiteral("TemplatePath"), TemplatePath.trimmed());
    for (const auto &[name, member] : importFlags<PresOptionsValues>())
        flag(name, this->*member);
    // Anything but Always or Never counts as Ask, so exactly one flag is set.
    flag("UseBlankPic", UseBlank == 'Y');
    flag("UseBlankPicAsk", UseBlank != 'Y' && UseBlank != 'N');
    flag("UseBlankPicNever", UseBlank == 'N');
    flag("UseRealItemNums", UseRealItemNums);
    flag("ReversePriceGrid", ReverseGrid);
    flag("TOLPriceAdjust", TOLPriceAdjust);
    flag("AdvancedPriceView", AdvancedPriceViewBox);
    flag("PrintAllColsDefault", PrintAllColsDefault);
    flag("SpellCheckOnPublish", SpellCheckOnPublish);
    flag("HidePresPubDoneMsg", HidePresPubDoneMsg);
}

bool PresOptionsValues::SaveWithFolderCheck(SettingsStore &store, Prompts &prompts) const
{
    if (!OfferToCreateFolder(prompts, QStringLiteral("presentation"), PresFilePath)
        || !OfferToCreateFolder(prompts, QStringLiteral("template"), TemplatePath))
        return false;
    SaveToRegistry(store);
    return true;
}

bool OfferToCreateFolder(Prompts &prompts, const QString &kind, const QString &path)
{
    const QString folder = path.trimmed();
    if (QFileInfo(folder).isDir())
        return true;
    if (!prompts.question(QStringLiteral("Path does not exist"),
                          QStringLiteral("The ") + kind + QStringLiteral(" path (") + folder
                              + QStringLiteral(") does not exist.  If you continue, the path will "
                                               "be created for you.  Would you like to continue?"),
                          nullptr, Prompts::Answer::No))
        return false;
    // A folder that could not be made would only be found missing when the publisher uses it.
    if (!CreateFolderPath(folder, false) || !QFileInfo(folder).isDir()) {
        prompts.message(Prompts::Icon::Warning, QStringLiteral("Path could not be created"),
                        QStringLiteral("The ") + kind + QStringLiteral(" path (") + folder
                            + QStringLiteral(") could not be created.  Please choose another "
                                             "path or check that you may create folders there."));
        return false;
    }
    return true;
}

PublisherPreferences PresOptionsExecute(SettingsStore &store, const PublisherPreferences &current,
                                        const FeatureCheck &check,
                                        const std::function<void()> &showDialog)
{
    // Stored whether or not the dialog opens: the reload below would otherwise drop a "Don't
    // show me this again" given at a publication of this run.
    SaveHideDoneMessage(store, current);
    if (check(FeatureBit::OptionsAccountInfo, false))
        showDialog();
    return LoadPreferences(store, check);
}
