// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/framerenderoptions.h"

#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/render/tpgcanvas.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace studio {

// Lets the user switch the scene editor between two canvases with radio buttons. SetEditor goes
// from editor to buttons: it looks at the type of the current canvas and checks the matching one.
// A click goes the other way: rbRendererClick builds a new canvas and hands it over to the editor.
// The GDI button stays disabled and has no canvas behind it.
TfrRenderOptions::TfrRenderOptions(QWidget *parent)
    : TfrToolWin(parent)
{
    SetTitle(QStringLiteral("Render Options"));
    gbEngine = new QGroupBox(QStringLiteral("Choose rendering engine"), this);
    auto *layout = new QVBoxLayout(gbEngine);
    rbBasicRenderer = new QRadioButton(QStringLiteral("Basic (non-Razi) using only GDI"), gbEngine);
    rbGDIRenderer = new QRadioButton(QStringLiteral("GDI with Razi enhancements"), gbEngine);
    rbGDIRenderer->setEnabled(false);
    rbRaziRenderer = new QRadioButton(QStringLiteral("Full Razi engine"), gbEngine);
    layout->addWidget(rbBasicRenderer);
    layout->addWidget(rbGDIRenderer);
    layout->addWidget(rbRaziRenderer);
    Body()->addWidget(gbEngine);

    // Qt emits clicked for a user's click but not for setChecked, so checking a button in
    // SetEditor does not replace the canvas being shown.
    for (QRadioButton *button : { rbBasicRenderer, rbRaziRenderer })
        QObject::connect(button, &QRadioButton::clicked, this, [this] { rbRendererClick(); });
}

void TfrRenderOptions::SetEditor(TpgSceneEditor *editor)
{
    m_settingEditor = true;
    m_editor = editor;
    TpgCanvas *canvas = editor ? editor->Canvas() : nullptr;
    // With no editor, or a canvas of neither type, the buttons keep the state they had.
    if (dynamic_cast<TpgPainterCanvas *>(canvas))
        rbBasicRenderer->setChecked(true);
    else if (dynamic_cast<TpgBitmapCanvas *>(canvas))
        rbRaziRenderer->setChecked(true);
    m_settingEditor = false;
}

void TfrRenderOptions::rbRendererClick()
{
    if (m_settingEditor || !m_editor)
        return;
    if (rbBasicRenderer->isChecked())
        m_editor->SetCanvas(std::make_unique<TpgPainterCanvas>());
    else if (rbRaziRenderer->isChecked())
        m_editor->SetCanvas(std::make_unique<TpgBitmapCanvas>());
}

} // namespace studio
