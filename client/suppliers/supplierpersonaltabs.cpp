// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/supplierpersonaltabs.h"

#include "client/base/decimalvalidator.h"
#include "client/base/featurepassword.h"
#include "client/base/memotext.h"
#include "client/base/messageboxes.h"
#include "client/base/texthelpers.h"
#include "client/base/win1252validator.h"
#include "client/dialogs/frmsetup.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/services/shellhelpers.h"
#include "client/suppliers/suppinfoutils.h"
#include "client/widgets/typinglimit.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace F = SupplierField;

namespace {

// Upper bound for the group number that mySupplierInfo sends. 0 is accepted as well, so the
// combo's index is clamped to 0 through 5.
constexpr int kPrefGroupCount = 5;
// Three whole digits allow percentages up to 999 to be typed.
constexpr int kPercentDigits = 3;
constexpr int kDetailNoteLength = 1000;
// Name of the dynamic property that tag writes and editGroup reads. Both must use the same key, or
// every control would count as belonging to no group.
const char *const kGroupProperty = "editGroup";

// The ampersand marks the shortcut letter: Alt+S while editing, Alt+T otherwise.
QString editCaption(bool editing)
{
    return editing ? QStringLiteral("&Save") : QStringLiteral("Edi&t");
}

// The "#" target leads nowhere. It is there so that QLabel treats the text as a link and emits
// linkActivated, to which buildPersonalPage connects the handlers. The text is escaped because the
// label shows rich text, where a "<" or "&" in a caption would be read as markup.
QLabel *linkLabel(const QString &text, const char *name)
{
    auto *label = new QLabel(QStringLiteral("<a href=\"#\">") + text.toHtmlEscaped()
                             + QStringLiteral("</a>"));
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

QLabel *editInfoLabel(const char *name)
{
    auto *label = new QLabel(QStringLiteral("To add your own information about this supplier, "
                                            "click Edit, type in your information, and then "
                                            "click Save."));
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

// Sets both roles because widgets draw their text with different ones: edits use Text, while
// buttons and combo boxes use ButtonText. Setting a role without naming a colour group covers the
// active, inactive and disabled states alike.
void setFontColour(QWidget *w, const QColor &colour)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    w->setPalette(palette);
}

// The whole digits (those before the first point) of a text.
qsizetype wholeDigits(QStringView text)
{
    // Without a point the whole text counts. "12.5" gives 2, ".5" gives 0 and "1234" gives 4;
    // signs and other characters are not counted.
    const QStringView whole = text.left(text.indexOf(u'.') < 0 ? text.size() : text.indexOf(u'.'));
    return std::count_if(whole.begin(), whole.end(), [](QChar c) { return c.isDigit(); });
}

// A percentage's typing limit counts its whole digits: every other key stays, so that a point
// and the decimals after it reach the number rule, which refuses them when the field is left.
// A cut at a character count would make "12.5" the whole number 12. A longer stored value stays
// and may be typed again up to its own digits.
class PercentDigitsLimit : public QValidator
{
public:
    // The validator is a child of the edit and is destroyed with it. The limit starts at the
    // larger of digits and what the edit already holds, so existing text is within the limit from
    // the start.
    PercentDigitsLimit(QLineEdit *edit, int digits)
        : QValidator(edit)
        , m_digits(digits)
        , m_allowed(std::max<qsizetype>(digits, wholeDigits(edit->text())))
    {
        // QLineEdit emits textEdited only for the user's changes, and emits it just before
        // textChanged. The flag set here therefore tells the next handler whether the text was
        // typed or set by code.
        connect(edit, &QLineEdit::textEdited, this, [this] { m_typing = true; });
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
            // Only text set by code moves the limit. Loading "12345" raises it to 5, and it stays
            // at 5 while the user deletes and types again; loading "20" for the next supplier
            // brings it back to 3. If typing moved it too, deleting one digit of a long value
            // would at once forbid putting it back.
            if (!m_typing)
                m_allowed = std::max<qsizetype>(m_digits, wholeDigits(text));
            m_typing = false;
        });
    }
    // Never answers Intermediate, since a short or empty text is as good as a full one here. With
    // a limit of 3, "1234" is refused while "123.45" passes, and the decimals are left for the
    // check made later.
    State validate(QString &input, int &) const override
    {
        return wholeDigits(input) <= m_allowed ? Acceptable : Invalid;
    }

private:
    int m_digits;
    // The larger of m_digits and the whole digits of the text last set by code, so never below
    // m_digits.
    qsizetype m_allowed;
    // True only between a textEdited and the textChanged that follows it.
    bool m_typing = false;
};

// The wire's text of a control: Windows-1252 without tabs.
QByteArray wireText(const QString &text)
{
    return Win1252Codec::fromUnicode(RemoveTabs(text));
}

// A memo's lines travel as CR LF, the line break of the record's texts.
QByteArray wireMemo(const QString &text)
{
    // Expects bare line feeds: "a\nb" becomes "a\r\nb". A text that already had CR LF would end up
    // with two carriage returns at each break, so record texts go through memoText before they are
    // shown.
    QString lines = text;
    lines.replace(u'\n', QStringLiteral("\r\n"));
    return wireText(lines);
}

// The reverse of wireMemo for showing a record: CR LF becomes the single line feed used inside the
// controls, so a note that is loaded and saved unchanged keeps its line breaks.
QString memoText(const QString &recordText)
{
    QString text = recordText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

// Builds both pages without a parent; a window then places them and calls showRecord for each
// supplier. The window answers editClicked by switching SetPersonalEditMode and setEditButtons,
// and on Save by calling CheckPercentages and then SaveMySupplierInfo. The pages must be built
// before anything else here, because building them fills m_editable through tag and creates the
// combo and buttons used below.
SupplierPersonalTabs::SupplierPersonalTabs(QWidget *owner)
    : QObject(owner)
    , m_owner(owner)
    , m_spareIcon(new QLabel)
{
    buildPersonalPage();
    buildPricingPage();
    m_spareIcon->hide();
    FillPrefGroupCombo(0, m_spareIcon, PrefGroup);
    // The form's start: until a record grants a right nothing is editable.
    for (QWidget *w : std::as_const(m_editable)) {
        // Edits and memos become read-only instead of disabled, so their text can still be
        // selected and copied. For the percentage edits it also keeps two states apart: read-only
        // follows the edit mode, while enabled follows the radio button in enableAmounts.
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setReadOnly(true);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            memo->setReadOnly(true);
        else
            w->setEnabled(false);
        setFontColour(w, Qt::gray);
    }
    setEditButtons(false);
    // Overrides nothing in setEditButtons, which sets only the captions and the Cancel buttons.
    // Whether Edit can be pressed depends on the rights and is decided in showRecord.
    EditPersBtn->setEnabled(false);
    EditPersBtn2->setEnabled(false);
}

// The page pointers are QPointers and turn null when a page is destroyed elsewhere, so deleting
// them here then does nothing and no page is deleted twice. The spare icon has no parent and must
// be deleted by hand.
SupplierPersonalTabs::~SupplierPersonalTabs()
{
    // Pages the window placed die with its sub-tabs; only those never placed are ours.
    delete m_personalPage.data();
    delete m_pricingPage.data();
    delete m_spareIcon;
}

// Registers a control for editing. Each input control must pass through here once: one left out
// would be skipped by the constructor's lock and by SetPersonalEditMode, and so would stay
// editable whatever the rights say.
void SupplierPersonalTabs::tag(QWidget *control, EditGroup group)
{
    control->setProperty(kGroupProperty, int(group));
    m_editable << control;
}

// A control that was never tagged has no such property; its value converts to 0, which is
// EditGroup::None, and groupAllowed refuses that group.
SupplierPersonalTabs::EditGroup SupplierPersonalTabs::editGroup(const QWidget *control)
{
    return EditGroup(control->property(kGroupProperty).toInt());
}

// Makes one of the eight amount fields. The digit limit acts while typing and the decimal rule
// judges the number itself, so a text can pass the first and still be refused by the second.
QLineEdit *SupplierPersonalTabs::percentEdit(EditGroup group)
{
    auto *edit = new QLineEdit;
    edit->setToolTip(QStringLiteral("Enter a percentage"));
    edit->setValidator(new PercentDigitsLimit(edit, kPercentDigits));
    KeepDecimal(edit, DecimalValidator::Kind::Count);
    edit->setFixedWidth(48);
    tag(edit, group);
    return edit;
}

void SupplierPersonalTabs::buildPersonalPage()
{
    m_personalPage = new QWidget;
    m_personalPage->setObjectName(QStringLiteral("PersonalInfoPage"));
    auto *layout = new QVBoxLayout(m_personalPage);

    EditInfoLbl = editInfoLabel("EditInfoLbl");
    layout->addWidget(EditInfoLbl);

    auto *form = new QFormLayout;
    // Shared by the single-line fields of this page: each gets its typing limit, is kept to
    // characters of Windows-1252, the encoding wireText sends, and is tagged with its group.
    auto lineEdit = [this](const char *name, int maxLength, EditGroup group) {
        auto *edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        LimitTyping(edit, maxLength);
        KeepWin1252(edit);
        tag(edit, group);
        return edit;
    };
    PersContact = lineEdit("PersContact", 50, EditGroup::Personal);
    PersContactPhn = lineEdit("PersContactPhn", 50, EditGroup::Personal);
    PersContactEmail = lineEdit("PersContactEmail", 100, EditGroup::Personal);
    CustNum = lineEdit("CustNum", 15, EditGroup::Personal);
    CatOnHand = lineEdit("CatOnHand", 4, EditGroup::Personal);
    // The pattern also matches an empty text, so the field can be cleared.
    CatOnHand->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), CatOnHand));
    PersNote = new QPlainTextEdit;
    PersNote->setObjectName(QStringLiteral("PersNote"));
    KeepWin1252(PersNote);
    tag(PersNote, EditGroup::Personal);
    PrefGroup = new QComboBox;
    PrefGroup->setObjectName(QStringLiteral("PrefGroup"));
    tag(PrefGroup, EditGroup::Groups);
    ExcludeSupp = new QCheckBox(QStringLiteral("Exclude this supplier from product searches"));
    ExcludeSupp->setObjectName(QStringLiteral("ExcludeSupp"));
    tag(ExcludeSupp, EditGroup::Groups);

    SendEmailLink = linkLabel(QStringLiteral("\u00bb Send Email"), "SendEmailLink");
    auto *emailRow = new QHBoxLayout;
    emailRow->addWidget(PersContactEmail, 1);
    emailRow->addWidget(SendEmailLink);
    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(PrefGroup);
    groupRow->addWidget(new QLabel(QStringLiteral("(1=Highest)")));
    groupRow->addStretch();

    form->addRow(QStringLiteral("My Contact: Name:"), PersContact);
    form->addRow(QStringLiteral("Phone:"), PersContactPhn);
    form->addRow(QStringLiteral("Email:"), emailRow);
    form->addRow(QStringLiteral("My Customer #:"), CustNum);
    form->addRow(QStringLiteral("My Note:"), PersNote);
    form->addRow(QStringLiteral("Pref. Group:"), groupRow);
    form->addRow(QStringLiteral("Catalog Year On Hand:"), CatOnHand);
    form->addRow(QString(), ExcludeSupp);
    // The controls were created without a parent. Adding the form to the page's layout makes them
    // children of the page, which then owns them.
    layout->addLayout(form, 1);

    EditGroupNamesLbl
        = linkLabel(QStringLiteral("\u00bb Edit Preference Group Names"), "EditGroupNamesLbl");
    SetProdPrefLink
        = linkLabel(QStringLiteral("\u00bb Set all products as preferred"), "SetProdPrefLink");
    Label85 = linkLabel(QStringLiteral("\u00bb Set all products as not preferred"), "Label85");
    for (QLabel *link : { EditGroupNamesLbl, SetProdPrefLink, Label85 })
        layout->addWidget(link);

    EditPersBtn = new QPushButton(editCaption(false));
    EditPersBtn->setObjectName(QStringLiteral("EditPersBtn"));
    CancelPersBtn = new QPushButton(QStringLiteral("&Cancel"));
    CancelPersBtn->setObjectName(QStringLiteral("CancelPersBtn"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(EditPersBtn);
    buttons->addWidget(CancelPersBtn);
    layout->addLayout(buttons);

    connect(EditPersBtn, &QPushButton::clicked, this, &SupplierPersonalTabs::editClicked);
    connect(CancelPersBtn, &QPushButton::clicked, this, &SupplierPersonalTabs::cancelClicked);
    // Lambdas drop the link target that linkActivated passes, which the handlers do not take. The
    // two product links share one handler and differ only in its argument.
    connect(SendEmailLink, &QLabel::linkActivated, this, [this] { SendEmailLinkClick(); });
    connect(EditGroupNamesLbl, &QLabel::linkActivated, this, [this] { EditGroupNamesLblClick(); });
    connect(SetProdPrefLink, &QLabel::linkActivated, this, [this] { SetProdPrefLinkClick(false); });
    connect(Label85, &QLabel::linkActivated, this, [this] { SetProdPrefLinkClick(true); });
}

// Fills rule in the fixed order P, L, X, Q, which enableAmounts, showRule and ruleOf rely on when
// they pair a button, its amount and its letter by index. Radio buttons exclude each other within
// one parent, so each group box holds its own choice, and a catalog rule can be combined with any
// net rule.
QGroupBox *SupplierPersonalTabs::buildRuleBox(const QString &title, RuleControls &rule,
                                              EditGroup group, const QString &standard,
                                              const QString &plus, const QString &less)
{
    auto *box = new QGroupBox(title);
    auto *grid = new QGridLayout(box);
    rule.standard = new QRadioButton(standard);
    tag(rule.standard, group);
    grid->addWidget(rule.standard, 0, 0, 1, 3);
    const QString captions[] = { plus, less, QStringLiteral("Next quantity pricing less"),
                                 QStringLiteral("End quantity pricing less") };
    for (int i = 0; i < 4; ++i) {
        auto *button = new QRadioButton(captions[i]);
        tag(button, group);
        QLineEdit *amount = percentEdit(group);
        rule.rules << button;
        rule.amounts << amount;
        grid->addWidget(button, i + 1, 0);
        grid->addWidget(amount, i + 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("%")), i + 1, 2);
    }
    grid->setColumnStretch(3, 1);
    // The connections outlive this call, so they keep a pointer to the structure. That works
    // because rule is a member, m_catalog or m_net; a local RuleControls passed in here would
    // leave the pointer dangling.
    const RuleControls *controls = &rule;
    // Changing the choice toggles two buttons, the old one off and the new one on. Each signal
    // recomputes all four amounts, so the last one leaves the right field enabled whichever comes
    // first.
    for (QRadioButton *button : std::as_const(rule.rules) + QList<QRadioButton *> { rule.standard })
        connect(button, &QRadioButton::toggled, this, [controls] { enableAmounts(*controls); });
    // No button is checked yet, so this disables all four amounts until showRule picks a rule.
    enableAmounts(rule);
    return box;
}

void SupplierPersonalTabs::buildPricingPage()
{
    m_pricingPage = new QWidget;
    m_pricingPage->setObjectName(QStringLiteral("PricingPage"));
    auto *layout = new QVBoxLayout(m_pricingPage);

    EditInfoLbl2 = editInfoLabel("EditInfoLbl2");
    layout->addWidget(EditInfoLbl2);

    CatalogPricesBox = buildRuleBox(
        QStringLiteral("Displayed Catalog Prices"), m_catalog, EditGroup::CatalogPricing,
        QStringLiteral("Standard catalog prices"), QStringLiteral("Catalog prices plus"),
        QStringLiteral("Catalog prices less"));
    // The named members are second pointers to the widgets held in m_catalog, not separate
    // controls. The indexes follow the order of buildRuleBox: 0 is P, 1 is L, 2 is X and 3 is Q.
    SuppPrcC = m_catalog.standard;
    SuppPrcP = m_catalog.rules[0];
    SuppPrcL = m_catalog.rules[1];
    SuppPrcX = m_catalog.rules[2];
    SuppPrcQ = m_catalog.rules[3];
    SuppPrcPAmt = m_catalog.amounts[0];
    SuppPrcLAmt = m_catalog.amounts[1];
    SuppPrcXAmt = m_catalog.amounts[2];
    SuppPrcQAmt = m_catalog.amounts[3];

    NetPricesBox
        = buildRuleBox(QStringLiteral("Displayed Net Prices"), m_net, EditGroup::NetPricing,
                       QStringLiteral("Standard net prices"), QStringLiteral("Net prices plus"),
                       QStringLiteral("Net prices less"));
    SuppNetC = m_net.standard;
    SuppNetP = m_net.rules[0];
    SuppNetL = m_net.rules[1];
    SuppNetX = m_net.rules[2];
    SuppNetQ = m_net.rules[3];
    SuppNetPAmt = m_net.amounts[0];
    SuppNetLAmt = m_net.amounts[1];
    SuppNetXAmt = m_net.amounts[2];
    SuppNetQAmt = m_net.amounts[3];

    // buildRuleBox serves both boxes and does not know the member names, so the object names are
    // given here, after the members have been set.
    const std::pair<QWidget *, const char *> names[] = {
        { SuppPrcC, "SuppPrcC" },       { SuppPrcP, "SuppPrcP" },
        { SuppPrcL, "SuppPrcL" },       { SuppPrcX, "SuppPrcX" },
        { SuppPrcQ, "SuppPrcQ" },       { SuppPrcPAmt, "SuppPrcPAmt" },
        { SuppPrcLAmt, "SuppPrcLAmt" }, { SuppPrcXAmt, "SuppPrcXAmt" },
        { SuppPrcQAmt, "SuppPrcQAmt" }, { SuppNetC, "SuppNetC" },
        { SuppNetP, "SuppNetP" },       { SuppNetL, "SuppNetL" },
        { SuppNetX, "SuppNetX" },       { SuppNetQ, "SuppNetQ" },
        { SuppNetPAmt, "SuppNetPAmt" }, { SuppNetLAmt, "SuppNetLAmt" },
        { SuppNetXAmt, "SuppNetXAmt" }, { SuppNetQAmt, "SuppNetQAmt" },
    };
    for (const auto &[control, name] : names)
        control->setObjectName(QString::fromLatin1(name));

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(CatalogPricesBox);
    boxes->addWidget(NetPricesBox);
    layout->addLayout(boxes);

    OtherPricing = new QCheckBox(
        QStringLiteral("Show message that other special pricing is provided by this supplier"));
    OtherPricing->setObjectName(QStringLiteral("OtherPricing"));
    // The message switch and both notes share the right of the net price rule, so a user who may
    // change only the catalog rule cannot edit them.
    tag(OtherPricing, EditGroup::NetPricing);
    layout->addWidget(OtherPricing);

    auto *form = new QFormLayout;
    SuppPrcNote = new QLineEdit;
    SuppPrcNote->setObjectName(QStringLiteral("SuppPrcNote"));
    SuppPrcNote->setMaxLength(50);
    KeepWin1252(SuppPrcNote);
    tag(SuppPrcNote, EditGroup::NetPricing);
    SuppPrcDtl = new QPlainTextEdit;
    SuppPrcDtl->setObjectName(QStringLiteral("SuppPrcDtl"));
    // Counted as sent: a line break is two of the characters the server takes.
    LimitTyping(SuppPrcDtl, kDetailNoteLength);
    KeepWin1252(SuppPrcDtl);
    tag(SuppPrcDtl, EditGroup::NetPricing);
    form->addRow(QStringLiteral("Short Note:"), SuppPrcNote);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Detailed Note (displays when short note is "
                                                "clicked next to price grid):")));
    layout->addWidget(SuppPrcDtl, 1);

    EditPersBtn2 = new QPushButton(editCaption(false));
    EditPersBtn2->setObjectName(QStringLiteral("EditPersBtn2"));
    CancelPersBtn2 = new QPushButton(QStringLiteral("&Cancel"));
    CancelPersBtn2->setObjectName(QStringLiteral("CancelPersBtn2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(EditPersBtn2);
    buttons->addWidget(CancelPersBtn2);
    layout->addLayout(buttons);

    connect(EditPersBtn2, &QPushButton::clicked, this, &SupplierPersonalTabs::editClicked);
    connect(CancelPersBtn2, &QPushButton::clicked, this, &SupplierPersonalTabs::cancelClicked);
}

// Buttons and amounts are paired by index. The standard button has no amount, so all four fields
// are disabled while it is checked.
void SupplierPersonalTabs::enableAmounts(const RuleControls &rule)
{
    for (int i = 0; i < rule.rules.size(); ++i)
        rule.amounts[i]->setEnabled(rule.rules[i]->isChecked());
}

// Reverse of ruleOf. The letter "L" with amount "12" checks the second rule and puts 12 in the
// second field; the other three stay empty. An empty or unknown letter falls through to the
// standard button, and its amount is not shown.
void SupplierPersonalTabs::showRule(const RuleControls &rule, const QString &letter,
                                    const QString &amount)
{
    static const QString letters[]
        = { QStringLiteral("P"), QStringLiteral("L"), QStringLiteral("X"), QStringLiteral("Q") };
    // Clears all four fields first, since otherwise an amount of the supplier shown before would
    // remain beside a rule that is not checked.
    for (QLineEdit *edit : rule.amounts)
        edit->clear();
    for (int i = 0; i < 4; ++i) {
        if (letter == letters[i]) {
            // Checking the button fires toggled, which enables its amount field through
            // enableAmounts.
            rule.rules[i]->setChecked(true);
            SetTextWhole(rule.amounts[i], amount);
            return;
        }
    }
    rule.standard->setChecked(true);
}

// Only the amount beside the checked button is returned; numbers left in the other fields are
// dropped. With the standard button checked both results are empty, which showRule turns back into
// the standard choice.
void SupplierPersonalTabs::ruleOf(const RuleControls &rule, QByteArray *letter, QByteArray *amount)
{
    static const char letters[] = { 'P', 'L', 'X', 'Q' };
    for (int i = 0; i < 4; ++i) {
        if (rule.rules[i]->isChecked()) {
            *letter = QByteArray(1, letters[i]);
            // The number as shown; a rule the user may not change goes back as the server has
            // it.
            const QLineEdit *edit = rule.amounts[i];
            *amount = wireText(DecimalFieldText(edit).value_or(edit->text()));
            return;
        }
    }
    letter->clear();
    amount->clear();
}

// Takes over values and rights but does not switch the controls between editable and read-only;
// that is left to SetPersonalEditMode. Set the window's picture with setPrefGroupIcon beforehand,
// because filling the combo here uses it.
void SupplierPersonalTabs::showRecord(const SupplierRecord &record)
{
    // Kept for later calls: saving and the product links take the supplier's number from it, and
    // the group names link takes its preference group.
    m_record = record;
    const auto t = [&record](int field) { return record.text(field); };
    // Limits bound typing only: a longer stored value is shown and saved whole.
    SetTextWhole(PersContact, t(F::MyContact));
    SetTextWhole(PersContactPhn, t(F::MyContactPhone));
    SetTextWhole(PersContactEmail, t(F::MyContactEmail));
    SetTextWhole(CustNum, t(F::MyCustomerNumber));
    PersNote->setPlainText(memoText(t(F::MyNote)));
    FillPrefGroupCombo(record.integer(F::MyPrefGroup), prefGroupIcon(), PrefGroup);
    SetTextWhole(CatOnHand, t(F::MyCatalogOnHand));
    ExcludeSupp->setChecked(record.flag(F::MyExcluded));

    showRule(m_catalog, t(F::CatalogPriceRule), t(F::CatalogPricePercent));
    showRule(m_net, t(F::NetPriceRule), t(F::NetPricePercent));
    OtherPricing->setChecked(record.flag(F::OtherPricing));
    SetTextWhole(SuppPrcNote, t(F::PricingNote));
    SetTextWhole(SuppPrcDtl, memoText(t(F::PricingNoteDetail)));

    m_rights.personal = record.flag(F::MayEditPersonal);
    m_rights.groups = record.flag(F::MayEditGroups);
    m_rights.catalogPricing = record.flag(F::MayEditCatalogPricing);
    m_rights.netPricing = record.flag(F::MayEditNetPricing);
    // One right is enough to enable Edit on both pages, even when it covers controls on only one
    // of them. SetPersonalEditMode then opens just the groups that are allowed.
    const bool any = m_rights.any();
    EditPersBtn->setEnabled(any);
    EditPersBtn2->setEnabled(any);
    EditInfoLbl->setVisible(any);
    EditInfoLbl2->setVisible(any);
    EditGroupNamesLbl->setVisible(m_rights.groups);
}

void SupplierPersonalTabs::setPrefGroupIcon(QLabel *icon)
{
    m_prefGroupIcon = icon;
}

// The picture belongs to the window and may be destroyed before this object. The QPointer is then
// null and the hidden spare label takes its place, so callers always get a label.
QLabel *SupplierPersonalTabs::prefGroupIcon() const
{
    return m_prefGroupIcon ? m_prefGroupIcon.data() : m_spareIcon;
}

// Answers from the rights of the record last shown. Before the first record all rights are false,
// so nothing is allowed.
bool SupplierPersonalTabs::groupAllowed(EditGroup group) const
{
    switch (group) {
    case EditGroup::Personal:
        return m_rights.personal;
    case EditGroup::Groups:
        return m_rights.groups;
    case EditGroup::CatalogPricing:
        return m_rights.catalogPricing;
    case EditGroup::NetPricing:
        return m_rights.netPricing;
    case EditGroup::None:
        break;
    }
    return false;
}

// Uses the rights held at the time of the call. Leave the edit mode before showing a record with
// fewer rights: a group that has lost its right is skipped here, so its controls would stay
// editable.
void SupplierPersonalTabs::SetPersonalEditMode(bool editing)
{
    const QColor colour = editing ? QColor(Qt::black) : QColor(Qt::gray);
    for (QWidget *w : std::as_const(m_editable)) {
        if (!groupAllowed(editGroup(w)))
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            setFontColour(edit, colour);
            // Touches only read-only, never enabled, so an amount whose radio button is not
            // checked stays disabled even in edit mode.
            edit->setReadOnly(!editing);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            setFontColour(memo, colour);
            memo->setReadOnly(!editing);
        } else if (qobject_cast<QComboBox *>(w)) {
            setFontColour(w, colour);
            w->setEnabled(editing);
        } else {
            w->setEnabled(editing);
        }
    }
}

void SupplierPersonalTabs::setEditButtons(bool editing)
{
    EditPersBtn->setText(editCaption(editing));
    EditPersBtn2->setText(editCaption(editing));
    CancelPersBtn->setEnabled(editing);
    CancelPersBtn2->setEnabled(editing);
}

// Call it before SaveMySupplierInfo, which does not check the percentages itself. At most one rule
// per box is checked, so no more than two amounts are examined; the standard choice has none and
// is not in the table. The check stops at the first failure, so the user sees one message at a
// time.
bool SupplierPersonalTabs::CheckPercentages()
{
    const std::pair<QRadioButton *, QLineEdit *> rules[] = {
        { SuppPrcP, SuppPrcPAmt }, { SuppPrcL, SuppPrcLAmt }, { SuppPrcX, SuppPrcXAmt },
        { SuppPrcQ, SuppPrcQAmt }, { SuppNetP, SuppNetPAmt }, { SuppNetL, SuppNetLAmt },
        { SuppNetX, SuppNetXAmt }, { SuppNetQ, SuppNetQAmt },
    };
    for (const auto &[button, amount] : rules) {
        // A rule the user may not change goes back as the server has it: holding it against
        // him would leave him no way to save the rest.
        if (!button->isChecked() || !groupAllowed(editGroup(button)))
            continue;
        const std::optional<QString> percent = CheckSavableDecimal(
            amount, QStringLiteral("Invalid percentage"), QStringLiteral("The percentage"),
            m_owner);
        if (!percent)
            return false;
        // The quantity rules take an empty or zero percentage.
        const bool needed = button == SuppPrcP || button == SuppPrcL || button == SuppNetP
                            || button == SuppNetL;
        // "0" and "000" both convert to 0 and count as missing. "Catalog prices plus" with 0 is
        // therefore refused, while "Next quantity pricing less" with 0 or an empty field passes.
        if (needed && (percent->isEmpty() || percent->toLongLong() == 0)) {
            ShowInfoBox(QStringLiteral("Missing percentage"),
                        QStringLiteral("Please enter a percentage for your pricing."));
            return false;
        }
    }
    return true;
}

// Collects every field, including those of groups the user may not edit, which go back as they are
// shown. It changes nothing and checks nothing.
MySupplierInfo SupplierPersonalTabs::mySupplierInfo() const
{
    MySupplierInfo info;
    // Taken from the record and not from a control, so the values go to the supplier last passed
    // to showRecord.
    info.supplier = m_record.raw(F::Number);
    info.contact = wireText(PersContact->text());
    info.contactPhone = wireText(PersContactPhn->text());
    info.contactEmail = wireText(PersContactEmail->text());
    info.note = wireMemo(MemoText(PersNote));
    // The combo's index is sent as the group number. With nothing chosen the index is -1, which
    // the clamp turns into 0.
    info.prefGroup = std::clamp(PrefGroup->currentIndex(), 0, kPrefGroupCount);
    info.catalogOnHand = wireText(CatOnHand->text());
    ruleOf(m_catalog, &info.catalogRule, &info.catalogAmount);
    info.customerNumber = wireText(CustNum->text());
    info.excluded = ExcludeSupp->isChecked();
    info.otherPricing = OtherPricing->isChecked();
    ruleOf(m_net, &info.netRule, &info.netAmount);
    info.pricingNote = wireText(SuppPrcNote->text());
    info.pricingDetail = wireMemo(MemoText(SuppPrcDtl));
    return info;
}

// Returns false without a message of its own when there is no connection object or the connection
// cannot be made. No control is changed in either outcome, so after a failure the typed values are
// still there for another try.
bool SupplierPersonalTabs::SaveMySupplierInfo()
{
    const MySupplierInfo info = mySupplierInfo();
    if (!CM || !CM->EnsureConnected())
        return false;
    const MessageReply reply = calls::saveMySupplierInfo(*CM, info).value;
    // The text is shown before the result is returned and independently of it, so a message does
    // not mean that the save failed.
    if (!reply.message.isEmpty())
        ShowInfoBox(QStringLiteral("Save My Supplier Info"),
                    Win1252Codec::toUnicode(reply.message));
    return reply.ok;
}

void SupplierPersonalTabs::SendEmailLinkClick()
{
    // Uses the address as it stands in the field, even if it has not been saved yet. A field with
    // only spaces counts as empty and nothing is opened.
    const QString address = PersContactEmail->text().trimmed();
    if (!address.isEmpty())
        OpenMailTo(address, QString());
}

void SupplierPersonalTabs::EditGroupNamesLblClick()
{
    if (!RequireFeaturePassword(FeatureBit::OptionsAccountInfo))
        return;
    ShowOptionsDialog(m_owner, QStringLiteral("PrefGroup"));
    // New names; a group being chosen in the edit mode stays chosen.
    const int chosen = PrefGroup->currentIndex();
    FillPrefGroupCombo(m_record.integer(F::MyPrefGroup), prefGroupIcon(), PrefGroup);
    PrefGroup->setCurrentIndex(chosen);
}

// Affects all products of the supplier on the server at once, apart from the edit mode and its
// Save, so it asks first. Declining, or having no connection, ends it before anything is sent and
// without the signal.
void SupplierPersonalTabs::SetProdPrefLinkClick(bool notPreferred)
{
    const QString which
        = notPreferred ? QStringLiteral("not preferred") : QStringLiteral("preferred");
    if (!Prompts::instance().question(
            QStringLiteral("Are you sure?"),
            QStringLiteral("Are you sure you want to set all of this supplier's products as ")
                + which + u'?'))
        return;
    if (!CM || !CM->EnsureConnected())
        return;
    const ProductsPreferredRequest request { m_record.number(), notPreferred };
    if (!calls::setSupplierProductsPreferred(*CM, request).answered())
        ShowWarningBox(QStringLiteral("Error saving"),
                       QStringLiteral("Could not save product preference change.  Please try "
                                      "again later."));
    // Emitted after a failed request too: without an answer it is not known whether the change was
    // made, so windows should load the product again instead of trusting what they show.
    Q_EMIT productsPreferenceChanged();
}
