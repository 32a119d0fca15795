// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>

class Prompts;
class SettingsStore;

// The presentation publisher's own preferences, kept in section "PresPublisher" of the
// client's store (the window placement and the recent files of that section belong to the
// window and the File menu). Two views of the same values:
//
// - PublisherPreferences, what the publisher acts on (LoadPreferences): the folders end with
//   '/', and the three blank-picture flags are folded into BlankPicMode;
// - PresOptionsValues, what the Preferences dialog edits: the stored values as they are,
//   named after the dialog's controls.
//
// The folders default to the per-user folder, not the program folder, which is only read.

// The folder defaults; "Set to Default" of the dialog puts them into its edits.
QString DefaultPresFilePath();
QString DefaultTemplatePath();

struct PublisherPreferences
{
    QString PresFilePath;
    QString TemplatePath;

    // What importing a product copies into the new item.
    bool ImportProdName = true;
    bool ImportItemNum = true;
    bool ImportDesc = true;
    bool ImportPricing = true;
    bool ImportPriceIncludes = true;
    bool ImportCharges = true;
    bool ImportColors = true;
    bool ImportImprint = true;
    bool ImportPackaging = true;
    bool ImportProdTime = true;
    bool ImportProdPic = true;

    // The picture without sample decoration: 'Y' always, 'A' ask, 'N' never.
    char BlankPicMode = 'A';
    bool UseRealItemNums = false;
    bool ReversePriceGrid = false;
    bool TOLPriceAdjust = true;
    // Already passed through the net-price check-point; when it is off the window shows the
    // basic price view. The price grid's view link toggles it for the run.
    bool AdvancedPriceView = true;
    bool PrintAllColsDefault = true;
    bool SpellCheckOnPublish = true;
    bool HidePresPubDoneMsg = false;

    bool operator==(const PublisherPreferences &) const = default;
};

// The password check-point (RequireFeaturePassword): true when the caller may go on; quiet
// answers without asking. The publisher hands
// [&](int bit, bool quiet) { return RequireFeaturePassword(settings, prompts, bit, quiet); }.
using FeatureCheck = std::function<bool(int featureBit, bool quiet)>;

// The publisher's preferences from the store; every value the store lacks takes its default.
// The advanced price view stays on only when the check-point, asked quietly, allows
// FeatureBit::NetPrices: costs protected by a password not yet given start hidden.
PublisherPreferences LoadPreferences(const SettingsStore &store, const FeatureCheck &check);

// Stores HidePresPubDoneMsg, the one preference the publisher changes itself (the "Don't show
// me this again" of the publication notice). Run when the publisher closes and by the
// Preferences command, so the dialog shows the choice and the reload after it keeps it.
void SaveHideDoneMessage(SettingsStore &store, const PublisherPreferences &preferences);

// The Preferences dialog's values.
struct PresOptionsValues
{
    QString PresFilePath;
    QString TemplatePath;

    bool ImportProdName = true;
    bool ImportItemNum = true;
    bool ImportDesc = true;
    bool ImportPricing = true;
    bool ImportPriceIncludes = true;
    bool ImportCharges = true;
    bool ImportColors = true;
    bool ImportImprint = true;
    bool ImportPackaging = true;
    bool ImportProdTime = true;
    bool ImportProdPic = true;

    // The checked one of the radio buttons UseBlankAlways ('Y'), UseBlankAsk ('A') and
    // UseBlankNever ('N'); one choice, so the three stored flags never contradict each other.
    char UseBlank = 'A';
    bool UseRealItemNums = false;
    bool ReverseGrid = false;
    bool TOLPriceAdjust = true;
    bool AdvancedPriceViewBox = true;
    bool PrintAllColsDefault = true;
    bool HidePresPubDoneMsg = false;
    bool SpellCheckOnPublish = true;

    // Every value from the store, the defaults where it has none. The blank-picture choice is
    // the one the publisher acts on, so the dialog never shows another.
    void LoadFromRegistry(const SettingsStore &store);
    // Every value to the store: the two paths trimmed, each flag as 1 or 0, and the three
    // blank-picture flags with exactly one of them set.
    void SaveToRegistry(SettingsStore &store) const;

    // The OK button: offers to create each folder that does not exist (OfferToCreateFolder),
    // then saves. False when the user declined a folder or it could not be created: the dialog
    // stays open and nothing is written.
    bool SaveWithFolderCheck(SettingsStore &store, Prompts &prompts) const;

    bool operator==(const PresOptionsValues &) const = default;
};

// The dialog's rule for one of its folders (kind "presentation" or "template"); path is
// trimmed first. An existing folder passes. Otherwise the user is asked whether to create it
// (No preselected): Yes creates it with every missing parent and passes; a folder that cannot
// be created is reported and fails, as No does.
bool OfferToCreateFolder(Prompts &prompts, const QString &kind, const QString &path);

// The Preferences command: stores HidePresPubDoneMsg, runs showDialog when the options
// password check-point passes (asking if need be), and reads the preferences again.
PublisherPreferences PresOptionsExecute(SettingsStore &store, const PublisherPreferences &current,
                                        const FeatureCheck &check,
                                        const std::function<void()> &showDialog);
