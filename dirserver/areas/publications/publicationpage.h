// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/publications/publicationrows.h"

#include <QByteArray>

// The HTML pages of a publication, made from its row: self-contained (no scripts, pictures or
// other addresses), UTF-8, every text escaped.
class PublicationPage
{
public:
    // The page the browser shows: titled with the publication's name, its paragraphs and a
    // table of its sample products.
    static QByteArray page(const PublicationRow &publication);
    // The order page, titled "Order " and the name.
    static QByteArray orderPage(const PublicationRow &publication);
};
