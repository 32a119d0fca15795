// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/featurepassword.h"

#include "client/base/settings.h"
#include "common/passwordhash.h"
#include "platform/prompts.h"

bool RequireFeaturePassword(userrec &settings, Prompts &prompts, int featureBit, bool quiet)
{
    // A hash still being made at start-up is waited for: without it nothing would be asked.
    SettlePasswordHash(settings);
    if (settings.PasswordHash.isEmpty())
        return true;
    if (featureBit != FeatureBit::ProtectedFeatures) {
        if (!(settings.PasswordFor & featureBit) || (settings.UnlockedFeatures & featureBit))
            return true;
        if (quiet)
            return false;
    }
    const QByteArray hash = settings.PasswordHash.toLatin1();
    const bool passed = prompts.passwordCheck(
        [&hash](const QString &typed) { return PasswordHash::verify(typed, hash); });
    if (!passed)
        return false;
    settings.UnlockedFeatures |= featureBit;
    return true;
}

bool RequireFeaturePassword(int featureBit, bool quiet)
{
    return RequireFeaturePassword(Settings, Prompts::instance(), featureBit, quiet);
}
