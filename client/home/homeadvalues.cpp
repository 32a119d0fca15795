// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/home/homeadvalues.h"

#include "client/base/folders.h"
#include "client/base/settings.h"

// Checks for an answer before touching settings, so a failed call leaves the earlier ads in place.
// Positions from kRotatedAdCount upwards are not written.
bool ApplyAdRotation(userrec &settings, const ServerCall<AdRotation> &rotation)
{
    if (!rotation.answered())
        return false;
    const AdRotation &ads = rotation.value;
    for (int i = 0; i < kRotatedAdCount; ++i) {
        settings.MMAdID[i] = ads[size_t(i)].pictureId;
        settings.MMAdLink[i] = ads[size_t(i)].link;
    }
    return true;
}

// Positions count from 0 but the files from 1: position 0 gives MMDefPic1.jpg.
QString DefaultAdPictureFile(int position)
{
    if (position < 0 || position >= kRotatedAdCount)
        return {};
    return GetExeDir() + QStringLiteral("Graphics/MMDefPic%1.jpg").arg(position + 1);
}
