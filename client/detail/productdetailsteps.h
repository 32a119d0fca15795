// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <Qt>

#include <functional>
#include <optional>

// How the product detail window moves through its tab's list, decided from positions alone
// (1 to count, as the list shows them).

// Which way the stepping buttons (and the slide show) may go from position.
struct DetailSteps
{
    bool next = false;
    bool previous = false;
};
DetailSteps DetailStepsAt(int position, int count);

// The position the supplier buttons move to: past the run of products that sameSupplier
// says belong to the current product's supplier, forwards for a positive step, else
// backwards, stopping at the list's ends.
int StepPastSupplier(int position, int count, int step,
                     const std::function<bool(int position)> &sameSupplier);

// The position typed into the number box, when it is a number from 1 to count.
std::optional<int> ParseProductPosition(const QString &text, int count);

// What the number box does with a key press: Enter (Return) jumps to the typed position;
// keys held with Ctrl or Alt and keys that type nothing (arrows, Tab) go on as usual; of the
// others only digits and backspace reach the box.
enum class PositionKey { Jump, Pass, Drop };
PositionKey PositionBoxKey(int key, Qt::KeyboardModifiers modifiers, const QString &text);

// The slide show's interval for the rate slider's position (1 to 15): 16 seconds less one
// per step.
int SlideIntervalMs(int rate);

// The detail report's option bits after the window's net rows were shown or hidden: the next
// report follows the window (bit 2 leaves the nets out).
int ReportOptionsFollowingNets(int options, bool netsShown);
