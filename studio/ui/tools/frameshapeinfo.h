// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/ui/tools/frametoolwin.h"

#include <QFont>

#include <cstdint>
#include <functional>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace studio {

class TfrSelectColor;
class TpgPaintable;
class TpgScene;
class TpgSceneEditor;
class TpgText;

// Shows one element of the scene and edits its fill and stroke colours and, for a text, its
// text and font. Colour changes go into the element through the model's setters, so every
// listener of the scene hears them.
class TfrShapeInfo : public TfrToolWin
{
public:
    // Asks for a font starting at the given one; nothing when cancelled.
    using FontChooser = std::function<std::optional<QFont>(const QFont &initial)>;

    explicit TfrShapeInfo(QWidget *parent = nullptr);

    TpgScene *Scene() const { return m_scene; }
    // Not owned. A different scene shows no element.
    void SetScene(TpgScene *scene);
    int32_t ElementId() const { return m_elementId; }
    // 0 shows none.
    void SetElement(int32_t elementId);
    // Not owned; its first selected element is the text the text settings change.
    void SetEditor(TpgSceneEditor *editor) { m_editor = editor; }

    void TxtChange();
    // A size typed into FontSize (Enter or leaving the box): a whole number from 1 to
    // kMaxTypedFontSize goes to the selected text; anything else (or no text selected any
    // more) shows the text's size again.
    void FontSizeChange();
    void btnSelectFontClick();

    static constexpr int kMaxTypedFontSize = 9999;

    // Empty: a font dialog of TrueType (scalable) fonts.
    FontChooser ChooseFont;

    TfrSelectColor *frFillColor = nullptr;
    TfrSelectColor *frStrokeColor = nullptr;
    QGroupBox *TextPropertyBox = nullptr;
    QLineEdit *Txt = nullptr;
    QLineEdit *FontName = nullptr;
    QLineEdit *FontSize = nullptr;
    QToolButton *btnSelectFont = nullptr;
    // Never shown.
    QLabel *lbShapeId = nullptr;
    QLabel *lbShapeName = nullptr;
    QLineEdit *edStrokeWidth = nullptr;
    QGroupBox *rgStrokeType = nullptr;
    QGroupBox *rgFillType = nullptr;

private:
    // Looked up by id on every use: the element may have been freed since it was shown.
    TpgPaintable *Element() const;
    void Refresh();
    void WriteFill();
    void WriteStroke();
    // Edits the editor's first selected element when it is a text, then rebuilds its frame;
    // false when there is no such text.
    bool EditSelectedText(const std::function<void(TpgText &)> &edit);
    std::optional<QFont> RunFontDialog(const QFont &initial);

    TpgScene *m_scene = nullptr;
    TpgSceneEditor *m_editor = nullptr;
    int32_t m_elementId = 0;
    bool m_refreshing = false;
};

} // namespace studio
