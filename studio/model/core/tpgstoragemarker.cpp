// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgstoragemarker.h"

#include <cstddef>

namespace studio {

// Turns a token kind into its text by indexing a table that follows the order of the enum's
// values, so both must change together; a value past the table gives an empty string.
const char *MarkerName(TpgStorageMarker marker)
{
    static const char *const names[] = {
        "FileVersion", "ElementStart", "ElementClose", "PropStart",      "PropClose", "IntValue",
        "FloatValue",  "StringValue",  "IntListValue", "FloatListValue", "EndOfFile",
    };
    const auto index = size_t(marker);
    return index < sizeof(names) / sizeof(names[0]) ? names[index] : "";
}

} // namespace studio
