// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/sort/listsort.h"

#include "client/base/featurepassword.h"
#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/net/tcm.h"
#include "client/search/sort/frmsort.h"
#include "client/search/form/searchformhooks.h"
#include "client/search/sort/sortkeys.h"
#include "client/session/sessions.h"

#include <QInputDialog>

#include <optional>

namespace {

// Turns a choice made in the match list into a run of TfrmSort on the slot's tab and reports how
// it ended. SortListByKey gathers what a direct sort needs, a zip code or a password, before it
// builds the dialog, while ReverseListSort takes its arguments from the tab's SortState. Both
// finish in showSortDialog, which runs the dialog modally and reads its Sorted flag.
std::optional<QString> askText(QWidget *owner, const QString &caption, const QString &prompt,
                               const QString &text)
{
    if (const auto &input = searchFormHooks().inputText)
        return input(owner, caption, prompt, text);
    bool ok = false;
    const QString answer
        = QInputDialog::getText(owner, caption, prompt, QLineEdit::Normal, text, &ok);
    // Keeps Cancel (nullopt) apart from an empty answer: askProximityZip stops on the first and
    // asks again on the second.
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

// The zip code a proximity sort measures from, asked until one is given; nothing when the
// user cancelled.
std::optional<QString> askProximityZip(QWidget *owner)
{
    const QString preset = Settings.ProximityZip.isEmpty() ? GetUserZip() : Settings.ProximityZip;
    for (;;) {
        const std::optional<QString> zip
            = askText(owner, QStringLiteral("Proximity Zip Code"),
                      QStringLiteral("Measure from what zip code?"), preset);
        if (!zip)
            return std::nullopt;
        if (!zip->trimmed().isEmpty())
            return zip->trimmed();
        ShowWarningBox(QStringLiteral("No zip code entered"),
                       QStringLiteral("Please enter a zip code or click Cancel."));
    }
}

// The dialog is the caller's local, so frmSort points to it just while exec runs and must be null
// again before the dialog is destroyed. The answer comes from Sorted, not from exec's result,
// because a cancelled sort may already have moved entries.
ListSortEnd showSortDialog(TfrmSort &dialog, int slot)
{
    dialog.setSort(&Sessions[slot], CM);
    frmSort = &dialog;
    dialog.exec();
    frmSort = nullptr;
    return dialog.Sorted ? ListSortEnd::Sorted : ListSortEnd::Unsorted;
}

} // namespace

ListSortEnd SortListByKey(QWidget *owner, int slot, int key, int direction)
{
    // The slot indexes Sessions directly further down, so a bad one has to be turned away first.
    if (slot < 0 || slot >= SessionSlotCount)
        return ListSortEnd::Unsorted;
    if (key == SortKey::None || key == kMultipleSortKey) {
        TfrmSort dialog(owner);
        return showSortDialog(dialog, slot);
    }
    QString zip;
    if (key == SortKey::Proximity) {
        const std::optional<QString> asked = askProximityZip(owner);
        if (!asked)
            return ListSortEnd::ZipCancelled;
        zip = *asked;
    }
    if ((key == SortKey::NetPrice || key == SortKey::ProfitAmount)
        && !RequireFeaturePassword(FeatureBit::NetSearchSort, false))
        return ListSortEnd::Unsorted;
    TfrmSort dialog(owner, key, direction, SortKey::None, 0, zip);
    return showSortDialog(dialog, slot);
}

ListSortEnd ReverseListSort(QWidget *owner, int slot)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return ListSortEnd::Unsorted;
    const std::array<int, 6> &state = Sessions[slot].SortState;
    // The server's order has no direction to reverse (the arrows are hidden then).
    if (state[0] < 0)
        return ListSortEnd::Unsorted;
    // Elements 4 and 5 hold the directions of the keys in 0 and 1, so a 1 becomes -1 and the
    // reverse. The stored zip code is reused without asking.
    TfrmSort dialog(owner, state[0], -state[4], state[1], -state[5], Settings.ProximityZip);
    return showSortDialog(dialog, slot);
}

QString SortDescription(int key, int subKey)
{
    QString text = SortKeyName(key);
    if (subKey >= 1)
        text += QStringLiteral("; ") + SortKeyName(subKey);
    return text;
}
