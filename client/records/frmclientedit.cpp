// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/frmclientedit.h"

#include "client/base/decimalvalidator.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/win1252validator.h"
#include "client/dialogs/frmprespriceadjust.h"
#include "client/records/clientdbutils.h"
#include "client/records/clientfieldlimit.h"
#include "client/records/clientreports.h"
#include "client/session/neighbourservices.h"
#include "client/widgets/typinglimit.h"

#include "common/protocol/textfields.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <span>

namespace {

namespace F = ClientField;

// Builds the window for one client record and moves its values between server bytes and controls.
// Field numbers tie everything together: the tables below pair them with labels, build() makes the
// controls, setValue() and value() write and read them, and saveValues() lists them in field order
// for saving, printing and exporting. The first showing calls fill(), which must finish before
// edits count as changes. Saving runs through checks, a look-up that settles any earlier save
// whose reply was lost, and then the save itself. Closing goes through reject(), which asks about
// unsaved changes.
struct FieldSpec
{
    int field;
    const char *label;
};

// The order is the order on the form, and build() cuts this table after the third row to put File
// As between Company and Acct #. A row added among the first three moves that cut.
const FieldSpec kGeneral[] = {
    { F::Name, "Name:" },         { F::Title, "Title:" },   { F::Company, "Company:" },
    { F::AccountNumber, "Acct #:" }, { F::Email, "E-mail:" }, { F::Web, "Web:" },
    { F::Im, "IM:" },             { F::BizPhone, "Bus:" },  { F::BizFax, "Bus Fax:" },
    { F::Mobile, "Mobile:" },     { F::Home, "Home:" },
};
const FieldSpec kMailAddress[] = {
    { F::MailAddress, "Address:" }, { F::MailAddress2, "Address 2:" }, { F::MailCity, "City:" },
    { F::MailState, "State:" },     { F::MailZip, "Zip:" },             { F::MailCountry, "Country:" },
};
const FieldSpec kShipAddress[] = {
    { F::ShipAddress, "Address:" }, { F::ShipAddress2, "Address 2:" }, { F::ShipCity, "City:" },
    { F::ShipState, "State:" },     { F::ShipZip, "Zip:" },             { F::ShipCountry, "Country:" },
};

// Decodes the address block's adjustment values, because DescribePriceAdjust() works on Unicode
// text while the block and the record hold Windows-1252 bytes.
QString fromWire(QByteArrayView bytes)
{
    return Win1252Codec::toUnicode(bytes.toByteArray());
}

} // namespace

TfrmClientEdit::TfrmClientEdit(TCM &cm, int clientId, bool *cancelled, QWidget *owner)
    : QDialog(owner)
    , m_cm(cm)
    , m_clientId(clientId)
    , m_cancelled(cancelled)
{
    // A window closed before a save is attempted thus reads as cancelled, without any exit path
    // having to set the flag. The pointer may be null, so it is tested before each write.
    if (m_cancelled)
        *m_cancelled = true;
    setWindowTitle(QStringLiteral("Untitled - Client"));
    build();
}

// Qt deletes child widgets in the base class destructor, when the members of this class are
// already gone. A textChanged signal at that point would run fieldChanged() on a half-destroyed
// editor. findChildren() searches all levels, so controls inside the group boxes are covered as
// well.
TfrmClientEdit::~TfrmClientEdit()
{
    // The controls go after this part of the editor: the texts they clear on the way must
    // not reach it.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

// Returns an editor that has not been shown. Client id 0 keeps fill() from loading anything, so it
// displays the record put together here. Fields the block does not supply, such as the shipping
// address, stay empty.
TfrmClientEdit *TfrmClientEdit::CreateFromAddress(TCM &cm, QWidget *owner,
                                                  const ClientAddress &a, bool *cancelled)
{
    auto *editor = new TfrmClientEdit(cm, 0, cancelled, owner);
    // Sized in full at once, since set() writes by index and not in field order.
    QList<QByteArray> values(F::SaveValueCount);
    // One line each: a line break in the block would not show in a one-line control.
    const auto set = [&values](int field, const QByteArray &value) {
        values[F::ValueIndex(field)] = TextFields::blanked(value, false);
    };
    set(F::Name, a.name);
    set(F::Company, a.company);
    set(F::MailAddress, a.address1);
    set(F::MailAddress2, a.address2);
    set(F::MailCity, a.city);
    set(F::MailState, a.state);
    set(F::MailZip, a.zip);
    set(F::Email, a.email);
    set(F::BizPhone, a.phone);
    set(F::BizFax, a.fax);
    set(F::AdjustType, QByteArray::number(a.adjustType));
    set(F::AdjustPercent, a.adjustPercent);
    set(F::AdjustFixed, a.adjustFixed);
    set(F::AdjustColumns, a.adjustColumns);
    set(F::PricingText, Win1252Codec::fromUnicode(DescribePriceAdjust(
                            a.adjustType, fromWire(a.adjustPercent), fromWire(a.adjustFixed))));
    // This must happen before the first showing, because fill() copies m_record into the controls
    // just once. Id 0 and the empty owner mark a new client, so Private stays disabled.
    editor->m_record = ClientRecord::fromValues(0, {}, values);
    return editor;
}

// Makes the controls and connects them, but puts no record values in them; fill() does that later.
// Controls are created without a parent and get one when their layout is attached to the dialog.
void TfrmClientEdit::build()
{
    setMinimumWidth(720); // room for addresses and e-mail addresses as typed
    auto *layout = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    layout->addLayout(columns);

    auto *general = new QFormLayout;
    FileAs = new QComboBox;
    // A combo box has a line edit only while it is editable, so this comes before the typing limit
    // is set on lineEdit().
    FileAs->setEditable(true);
    LimitTyping(FileAs->lineEdit(), ClientFieldLimit(F::FileAs));
    connect(FileAs, &QComboBox::currentTextChanged, this, &TfrmClientEdit::fieldChanged);
    const auto addEdits = [this](QFormLayout *form, std::span<const FieldSpec> specs) {
        for (const FieldSpec &s : specs) {
            auto *edit = new QLineEdit;
            LimitTyping(edit, ClientFieldLimit(s.field));
            // This entry is how value(), setValue() and edit() find the control. A line edit
            // missing from m_edits would show nothing and save as empty text.
            m_edits.insert(s.field, edit);
            form->addRow(QLatin1String(s.label), edit);
            connect(edit, &QLineEdit::textChanged, this, &TfrmClientEdit::fieldChanged);
        }
    };
    // Adds Name, Title and Company; after File As, subspan(3) continues with the other eight rows,
    // starting at Acct #.
    addEdits(general, std::span(kGeneral).first(3));
    general->addRow(QStringLiteral("File As:"), FileAs);
    addEdits(general, std::span(kGeneral).subspan(3));
    columns->addLayout(general);
    // editingFinished comes on Enter or when the focus leaves, so the File As choices are not
    // rebuilt at each keystroke. The connection needs the Name control, which addEdits() has put
    // into m_edits by now.
    connect(m_edits.value(F::Name), &QLineEdit::editingFinished, this,
            &TfrmClientEdit::RefreshFileAsChoices);

    auto *addresses = new QVBoxLayout;
    // Both tables must have the same number of rows, now six. std::span carries the array's length
    // in its type, and the braces accept just one pair type, so a row added to one table alone
    // stops this loop from compiling.
    for (const auto &[title, specs] :
         { std::pair { "Mailing Address", std::span(kMailAddress) },
           std::pair { "Shipping Address", std::span(kShipAddress) } }) {
        auto *box = new QGroupBox(QLatin1String(title));
        auto *form = new QFormLayout(box);
        addEdits(form, specs);
        addresses->addWidget(box);
    }
    columns->addLayout(addresses);

    auto *defaults = new QGroupBox(QStringLiteral("Presentation Publisher Defaults"));
    auto *grid = new QGridLayout(defaults);
    // Made by hand because it needs the decimal check as well, but entered in m_edits like the
    // others so that loading and saving treat it by field number.
    auto *tax = new QLineEdit;
    LimitTyping(tax, ClientFieldLimit(F::TaxRate));
    KeepDecimal(tax);
    m_edits.insert(F::TaxRate, tax);
    connect(tax, &QLineEdit::textChanged, this, &TfrmClientEdit::fieldChanged);
    PresPricingTxt = new QLineEdit;
    // The text describes the adjustment held in m_adjust and is changed through the two buttons.
    // It has no connection to fieldChanged(), so the button handlers clear m_unchanged themselves.
    PresPricingTxt->setReadOnly(true);
    PriceAdjustBtn = new QPushButton(QStringLiteral("Edit..."));
    ClearPresPriceBtn = new QPushButton(QStringLiteral("Clear"));
    grid->addWidget(new QLabel(QStringLiteral("Tax Rate:")), 0, 0);
    grid->addWidget(tax, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Pricing:")), 1, 0);
    grid->addWidget(PresPricingTxt, 1, 1);
    grid->addWidget(PriceAdjustBtn, 1, 2);
    grid->addWidget(ClearPresPriceBtn, 1, 3);
    layout->addWidget(defaults);
    connect(PriceAdjustBtn, &QPushButton::clicked, this, &TfrmClientEdit::editPriceAdjust);
    connect(ClearPresPriceBtn, &QPushButton::clicked, this, &TfrmClientEdit::clearPriceAdjust);

    Memo = new QPlainTextEdit;
    connect(Memo, &QPlainTextEdit::textChanged, this, &TfrmClientEdit::fieldChanged);
    layout->addWidget(new QLabel(QStringLiteral("Memo:")));
    layout->addWidget(Memo);
    Private = new QCheckBox(QStringLiteral("Private"));
    // Stays off until fill() has compared the record's owner with the login.
    Private->setEnabled(false);
    connect(Private, &QCheckBox::toggled, this, &TfrmClientEdit::fieldChanged);

    auto *buttons = new QHBoxLayout;
    SaveBtn = new QPushButton(QStringLiteral("&Save and Close"));
    PrintBtn = new QPushButton(QStringLiteral("Print"));
    ExportBtn = new QPushButton(QStringLiteral("Export"));
    ExportBtn->setToolTip(QStringLiteral("Export as a PDF, JPG, or DOC"));
    buttons->addWidget(Private);
    buttons->addStretch();
    buttons->addWidget(PrintBtn);
    buttons->addWidget(ExportBtn);
    buttons->addWidget(SaveBtn);
    layout->addLayout(buttons);
    // Buttons in a QDialog are auto-default, so Enter in a text field would press one of them. The
    // search finds them only after the button row has been attached to the dialog's layout, which
    // gives them their parent.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    // Every text of the record goes to the server.
    KeepWin1252Texts(this);
    // Print and Export take the controls' present contents, so unsaved changes appear in the
    // output, and the checks in SaveRecord() do not run.
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintClientContact(shownRecord()); });
    connect(ExportBtn, &QPushButton::clicked, this, [this] { ExportClientContact(shownRecord()); });
    // A save that is refused or fails leaves the window open with the user's text. accept() does
    // not pass through reject(), so no question about changes follows.
    connect(SaveBtn, &QPushButton::clicked, this, [this] {
        if (SaveRecord())
            accept();
    });
}

// Reads one field back as text, wherever it is kept, and must cover the same fields as setValue().
// A field with no control gives empty text, so one added to the record but not here would be saved
// blank.
QString TfrmClientEdit::value(int field) const
{
    if (field == F::FileAs)
        return FileAs->currentText();
    if (field == F::PricingText)
        return PresPricingTxt->text();
    // The four adjustment fields are numbered in a row, so the difference is the index: field 31,
    // the percent, less 30 gives m_adjust[1].
    if (field >= F::AdjustType && field <= F::AdjustColumns)
        return m_adjust[field - F::AdjustType];
    if (field == F::Memo)
        return m_memo.text(Memo);
    if (field == F::Private)
        return Private->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const QLineEdit *edit = m_edits.value(field);
    // The tax rate is stored as the number it shows ("1,000" as "1000"), when it shows one.
    if (edit && field == F::TaxRate)
        return DecimalFieldText(edit).value_or(edit->text());
    return edit ? edit->text() : QString();
}

// The counterpart of value(). Controls written here send their change signals, so fill() sets
// m_filling around its calls.
void TfrmClientEdit::setValue(int field, const QString &text)
{
    // Limits bound typing only: a longer stored text is shown and saved whole.
    if (field == F::FileAs)
        SetTextWhole(FileAs->lineEdit(), text);
    else if (field == F::PricingText)
        PresPricingTxt->setText(text);
    else if (field >= F::AdjustType && field <= F::AdjustColumns)
        m_adjust[field - F::AdjustType] = text;
    else if (field == F::Memo)
        m_memo.show(Memo, text);
    else if (field == F::Private)
        Private->setChecked(text.trimmed() == u"1");
    else if (QLineEdit *edit = m_edits.value(field))
        SetTextWhole(edit, text);
}

void TfrmClientEdit::setVisible(bool visible)
{
    // Only the first showing loads. Hiding and showing the window again keeps what the user has
    // typed.
    if (visible && !m_shown) {
        // Set before fill(), because events are handled while the server is awaited, and a second
        // call arriving then must not start another load.
        m_shown = true;
        fill();
    }
    QDialog::setVisible(visible);
}

// Takes the record from the server when there is an id, and otherwise uses m_record as it stands:
// empty for a new client, or prefilled by CreateFromAddress().
void TfrmClientEdit::fill()
{
    if (m_clientId > 0) {
        m_record = LoadClient(m_cm, m_clientId);
        if (m_record.isEmpty()) {
            // Saving the empty form would add the client a second time: the warning has
            // told the user, the editor goes.
            m_unchanged = true;
            // fill() runs inside setVisible(), before the window is shown, so a direct reject()
            // would be followed by the showing. The timer lets it happen once events run again.
            // With m_unchanged true, mayClose() asks nothing.
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
    }
    m_clientId = m_record.id();
    if (m_clientId > 0)
        setWindowTitle(m_record.name() + QStringLiteral(" - Client"));
    // Keeps fieldChanged() from taking the loading of controls for typing by the user.
    m_filling = true;
    for (int field = F::FirstSaved; field < F::Count; ++field)
        setValue(field, m_record.text(field));
    const QString name = m_record.name();
    // Kept aside because clear() also empties the edit text, and the first item added to an empty
    // combo box becomes the current one. The stored text goes back after the choices are in.
    const QString fileAs = FileAs->currentText();
    FileAs->clear();
    // Where the last word is "Lee" and the rest "Ann", the choices are "Lee, Ann" and then the
    // name as written. Without a last word only the name is offered.
    if (!LastWordOfName(name).isEmpty())
        FileAs->addItem(LastWordOfName(name) + QStringLiteral(", ") + NameWithoutLastWord(name));
    FileAs->addItem(name);
    SetTextWhole(FileAs->lineEdit(), fileAs);
    // Only the record's owner may change the flag; a new client has no owner yet.
    Private->setEnabled(m_clientId > 0
                        && m_record.owner().compare(Settings.LoginID, Qt::CaseInsensitive) == 0);
    m_filling = false;
    // Values prefilled from an address count as unchanged too, so closing straight away asks
    // nothing.
    m_unchanged = true;
}

// Marks a change without comparing it to the record, so a letter typed and deleted again still
// counts.
void TfrmClientEdit::fieldChanged()
{
    if (!m_filling)
        m_unchanged = false;
}

// Runs when editing of Name ends and from SaveRecord() when File As is blank. It replaces both the
// choices and the current text.
void TfrmClientEdit::RefreshFileAsChoices()
{
    const QString name = m_edits.value(F::Name)->text();
    // While the name still matches the loaded one, apart from case, a File As text already there
    // is kept. Otherwise merely passing through the Name field would replace the stored choice.
    if (name.compare(m_record.name(), Qt::CaseInsensitive) == 0
        && !FileAs->currentText().isEmpty())
        return;
    const QString first = NameWithoutLastWord(name), last = LastWordOfName(name);
    FileAs->clear();
    if (!last.isEmpty()) {
        const QString filed = last + QStringLiteral(", ") + first;
        FileAs->addItem(filed);
        FileAs->addItem(name);
        // m_filling is off here, so a text that changes marks the record as changed, unlike the
        // same steps in fill().
        FileAs->setEditText(filed);
    } else {
        FileAs->addItem(name);
        FileAs->setEditText(first);
    }
}

void TfrmClientEdit::editPriceAdjust()
{
    // An empty type, as in a new client or after Clear, converts to 0.
    PriceAdjustSettings settings { m_adjust[0].toInt(), m_adjust[1], m_adjust[2], m_adjust[3] };
    bool applied = false, applyToNew = false;
    QString chosen;
    TfrmPresPriceAdjust dialog(this, applied, applyToNew, chosen, QString(), settings, false, false);
    dialog.exec();
    // The dialog reports through the variables it was given, so this flag decides and not the
    // result of exec(). Leaving here keeps the old adjustment and m_unchanged as they were.
    if (!applied)
        return;
    m_adjust[0] = QString::number(settings.type);
    m_adjust[1] = settings.percent;
    m_adjust[2] = settings.fixed;
    m_adjust[3] = settings.columns;
    PresPricingTxt->setText(DescribePriceAdjust(settings.type, settings.percent, settings.fixed));
    m_unchanged = false;
}

void TfrmClientEdit::clearPriceAdjust()
{
    if (!Prompts::instance().question(
            QStringLiteral("Clear Settings?"),
            QStringLiteral("If you clear the presentation price adjustments for this client, the "
                           "default price adjustments for the template will be used when you "
                           "create a presentation for this client.  Are you sure you want to "
                           "clear the price adjustment settings for this client?"),
            this, Prompts::Answer::No))
        return;
    PresPricingTxt->clear();
    // All four parts go together with the description; a type left behind would still be saved
    // with the record.
    for (QString &v : m_adjust)
        v.clear();
    m_unchanged = false;
}

// Combines the present id and the loaded owner with the controls' contents, encoded just as for a
// save.
ClientRecord TfrmClientEdit::shownRecord() const
{
    return ClientRecord::fromValues(m_clientId, m_record.raw(F::Owner), saveValues());
}

QList<QByteArray> TfrmClientEdit::saveValues() const
{
    // Positions must agree with F::ValueIndex(), by which SaveRecord() and findMaybeSaved() pick
    // File As out of this list. The loop therefore adds one value for each field, even an empty
    // one.
    QList<QByteArray> values;
    for (int field = F::FirstSaved; field < F::Count; ++field)
        values << Win1252Codec::fromUnicode(value(field));
    return values;
}

// The steps depend on their order: the checks come first, then an earlier lost save is settled,
// then the values are gathered and sent. Returning early leaves the cancelled flag alone, since
// nothing was sent.
bool TfrmClientEdit::SaveRecord()
{
    if (m_edits.value(F::Name)->text().trimmed().isEmpty()) {
        ShowInfoBox(QStringLiteral("Name required"),
                    QStringLiteral("Please fill in a name for this contact."), this);
        return false;
    }
    // A stored rate the user could not have typed stays shown but is not saved until mended.
    if (!CheckSavableDecimal(m_edits.value(F::TaxRate), QStringLiteral("Invalid tax rate"),
                             QStringLiteral("The tax rate"), this))
        return false;
    // Done before the values are gathered, because the look-ups for a lost save search by File As.
    if (FileAs->currentText().trimmed().isEmpty())
        RefreshFileAsChoices();
    // May turn m_clientId from 0 into the id of a client filed earlier, so it must come before the
    // test for a new client below.
    if (!findMaybeSaved())
        return false;
    const QList<QByteArray> values = saveValues();
    const QByteArray fileAs = values.value(F::ValueIndex(F::FileAs));
    // Should the reply be lost, the clients already filed under this name tell the one this
    // save files from the others: without them, no later save could tell which to overwrite.
    std::optional<QSet<int>> filedBefore;
    // An existing client is overwritten by id, so saving it again cannot add a second one and
    // needs no list.
    if (m_clientId == 0) {
        filedBefore = OwnClientIdsFiledAs(m_cm, fileAs);
        // No value means the book could not be asked. An empty set is a good answer: nobody is
        // filed under that name yet.
        if (!filedBefore) {
            tellNotSaved(fileAs,
                         QStringLiteral("the Client Address Book could not be checked for the "
                                        "clients already filed under that name, which tell "
                                        "this client from them should the save's reply be "
                                        "lost.  Save again when connected."));
            return false;
        }
    }
    bool replyLost = false;
    // A failed save leaves the record marked as changed, so closing asks again.
    m_unchanged = SaveClient(m_cm, m_clientId, values, &replyLost);
    if (replyLost) {
        m_maybeSaved = MaybeSaved { values, filedBefore.value_or(QSet<int>()) };
        // Stays set after findMaybeSaved() has cleared m_maybeSaved, so that mayClose() can still
        // tell the caller to reload.
        m_maybeFiled = true;
    }
    // Cleared even if the save failed, since the server was contacted;
    // TfrmClientList::editClient() then reloads its cards.
    if (m_cancelled)
        *m_cancelled = false;
    return m_unchanged;
}

void TfrmClientEdit::tellNotSaved(const QByteArray &fileAs, const QString &why)
{
    // Both texts go into one arg() call, which fills the places in a single pass. With two chained
    // calls, a client name containing "%2" would be taken for the second place.
    ShowWarningBox(
        QStringLiteral("Client not saved"),
        QStringLiteral("\"%1\" was not saved: %2").arg(Win1252Codec::toUnicode(fileAs), why), this);
}

// Saving again as new after a lost reply would file the client twice: the book is asked first.
// The client that save filed is one filed under the name since it went and holding exactly
// what it sent; later saves overwrite it. A client of the name that was there before, or that
// holds other values, is someone else's (another program's, an import's, a second editor's) and
// is never taken: none holding the values means the first save never arrived, and this one
// files the client. When the book cannot be asked, nothing is saved.
bool TfrmClientEdit::findMaybeSaved()
{
    if (!m_maybeSaved)
        return true;
    // Compares with the values sent at that time, not with the controls, which the user may have
    // edited since.
    const std::optional<int> filed
        = FindOwnClientSavedAs(m_cm, m_maybeSaved->values, m_maybeSaved->filedBefore);
    if (!filed) {
        tellNotSaved(m_maybeSaved->values.value(F::ValueIndex(F::FileAs)),
                     QStringLiteral("it may have been saved already, and the Client Address Book "
                                    "could not be checked for it.  "
                                    "Save again when connected, or close without saving and "
                                    "look for it in the Client Address Book."));
        return false;
    }
    m_maybeSaved.reset();
    // An id makes the coming save overwrite that client, while 0 lets SaveRecord() file a new one.
    m_clientId = *filed;
    return true;
}

bool TfrmClientEdit::mayClose()
{
    if (m_unchanged)
        return true;
    switch (Prompts::instance().questionWithCancel(
        QStringLiteral("Save?"), QStringLiteral("Do you want to save your changes before exiting?"),
        this)) {
    case Prompts::Reply::Cancel:
        return false;
    case Prompts::Reply::Yes:
        // A save that does not succeed keeps the window open.
        return SaveRecord();
    case Prompts::Reply::No:
        // A failed attempt may have set the flag to false. Declining to save sets it back to true,
        // unless a lost reply means the book may have changed.
        if (m_cancelled)
            *m_cancelled = !m_maybeFiled;
        m_unchanged = true;
        return true;
    }
    return false;
}

// Escape, the close button and the timer in fill() all arrive here, the last because a pointer to
// a virtual method calls the override.
void TfrmClientEdit::reject()
{
    if (mayClose())
        QDialog::reject();
}

void TfrmClientEdit::closeEvent(QCloseEvent *event)
{
    // reject() runs the question for the close button too.
    event->ignore();
    // When closing is allowed, QDialog::reject() hides the window itself, so the event can stay
    // ignored in both cases.
    reject();
}
