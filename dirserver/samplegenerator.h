// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class DirStore;

// Fills a new database with a sample catalog that depends only on the seed and the scale, so
// a test or a demo can count on the same data from the same command line.
//
// Each section (accounts, news, ads, home-page lists, suppliers, products, preference
// groups ...) draws from its own random stream, made from the seed and the section's number
// (SampleWords::Section): a section added later leaves the data of the existing ones as it
// was. The scale multiplies the counts that have no fixed size in the protocol (the filler
// accounts and suppliers, and with them the products and the fillers' preference groups).
//
// Pictures are not stored: PicturePainter draws them on request from the rows.
//
// The sample accounts, with fixed login ids and passwords, are listed in docs/protocol.md.
class SampleGenerator
{
public:
    SampleGenerator(quint32 seed, int scale);

    bool populate(DirStore &store) const;

    static constexpr int kFillerAccountsPerScale = 8;
    static constexpr int kNewsCount = 10;
    static constexpr int kAdCount = 4;
    static constexpr int kHomeListCount = 5;
    // Slots 0-2 rotate through this many ads each; slot 3 keeps its one.
    static constexpr int kRotatingSlots = 3;
    static constexpr int kAdsPerRotatingSlot = 3;
    static constexpr int kTradeShowYear = 2026;
    // The account "demo" has 2 to 4 suppliers in each of its first preference groups.
    static constexpr int kDemoPrefGroups = 3;
    // Filler accounts have up to this many suppliers in groups 1-5.
    static constexpr int kMaxFillerPrefGroupMembers = 6;

    // Filler account n (from 1): login id "user001", password "pass001", company 20000 + n.
    static QString fillerLoginId(int n);
    static QString fillerPassword(int n);

private:
    bool addAccounts(DirStore &store) const;
    bool addNews(DirStore &store) const;
    bool addAds(DirStore &store) const;
    bool addHomeLists(DirStore &store) const;
    bool addCurrencies(DirStore &store) const;
    bool addAdDetails(DirStore &store) const;
    bool addTradeShows(DirStore &store) const;
    bool addPrefGroups(DirStore &store, const QList<int> &supplierIds) const;

    quint32 m_seed;
    int m_scale;
};
