// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/app/clientprogram.h"

#include "tests/support/preparedapplication.h"

#include <QApplication>
#include <QStyle>

#include <gtest/gtest.h>

TEST(ClientProgram, ShowsServerTextsAsWritten)
{
    // The style belongs to the whole application, so its name is taken before the check and set
    // again after it.
    const QString style = QApplication::style()->name();
    ExpectTextsFromOutsideShownPlain(PrepareClientApplication);
    QApplication::setStyle(style);
}
