// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/home/homeadvalues.h"

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/base/tabfields.h"

bool ApplyAdRotation(userrec &settings, QByteArrayView reply)
{
    if (reply.isEmpty())
        return false;
    for (int i = 0; i < kRotatedAdCount; ++i) {
        settings.MMAdID[i] = GetTabFieldInt(reply, 2 * i);
        settings.MMAdLink[i] = GetTabFieldFlag(reply, 2 * i + 1);
    }
    return true;
}

QString DefaultAdPictureFile(int position)
{
    if (position < 0 || position >= kRotatedAdCount)
        return {};
    return GetExeDir() + QStringLiteral("Graphics/MMDefPic%1.jpg").arg(position + 1);
}
