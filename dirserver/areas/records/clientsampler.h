// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class DirStore;
struct SampleRun;

// The sample address books (docs/protocol.md): a dozen clients of demo, among them one with
// its own price adjustment, one with both addresses, one with a two-line memo and one with an
// ampersand in its company, and a few of demoalert shared with demo (one private). A larger
// scale adds generated clients to demo's book for the list's benchmark.
class ClientSampler
{
public:
    static bool populate(DirStore &store, SampleRun &run);

    static constexpr int kDemoClients = 12;
    static constexpr int kSharedClients = 3; // demoalert's that demo sees
};
