// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QList>

// Item pictures as users' presentations hold them: 1600 x 1200 JPEG product photos (a mug on
// a studio backdrop, with gradients, brushed texture, grain and an imprint), about 90 KB each,
// not flat fills that decode at no cost. A few distinct photos are made once and handed out in
// turn: decoding one costs the same whichever it is, and no two neighbours are the same bytes.
//
//   const PhotoSet photos;
//   item.ItemPicData = photos.at(i);
class PhotoSet
{
public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1200;

    explicit PhotoSet(int distinct = 24);

    const QByteArray &at(int index) const { return m_photos.at(index % m_photos.size()); }
    // The mean size of one photo's bytes.
    qsizetype averageBytes() const;

private:
    QList<QByteArray> m_photos;
};
