// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "samplecatalog.h"

#include "dirserver/app/areas.h"
#include "dirserver/app/samplegenerator.h"

#include "common/wireframe.h"

// Fills a store with the sample rows of one seed for tests to compare against, and converts
// integers to and from their wire form.
SampleCatalog::SampleCatalog(quint32 seed, int scale)
{
    QString error;
    m_ready = store.open(QString(), dirServerSchemas(), &error)
        && SampleGenerator(seed, scale).populate(store, dirServerAreas());
}

QByteArray int32Bytes(qint32 value)
{
    QByteArray out;
    WireFrame::appendInt32(out, value);
    return out;
}

qint32 int32From(const QByteArray &bytes)
{
    // A wrong size gives the same 0 as four zero bytes.
    return bytes.size() == 4 ? WireFrame::readInt32(bytes.constData()) : 0;
}
