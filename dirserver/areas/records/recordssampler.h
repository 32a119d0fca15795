// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class DirStore;
struct SampleRun;

// The sample accounts' requests to the fixed suppliers and Acme's uploaded order tracking
// (docs/protocol.md), dated back from the day the data is made, so that the windows' default
// range of the last 30 days shows them. Fixed rows only; draws from no stream.
class RecordsSampler
{
public:
    static bool populate(DirStore &store, SampleRun &run);

    static constexpr int kFirstDemoRequest = 7001;
    static constexpr int kPendingRequest = 7005; // demo's, still "W"
    static constexpr int kOldRequest = 7009; // demo's, older than 30 days
    static constexpr int kDemo9Request = 7101;
    // demo's customer number with Acme, under which Acme uploaded its orders.
    static constexpr const char *kDemoAcmeCustomer = "C-10442";
};
