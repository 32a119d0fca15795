// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/support/preparedapplication.h"

#include "platform/inerttext.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

// Applies prepare to the running application, then checks that a label left at its default format
// keeps markup as literal text.
void ExpectTextsFromOutsideShownPlain(const std::function<void(QApplication &)> &prepare)
{
    ASSERT_EQ(InertText::installed(*qApp), nullptr) << "the test main installs no guard";
    prepare(*qApp);
    // Owning the guard here removes it at the end of the scope, after the label declared later is
    // gone.
    const std::unique_ptr<QObject> guard(InertText::installed(*qApp));
    EXPECT_NE(guard, nullptr) << "the program shows texts from outside as rich text";

    const QString text = QStringLiteral("<img src=\"x\"><b>Sale</b> <a href=\"file:///\">now</a>");
    QLabel label;
    label.show();
    label.setText(text);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), text);
}
