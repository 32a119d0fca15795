// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class DirStore;
struct SampleRun;

// The fixed instant-messaging data (docs/protocol.md): demo's contact groups, nickname,
// welcome text and quick messages, the call groups of demo's organization and Acme's "Sales"
// and "Customer Service". Draws from no stream.
class IMSampler
{
public:
    static bool populate(DirStore &store, SampleRun &run);

    static constexpr int kDemoAccount = 10001;
    static constexpr const char *kDemoNickname = "Dana";
};
