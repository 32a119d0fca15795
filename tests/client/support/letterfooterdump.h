// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// The footer TdmPrint draws at the foot of a Letter page with half-inch margins, as
// report::DumpDocument writes it, under the settings the report tests set: Arial, the company
// "Acme Promotions" (4321), the clock at March 5, 2024, 3:07 pm. Goldens of whole pages end
// each page with it:
//
//   const QString expected = QString::fromUtf8(R"golden(page 8.50 11.00
//   ...
//   )golden") + LetterFooterDump();
inline QString LetterFooterDump()
{
    return QString::fromUtf8(R"golden(line 0.50 10.07 8.00 10.07 pen=0.75
text 0.50 10.21 w=0.86 "Arial" 9 "TAVO Zidede™"
text 6.89 10.21 w=1.11 "Arial" 8 "March 5,2024 3:07 pm"
text 0.50 10.34 w=1.64 "Arial" 6 "Copyright © 2024 TAVO.  All rights reserved."
text 7.08 10.34 w=0.92 "Arial" 6 "Acme Promotions (4321)"
)golden");
}
