// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// The client's per-user folder, named once for the client and for the programs that exchange
// files with it (the design studio finds the client's hand-over folder through it).

inline constexpr char kClientDataSubfolder[] = "TAVO/TAVO-Zidede/";
inline constexpr char kClientHandOverSubfolder[] = "Temp/";

// The client's per-user folder under a data location, with a trailing '/'; empty for an empty
// location.
inline QString ClientDataFolderIn(const QString &dataLocation)
{
    if (dataLocation.isEmpty())
        return {};
    const QString location = dataLocation.endsWith(u'/') ? dataLocation : dataLocation + u'/';
    return location + QLatin1String(kClientDataSubfolder);
}

// The folder where the client leaves pictures for the studio and polls for the results, with
// a trailing '/'; empty for an empty location.
inline QString ClientHandOverFolderIn(const QString &dataLocation)
{
    const QString data = ClientDataFolderIn(dataLocation);
    return data.isEmpty() ? data : data + QLatin1String(kClientHandOverSubfolder);
}
