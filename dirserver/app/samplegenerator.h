// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QtGlobal>

#include <span>

class DirStore;
struct Area;

// Fills a new database with a sample catalog that depends only on the seed and the scale, so
// a test or a demo can count on the same data from the same command line.
//
// Each area's sampler runs in the order of the list of areas, in one transaction. Each section
// (accounts, news, ads, home-page lists, suppliers, products, preference groups ...) draws from
// its own random stream, made from the seed and the section's number (SampleWords::Section): a
// section added later leaves the data of the existing ones as it was. The scale multiplies the
// counts that have no fixed size in the protocol (the filler accounts and suppliers, and with
// them the products and the fillers' preference groups); each step above the first, up to
// --scale 100, also lists directory-only suppliers, for the supplier search at a large scale.
//
// Pictures are not stored: PicturePainter draws them on request from the rows.
//
// The sample accounts, with fixed login ids and passwords, are listed in docs/protocol.md.
class SampleGenerator
{
public:
    SampleGenerator(quint32 seed, int scale);

    bool populate(DirStore &store, std::span<const Area> areas) const;

private:
    quint32 m_seed;
    int m_scale;
};
