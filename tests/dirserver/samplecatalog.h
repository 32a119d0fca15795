// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/store/dirstore.h"

#include <QByteArray>
#include <QtGlobal>

// The sample data of one seed made again in memory, so that a test knows what a server
// started with that seed holds:
//
//   SampleCatalog catalog(7);
//   ASSERT_TRUE(catalog.isReady());
//   const QList<AdRow> ads = AdStore(catalog.store).all();
class SampleCatalog
{
public:
    explicit SampleCatalog(quint32 seed, int scale = 1);
    bool isReady() const { return m_ready; }

    DirStore store;

private:
    bool m_ready = false;
};

// A 32-bit little-endian integer as the protocol carries it, and back (0 unless 4 bytes).
QByteArray int32Bytes(qint32 value);
qint32 int32From(const QByteArray &bytes);
