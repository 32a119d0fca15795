// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/ui/tools/frametoolwin.h"

class QGroupBox;
class QRadioButton;

namespace studio {

class TpgSceneEditor;

// Which canvas the scene editor draws with: the painter canvas (drawn straight onto the view)
// or the bitmap canvas (the studio's own picture, copied out).
class TfrRenderOptions : public TfrToolWin
{
public:
    explicit TfrRenderOptions(QWidget *parent = nullptr);

    TpgSceneEditor *Editor() const { return m_editor; }
    // Not owned; checks the button of the editor's canvas.
    void SetEditor(TpgSceneEditor *editor);
    void rbRendererClick();

    QGroupBox *gbEngine = nullptr;
    QRadioButton *rbBasicRenderer = nullptr;
    QRadioButton *rbGDIRenderer = nullptr;
    QRadioButton *rbRaziRenderer = nullptr;

private:
    TpgSceneEditor *m_editor = nullptr;
    bool m_settingEditor = false;
};

} // namespace studio
