// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presutils.h"

#include "tests/support/testdata.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Checks the plain text helpers for presentations against tables of literal input and expected
// output. GetParagraph is tested twice, first by single index and then in the loop its return
// value is made for, where that value says whether another paragraph follows. The other tests
// cover cutting a file extension and turning an index into an alignment, with the inputs at and
// past the edges.
TEST(PresUtils, GetParagraphSplitsAtCrLfCrLf)
{
    struct Case
    {
        const char *text;
        int index;
        const char *paragraph;
        bool more;
    };
    // A paragraph keeps the first three characters of its separator and loses the last line feed.
    // In "A\r\n\r\n\r\nB" the second separator is found at offset 3, inside the first, so
    // paragraph 1 starts at offset 5 and is just "\r".
    const Case cases[] = {
        { "AB\r\n\r\nCD", 0, "AB\r\n\r", true },
        { "AB\r\n\r\nCD", 1, "CD", false },
        { "AB\r\n\r\nCD", 2, "", false },
        { "A\r\n\r\nB", 0, "A\r\n\r", true },
        { "A\r\n\r\nB", 1, "B", false },
        { "Plain text", 0, "Plain text", false },
        { "Plain text", 1, "", false },
        { "", 0, "", false },
        // At the very start CR LF CR LF parts nothing.
        { "\r\n\r\nX", 0, "\r\n\r\nX", false },
        // A closing separator leads to no further paragraph.
        { "A\r\n\r\n", 0, "A\r\n\r", false },
        // A single line break stays inside its paragraph.
        { "A\r\nB\r\n\r\nC", 0, "A\r\nB\r\n\r", true },
        // Three line breaks: the second separator overlaps the first.
        { "A\r\n\r\n\r\nB", 0, "A\r\n\r", true },
        { "A\r\n\r\n\r\nB", 1, "\r", true },
        { "A\r\n\r\n\r\nB", 2, "B", false },
    };
    for (const Case &c : cases) {
        // Starting from text that is not empty proves that an index past the end clears the
        // output.
        QString paragraph = QStringLiteral("left over");
        const bool more = GetParagraph(QString::fromLatin1(c.text), paragraph, c.index);
        EXPECT_EQ(paragraph, QString::fromLatin1(c.paragraph))
            << QByteArray(c.text).toPercentEncoding().constData() << " #" << c.index;
        EXPECT_EQ(more, c.more) << QByteArray(c.text).toPercentEncoding().constData() << " #"
                                << c.index;
    }
}

TEST(PresUtils, GetParagraphLoopVisitsEveryParagraphOnce)
{
    const QString text = QStringLiteral("Dear client,\r\n\r\nour offer.\r\n\r\nRegards");
    QStringList paragraphs;
    QString paragraph;
    int index = 0;
    bool more = true;
    // The last paragraph comes with false, so it must be stored before the condition is tested
    // again.
    while (more) {
        more = GetParagraph(text, paragraph, index++);
        paragraphs << paragraph;
    }
    EXPECT_EQ(paragraphs,
              QStringList({ QStringLiteral("Dear client,\r\n\r"),
                            QStringLiteral("our offer.\r\n\r"), QStringLiteral("Regards") }));
}

TEST(PresUtils, RemoveFileExtensionCutsFromTheLastPoint)
{
    const struct
    {
        const char *name;
        const char *result;
    } cases[] = {
        { "Quote.2009.tpp", "Quote.2009" },
        { "Quote.tpp", "Quote" },
        { "Quote", "Quote" },
        { ".tpt", "" },
        { "Quote.", "Quote" },
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(RemoveFileExtension(QString::fromLatin1(c.name)), QString::fromLatin1(c.result))
            << c.name;
}

TEST(PresUtils, AlignmentFromIndexFollowsLeftCenterRight)
{
    EXPECT_EQ(AlignmentFromIndex(0), Qt::Alignment(Qt::AlignLeft));
    EXPECT_EQ(AlignmentFromIndex(1), Qt::Alignment(Qt::AlignHCenter));
    EXPECT_EQ(AlignmentFromIndex(2), Qt::Alignment(Qt::AlignRight));
    // Indexes on either side of 0 to 2 fall back to left.
    EXPECT_EQ(AlignmentFromIndex(-1), Qt::Alignment(Qt::AlignLeft));
    EXPECT_EQ(AlignmentFromIndex(3), Qt::Alignment(Qt::AlignLeft));
}

} // namespace
