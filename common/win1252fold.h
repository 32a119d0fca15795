// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// Text from outside (an imported file) made fit for a Windows-1252 record with as little loss
// as a reader notices: what Win1252Codec carries stays; a letter it does not carry whose
// canonical decomposition is a letter it carries followed by marks keeps that letter with
// every mark the codec carries on it, and only the others are left off (ř → r, ő → o, ș → s,
// ǖ → ü, é + dot below → é); so do the letters with a stroke or bar that have no
// decomposition (Ł → L, đ → d, ı → i); anything else becomes one '?' (a character beyond
// U+FFFF too), which marks where a letter was. The text is composed first (NFC), so a letter
// written with separate marks counts as the one it shows, and a mark that composes with
// nothing goes with the character before it. *changed tells whether the result shows
// otherwise than the text did. Every character of the result has a byte of its own
// (Win1252Codec::canEncode).
QString FoldToWin1252(const QString &text, bool *changed = nullptr);
