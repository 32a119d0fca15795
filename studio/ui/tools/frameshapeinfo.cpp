// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/frameshapeinfo.h"

#include "studio/model/core/tpgstringprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpggraphic.h"
#include "studio/model/scene/tpgpaintable.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgtext.h"
#include "studio/ui/tools/frameselectcolor.h"
#include "studio/view/editor/tpgsceneeditor.h"

#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace studio {

// Shows a scene element's colours and text settings and writes the user's edits back to the model.
// SetScene and SetElement choose what is displayed, and Refresh copies it from the element into
// the controls. Edits take two routes: colours go to the element found by m_elementId, while text
// and font go to the first element selected in the editor. Text edits therefore need SetEditor as
// well, and the owner has to keep the displayed element and the selection in step. m_refreshing
// keeps the text handlers from writing while Refresh fills the controls.
TfrShapeInfo::TfrShapeInfo(QWidget *parent)
    : TfrToolWin(parent)
{
    SetTitle(QString());
    frFillColor = new TfrSelectColor(this);
    frFillColor->SetTitle(QStringLiteral("Fill Color:"));
    frFillColor->btnPick->hide();
    Body()->addWidget(frFillColor);
    frStrokeColor = new TfrSelectColor(this);
    frStrokeColor->SetTitle(QStringLiteral("Stroke Color:"));
    frStrokeColor->btnPick->hide();
    Body()->addWidget(frStrokeColor);

    TextPropertyBox = new QGroupBox(QStringLiteral("Text Settings:"), this);
    auto *form = new QFormLayout(TextPropertyBox);
    Txt = new QLineEdit(TextPropertyBox);
    form->addRow(QStringLiteral("Text:"), Txt);
    FontName = new QLineEdit(TextPropertyBox);
    FontName->setReadOnly(true);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(FontName);
    btnSelectFont = new QToolButton(TextPropertyBox);
    btnSelectFont->setText(QStringLiteral("..."));
    btnSelectFont->setToolTip(QStringLiteral("Select font"));
    fontRow->addWidget(btnSelectFont);
    form->addRow(QStringLiteral("Font:"), fontRow);
    FontSize = new QLineEdit(TextPropertyBox);
    // Digits only, no more than the largest size has.
    const QString digits
        = QStringLiteral("[0-9]{0,%1}").arg(QString::number(kMaxTypedFontSize).size());
    // With 9999 as the largest size the pattern is [0-9]{0,4}. It accepts an empty box, so
    // editingFinished is still emitted and FontSizeChange can put the old size back. It also
    // accepts 0, which is why FontSizeChange checks the range itself.
    FontSize->setValidator(new QRegularExpressionValidator(QRegularExpression(digits), FontSize));
    form->addRow(QStringLiteral("Size:"), FontSize);
    Body()->addWidget(TextPropertyBox);

    lbShapeId = new QLabel(this);
    lbShapeName = new QLabel(this);
    edStrokeWidth = new QLineEdit(this);
    rgStrokeType = new QGroupBox(QStringLiteral("Stroke Type:"), this);
    auto *strokeTypes = new QVBoxLayout(rgStrokeType);
    strokeTypes->addWidget(new QRadioButton(QStringLiteral("No Stroke"), rgStrokeType));
    strokeTypes->addWidget(new QRadioButton(QStringLiteral("Color"), rgStrokeType));
    rgFillType = new QGroupBox(QStringLiteral("Fill Type:"), this);
    auto *fillTypes = new QVBoxLayout(rgFillType);
    fillTypes->addWidget(new QRadioButton(QStringLiteral("No Fill"), rgFillType));
    fillTypes->addWidget(new QRadioButton(QStringLiteral("Color"), rgFillType));
    for (QWidget *hidden :
         { static_cast<QWidget *>(lbShapeId), static_cast<QWidget *>(lbShapeName),
           static_cast<QWidget *>(edStrokeWidth), static_cast<QWidget *>(rgStrokeType),
           static_cast<QWidget *>(rgFillType) })
        hidden->hide();

    frFillColor->OnUserChange = [this](TfrSelectColor *) { WriteFill(); };
    frStrokeColor->OnUserChange = [this](TfrSelectColor *) { WriteStroke(); };
    // textEdited reports typing only, unlike textChanged, so the setText in Refresh does not write
    // the text back to the model.
    QObject::connect(Txt, &QLineEdit::textEdited, this, [this] { TxtChange(); });
    QObject::connect(FontSize, &QLineEdit::editingFinished, this, [this] { FontSizeChange(); });
    QObject::connect(btnSelectFont, &QToolButton::clicked, this, [this] { btnSelectFontClick(); });
    Refresh();
}

void TfrShapeInfo::SetScene(TpgScene *scene)
{
    if (scene == m_scene)
        return;
    m_scene = scene;
    // An id has meaning only within its scene; kept, it could name an unrelated element of the new
    // one.
    m_elementId = 0;
    Refresh();
}

void TfrShapeInfo::SetElement(int32_t elementId)
{
    // Always shown afresh: a new picture's elements take the ids of those it replaced, so the
    // same id may name another element.
    m_elementId = elementId;
    Refresh();
}

TpgPaintable *TfrShapeInfo::Element() const
{
    if (!m_scene || m_elementId == 0)
        return nullptr;
    TpgElement *element = m_scene->FindElement(m_elementId);
    // The model's own class information is checked first because the static_cast below does no
    // check of its own.
    if (!element || !element->Class().InheritsFrom(&TpgPaintable::StaticClass))
        return nullptr;
    return static_cast<TpgPaintable *>(element);
}

void TfrShapeInfo::Refresh()
{
    m_refreshing = true;
    TpgPaintable *element = Element();
    // Without an element only the title and the id and name labels are cleared; the other controls
    // stay as they were. WriteFill and WriteStroke then do nothing, since they look the element up
    // again.
    if (!element) {
        SetTitle(QString());
        lbShapeId->clear();
        lbShapeName->clear();
        m_refreshing = false;
        return;
    }
    // The class name without its "Tpg".
    const QString title = QString::fromLatin1(element->Class().name).mid(3);
    SetTitle(title);
    lbShapeId->setText(QString::number(element->Id()));
    lbShapeName->setText(QString::fromStdString(element->GetName()->GetValue()));

    TpgPaintProp *fill = element->GetFill();
    // A chooser is shown only for a plain colour. For other kinds of paint it is hidden, so the
    // user cannot overwrite them with a colour from here.
    frFillColor->setHidden(fill->GetKind() != pkColor);
    if (fill->GetKind() == pkColor)
        frFillColor->SetSelectColor32(fill->GetColor());
    TpgPaintProp *stroke = element->GetStroke();
    frStrokeColor->setHidden(stroke->GetKind() != pkColor);
    if (stroke->GetKind() == pkColor)
        frStrokeColor->SetSelectColor32(stroke->GetColor());

    // The shortened class name doubles as the type test: TpgText gives "Text". The cast to TpgText
    // below relies on it, so changing how the title is formed also changes which elements get the
    // text settings.
    const bool isText = title == QLatin1String("Text");
    TextPropertyBox->setHidden(!isText);
    if (isText) {
        FontName->setText(QString::fromStdString(element->GetFontFamily()->GetValue()));
        // The box shows whole sizes only: 12.5 appears as 13. The element keeps 12.5 until the
        // user types a size, because setText leaves the box unmodified and FontSizeChange ignores
        // an unmodified box.
        FontSize->setText(QString::number(std::lround(element->GetFontSize()->GetValue())));
        Txt->setText(static_cast<TpgText *>(element)->DisplayText());
        frFillColor->SetTitle(QStringLiteral("Text Fill Color:"));
    } else {
        frFillColor->SetTitle(QStringLiteral("Fill Color:"));
    }
    m_refreshing = false;
}

void TfrShapeInfo::WriteFill()
{
    // The element is looked up at the moment of writing; if it is gone, the change is dropped.
    if (TpgPaintable *element = Element())
        element->GetFill()->SetColor(element, frFillColor->SelectColor32());
}

void TfrShapeInfo::WriteStroke()
{
    if (TpgPaintable *element = Element())
        element->GetStroke()->SetColor(element, frStrokeColor->SelectColor32());
}

bool TfrShapeInfo::EditSelectedText(const std::function<void(TpgText &)> &edit)
{
    if (!m_editor || m_editor->Selection().IsEmpty())
        return false;
    // Only the first selected element is edited; further ones are left alone.
    TpgSelector *selector = m_editor->Selection().Item(0);
    TpgGraphic *element = selector->Element();
    if (!element || !element->Class().InheritsFrom(&TpgText::StaticClass))
        return false;
    edit(*static_cast<TpgText *>(element));
    // Done after the edit, because new text or a new font can change the extent that the selection
    // frame has to enclose.
    selector->Rebuild();
    return true;
}

void TfrShapeInfo::TxtChange()
{
    if (m_refreshing)
        return;
    EditSelectedText(
        [this](TpgText &text) { text.Text()->SetValue(&text, Txt->text().toStdString()); });
}

void TfrShapeInfo::FontSizeChange()
{
    if (m_refreshing || !FontSize->isModified())
        return;
    // Enter and then leaving the box can each report a finished edit. Clearing the flag makes the
    // second report return early.
    FontSize->setModified(false);
    bool ok = false;
    const int size = FontSize->text().toInt(&ok);
    const auto write = [size](TpgText &text) { text.GetFontSize()->SetValue(&text, double(size)); };
    // The tests run left to right, so the model is touched only by a valid size. Empty input fails
    // the conversion and 0 fails the range; both lead to Refresh, which restores the displayed
    // size.
    if (!ok || size < 1 || size > kMaxTypedFontSize || !EditSelectedText(write))
        Refresh();
}

void TfrShapeInfo::btnSelectFontClick()
{
    QFont initial(FontName->text());
    bool sizeOk = false;
    const int size = FontSize->text().toInt(&sizeOk);
    // QFont needs a point size above 0, so with an empty or zero box the dialog starts at the
    // font's default size.
    if (sizeOk && size > 0)
        initial.setPointSize(size);
    const std::optional<QFont> chosen = ChooseFont ? ChooseFont(initial) : RunFontDialog(initial);
    if (!chosen)
        return;
    // Setting the boxes from code emits no textEdited and leaves FontSize unmodified, so the size
    // is not written a second time when the user leaves that box.
    FontName->setText(chosen->family());
    const int chosenSize
        = chosen->pointSize() > 0 ? chosen->pointSize() : int(std::lround(chosen->pointSizeF()));
    FontSize->setText(QString::number(chosenSize));
    // Family and size go in one edit, so the selection frame is rebuilt once, with both in place.
    EditSelectedText([&](TpgText &text) {
        text.GetFontFamily()->SetValue(&text, chosen->family().toStdString());
        text.GetFontSize()->SetValue(&text, double(chosenSize));
    });
}

std::optional<QFont> TfrShapeInfo::RunFontDialog(const QFont &initial)
{
    bool ok = false;
    const QFont font
        = QFontDialog::getFont(&ok, initial, this, QString(), QFontDialog::ScalableFonts);
    // On cancel getFont still returns a font, so only the flag tells a cancelled dialog from a
    // confirmed one.
    if (!ok)
        return std::nullopt;
    return font;
}

} // namespace studio
