// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/document/presfontchoice.h"

#include "client/base/messageboxes.h"
#include "client/base/win1252validator.h"
#include "client/presentations/document/presentationfile.h"
#include "common/win1252codec.h"

#include <QFontDialog>

#include <algorithm>

// Converts between the document's font records and Qt fonts, and carries a user's choice from the
// font dialog back to a record. A chosen font has its family name checked against Windows-1252
// first, and only a name that passes is converted, on top of a base record. Both directions clamp
// the size to the same 5 to 14 points.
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
    // Starting from a copy of base keeps the fields not assigned below, such as the colour.
    PresFontRecord record = base;
    record.name = Win1252Codec::fromUnicode(font.family());
    // A font sized in pixels reports -1 from both calls: int(-1 + 0.5) is 0, which the clamp then
    // raises to 5.
    const int points = font.pointSize() > 0 ? font.pointSize() : int(font.pointSizeF() + 0.5);
    record.size = std::clamp(points, kPresFontMinSize, kPresFontMaxSize);
    // The height must follow the clamped size; otherwise the record would pair the new size with
    // base's height.
    record.height = FontHeightForSize(record.size);
    record.style = (font.bold() ? PresFontRecord::Bold : 0)
        | (font.italic() ? PresFontRecord::Italic : 0)
        | (font.underline() ? PresFontRecord::Underline : 0)
        | (font.strikeOut() ? PresFontRecord::StrikeOut : 0);
    return record;
}

std::optional<QFont> ChoosePresFont(const QFont &initial, QWidget *owner)
{
    // getFont returns a font even when the dialog is cancelled, so this flag is the only way to
    // tell the two apart.
    bool ok = false;
    const QFont chosen
        = QFontDialog::getFont(&ok, initial, owner, QString(), QFontDialog::ScalableFonts);
    if (!ok)
        return std::nullopt;
    return chosen;
}

std::optional<PresFontRecord> TakeChosenPresFont(const QFont &chosen, const PresFontRecord &base,
                                                 QWidget *owner)
{
    // The check works on its own copy, and the message reads the full name from chosen again.
    QString family = chosen.family();
    const QString uncarried = Win1252Validator::takeUncarried(family);
    if (!uncarried.isEmpty()) {
        ShowInfoBox(QStringLiteral("Font not changed"),
                    QStringLiteral("The font \u201c%1\u201d cannot be kept in a presentation, "
                                   "which keeps only Western European (Windows-1252) "
                                   "characters: without \u201c%2\u201d its name would name no "
                                   "font. The font was not changed; please choose another.")
                        .arg(chosen.family(), uncarried),
                    owner);
        return std::nullopt;
    }
    return PresFontFromQFont(chosen, base);
}
