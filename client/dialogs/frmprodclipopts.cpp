// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmprodclipopts.h"

#include "client/base/settings.h"
#include "client/print/reportoptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

// Lets the user pick which product fields go to the clipboard and remembers the picks in
// Settings.ProductClipOptions. A single table drives it all: the position of an entry gives its
// bit, its place in the grid and its index in FieldBoxes. Go writes the picks to the settings and
// reports 0 through the caller's reference, while every form of cancelling ends in reject, which
// reports 1 and leaves the settings alone.
constexpr int TextWidth = 360;
// The grid fills downwards before it moves right. Fields 0 to 8 make the first column, and field
// 9, Pricing, starts the second at row 0.
constexpr int FieldsPerColumn = 9;

// The name becomes the check box's object name and is never translated. The caption is only marked
// for translation in the table and is translated by tr when the box is made, so the context given
// there must remain this dialog's class name.
struct ClipField
{
    const char *name;
    const char *caption;
};

// Bit n of Settings.ProductClipOptions is field n.
const ClipField kClipFields[] = {
    { "ItemNum", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "Item Number") },
    { "TPC", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "TPC") },
    { "LineName", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "Line Name") },
    { "CatalogInfo", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "Catalog Information") },
    { "TAVONum", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "TAVO Number") },
    { "Category", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "Category") },
    { "Description", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "Description") },
    { "Colors", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "Colors") },
    { "Themes", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "Themes") },
    { "Pricing", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "Pricing") },
    { "PriceCode", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "Price Code") },
    { "ExtraCharges", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "Extra Charges") },
    { "DecorationInfo", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "Decoration Information") },
    { "Packaging", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "Packaging") },
    { "OtherInfo", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "Other Information") },
    { "Comment", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "Comment") },
    { "Picture", QT_TRANSLATE_NOOP("TfrmProdClipOpts", "Product Picture") },
};

// Both notes share one fixed width, so their text wraps alike and the layout can work out their
// height.
QLabel *noteLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFixedWidth(TextWidth);
    return label;
}

} // namespace

// The reference is kept for the life of the dialog, so the caller's variable must outlive it. It
// gets its value when the dialog is finished, not here.
TfrmProdClipOpts::TfrmProdClipOpts(QWidget *owner, int &cancelled)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , FieldsGroup(new QGroupBox(tr(" Product Copy to Clipboard Fields "), this))
    , Label1(noteLabel(tr("Select the fields below that you wish to copy to the Windows "
                          "clipboard.  These selections will be saved for future use."),
                       this))
    , Label2(noteLabel(tr("Note: To paste the product picture into another program, use Paste "
                          "Special in that program and choose the Bitmap format."),
                       this))
    , GoBtn(new QPushButton(tr("&Go"), this))
    , CancelBtn(new QPushButton(tr("&Cancel"), this))
    , m_cancelled(cancelled)
{
    setWindowTitle(tr("Product Copy to Clipboard Options"));
    FieldsGroup->setObjectName(QStringLiteral("FieldsGroup"));
    GoBtn->setObjectName(QStringLiteral("GoBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto *grid = new QGridLayout(FieldsGroup);
    for (int n = 0; n < int(std::size(kClipFields)); ++n) {
        auto *box = new QCheckBox(tr(kClipFields[n].caption), FieldsGroup);
        box->setObjectName(QLatin1String(kClipFields[n].name));
        // Entry n uses the bit 1 << n: ItemNum is 1, Pricing is 512 and Picture, entry 16, is
        // 65536. Inserting or reordering entries would make saved options point to other fields; a
        // new one belongs at the end.
        box->setChecked(ClipFieldChecked(Settings.ProductClipOptions, 1 << n));
        grid->addWidget(box, n % FieldsPerColumn, n / FieldsPerColumn);
        // Appended in table order, which lets GoBtnClick find the bit again from the index alone.
        FieldBoxes.append(box);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(GoBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FieldsGroup);
    layout->addWidget(Label2);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    GoBtn->setDefault(true);
    connect(GoBtn, &QPushButton::clicked, this, &TfrmProdClipOpts::GoBtnClick);
    // Connected to this class's reject, so the button takes the same path as Esc and the title
    // bar, which reach it through the virtual call.
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmProdClipOpts::reject);
}

void TfrmProdClipOpts::GoBtnClick()
{
    QList<OptionCheck> checks;
    // The bits are formed as in the constructor, and unchecked boxes are included, so the new
    // value replaces the old one completely.
    for (int n = 0; n < FieldBoxes.size(); ++n)
        checks.append({ 1 << n, FieldBoxes.at(n)->isChecked() });
    Settings.ProductClipOptions = ClipFieldOptions(checks);
    m_cancelled = 0;
    accept();
}

// "&Cancel", Esc and the title-bar button alike.
void TfrmProdClipOpts::reject()
{
    // Set before the base call, because that call ends the dialog and emits its finishing signals;
    // whatever they trigger already sees the result.
    m_cancelled = 1;
    QDialog::reject();
}
