// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/document/presfontchoice.h"

#include "client/presentations/document/presentationfile.h"
#include "common/win1252codec.h"

#include <QFontDialog>

#include <algorithm>

QFont PresFontToQFont(const PresFontRecord &record)
{
    QFont font(Win1252Codec::toUnicode(record.name));
    font.setPointSize(std::clamp<int>(record.size, kPresFontMinSize, kPresFontMaxSize));
    font.setBold(record.style & PresFontRecord::Bold);
    font.setItalic(record.style & PresFontRecord::Italic);
    font.setUnderline(record.style & PresFontRecord::Underline);
    font.setStrikeOut(record.style & PresFontRecord::StrikeOut);
    return font;
}

PresFontRecord PresFontFromQFont(const QFont &font, const PresFontRecord &base)
{
    PresFontRecord record = base;
    record.name = Win1252Codec::fromUnicode(font.family());
    const int points = font.pointSize() > 0 ? font.pointSize() : int(font.pointSizeF() + 0.5);
    record.size = std::clamp(points, kPresFontMinSize, kPresFontMaxSize);
    record.height = FontHeightForSize(record.size);
    record.style = (font.bold() ? PresFontRecord::Bold : 0)
        | (font.italic() ? PresFontRecord::Italic : 0)
        | (font.underline() ? PresFontRecord::Underline : 0)
        | (font.strikeOut() ? PresFontRecord::StrikeOut : 0);
    return record;
}

std::optional<PresFontRecord> ChoosePresFont(const PresFontRecord &initial, QWidget *owner)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, PresFontToQFont(initial), owner, QString(),
                                              QFontDialog::ScalableFonts);
    if (!ok)
        return std::nullopt;
    return PresFontFromQFont(chosen, initial);
}
