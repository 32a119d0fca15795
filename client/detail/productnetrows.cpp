// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productnetrows.h"

#include "client/base/accounttype.h"
#include "client/base/featurepassword.h"
#include "client/base/settings.h"
#include "client/detail/productdetailsteps.h"

// Keeps the rows' visibility, the feature's unlock bit and the report's net option in step through
// Settings, with the password check before anything that shows nets.
bool NetRowsShownAtStart()
{
    return RequireFeaturePassword(FeatureBit::NetPrices, true) && Settings.ShowNets
        && !IsSubtype7();
}

bool SetNetRowsShown(bool show)
{
    if (show) {
        if (!RequireFeaturePassword(FeatureBit::NetPrices, false))
            return false;
    } else {
        // Only this feature's bit is cleared; others the user has unlocked stay so.
        Settings.UnlockedFeatures &= ~FeatureBit::NetPrices;
    }
    Settings.ShowNets = show;
    Settings.PrintDtlOps = ReportOptionsFollowingNets(Settings.PrintDtlOps, show);
    return true;
}
