// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class DirStore;
struct SampleRun;

// The suppliers' media resources: fixed ones for Acme, Maple Leaf and the test-only supplier
// (docs/protocol.md), and two to five of the kinds a player or viewer opens (PDF, JPEG, PNG,
// WAV, AVI) for about one generated supplier in four. Draws from the Media stream only.
class MediaSampler
{
public:
    static bool populate(DirStore &store, SampleRun &run);

    static constexpr int kFirstGeneratedMedia = 8101;
    static constexpr int kWithMediaEvery = 4;
};
