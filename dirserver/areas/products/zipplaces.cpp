// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/zipplaces.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace {

// The first eleven are the sample suppliers' and accounts' codes (SampleWords::kPlaces and
// kCanadianPlaces); the rest are there to measure and search from.
const ZipPlace kPlaces[] = {
    { "60601", 41.886, -87.623, "US" },    { "75201", 32.788, -96.799, "US" },
    { "80202", 39.753, -104.999, "US" },   { "30303", 33.753, -84.390, "US" },
    { "98101", 47.611, -122.334, "US" },   { "02108", 42.358, -71.064, "US" },
    { "85004", 33.451, -112.069, "US" },   { "43215", 39.961, -83.004, "US" },
    { "M5V 2T6", 43.642, -79.387, "CA" },  { "V6B 1A1", 49.280, -123.113, "CA" },
    { "H2Y 1C6", 45.505, -73.556, "CA" },  { "53202", 43.041, -87.902, "US" },
    { "10001", 40.750, -73.997, "US" },    { "90012", 34.062, -118.240, "US" },
    { "76102", 32.755, -97.331, "US" },    { "55401", 44.985, -93.270, "US" },
    { "63101", 38.631, -90.192, "US" },    { "33131", 25.766, -80.192, "US" },
    { "94105", 37.790, -122.390, "US" },   { "97204", 45.518, -122.674, "US" },
    { "84111", 40.756, -111.884, "US" },   { "87102", 35.084, -106.650, "US" },
    { "78701", 30.271, -97.742, "US" },    { "77002", 29.757, -95.365, "US" },
    { "70112", 29.957, -90.076, "US" },    { "37203", 36.150, -86.790, "US" },
    { "28202", 35.227, -80.843, "US" },    { "20001", 38.910, -77.017, "US" },
    { "19103", 39.952, -75.174, "US" },    { "15222", 40.447, -79.995, "US" },
    { "48226", 42.331, -83.047, "US" },    { "46204", 39.771, -86.158, "US" },
    { "64105", 39.102, -94.583, "US" },    { "68102", 41.259, -95.934, "US" },
    { "73102", 35.470, -97.519, "US" },    { "32801", 28.542, -81.379, "US" },
    { "T2P 1J9", 51.047, -114.066, "CA" }, { "K1P 1J1", 45.421, -75.700, "CA" },
    { "R3C 4T3", 49.895, -97.138, "CA" },  { "B3J 1S9", 44.648, -63.575, "CA" },
};

// An equidistant conic projection of the sphere, standard parallels 33 and 45 degrees north,
// about the 96th meridian west: scale errors stay within about 2% from Florida to Canada.
constexpr double kEarthRadiusMiles = 3958.8;
constexpr double kCentralMeridian = -96.0;
constexpr double kFirstParallel = 33.0;
constexpr double kSecondParallel = 45.0;
// The origin's parallel, south of every place, and a shift that keeps x above 0 as far west as
// Alaska's panhandle.
constexpr double kOriginParallel = 20.0;
constexpr double kFalseEasting = 3000.0;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

namespace ZipPlaces {

std::span<const ZipPlace> all()
{
    return kPlaces;
}

Planar planar(double latitude, double longitude)
{
    const double phi1 = radians(kFirstParallel);
    const double phi2 = radians(kSecondParallel);
    const double n = (std::cos(phi1) - std::cos(phi2)) / (phi2 - phi1);
    const double g = std::cos(phi1) / n + phi1;
    const double rho = kEarthRadiusMiles * (g - radians(latitude));
    const double rho0 = kEarthRadiusMiles * (g - radians(kOriginParallel));
    const double theta = n * radians(longitude - kCentralMeridian);
    return { kFalseEasting + rho * std::sin(theta), rho0 - rho * std::cos(theta) };
}

QString countryCode(const QString &mailCountry)
{
    const QString country = mailCountry.trimmed().toUpper();
    if (country == u"CANADA" || country == u"CA")
        return QStringLiteral("CA");
    if (country.isEmpty() || country == u"USA" || country == u"US" || country == u"UNITED STATES")
        return QStringLiteral("US");
    return country.left(2);
}

QString normalizedZip(const QString &typed)
{
    const QString zip = typed.trimmed().toUpper();
    // "M5V2T6": letter, digit, letter, digit, letter, digit.
    if (zip.size() == 6 && zip.at(0).isLetter() && zip.at(1).isDigit() && zip.at(2).isLetter())
        return zip.left(3) + u' ' + zip.mid(3);
    return zip;
}

} // namespace ZipPlaces
