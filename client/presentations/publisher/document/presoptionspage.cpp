// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/document/presfontchoice.h"
#include "client/presentations/publisher/document/presformatreset.h"
#include "client/presentations/render/prescolors.h"
#include "common/win1252codec.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds the four formatting tabs and keeps their controls in step with the document. Simple
// fields use the base class's bindings. Fonts and colours go through a dialog, which can be
// replaced by a function in the context, and are then written back through a member pointer or
// accessor. Each tab has a Reset button that leads to one shared method, which resets the
// document's values and then refreshes the page. The stored colour number is turned into a Qt
// colour name for the style sheet here.
void showPanelColor(QPushButton *panel, qint32 value)
{
    panel->setStyleSheet(
        QStringLiteral("background-color: %1;").arg(PresColorToQColor(value).name()));
}

// A column of check boxes in a titled group.
QGroupBox *newGroup(const QString &title, QWidget *parent, std::initializer_list<QWidget *> rows)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(group);
    // The rows were made before the group existed; adding them to its layout makes them its
    // children.
    for (QWidget *row : rows)
        layout->addWidget(row);
    return group;
}

// A box and the box that qualifies it, side by side.
QWidget *pair(QWidget *parent, QWidget *first, QWidget *second)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    // Without margins, a pair lines up with the single rows around it, also when one pair sits
    // inside another.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch();
    return row;
}

} // namespace

PresOptionsPage::PresOptionsPage(PublisherContext &context, QWidget *parent)
    : PresDocumentPage(context, parent)
{
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("OptionsPages"));
    tabs->addTab(newPageSetupTab(), tr("Page Setup"));
    // A single & would mark a shortcut letter in a tab's title; the doubled one is shown as one &.
    tabs->addTab(newFontsTab(), tr("Fonts && Colors"));
    tabs->addTab(newItemFormattingTab(), tr("Item Formatting"));
    tabs->addTab(newMiscellaneousTab(), tr("Miscellaneous"));
    (new QVBoxLayout(this))->addWidget(tabs);
}

// The tab travels as an int holding a PresFormatTab value, which reset casts back. It is not the
// tab widget's index, so the tabs could be reordered without changing what a button resets.
QPushButton *PresOptionsPage::newResetButton(const char *objectName, int tab, QWidget *parent)
{
    auto *button = new QPushButton(tr("&Reset"), parent);
    button->setObjectName(QLatin1String(objectName));
    button->setToolTip(tr("Reset formatting to the default settings"));
    connect(button, &QPushButton::clicked, this, [this, tab] { reset(tab); });
    return button;
}

// Builds the margins, layout style and orientation groups. Both sets of radio buttons are bound
// through button ids that translate directly into the document's values.
QWidget *PresOptionsPage::newPageSetupTab()
{
    using D = PresentationDocument;
    auto *tab = new QWidget(this);
    auto *margins = new QGroupBox(tr(" Margins "), tab);
    auto *marginForm = new QFormLayout(margins);
    // The margins are text in the document, so they are bound as plain lines like other text
    // fields.
    for (auto [name, caption, member] : { std::tuple("LeftMarg", tr("Left:"), &D::LeftMarg),
                                          std::tuple("TopMarg", tr("Top:"), &D::TopMarg),
                                          std::tuple("RightMarg", tr("Right:"), &D::RightMarg),
                                          std::tuple("BottomMarg", tr("Bottom:"), &D::BottomMarg),
                                          std::tuple("HeaderMarg", tr("Header:"), &D::HeaderMarg),
                                          std::tuple("FooterMarg", tr("Footer:"), &D::FooterMarg) })
        marginForm->addRow(caption, bindLine(name, member, 10));

    auto *layoutStyle = new QGroupBox(tr(" Layout Style "), tab);
    auto *styleLayout = new QVBoxLayout(layoutStyle);
    auto *styles = new QButtonGroup(this);
    for (auto [name, caption, style] :
         { std::tuple("LayoutStyle0", tr("Tile"), PresLayout::Tile),
           std::tuple("LayoutStyle1", tr("Standard"), PresLayout::Standard),
           std::tuple("LayoutStyle2", tr("Large Picture"), PresLayout::LargePicture),
           std::tuple("LayoutStyle3", tr("Summary"), PresLayout::Summary) }) {
        auto *button = new QRadioButton(caption, layoutStyle);
        button->setObjectName(QLatin1String(name));
        // The id is the enum's own value, which lets the binding below convert in both directions
        // with a cast.
        styles->addButton(button, int(style));
        // Only the Tile style has a setting of its own, so its button shares a row with the spin
        // box. The other styles are added alone and skip the rest of the loop body.
        if (style != PresLayout::Tile) {
            styleLayout->addWidget(button);
            continue;
        }
        // Created while the loop handles Tile, so Tile has to stay in the list: the bindings below
        // and showState use this pointer.
        m_tileProdsPerRow = new QSpinBox(layoutStyle);
        m_tileProdsPerRow->setObjectName(QStringLiteral("TileProdsPerRow"));
        // A spin box pulls a value outside its range to the nearest end, so a document holding 6
        // would be shown as 4. The default of 3 lies inside.
        m_tileProdsPerRow->setRange(2, 4);
        auto *perRow = new QLabel(tr("per row"), layoutStyle);
        styleLayout->addWidget(
            pair(layoutStyle, button, pair(layoutStyle, m_tileProdsPerRow, perRow)));
    }
    bindChoice(
        styles, [](const D &doc) { return int(doc.Layout); },
        [](D &doc, int id) { doc.Layout = PresLayout(id); });
    // Choosing a style decides whether the spin box can be used. showState reads the style from
    // the document, so this is connected after bindChoice.
    connect(styles, &QButtonGroup::idClicked, this, [this] {
        if (m_document)
            showState();
    });
    QSpinBox *perRow = m_tileProdsPerRow;
    bindShow([perRow](const D &doc) { perRow->setValue(doc.TileProdsPerRow); });
    connect(perRow, &QSpinBox::valueChanged, this,
            [this](int value) { writeDocument([&](D &doc) { doc.TileProdsPerRow = value; }); });

    auto *orientation = new QGroupBox(tr(" Page Orientation "), tab);
    auto *orientationLayout = new QVBoxLayout(orientation);
    auto *orientations = new QButtonGroup(this);
    for (auto [name, caption, landscape] : { std::tuple("Portrait", tr("Portrait"), false),
                                             std::tuple("Landscape", tr("Landscape"), true) }) {
        auto *button = new QRadioButton(caption, orientation);
        button->setObjectName(QLatin1String(name));
        // Landscape is id 1 and portrait id 0, matching the two conversions in the binding below.
        orientations->addButton(button, landscape ? 1 : 0);
        orientationLayout->addWidget(button);
    }
    bindChoice(
        orientations, [](const D &doc) { return doc.Options.Landscape ? 1 : 0; },
        [](D &doc, int id) { doc.Options.Landscape = id == 1; });

    auto *grid = new QGridLayout(tab);
    // The margins span both rows beside layout style and orientation, with the Reset button in the
    // row under them.
    grid->addWidget(margins, 0, 0, 2, 1);
    grid->addWidget(layoutStyle, 0, 1);
    grid->addWidget(orientation, 1, 1);
    grid->addWidget(newResetButton("Reset1Btn", int(PresFormatTab::PageSetup), tab), 2, 1,
                    Qt::AlignRight);
    // The empty fourth row takes the spare height and keeps the groups at the top.
    grid->setRowStretch(3, 1);
    return tab;
}

// Builds a row for each of the document's four fonts and a panel for each of its two background
// colours. A font's own colour sits in its row but is changed separately from the font.
QWidget *PresOptionsPage::newFontsTab()
{
    using D = PresentationDocument;
    auto *tab = new QWidget(this);
    auto *fonts = new QGroupBox(tr(" Font Setup "), tab);
    auto *fontGrid = new QGridLayout(fonts);
    // The prefix starts the row's object names: "Ban" gives BanFontName, BanFontSize and
    // BanFontBtn, while the empty one gives FontName, FontSize and FontBtn. The colour panel's
    // name is passed whole, as it does not follow that pattern.
    addFontRow(fontGrid, 0, tr("Default Text Font:"), "", &D::TextFont, "FontColor");
    addFontRow(fontGrid, 1, tr("Item Banner Font:"), "Ban", &D::BanFont, "BanForeClr");
    addFontRow(fontGrid, 2, tr("Price Grid Font:"), "Price", &D::PriceFont, "PrcGridForeClr");
    addFontRow(fontGrid, 3, tr("Signature Font:"), "Sig", &D::SigFont, "SigForeClr");

    auto *colors = new QGroupBox(tr(" Color Setup "), tab);
    auto *colorForm = new QFormLayout(colors);
    // The accessor returns a reference, so the same function serves for showing the colour and for
    // storing a new one.
    colorForm->addRow(
        tr("Item Banner Background Color:"),
        bindColorPanel("BanBackClr", [](D &doc) -> qint32 & { return doc.BanBackClr; }));
    colorForm->addRow(
        tr("Price Grid Background Color:"),
        bindColorPanel("PrcGridBackClr", [](D &doc) -> qint32 & { return doc.PrcGridBackClr; }));

    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(fonts);
    layout->addWidget(colors);
    layout->addWidget(newResetButton("Reset2Btn", int(PresFormatTab::FontsAndColors), tab), 0,
                      Qt::AlignRight);
    layout->addStretch();
    return tab;
}

// Adds one font's name, size, colour panel and Change button. The font is given as a pointer to a
// member, so the row works on whichever document is bound when it is shown or clicked.
void PresOptionsPage::addFontRow(QGridLayout *grid, int row, const QString &caption,
                                 const char *prefix, PresFontRecord PresentationDocument::*font,
                                 const char *panel)
{
    const QString p = QLatin1String(prefix);
    auto *name = new QLineEdit(this);
    name->setObjectName(p + u"FontName");
    // Name and size are for display only. Changes come through the font dialog, so that its name
    // check and size limits cannot be passed by.
    name->setReadOnly(true);
    auto *size = new QLineEdit(this);
    size->setObjectName(p + u"FontSize");
    size->setReadOnly(true);
    size->setMaximumWidth(40);
    // The name is stored in Windows-1252 and has to be decoded for display.
    bindShow([name, size, font](const PresentationDocument &doc) {
        name->setText(Win1252Codec::toUnicode((doc.*font).name));
        size->setText(QString::number((doc.*font).size));
    });
    auto *change = new QPushButton(tr("Change..."), this);
    // The text font's button has no prefix of its own.
    change->setObjectName(p.isEmpty() ? QStringLiteral("FontBtn") : p + u"FontBtn");
    connect(change, &QPushButton::clicked, this, [this, font] { chooseFont(font); });
    grid->addWidget(new QLabel(caption, this), row, 0);
    grid->addWidget(name, row, 1);
    grid->addWidget(size, row, 2);
    // The accessor reaches into the font record, so picking a colour here changes that one field
    // and leaves name, size and style alone.
    grid->addWidget(
        bindColorPanel(panel,
                       [font](PresentationDocument &doc) -> qint32 & { return (doc.*font).color; }),
        row, 3);
    grid->addWidget(change, row, 4);
}

// Makes a button that shows a colour and opens a colour choice when clicked. The accessor is
// copied into both lambdas and has to return a reference into the document it is given, never to a
// temporary.
QPushButton *PresOptionsPage::bindColorPanel(const char *objectName,
                                             std::function<qint32 &(PresentationDocument &)> color)
{
    auto *panel = new QPushButton(this);
    panel->setObjectName(QLatin1String(objectName));
    panel->setFixedSize(40, 20);
    // Shows run on the bound document only.
    bindShow([this, panel, color](const PresentationDocument &) {
        // The accessor needs a document it may change, which the const parameter is not, so the
        // bound document is passed instead.
        showPanelColor(panel, color(*m_document));
    });
    connect(panel, &QPushButton::clicked, this, [this, panel, color] {
        // The accessor is called on the document just below, so a click with none bound has to end
        // here.
        if (!m_document)
            return;
        const QColor initial = PresColorToQColor(color(*m_document));
        // Left empty, this means cancelled, whichever of the two ways of choosing is used.
        std::optional<QColor> chosen;
        // A chooser set in the context takes the place of Qt's dialog.
        if (m_context.chooseColor) {
            chosen = m_context.chooseColor(initial, this);
        } else {
            // Qt reports a cancelled dialog as an invalid colour, which is turned into the empty
            // optional here.
            const QColor picked = QColorDialog::getColor(initial, this);
            if (picked.isValid())
                chosen = picked;
        }
        // The panel keeps its colour when the dialog is cancelled, but the document counts as
        // changed either way.
        writeDocument([&](PresentationDocument &doc) {
            if (chosen)
                color(doc) = PresColorValue(*chosen);
        });
        // The colour is read back from the document, so the panel shows what was stored, or the
        // old colour after a cancel.
        showPanelColor(panel, color(*m_document));
    });
    return panel;
}

// Runs one font through the dialog, the name check and the write. A cancelled dialog or a refused
// name returns early, before anything is written, so in contrast to the colour panels neither of
// them touches the document.
void PresOptionsPage::chooseFont(PresFontRecord PresentationDocument::*font)
{
    if (!m_document)
        return;
    // A copy and not a reference: it is the dialog's starting font, the base for the converted
    // record, and the source of the colour put back during the write.
    const PresFontRecord initial = m_document->*font;
    // As with colours, a chooser in the context is used when there is one.
    const std::optional<QFont> picked = m_context.chooseFont
        ? m_context.chooseFont(PresFontToQFont(initial), this)
        : ChoosePresFont(PresFontToQFont(initial), this);
    if (!picked)
        return;
    // The user is told about a refused name inside this call, so an empty result needs no further
    // message.
    const std::optional<PresFontRecord> chosen = TakeChosenPresFont(*picked, initial, this);
    if (!chosen)
        return;
    writeDocument([&](PresentationDocument &doc) {
        // The font's colour is its panel's, which the font dialog does not choose.
        PresFontRecord taken = *chosen;
        taken.color = initial.color;
        doc.*font = taken;
    });
    // Name and size are shown only by the bindings, so the row would keep the old font without
    // this.
    refresh();
}

// Builds the pricing labels, the page-flow options and the choice of what is printed for an item.
// The check boxes are bound to members of the document's options, the text lines to the document
// itself.
QWidget *PresOptionsPage::newItemFormattingTab()
{
    using O = PresOptions;
    using D = PresentationDocument;
    auto *tab = new QWidget(this);
    auto *pricing = new QGroupBox(tr(" Pricing Setup "), tab);
    auto *pricingForm = new QFormLayout(pricing);
    QLineEdit *currency = bindLine("CurrencySymbol", &D::CurrencySymbol, 4);
    // Sent for typing only. A symbol changed by Reset does not pass through here, so reset sends
    // the signal itself.
    connect(currency, &QLineEdit::textEdited, this, &PresOptionsPage::currencySymbolChanged);
    pricingForm->addRow(tr("Currency Symbol:"), currency);
    for (auto [name, caption, member] :
         { std::tuple("CatPriceRowLabel", tr("Catalog Price Row Label:"), &D::CatPriceRowLabel),
           std::tuple("ShowPriceRowLabel", tr("Price Row Label:"), &D::ShowPriceRowLabel),
           std::tuple("DiscountRowLabel", tr("Discount Row Label:"), &D::DiscountRowLabel),
           std::tuple("TotalRowLabel", tr("Total Row Label:"), &D::TotalRowLabel) })
        pricingForm->addRow(caption, bindLine(name, member, 20));
    // A row given without a caption spans both columns of the form.
    pricingForm->addRow(bindOption("IncludeChargesInTotal_Default",
                                   tr("Include additional charges in totals of new items"),
                                   &O::IncludeChargesInTotal_Default));

    QGroupBox *format = newGroup(
        tr(" Format Options "), tab,
        { bindOption("EachItemOnNewPage", tr("Start each item on a new page"),
                     &O::EachItemOnNewPage),
          bindOption("KeepItemOnSamePage", tr("Keep each item on one page"),
                     &O::KeepItemOnSamePage),
          bindOption("ItemBannerBorder", tr("Border around item banner"), &O::ItemBannerBorder),
          bindOption("ItemPicBorder", tr("Border around item picture"), &O::ItemPicBorder) });

    // The two "unless" boxes are paired with the box they qualify, but each is bound to an option
    // of its own. Nothing here links them: ticking or clearing one leaves the other as it is.
    QGroupBox *print = newGroup(
        tr(" Item Print Options"), tab,
        { bindOption("PrintPricingInfo", tr("Print pricing information"), &O::PrintPricingInfo),
          bindOption("PrintDescriptions", tr("Print descriptions"), &O::PrintDescriptions),
          pair(tab, bindOption("PrintCatPrcRow", tr("Print catalog price row"), &O::PrintCatPrcRow),
               bindOption("PrintUnlessSameAsPrice", tr("unless same as price"),
                          &O::PrintUnlessSameAsPrice)),
          pair(tab, bindOption("PrintDiscountRow", tr("Print discount row"), &O::PrintDiscountRow),
               bindOption("PrintUnlessNoDiscount", tr("unless no discount"),
                          &O::PrintUnlessNoDiscount)),
          bindOption("PrintTotalRow", tr("Print total row"), &O::PrintTotalRow),
          bindOption("PrintTaxRow", tr("Print tax row"), &O::PrintTaxRow),
          bindOption("PrintColorInfo", tr("Print color information"), &O::PrintColorInfo),
          bindOption("PrintImprintInfo", tr("Print imprint information"), &O::PrintImprintInfo),
          bindOption("PrintPackageInfo", tr("Print packaging information"), &O::PrintPackageInfo),
          bindOption("PrintAdditionalInfo", tr("Print additional information"),
                     &O::PrintAdditionalInfo) });

    auto *grid = new QGridLayout(tab);
    grid->addWidget(pricing, 0, 0);
    grid->addWidget(format, 1, 0);
    // The print options are the tallest group and span both rows beside pricing and format.
    grid->addWidget(print, 0, 1, 2, 1);
    grid->addWidget(newResetButton("Reset3Btn", int(PresFormatTab::ItemFormatting), tab), 2, 1,
                    Qt::AlignRight);
    grid->setRowStretch(3, 1);
    return tab;
}

// Builds the cover page, introduction and closing options. They are plain bound check boxes, so
// apart from Reset this tab needs no handling of its own.
QWidget *PresOptionsPage::newMiscellaneousTab()
{
    using O = PresOptions;
    auto *tab = new QWidget(this);
    QGroupBox *other = newGroup(
        tr(" Other Options "), tab,
        { bindOption("CoverPage", tr("Print a cover page"), &O::CoverPage),
          bindOption("ClosingOnFirstPg", tr("Print the closing on the first page"),
                     &O::ClosingOnFirstPg),
          bindOption("PrintClosingBox", tr("Print the closing"), &O::PrintClosingBox),
          bindOption("PrintIntroBox", tr("Print the introduction"),
                     &O::PrintIntroBox) });
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(other);
    layout->addWidget(newResetButton("Reset4Btn", int(PresFormatTab::Miscellaneous), tab), 0,
                      Qt::AlignRight);
    layout->addStretch();
    return tab;
}

// The number per row matters to the Tile style alone, so the box is disabled for the others but
// keeps its value. Needs a bound document and the page setup tab already built.
void PresOptionsPage::showState()
{
    m_tileProdsPerRow->setEnabled(m_document->Layout == PresLayout::Tile);
}

// Serves the Reset buttons of all four tabs. The document is changed first and the controls are
// then refreshed from it, so the reset code needs to know nothing about widgets.
void PresOptionsPage::reset(int tab)
{
    if (!m_document)
        return;
    // Taken before the reset, as the old symbol is gone afterwards. Only the item formatting reset
    // changes it, yet comparing works for every tab without asking which one was reset.
    const QByteArray currency = m_document->CurrencySymbol;
    // Every Reset counts as a change, whether or not a value differed.
    writeDocument([&](PresentationDocument &doc) { ResetFormatting(doc, PresFormatTab(tab)); });
    refresh();
    // Listeners hear of a real change only: going from "EUR" to "$" sends the signal, while
    // resetting a document that already has "$" does not. It is sent after the refresh, when this
    // page already shows the new symbol.
    if (m_document->CurrencySymbol != currency)
        Q_EMIT currencySymbolChanged();
}
