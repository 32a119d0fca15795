// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/prdsrchcontrols.h"

#include "client/base/decimalvalidator.h"
#include "client/base/memotext.h"
#include "client/search/criteria/searchformstate.h"
#include "client/widgets/picturebox.h"
#include "client/widgets/typinglimit.h"
#include "common/protocol/searchlistscodec.h"
#include "common/win1252codec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A number field's text as the search takes it: its number written plainly, or the text as it
// is when it is none (the checks refuse it).
QString numberText(const QLineEdit *field)
{
    return DecimalFieldText(field).value_or(field->text());
}

// Suggestions only: the box is editable and its text itself becomes the criterion, so a changed
// wording here no longer matches an entry for searches that hold the old one.
const char *const kDecorationMethods[] = {
    "Screen printed", "Pad printed",        "4-color process",  "Debossed",       "Die struck",
    "Digitized",      "Embossed",           "Embroidery",       "Engraved",       "Etched",
    "Flexography",    "Full-color digital", "Hot/foil stamped", "Laser engraved", "Laser etched",
    "Lithography",    "Offset printed",     "Sublimation",
};

// Returns the widget with its own type, so that creating, naming and assigning fit into one
// expression.
template<typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The limit goes through LimitTyping, and setValues() fills these fields through SetTextWhole
// rather than setText. Without a hint the field gets no tooltip.
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength, const char *hint = nullptr)
{
    auto *edit = named(new QLineEdit(parent), name);
    LimitTyping(edit, maxLength);
    if (hint)
        edit->setToolTip(QString::fromUtf8(hint));
    return edit;
}

// A memo of a few lines; its length limit is kept by the form (QPlainTextEdit has none).
QPlainTextEdit *memo(QWidget *parent, const char *name, int lines)
{
    auto *edit = named(new QPlainTextEdit(parent), name);
    // By default a plain text edit takes the Tab key as a character; here Tab has to leave the
    // field as it does in the one-line fields.
    edit->setTabChangesFocus(true);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const int lineHeight = edit->fontMetrics().lineSpacing();
    // Text lines, the frame above and below, and 8 pixels to spare: with a line spacing of 15 and
    // a frame of 1, three lines give 45 + 2 + 8 = 55.
    edit->setFixedHeight(lineHeight * lines + 2 * edit->frameWidth() + 8);
    return edit;
}

// maxLength counts for an editable box only, because a box that is not editable has no line edit
// to limit.
QComboBox *comboBox(QWidget *parent, const char *name, bool editable, int maxLength = 0)
{
    auto *box = named(new QComboBox(parent), name);
    box->setEditable(editable);
    if (editable) {
        // Otherwise Enter would add the typed text to the list as a new entry.
        box->setInsertPolicy(QComboBox::NoInsert);
        LimitTyping(box->lineEdit(), maxLength);
    }
    return box;
}

// A label that acts as a link by mouse and keyboard. The "#" target leads nowhere; it is there so
// that the label reports the activation through its linkActivated signal.
QLabel *linkLabel(QWidget *parent, const char *name, const QString &caption,
                  const char *hint = nullptr)
{
    auto *label = named(new QLabel(parent), name);
    label->setTextFormat(Qt::RichText);
    // The label shows rich text, so the caption is escaped to keep a '<' or '&' in it from being
    // read as markup.
    label->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    if (hint)
        label->setToolTip(QString::fromUtf8(hint));
    return label;
}

// Puts widgets side by side so that they fill a single grid cell. With stretch the spare width
// goes to the right of them; without it the widgets themselves share the width.
QWidget *row(QWidget *parent, std::initializer_list<QWidget *> widgets, bool stretch = true)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets) {
        // The holder becomes the parent, which matters for radio buttons: Qt makes those with the
        // same parent exclude each other, so each row of radios is a group of its own.
        widget->setParent(holder);
        layout->addWidget(widget);
    }
    if (stretch)
        layout->addStretch();
    return holder;
}

QString comboText(const QComboBox *box)
{
    return box->currentText();
}

// Selects the entry with exactly this text, and in an editable box also shows a text that is not
// in the list. "Etched" selects its entry in the decoration box; an unlisted text gives index -1
// and still appears in the field.
void setComboText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    // The index has to be set before the text, because changing it overwrites the line edit.
    box->setCurrentIndex(index);
    if (box->isEditable())
        SetTextWhole(box->lineEdit(), text);
}

} // namespace

// The position in this list is the supplier lookup type, 0 for the line name up to 6 for the
// personal ID. values() and setValues() turn a type into a radio and back through it, so a change
// of order changes what stored types mean. The pointers are set only once build() has run.
QList<QRadioButton *> PrdSrchControls::supplierTypeRadios() const
{
    return { SuppTypeLineName, SuppTypeCoName, SuppTypeTAVO,  SuppTypeUPIC,
             SuppTypePPAI,     SuppTypePPAC,   SuppTypePersID };
}

// Creates the controls under the form, puts them into their layouts and sets the values of an
// empty form. It has to run once, before the other methods, which use the control pointers without
// checking them. No signal is connected and no timer started here.
void PrdSrchControls::build(QWidget *form)
{
    // Makes a caption for a control that must already exist, which is why each group creates its
    // controls first and lays them out afterwards. The caption starts as a child of the form; the
    // layout that takes it moves it into the right box.
    const auto label = [this, form](const char *caption, QWidget *buddy) {
        auto *l = new QLabel(QString::fromUtf8(caption), form);
        l->setBuddy(buddy);
        // Lists are appended to here, so a second build() would leave the earlier labels in them.
        CriteriaLabels << l;
        return l;
    };

    // Product criteria.
    auto *product = new QGroupBox(QStringLiteral(" Product Criteria "), form);
    auto *pg = new QGridLayout(product);
    EntCat = lineEdit(product, "EntCat", SearchFieldMaxLength::EntCat);
    EntKey = memo(product, "EntKey", 3);
    EntKeyAll = lineEdit(product, "EntKeyAll", SearchFieldMaxLength::BasicKeyword,
                         "Separate words with spaces or commas");
    EntKeyAny = lineEdit(product, "EntKeyAny", SearchFieldMaxLength::BasicKeyword,
                         "Separate words with spaces or commas");
    EntKeyPhrase = lineEdit(product, "EntKeyPhrase", SearchFieldMaxLength::BasicKeyword,
                            "Enter a phrase to search for");
    EntKeyExclude = lineEdit(product, "EntKeyExclude", SearchFieldMaxLength::BasicKeyword,
                             "Separate words with spaces or commas");
    EntItemNum = lineEdit(product, "EntItemNum", SearchFieldMaxLength::EntItemNum,
                          "Specific item number (separate multiple item numbers with commas)");
    EntItemName = lineEdit(product, "EntItemName", SearchFieldMaxLength::EntItemName);
    EntTPC = lineEdit(product, "EntTPC", SearchFieldMaxLength::EntTPC,
                      "TAVO Product Code  -  A unique code for each product in the TAVO "
                      "database");
    EntThm = memo(product, "EntThm", 2);
    EntClr = memo(product, "EntClr", 2);
    AssortedColors
        = named(new QCheckBox(QStringLiteral("&Include \"assorted\""), product), "AssortedColors");
    // Starts greyed out. values() and setValues() deal with the check mark alone, so the enabled
    // state has to be kept in step by whoever changes the colour field.
    AssortedColors->setEnabled(false);
    PriceCurrencyLbl = named(new QLabel(QStringLiteral("$"), product), "PriceCurrencyLbl");
    EntLowP = lineEdit(product, "EntLowP", SearchFieldMaxLength::Price);
    EntHiP = lineEdit(product, "EntHiP", SearchFieldMaxLength::Price);
    EntQty = lineEdit(product, "EntQty", SearchFieldMaxLength::EntQty);
    for (QLineEdit *edit : { EntLowP, EntHiP, EntQty })
        edit->setMaximumWidth(80);
    // Every key is typed; the rule judges the whole text when the field is left.
    KeepDecimal(EntLowP);
    KeepDecimal(EntHiP);
    KeepDecimal(EntQty, DecimalValidator::Kind::Count);
    PriceTypeCat = named(new QRadioButton(QStringLiteral("Ca&talog"), product), "PriceTypeCat");
    PriceTypeNet
        = named(new QRadioButton(QStringLiteral("Net/Wholesale"), product), "PriceTypeNet");
    PriceTypeCat->setChecked(true);
    EntPriceCode = comboBox(product, "EntPriceCode", true, SearchFieldMaxLength::EntPriceCode);
    // The blank entry comes first so that no price code is the starting choice; the letters follow
    // at 1 to 26, with 'C' at 3.
    EntPriceCode->addItem(QString());
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        EntPriceCode->addItem(QString(QChar(letter)));
    EntPriceCode->setMaximumWidth(60);
    EntDecorationMethod
        = comboBox(product, "EntDecorationMethod", true, SearchFieldMaxLength::ComboText);
    for (const char *method : kDecorationMethods)
        EntDecorationMethod->addItem(QString::fromLatin1(method));
    EntDecorationMethod->setMaxVisibleItems(15);
    // A combo box selects the first entry it is given by itself. Without this line an empty form
    // would already ask for "Screen printed".
    EntDecorationMethod->setCurrentIndex(-1);
    // This box and the compliance box stay without entries until setSearchLists() fills them;
    // being editable, they take typed text before that.
    EntMadeInCountry = comboBox(product, "EntMadeInCountry", true, SearchFieldMaxLength::ComboText);
    EntCompliance = comboBox(product, "EntCompliance", true, SearchFieldMaxLength::ComboText);

    // A panel of its own keeps the two mode radios apart from the price type radios: under one
    // common parent, choosing a mode would uncheck the price type.
    Panel1 = named(new QWidget(product), "Panel1");
    KeyNormalMode = named(new QRadioButton(QStringLiteral("Normal"), Panel1), "KeyNormalMode");
    KeyNormalMode->setToolTip(QStringLiteral("Normal keyword entry mode"));
    KeyNormalMode->setChecked(true);
    KeyBasicMode = named(new QRadioButton(QStringLiteral("Basic"), Panel1), "KeyBasicMode");
    KeyBasicMode->setToolTip(QStringLiteral("Basic keyword entry mode"));
    auto *modes = new QVBoxLayout(Panel1);
    modes->setContentsMargins(0, 0, 0, 0);
    modes->setSpacing(0);
    modes->addWidget(KeyNormalMode);
    modes->addWidget(KeyBasicMode);
    modes->addStretch();

    // r is the current grid row and is raised before each new row, so a row can be inserted
    // without renumbering those below it.
    int r = 0;
    pg->addWidget(label("Category:", EntCat), r, 0);
    pg->addWidget(EntCat, r, 1, 1, 3);
    ++r;
    EntKeyLabel = label("Keywords:", EntKey);
    auto *keyLabels = new QWidget(product);
    auto *keyLabelsLayout = new QVBoxLayout(keyLabels);
    keyLabelsLayout->setContentsMargins(0, 0, 0, 0);
    keyLabelsLayout->addWidget(EntKeyLabel);
    keyLabelsLayout->addWidget(Panel1);
    // The span of 5 covers the row of the memo and the four rows of the basic fields, grid rows 1
    // to 5. A further basic field needs a larger span.
    pg->addWidget(keyLabels, r, 0, 5, 1, Qt::AlignTop);
    pg->addWidget(EntKey, r, 1, 1, 3);
    const std::pair<const char *, QLineEdit *> basic[] = {
        { "ALL of these words:", EntKeyAll },
        { "ANY of these words:", EntKeyAny },
        { "Exact PHRASE:", EntKeyPhrase },
        { "EXCLUDE these words:", EntKeyExclude },
    };
    // Each pair takes one row, label and field together. Hidden widgets take no height in the
    // grid, so in normal mode these rows close up below the memo.
    for (const auto &[caption, edit] : basic) {
        ++r;
        QLabel *l = label(caption, edit);
        // Kept in a list as well, because setValues() has to show and hide the labels together
        // with their fields.
        BasicKeywordLabels << l;
        pg->addWidget(l, r, 1);
        pg->addWidget(edit, r, 2, 1, 2);
        // Label and field start hidden to match the Normal mode checked above.
        l->hide();
        edit->hide();
    }
    ++r;
    pg->addWidget(label("Item Number:", EntItemNum), r, 0);
    pg->addWidget(EntItemNum, r, 1);
    pg->addWidget(label("Item Name:", EntItemName), r, 2);
    pg->addWidget(EntItemName, r, 3);
    ++r;
    pg->addWidget(label("TPC:", EntTPC), r, 0);
    pg->addWidget(EntTPC, r, 1);
    ++r;
    pg->addWidget(label("Theme:", EntThm), r, 0, Qt::AlignTop);
    pg->addWidget(EntThm, r, 1);
    pg->addWidget(label("Color:", EntClr), r, 2, Qt::AlignTop);
    pg->addWidget(EntClr, r, 3);
    ++r;
    pg->addWidget(AssortedColors, r, 3);
    ++r;
    auto *to = new QLabel(QStringLiteral("to"), product);
    pg->addWidget(label("Price:", EntLowP), r, 0);
    // The currency sign, both prices and the word between them share one cell, so the grid columns
    // stay aligned with the rows above and below.
    pg->addWidget(row(product, { PriceCurrencyLbl, EntLowP, to, EntHiP }), r, 1);
    pg->addWidget(label("Qty:", EntQty), r, 2);
    pg->addWidget(EntQty, r, 3, Qt::AlignLeft);
    ++r;
    pg->addWidget(row(product, { PriceTypeCat, PriceTypeNet }), r, 1);
    pg->addWidget(label("Min Price Code:", EntPriceCode), r, 2);
    pg->addWidget(EntPriceCode, r, 3, Qt::AlignLeft);
    ++r;
    pg->addWidget(label("Decoration Method:", EntDecorationMethod), r, 0);
    pg->addWidget(EntDecorationMethod, r, 1);
    pg->addWidget(label("Product Origin:", EntMadeInCountry), r, 2);
    pg->addWidget(EntMadeInCountry, r, 3);
    ++r;
    pg->addWidget(label("Standards Compliance:", EntCompliance), r, 0);
    pg->addWidget(EntCompliance, r, 1);
    pg->setColumnStretch(1, 1);
    pg->setColumnStretch(3, 1);

    // Supplier criteria.
    Panel2 = named(new QGroupBox(QStringLiteral(" Supplier Criteria "), form), "Panel2");
    auto *sg = new QGridLayout(Panel2);
    EntPrdTm = lineEdit(Panel2, "EntPrdTm", SearchFieldMaxLength::EntPrdTm);
    EntPrdTm->setMaximumWidth(50);
    KeepDecimal(EntPrdTm, DecimalValidator::Kind::Count);
    // The closing bracket belongs to the label "working days (" in front of the box; together the
    // row reads "working days (Include Rush)".
    IncludeRush = named(new QCheckBox(QStringLiteral("Include Rush)"), Panel2), "IncludeRush");
    IncludeRush->setChecked(true);
    // Checked although disabled, so values() reports rush as included on an untouched form.
    IncludeRush->setEnabled(false);
    EntRating = comboBox(Panel2, "EntRating", false);
    // The state stores the position in this list and not the text, so the order of the items
    // decides what a stored rating means.
    for (const char *item : kRatingItems)
        EntRating->addItem(QString::fromLatin1(item));
    UseMyRatingsOnly
        = named(new QCheckBox(QStringLiteral("Use Mine Only"), Panel2), "UseMyRatingsOnly");
    UseMyRatingsOnly->setEnabled(false);
    EntTradeshow = comboBox(Panel2, "EntTradeshow", false);
    // The blank entry carries the number 0, which stands for no show. setSearchLists() puts it
    // back whenever it refills the box, and values() and tradeshowItems() rely on it being at
    // index 0.
    EntTradeshow->addItem(QString(), 0);
    EntZipCode = lineEdit(Panel2, "EntZipCode", SearchFieldMaxLength::EntZipCode);
    EntZipCode->setMaximumWidth(90);
    EntZipRadius = lineEdit(Panel2, "EntZipRadius", SearchFieldMaxLength::EntZipRadius);
    EntZipRadius->setMaximumWidth(50);
    KeepDecimal(EntZipRadius, DecimalValidator::Kind::Count);
    EntRegion = lineEdit(Panel2, "EntRegion", SearchFieldMaxLength::EntRegion);
    GroupAll = named(new QRadioButton(QStringLiteral("A&ll"), Panel2), "GroupAll");
    GroupAll->setChecked(true);
    GroupSel = named(new QRadioButton(Panel2), "GroupSel");
    GroupSel->setToolTip(QStringLiteral("Search only the selected preference groups"));
    PrefGroupSelect = linkLabel(Panel2, "PrefGroupSelect", QStringLiteral("Selected Groups"));
    AddSuppFld
        = lineEdit(Panel2, "AddSuppFld", SearchFieldMaxLength::AddSuppFld, "Supplier to add");
    AddSuppBtn = named(new QPushButton(QStringLiteral("Add"), Panel2), "AddSuppBtn");
    RemoveSuppBtn = named(new QPushButton(QStringLiteral("Remove"), Panel2), "RemoveSuppBtn");
    SuppListFld = named(new QListWidget(Panel2), "SuppListFld");
    SuppListFld->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // About four suppliers are in sight; a longer list scrolls instead of pushing the form apart.
    SuppListFld->setMaximumHeight(SuppListFld->fontMetrics().lineSpacing() * 4 + 8);
    // The table order sets only where a radio appears. The lookup type comes from
    // supplierTypeRadios(), so both have to be extended for a new type.
    const struct
    {
        // The address of the member pointer, as the radio does not exist yet: the loop below
        // creates it and stores it through this.
        QRadioButton **radio;
        const char *name, *caption, *hint;
    } lookups[] = {
        { &SuppTypeLineName, "SuppTypeLineName", "Line", "Select supplier by line name" },
        { &SuppTypeCoName, "SuppTypeCoName", "Company", "Select supplier by company name" },
        { &SuppTypeTAVO, "SuppTypeTAVO", "TAVO #", "Select supplier by TAVO #" },
        { &SuppTypeUPIC, "SuppTypeUPIC", "UPIC", "Select supplier by UPIC" },
        { &SuppTypePPAI, "SuppTypePPAI", "PPAI",
          "Select supplier by Promotional Products Association International #" },
        { &SuppTypePPAC, "SuppTypePPAC", "PPPC",
          "Select supplier by Promotional Products Professionals of Canada #" },
        { &SuppTypePersID, "SuppTypePersID", "Personal ID", "Select supplier by personal ID" },
    };
    // Two rows, so the supplier box stays narrow enough for the pick list beside it.
    auto *types = new QWidget(Panel2);
    auto *typesLayout = new QGridLayout(types);
    typesLayout->setContentsMargins(0, 0, 0, 0);
    int typeIndex = 0;
    for (const auto &lookup : lookups) {
        *lookup.radio
            = named(new QRadioButton(QString::fromUtf8(lookup.caption), types), lookup.name);
        (*lookup.radio)->setToolTip(QString::fromUtf8(lookup.hint));
        // Four radios to a row: indexes 0 to 3 fill the first row and 4 to 6 the second, so index
        // 5 lands in row 1, column 1.
        typesLayout->addWidget(*lookup.radio, typeIndex / 4, typeIndex % 4);
        ++typeIndex;
    }
    // Column 4 holds nothing and takes the spare width, which keeps the radios together on the
    // left.
    typesLayout->setColumnStretch(4, 1);
    SuppTypeLineName->setChecked(true);

    r = 0;
    sg->addWidget(label("Prod. Time:", EntPrdTm), r, 0);
    sg->addWidget(
        row(Panel2,
            { EntPrdTm, new QLabel(QStringLiteral("working days ("), Panel2), IncludeRush }),
        r, 1);
    sg->addWidget(label("Ratings:", EntRating), r, 2);
    sg->addWidget(row(Panel2, { EntRating, UseMyRatingsOnly }), r, 3);
    ++r;
    sg->addWidget(label("Exhibiting At:", EntTradeshow), r, 0);
    sg->addWidget(EntTradeshow, r, 1);
    sg->addWidget(label("Pref Group:", GroupAll), r, 2);
    sg->addWidget(row(Panel2, { GroupAll, GroupSel, PrefGroupSelect }), r, 3);
    ++r;
    auto *radiusLabel = label("Radius (mi):", EntZipRadius);
    sg->addWidget(label("Zip:", EntZipCode), r, 0);
    sg->addWidget(row(Panel2, { EntZipCode, radiusLabel, EntZipRadius }), r, 1);
    sg->addWidget(label("Geo. Region:", EntRegion), r, 2);
    sg->addWidget(EntRegion, r, 3);
    ++r;
    sg->addWidget(label("Add Supplier:", AddSuppFld), r, 0);
    // No stretch here, so the text field widens with the cell and the button stays at its right
    // end.
    sg->addWidget(row(Panel2, { AddSuppFld, AddSuppBtn }, false), r, 1);
    auto *listLabel = label("Search these Suppliers:", SuppListFld);
    listLabel->setToolTip(
        QStringLiteral("Suppliers that will be included in the search (includes all if blank)"));
    sg->addWidget(listLabel, r, 2, Qt::AlignTop);
    // The list spans two rows, beside the field for adding a supplier and beside the lookup
    // radios, and the Remove button follows below it.
    sg->addWidget(SuppListFld, r, 3, 2, 1);
    ++r;
    sg->addWidget(types, r, 0, 1, 2);
    ++r;
    sg->addWidget(RemoveSuppBtn, r, 3, Qt::AlignRight);
    sg->setColumnStretch(1, 1);
    sg->setColumnStretch(3, 1);

    // Other options, three columns.
    auto *options = new QGroupBox(QStringLiteral(" Other Options "), form);
    auto *og = new QVBoxLayout(options);
    OtherOptions = named(new QListWidget(options), "OtherOptions");
    OtherOptions->setFlow(QListView::TopToBottom);
    OtherOptions->setWrapping(true);
    OtherOptions->setResizeMode(QListView::Adjust);
    OtherOptions->setSelectionMode(QAbstractItemView::SingleSelection);
    OtherOptions->setFrameShape(QFrame::NoFrame);
    OtherOptions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An option is known by its position alone: item i here is OtherOptions[i] of the state.
    // Reordering the table would move stored check marks to other options.
    for (const OtherOptionItem &option : kOtherOptions) {
        auto *item = new QListWidgetItem(QString::fromLatin1(option.caption), OtherOptions);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // The check box is drawn only once an item has a check state; the flag above just lets the
        // user change it.
        item->setCheckState(Qt::Unchecked);
    }
    // Three columns: the items flow top to bottom into a fixed height of a third of them.
    const int rows = (int(kOtherOptions.size()) + 2) / 3;
    // The first item's height stands for all of them, so the table must not be empty when this is
    // read.
    const int rowHeight = OtherOptions->sizeHintForRow(0);
    int columnWidth = 0;
    for (int i = 0; i < OtherOptions->count(); ++i)
        columnWidth
            = std::max(columnWidth,
                       OtherOptions->sizeHintForIndex(OtherOptions->model()->index(i, 0)).width());
    // One cell size for the whole list, taken from the widest caption plus 24 pixels, makes the
    // columns line up.
    OtherOptions->setGridSize(QSize(columnWidth + 24, rowHeight));
    // The row count is rounded up so that no item is left over for a fourth column: 10 options
    // give (10 + 2) / 3 = 4 rows, and 9 give 3. The frame on both sides and 2 pixels are added.
    OtherOptions->setFixedHeight(rows * rowHeight + 2 * OtherOptions->frameWidth() + 2);
    QPalette flat = OtherOptions->palette();
    // The list's background takes the window colour, so without its frame it looks like plain
    // check boxes in the group.
    flat.setColor(QPalette::Base, flat.color(QPalette::Window));
    OtherOptions->setPalette(flat);
    og->addWidget(OtherOptions);

    // Searches: load, recent, default.
    LoadSrchBtn = named(new QPushButton(QStringLiteral("Loa&d Search"), form), "LoadSrchBtn");
    LoadSrchBtn->setToolTip(QStringLiteral("Load a search from the Project Center"));
    auto *recent = new QGroupBox(QStringLiteral(" Recent Searches "), form);
    SrchHistList = comboBox(recent, "SrchHistList", false);
    // The width follows the 20 characters set below and not the entries, so a long search
    // description cannot widen the form.
    SrchHistList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    SrchHistList->setMinimumContentsLength(20);
    auto *recentLayout = new QHBoxLayout(recent);
    recentLayout->addWidget(SrchHistList, 1);
    SaveAsDefault = linkLabel(form, "SaveAsDefault", QStringLiteral("» Save as Default"),
                              "Save the current criteria as your default");
    ResearchAssist = linkLabel(form, "ResearchAssist", QStringLiteral("Live Research Assistance"),
                               "Get live research assistance from TAVO");
    Image1 = named(new QLabel(form), "Image1");
    Image1->setToolTip(QStringLiteral("Get live research assistance from TAVO"));
    auto *top = new QHBoxLayout;
    top->addWidget(LoadSrchBtn);
    top->addWidget(recent, 1);
    top->addWidget(SaveAsDefault);
    top->addStretch();
    top->addWidget(Image1);
    top->addWidget(ResearchAssist);

    SrchBtn = named(new QPushButton(QStringLiteral("&Start Search"), form), "SrchBtn");
    QFont bold = SrchBtn->font();
    bold.setBold(true);
    SrchBtn->setFont(bold);
    SrchBtn->setDefault(false);
    NewSrchBtn = named(new QPushButton(QStringLiteral("Ne&w Search"), form), "NewSrchBtn");
    NewSrchBtn->setToolTip(QStringLiteral("Clear the search page and load your defaults"));
    // The two buttons differ by this property, 0 for a new search and 1 for clearing, so that one
    // handler that gets the button can serve both.
    NewSrchBtn->setProperty("tag", 0);
    ClearBtn = named(new QPushButton(QStringLiteral("&Clear Search"), form), "ClearBtn");
    ClearBtn->setToolTip(QStringLiteral("Completely clear the search page"));
    ClearBtn->setProperty("tag", 1);
    AdPic = named(new PictureBox(form), "AdPic");
    AdPic->setToolTip(QStringLiteral("Click here for more information"));
    AdPic->setCursor(Qt::PointingHandCursor);
    AdPic->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SrchBtn);
    buttons->addWidget(NewSrchBtn);
    buttons->addWidget(ClearBtn);
    buttons->addStretch();
    buttons->addWidget(AdPic);

    // The pick list.
    KeyBoxPanel = named(new QFrame(form), "KeyBoxPanel");
    KeyBoxPanel->setFrameShape(QFrame::StyledPanel);
    auto *kb = new QVBoxLayout(KeyBoxPanel);
    KeyList = named(new QListWidget(KeyBoxPanel), "KeyList");
    KeyList->setToolTip(
        QStringLiteral("Double-click an item from this list to select it for your search."));
    // The list holds just the current window of words, so scroll bars would suggest that this is
    // the whole list. The arrow buttons fetch further words instead.
    KeyList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KeyList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KeyList->setUniformItemSizes(true);
    // The 20 is the number of rows that kPickListRows fixes for a fill, so both have to change
    // together. With a line spacing of 15 and a frame of 1 the height is 300 + 2 + 4 = 306.
    KeyList->setFixedHeight(KeyList->fontMetrics().lineSpacing() * 20 + 2 * KeyList->frameWidth()
                            + 4);
    // A page move shows a double arrow, a line move a single one.
    const auto moveButton = [this](const char *name, Qt::ArrowType arrow, bool page) {
        auto *button = named(new QToolButton(KeyBoxPanel), name);
        if (page) {
            button->setText(arrow == Qt::UpArrow ? QStringLiteral("\u25b2\u25b2")
                                                 : QStringLiteral("\u25bc\u25bc"));
        } else {
            button->setArrowType(arrow);
        }
        // The pick list serves the field that has the focus, so a click on an arrow must not take
        // the focus away from that field.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return button;
    };
    LgUpBtn = moveButton("LgUpBtn", Qt::UpArrow, true);
    UpBtn = moveButton("UpBtn", Qt::UpArrow, false);
    DnBtn = moveButton("DnBtn", Qt::DownArrow, false);
    LgDnBtn = moveButton("LgDnBtn", Qt::DownArrow, true);
    auto *moves = new QHBoxLayout;
    moves->addWidget(LgUpBtn);
    moves->addWidget(UpBtn);
    moves->addWidget(DnBtn);
    moves->addWidget(LgDnBtn);
    const auto operatorButton = [this](const char *name, const char *caption, const char *hint) {
        auto *button = named(new QPushButton(QString::fromLatin1(caption), KeyBoxPanel), name);
        button->setToolTip(QString::fromLatin1(hint));
        // As with the arrows, the focus has to stay in the expression field, where the operator is
        // to go in at the caret.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(36);
        return button;
    };
    AndBtn = operatorButton("AndBtn", "&AND", "Both words have to be there");
    OrBtn = operatorButton("OrBtn", "&OR", "Either word can be there");
    NotBtn = operatorButton("NotBtn", "&NOT", "Look for products without the word following NOT");
    WildBtn = operatorButton(
        "WildBtn", "*", "Wildcard (any words that begin with whatever comes before the asterisk)");
    auto *operators = new QHBoxLayout;
    operators->addWidget(AndBtn);
    operators->addWidget(OrBtn);
    operators->addWidget(NotBtn);
    operators->addWidget(WildBtn);
    kb->addLayout(moves);
    kb->addWidget(KeyList);
    kb->addLayout(operators);
    kb->addStretch();
    // A fixed width keeps the criteria from shifting when longer or shorter words come into the
    // list.
    KeyBoxPanel->setFixedWidth(200);
    // The criteria keep their places while the list is hidden for a plain field.
    QSizePolicy keep = KeyBoxPanel->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    // sizePolicy() returned a copy, so the change takes effect only when it is set back.
    KeyBoxPanel->setSizePolicy(keep);

    auto *left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(product);
    left->addWidget(Panel2);
    left->addWidget(options);
    left->addStretch();
    // A tab area smaller than the form scrolls the criteria rather than squeezing them
    // together; the search buttons stay in view below them.
    auto *content = new QWidget;
    auto *main = new QHBoxLayout(content);
    main->addLayout(left, 1);
    main->addWidget(KeyBoxPanel, 0, Qt::AlignTop);
    auto *scroll = new QScrollArea(form);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The scroll area takes ownership of the content here. The content's layout must be in place
    // before this call, or the content would not become visible.
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll, 1);
    // The outer layout has no margins, so that the scroll area reaches the edges; the button row
    // needs its own.
    buttons->setContentsMargins(9, 4, 9, 6);
    outer->addLayout(buttons);

    // Timers.
    ShowFormDo = new QTimer(form);
    ShowFormDo->setSingleShot(true);
    // A single shot after 1 ms fires once control is back in the event loop, so its work runs
    // after the code that started it has returned.
    ShowFormDo->setInterval(1);
    ResizeTimer = new QTimer(form);
    ResizeTimer->setSingleShot(true);
    // Starting a running timer begins its time anew, so a start on each step of a resize gives one
    // timeout, 100 ms after the last step.
    ResizeTimer->setInterval(100);
    ChangeTimer = new QTimer(form);
    // Unlike the two timers above, this one and MoveTimer are not single shots: once started they
    // fire again and again until they are stopped.
    ChangeTimer->setInterval(750);
    MoveTimer = new QTimer(form);
    // Eight timeouts a second.
    MoveTimer->setInterval(125);
}

// Copies the controls into a new state and changes nothing on the form. Disabled and hidden
// controls are read like the others, so the texts of both keyword modes are in the result
// whichever mode is on. A number field whose text is no number comes out as typed, which leaves
// the refusal to later checks.
SearchFormState PrdSrchControls::values() const
{
    SearchFormState s;
    s.EntCat = EntCat->text();
    s.EntKey = MemoText(EntKey);
    s.EntKeyAll = EntKeyAll->text();
    s.EntKeyAny = EntKeyAny->text();
    s.EntKeyPhrase = EntKeyPhrase->text();
    s.EntKeyExclude = EntKeyExclude->text();
    s.KeyBasicMode = KeyBasicMode->isChecked();
    s.EntItemNum = EntItemNum->text();
    s.EntItemName = EntItemName->text();
    s.EntTPC = EntTPC->text();
    s.EntThm = MemoText(EntThm);
    s.EntClr = MemoText(EntClr);
    s.AssortedColors = AssortedColors->isChecked();
    // The numbers as the fields show them, written plainly ("1,000" is 1000).
    s.EntLowP = numberText(EntLowP);
    s.EntHiP = numberText(EntHiP);
    s.EntQty = numberText(EntQty);
    s.PriceTypeCat = PriceTypeCat->isChecked();
    s.PriceTypeNet = PriceTypeNet->isChecked();
    s.EntPriceCode = comboText(EntPriceCode);
    s.EntDecorationMethod = comboText(EntDecorationMethod);
    s.EntMadeInCountry = comboText(EntMadeInCountry);
    s.EntCompliance = comboText(EntCompliance);
    s.EntPrdTm = numberText(EntPrdTm);
    s.IncludeRush = IncludeRush->isChecked();
    // A box without a selection reports -1, which is stored as 0, the first rating item.
    s.EntRating = std::max(0, EntRating->currentIndex());
    s.UseMyRatingsOnly = UseMyRatingsOnly->isChecked();
    // Index 0 is the blank entry and -1 means no selection; both leave the show's number and name
    // at the defaults of the state.
    if (EntTradeshow->currentIndex() > 0) {
        s.TradeshowId = EntTradeshow->currentData().toInt();
        s.TradeshowName = EntTradeshow->currentText();
    }
    s.EntZipCode = EntZipCode->text();
    s.EntZipRadius = numberText(EntZipRadius);
    s.EntRegion = EntRegion->text();
    s.GroupAll = GroupAll->isChecked();
    s.GroupSel = GroupSel->isChecked();
    s.AddSuppFld = AddSuppFld->text();
    for (int i = 0; i < SuppListFld->count(); ++i)
        s.SuppListFld << SuppListFld->item(i)->text();
    const QList<QRadioButton *> types = supplierTypeRadios();
    // Type 0, the line name, stands if no radio is checked.
    s.SupplierLookupType = 0;
    for (int type = 0; type < types.size(); ++type) {
        if (types[type]->isChecked()) {
            s.SupplierLookupType = type;
            break;
        }
    }
    // Bounded by the state and the list alike, so neither is read past its end if their sizes
    // differ.
    for (int i = 0; i < int(s.OtherOptions.size()) && i < OtherOptions->count(); ++i)
        s.OtherOptions[i] = OtherOptions->item(i)->checkState() == Qt::Checked;
    return s;
}

// Puts a state into the controls, replacing what they held. Signals are not blocked, so handlers
// run during the writes and the caller has to guard against them, as the form does with
// TrackChanges. Enabled states are left as they are. Trade shows are looked up in their box, so
// setSearchLists() has to come before a state that names one.
void PrdSrchControls::setValues(const SearchFormState &s)
{
    SetTextWhole(EntCat, s.EntCat);
    // The checked radio of a group cannot be unchecked directly; it gives way when the other one
    // is checked. Both calls are needed because either of them can be the one that checks.
    KeyNormalMode->setChecked(!s.KeyBasicMode);
    KeyBasicMode->setChecked(s.KeyBasicMode);
    // Either the memo or the four basic fields are in sight, never both. The texts below are
    // written for both modes regardless, so the hidden ones are kept too.
    EntKey->setVisible(!s.KeyBasicMode);
    for (QWidget *basic :
         { static_cast<QWidget *>(EntKeyAll), static_cast<QWidget *>(EntKeyAny),
           static_cast<QWidget *>(EntKeyPhrase), static_cast<QWidget *>(EntKeyExclude) })
        basic->setVisible(s.KeyBasicMode);
    for (QLabel *label : std::as_const(BasicKeywordLabels))
        label->setVisible(s.KeyBasicMode);
    EntKey->setPlainText(s.EntKey);
    SetTextWhole(EntKeyAll, s.EntKeyAll);
    SetTextWhole(EntKeyAny, s.EntKeyAny);
    SetTextWhole(EntKeyPhrase, s.EntKeyPhrase);
    SetTextWhole(EntKeyExclude, s.EntKeyExclude);
    SetTextWhole(EntItemNum, s.EntItemNum);
    SetTextWhole(EntItemName, s.EntItemName);
    SetTextWhole(EntTPC, s.EntTPC);
    EntThm->setPlainText(s.EntThm);
    EntClr->setPlainText(s.EntClr);
    AssortedColors->setChecked(s.AssortedColors);
    SetTextWhole(EntLowP, s.EntLowP);
    SetTextWhole(EntHiP, s.EntHiP);
    SetTextWhole(EntQty, s.EntQty);
    PriceTypeCat->setChecked(s.PriceTypeCat);
    PriceTypeNet->setChecked(s.PriceTypeNet);
    setComboText(EntPriceCode, s.EntPriceCode);
    setComboText(EntDecorationMethod, s.EntDecorationMethod);
    // An origin or standard that is not in the list, or comes before the lists are loaded, still
    // shows as text because these boxes are editable.
    setComboText(EntMadeInCountry, s.EntMadeInCountry);
    setComboText(EntCompliance, s.EntCompliance);
    SetTextWhole(EntPrdTm, s.EntPrdTm);
    IncludeRush->setChecked(s.IncludeRush);
    EntRating->setCurrentIndex(s.EntRating);
    UseMyRatingsOnly->setChecked(s.UseMyRatingsOnly);
    // The show is found by its number, not its name. Number 0 selects the blank entry at once, and
    // a number that is not in the list gives -1 from findData, which max() turns into the blank
    // entry as well.
    EntTradeshow->setCurrentIndex(
        s.TradeshowId == 0 ? 0 : std::max(0, EntTradeshow->findData(s.TradeshowId)));
    SetTextWhole(EntZipCode, s.EntZipCode);
    SetTextWhole(EntZipRadius, s.EntZipRadius);
    SetTextWhole(EntRegion, s.EntRegion);
    GroupAll->setChecked(s.GroupAll);
    GroupSel->setChecked(s.GroupSel);
    SetTextWhole(AddSuppFld, s.AddSuppFld);
    // addItems() appends, so the suppliers shown before have to go first.
    SuppListFld->clear();
    SuppListFld->addItems(s.SuppListFld);
    const QList<QRadioButton *> types = supplierTypeRadios();
    // A type outside the list is ignored, and the radio checked before stays checked.
    if (s.SupplierLookupType >= 0 && s.SupplierLookupType < types.size())
        types[s.SupplierLookupType]->setChecked(true);
    for (int i = 0; i < int(s.OtherOptions.size()) && i < OtherOptions->count(); ++i)
        OtherOptions->item(i)->setCheckState(s.OtherOptions[i] ? Qt::Checked : Qt::Unchecked);
}

// Refills the three boxes from the server's lists, whose texts are Windows-1252 bytes. What was
// selected or typed in these boxes is lost, so criteria have to be written after this call and not
// before it.
void PrdSrchControls::setSearchLists(const SearchLists &lists)
{
    // Stops repainting while entries are added one by one. Each box switched off here must be
    // switched on again below, so a return in between would leave it frozen.
    for (QComboBox *box : { EntMadeInCountry, EntTradeshow, EntCompliance })
        box->setUpdatesEnabled(false);
    EntMadeInCountry->clear();
    // This entry is always put in, ahead of the server's origins, so the list is never empty even
    // when the server sends none.
    EntMadeInCountry->addItem(QStringLiteral("US-United States"));
    for (const QByteArray &origin : lists.origins)
        EntMadeInCountry->addItem(Win1252Codec::toUnicode(origin));
    EntTradeshow->clear();
    // The same blank entry with number 0 as in build(), so that the shows again begin at index 1.
    EntTradeshow->addItem(QString(), 0);
    for (const SearchListsTradeshow &show : lists.tradeshows)
        EntTradeshow->addItem(Win1252Codec::toUnicode(show.name), show.number);
    EntCompliance->clear();
    EntCompliance->addItem(QString());
    for (const QByteArray &standard : lists.compliance)
        EntCompliance->addItem(Win1252Codec::toUnicode(standard));
    for (QComboBox *box : { EntMadeInCountry, EntTradeshow, EntCompliance })
        box->setUpdatesEnabled(true);
    // The first entry added to the emptied box became the current one, which would make "US-United
    // States" a criterion nobody chose. The trade show box needs no such reset, as its first entry
    // is the blank one.
    EntMadeInCountry->setCurrentIndex(-1);
    EntCompliance->setCurrentIndex(-1);
}

// Lists the shows with their numbers, starting at 1 to leave out the blank entry. Before the
// server's lists are loaded the result is empty.
QList<TradeshowItem> PrdSrchControls::tradeshowItems() const
{
    QList<TradeshowItem> shows;
    for (int i = 1; i < EntTradeshow->count(); ++i)
        shows << TradeshowItem { EntTradeshow->itemData(i).toInt(), EntTradeshow->itemText(i) };
    return shows;
}

// Underlines the label and turns it dark blue while hovered, and goes back to plain black
// afterwards. Black is fixed here and not taken from the palette, so a label that had another
// colour before does not get it back.
void PrdSrchControls::setLabelHovered(QLabel *label, bool hovered)
{
    // Font and palette are changed as copies and set back whole, which keeps their other settings,
    // such as a bold font.
    QFont font = label->font();
    font.setUnderline(hovered);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, hovered ? QColor(0, 0, 128) : QColor(Qt::black));
    label->setPalette(palette);
}
