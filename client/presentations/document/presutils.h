// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QStringView>
#include <Qt>

// Small text helpers of the publisher's pages and files.

// Paragraph `index` (from 0) of a text whose paragraphs are parted by CR LF CR LF. A paragraph
// keeps the CR LF CR of the separator that ends it; the separator's last LF is dropped, and
// CR LF CR LF as the text's first four characters parts nothing. True while a later paragraph
// has at least one character, so callers print paragraphs 0, 1, 2... until it returns false.
bool GetParagraph(QStringView text, QString &paragraph, int index);

// A bare file name without what follows its last '.' ("Quote.2009.tpp" is "Quote.2009"); a
// name without '.' unchanged.
QString RemoveFileExtension(QStringView name);

// The choice of a Left / Center / Right box: 1 centred, 2 right, anything else left.
Qt::Alignment AlignmentFromIndex(int index);

// The most of one text block (an item's description, a note, a letter) that is laid out, some
// twenty pages of type, on a page or in an edit box: a longer text is cut there when it is
// shown, so that a run-away text costs bounded time, and kept whole in the document. A
// supplier block's fields, taken from the server's answer, are kept only as far as this.
inline constexpr qsizetype kMaxLaidOutChars = 64 * 1024;
