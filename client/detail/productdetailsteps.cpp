// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productdetailsteps.h"

#include "client/base/texthelpers.h"
#include "client/print/reportoptions.h"

// Answers the questions of moving through a numbered list from the values passed in and keeps
// nothing between calls, so the caller holds the current position and takes over the result.
DetailSteps DetailStepsAt(int position, int count)
{
    return { .next = position != count, .previous = position != 1 };
}

int StepPastSupplier(int position, int count, int step,
                     const std::function<bool(int position)> &sameSupplier)
{
    if (step > 0) {
        // The current position is asked about too, and count ends the loop first: with a run from
        // 3 to 5 in a list of 5, a step from 3 stays on 5.
        while (position < count && sameSupplier(position))
            ++position;
    } else {
        // Backwards this lands on the last product of the preceding run, not on its first.
        while (position > 1 && sameSupplier(position))
            --position;
    }
    return position;
}

std::optional<int> ParseProductPosition(const QString &text, int count)
{
    bool ok = false;
    const int position = text.trimmed().toInt(&ok);
    if (!ok || position < 1 || position > count)
        return std::nullopt;
    return position;
}

PositionKey PositionBoxKey(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return PositionKey::Jump;
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier) || text.isEmpty())
        return PositionKey::Pass;
    return IsDigitKey(text.at(0)) ? PositionKey::Pass : PositionKey::Drop;
}

int SlideIntervalMs(int rate)
{
    // Rate 1 gives 15000 ms and rate 15 gives 1000; a rate of 16 would already give 0.
    return 16000 - 1000 * rate;
}

int ReportOptionsFollowingNets(int options, bool netsShown)
{
    return netsShown ? options & ~ReportField::Nets : options | ReportField::Nets;
}
