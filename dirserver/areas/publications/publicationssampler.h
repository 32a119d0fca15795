// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class DirStore;
struct SampleRun;

// The service's publications: a fixed list (docs/protocol.md, command 1096), whose pages'
// paragraphs and product tables are drawn from the sample words.
class PublicationsSampler
{
public:
    static bool populate(DirStore &store, SampleRun &run);

    static constexpr int kParagraphs = 3;
    static constexpr int kSentencesPerParagraph = 3;
    static constexpr int kItems = 5;
};
