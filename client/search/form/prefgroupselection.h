// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QStringView>

#include <array>

// A choice of supplier preference groups as the searches keep it: an optional leading "E"
// (leave the chosen groups out; without it only they are searched), then the chosen group
// numbers in ascending order joined by ",", 0 standing for suppliers in no group ('1,3',
// 'E0,2'). The empty text is no choice.
struct PrefGroupChoice
{
    static constexpr int GroupCount = 6;

    bool Exclude = false;
    // Indexed by group number: 0 (unassigned) to 5.
    std::array<bool, GroupCount> Groups {};

    bool operator==(const PrefGroupChoice &) const = default;
};

// Reads a selection text the way every reader of it does, more leniently than it is written:
// a group is chosen when its digit occurs anywhere in the text, and exclusion holds when the
// first character is 'E'.
PrefGroupChoice ReadPrefGroupSelection(QStringView text);

// The selection text of a choice. A choice of no group is the empty text, even when it
// excludes.
QString FormatPrefGroupSelection(const PrefGroupChoice &choice);

// The caption of group's check box (1 to 5): "Group &n" without a label, else "Group n - "
// and the label, which then carries no accelerator.
QString PrefGroupBoxCaption(int group, const QString &label);
