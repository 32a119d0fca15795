// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productdetailsteps.h"

#include "client/print/reportoptions.h"

DetailSteps DetailStepsAt(int position, int count)
{
    return { .next = position != count, .previous = position != 1 };
}

int StepPastSupplier(int position, int count, int step,
                     const std::function<bool(int position)> &sameSupplier)
{
    if (step > 0) {
        while (position < count && sameSupplier(position))
            ++position;
    } else {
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

int SlideIntervalMs(int rate)
{
    return 16000 - 1000 * rate;
}

int ReportOptionsFollowingNets(int options, bool netsShown)
{
    return netsShown ? options & ~ReportField::Nets : options | ReportField::Nets;
}
