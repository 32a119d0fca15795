// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/tools/presoptionsdialog.h"

#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds the three option tabs, fills them from the settings store and writes them back on OK.
// Check boxes are tied to their values through the m_checks list, while the two paths and the
// blank picture choice are copied by hand in values() and setValues(). m_saved is the baseline: it
// is set on loading and after a successful save, and closing compares the controls with it to
// decide whether to ask.
constexpr int kMaxPathLength = 200;

} // namespace

TfrmPresOptions::TfrmPresOptions(SettingsStore &store, Prompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_store(store)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("frmPresOptions"));
    setWindowTitle(tr("Presentation Publisher Options"));
    // browse() looks this function up at each click, so a caller can replace it at any time after
    // construction.
    chooseFolder = [this](const QString &caption, const QString &folder) {
        return QFileDialog::getExistingDirectory(this, caption, folder);
    };

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // The tabs are built without a parent; addTab() hands them to the tab widget, which then owns
    // them with all their controls.
    m_pages->addTab(buildImportTab(), tr("Product &Importing"));
    m_pages->addTab(buildPathTab(), tr("&Paths"));
    m_pages->addTab(buildMiscTab(), tr("Misc."));

    auto *ok = new QPushButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    // Goes to OKBtnClick() and not straight to accept(), because a save that fails must leave the
    // dialog open.
    connect(ok, &QPushButton::clicked, this, &TfrmPresOptions::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &TfrmPresOptions::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    // Has to follow the building of all three tabs, since loading writes into controls that are
    // null or not listed until then.
    LoadFromRegistry();
    m_pages->setCurrentIndex(0);
}

TfrmPresOptions::~TfrmPresOptions() = default;

// Makes a check box and enters it in m_checks with the member it stands for. That entry alone gets
// the box loaded, saved and compared for changes, so a box created any other way would be ignored
// by values() and setValues().
QCheckBox *TfrmPresOptions::check(QWidget *parent, const char *name, const QString &text,
                                  bool PresOptionsValues::*value)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    m_checks.append({ box, value });
    return box;
}

QWidget *TfrmPresOptions::buildImportTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("ImportTab"));
    auto *options = new QGroupBox(tr(" Importing Options "), tab);
    auto *optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(check(options, "UseRealItemNums",
                                   tr("Use supplier's item numbers instead of TAVO Product Codes "
                                      "(TPCs)"),
                                   &PresOptionsValues::UseRealItemNums));
    optionsLayout->addWidget(check(options, "ReverseGrid",
                                   tr("Reverse the price grid by default (show as highest "
                                      "quantity to lowest quantity)"),
                                   &PresOptionsValues::ReverseGrid));
    optionsLayout->addWidget(check(options, "TOLPriceAdjust",
                                   tr("Use TAVO Zidede's price adjustments (override "
                                      "presentation's settings)"),
                                   &PresOptionsValues::TOLPriceAdjust));

    auto *fields = new QGroupBox(tr(" Fields to Import "), tab);
    auto *grid = new QGridLayout(fields);
    // The order here is the order on screen, so moving a row moves its box. Each row carries its
    // member pointer, which keeps label and value together.
    const std::tuple<const char *, QString, bool PresOptionsValues::*> boxes[] = {
        { "ImportProdName", tr("Product Name"), &PresOptionsValues::ImportProdName },
        { "ImportItemNum", tr("Item Number"), &PresOptionsValues::ImportItemNum },
        { "ImportDesc", tr("Description"), &PresOptionsValues::ImportDesc },
        { "ImportPricing", tr("Pricing"), &PresOptionsValues::ImportPricing },
        { "ImportPriceIncludes", tr("Price Includes"), &PresOptionsValues::ImportPriceIncludes },
        { "ImportCharges", tr("Additional Charges"), &PresOptionsValues::ImportCharges },
        { "ImportColors", tr("Colors"), &PresOptionsValues::ImportColors },
        { "ImportProdPic", tr("Product Picture"), &PresOptionsValues::ImportProdPic },
        { "ImportImprint", tr("Imprint Information"), &PresOptionsValues::ImportImprint },
        { "ImportPackaging", tr("Packaging"), &PresOptionsValues::ImportPackaging },
        { "ImportProdTime", tr("Production Time"), &PresOptionsValues::ImportProdTime },
    };
    int row = 0;
    for (const auto &[name, text, value] : boxes) {
        QCheckBox *box = check(fields, name, text, value);
        // Fills the grid column by column, six boxes to a column: Colors, at index 6, lands in row
        // 0 of column 1, and Production Time, at index 10, in row 4. More than twelve boxes would
        // start a third column.
        grid->addWidget(box, row % 6, row / 6);
        // Picked out by its member and not by its position, so the rows can be reordered. The
        // connection below needs this box to be found.
        if (value == &PresOptionsValues::ImportProdPic)
            m_importProdPic = box;
        ++row;
    }
    connect(m_importProdPic, &QCheckBox::toggled, this, &TfrmPresOptions::ImportProdPicClick);

    auto *blank = new QHBoxLayout;
    blank->addWidget(new QLabel(tr("Use blank picture (if available):"), fields));
    // The three buttons share one parent, which is what makes Qt treat them as exclusive: checking
    // one unchecks the others without a button group.
    const auto radio = [&](const char *name, const QString &text) {
        auto *button = new QRadioButton(text, fields);
        button->setObjectName(QLatin1String(name));
        blank->addWidget(button);
        return button;
    };
    m_useBlankAsk = radio("UseBlankAsk", tr("Ask"));
    m_useBlankAlways = radio("UseBlankAlways", tr("Always"));
    m_useBlankNever = radio("UseBlankNever", tr("Never"));
    // Row 6 is the first one below the boxes, which fill rows 0 to 5; the line spans both columns.
    grid->addLayout(blank, 6, 0, 1, 2);

    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(options);
    layout->addWidget(fields);
    return tab;
}

QWidget *TfrmPresOptions::buildPathTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("PathTab"));
    auto *note = new QLabel(
        tr("The presentation path and template path determine the default locations for your "
           "templates and presentation files.  You can adjust the paths in order to share files "
           "with other users (e.g., by keeping all of your files on a network drive)."),
        tab);
    note->setWordWrap(true);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(note);
    // Adds one path setting to the tab, a label above a line with the field and its two buttons,
    // and returns the field so that the caller can keep it for loading and saving.
    const auto pathRow = [&](const QString &label, const char *editName, const char *browseName,
                             const QString &browseText, const QString &defaultText,
                             const char *defaultName,
                             const QString &caption, QString (*defaultPath)()) {
        auto *edit = new QLineEdit(tab);
        edit->setObjectName(QLatin1String(editName));
        // Qt applies this limit to text set by code as well as to typed text.
        edit->setMaxLength(kMaxPathLength);
        auto *browseBtn = new QPushButton(browseText, tab);
        browseBtn->setObjectName(QLatin1String(browseName));
        auto *reset = new QPushButton(defaultText, tab);
        reset->setObjectName(QLatin1String(defaultName));
        // The field and caption are captured by value, because the click comes long after this
        // function has returned.
        connect(browseBtn, &QPushButton::clicked, this,
                [this, edit, caption] { browse(edit, caption); });
        // The default is worked out at the click and not when the tab is built. It only fills the
        // field; nothing is stored before OK.
        connect(reset, &QPushButton::clicked, this,
                [edit, defaultPath] { edit->setText(defaultPath()); });
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(browseBtn);
        row->addWidget(reset);
        layout->addWidget(new QLabel(label, tab));
        layout->addLayout(row);
        return edit;
    };
    // The buttons of the two rows use different access keys, B and S here and R and D below, so
    // each can be reached from the keyboard.
    m_presFilePath = pathRow(tr("Presentation File Path:"), "PresFilePath", "PresFileBrowse",
                             tr("&Browse..."), tr("&Set to Default"), "DefaultPresBtn",
                             tr("Choose a presentation file path:"), &DefaultPresFilePath);
    m_templatePath = pathRow(tr("Template Path:"), "TemplatePath", "TemplateBrowse",
                             tr("B&rowse..."), tr("Set to &Default"), "DefTemplateBtn",
                             tr("Choose a presentation template path:"), &DefaultTemplatePath);
    layout->addStretch();
    return tab;
}

// All boxes here go through check(), so this tab needs no member of its own and no further wiring.
QWidget *TfrmPresOptions::buildMiscTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("MiscTab"));
    auto *pricing = new QGroupBox(tr(" Pricing "), tab);
    auto *pricingLayout = new QVBoxLayout(pricing);
    pricingLayout->addWidget(check(pricing, "AdvancedPriceViewBox",
                                   tr("Start Presentation Publisher in advanced pricing mode"),
                                   &PresOptionsValues::AdvancedPriceViewBox));
    pricingLayout->addWidget(check(pricing, "PrintAllColsDefault",
                                   tr("Print all pricing columns by default"),
                                   &PresOptionsValues::PrintAllColsDefault));
    auto *publishing = new QGroupBox(tr(" Publishing "), tab);
    auto *publishingLayout = new QVBoxLayout(publishing);
    publishingLayout->addWidget(
        check(publishing, "HidePresPubDoneMsg",
              tr("Hide message when presentation successfully published to the web"),
              &PresOptionsValues::HidePresPubDoneMsg));
    publishingLayout->addWidget(
        check(publishing, "SpellCheckOnPublish",
              tr("Automatically spell check the presentation during publication"),
              &PresOptionsValues::SpellCheckOnPublish));
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(pricing);
    layout->addWidget(publishing);
    layout->addStretch();
    return tab;
}

// Collects the controls into a fresh value, for saving as well as for the comparison with m_saved.
// A member that has no control here would come out with its default and not with what was loaded,
// so a new option needs a control or a line of its own.
PresOptionsValues TfrmPresOptions::values() const
{
    PresOptionsValues v;
    v.PresFilePath = m_presFilePath->text();
    v.TemplatePath = m_templatePath->text();
    for (const auto &[box, value] : m_checks)
        v.*value = box->isChecked();
    // Ask is what remains when neither Always nor Never is checked.
    v.UseBlank = m_useBlankAlways->isChecked() ? 'Y' : m_useBlankNever->isChecked() ? 'N' : 'A';
    return v;
}

// The counterpart of values(): a setting added to one has to be added to the other, or an
// untouched dialog could count as changed.
void TfrmPresOptions::setValues(const PresOptionsValues &v)
{
    m_presFilePath->setText(v.PresFilePath);
    m_templatePath->setText(v.TemplatePath);
    for (const auto &[box, value] : m_checks)
        box->setChecked(v.*value);
    (v.UseBlank == 'Y' ? m_useBlankAlways : v.UseBlank == 'N' ? m_useBlankNever : m_useBlankAsk)
        ->setChecked(true);
    // Called directly because toggled is sent only when a box changes: a picture box that starts
    // unchecked and is loaded as unchecked sends nothing, and the radio buttons would stay
    // enabled.
    ImportProdPicClick();
}

void TfrmPresOptions::LoadFromRegistry()
{
    // Loaded into m_saved first, so the baseline is what the store gave and not what the controls
    // made of it.
    m_saved.LoadFromRegistry(m_store);
    setValues(m_saved);
}

void TfrmPresOptions::ImportProdPicClick()
{
    // The choice stays as it was: only whether it can be changed follows the box.
    const bool enabled = m_importProdPic->isChecked();
    // A disabled button stays checked, so values() still reports the choice and saving does not
    // lose it.
    for (QRadioButton *button : { m_useBlankAsk, m_useBlankAlways, m_useBlankNever })
        button->setEnabled(enabled);
}

void TfrmPresOptions::browse(QLineEdit *edit, const QString &caption)
{
    // The chooser opens at the path now in the field, without surrounding blanks. An empty result
    // means it was cancelled, and the field keeps its text.
    const QString folder = chooseFolder(caption, edit->text().trimmed());
    if (!folder.isEmpty())
        edit->setText(folder);
}

void TfrmPresOptions::OKBtnClick()
{
    // Read once, so that what is saved and what becomes the new baseline are the same values.
    const PresOptionsValues v = values();
    // On a refusal the dialog stays open with the entries as typed, and m_saved keeps the old
    // baseline, so cancelling afterwards still asks.
    if (!v.SaveWithFolderCheck(m_store, m_prompts))
        return;
    m_saved = v;
    accept();
}

void TfrmPresOptions::reject()
{
    // The question comes only when something differs; answering no returns early and leaves the
    // dialog open with its entries.
    if (!NoChanges()
        && !m_prompts.question(tr("Changes Not Saved"),
                               tr("Your changes have not been saved.  Are you sure you want to "
                                  "discard them?"),
                               this, Prompts::Answer::No))
        return;
    // The base version does the closing; calling reject() here would start over with the question.
    QDialog::reject();
}
