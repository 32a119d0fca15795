// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <span>

// The small table of places behind the zip-code criteria of the search and the proximity
// sort: real zip and postal codes with their latitude and longitude and their country.
struct ZipPlace
{
    const char *zip;
    double latitude;
    double longitude;
    const char *country; // "US" or "CA"
};

namespace ZipPlaces {

// Every place, the sample suppliers' and accounts' codes among them.
std::span<const ZipPlace> all();

// A position in miles on a plane (a conic projection about the 96th meridian west), shifted
// so that every place of the table has x and y above 0 (0 means "no location"). The distance of
// two positions is within about 2% of the true one across the continent.
struct Planar
{
    double x = 0;
    double y = 0;
};
Planar planar(double latitude, double longitude);

// The two-letter country of a supplier's mail country ("US", "CANADA" ...).
QString countryCode(const QString &mailCountry);

// The code a typed zip code is looked up by: trimmed, upper case, and a Canadian postal code
// typed without its blank ("m5v2t6") with it ("M5V 2T6").
QString normalizedZip(const QString &typed);

} // namespace ZipPlaces
