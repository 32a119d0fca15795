// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QtGlobal>

// The products area's rows as plain values.

struct CategoryRow
{
    int number = 0;
    QString name;
};

struct ProductRow
{
    int productId = 0;
    int supplierId = 0;
    QString itemNumber;
    QString name;
    QString tpc; // the directory's product code
    QString category;
    bool hasPicture = false;
    bool hasBlankPicture = false; // a picture without the sample decoration
    quint32 pictureSeed = 0; // colours and details of the generated pictures
};
