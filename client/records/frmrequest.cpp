// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/frmrequest.h"

#include "client/base/decimalvalidator.h"
#include "client/base/featurepassword.h"
#include "client/base/memotext.h"
#include "client/base/messageboxes.h"
#include "client/base/win1252validator.h"
#include "platform/prompts.h"
#include "client/base/settings.h"
#include "client/net/ordercalls.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/services/orderrecords.h"
#include "client/services/shellhelpers.h"
#include "client/session/maincommandbinder.h"
#include "client/session/neighbourservices.h"
#include "client/widgets/typinglimit.h"
#include "common/protocol/clientrecord.h"
#include "common/protocol/ordercodec.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/protocol/tabrecord.h"
#include "common/win1252codec.h"

#include "platform/help/helpkey.h"
#include "platform/screenfit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The one request form that may be open. The form deletes itself on closing, and the QPointer then
// turns null, which is how the functions at the end know that no form is open.
QPointer<TfrmRequest> frmRequest;

constexpr int kNotesLimit = 500;

// The limits of an address block's fields, in block order.
constexpr int kBlockLimits[AddressBlockFields] = { 50, 50, 50, 50, 50, 2, 10, 2, 50, 50, 100 };
// Labels and limits are matched by position, and the same position indexes Bill, Ship and the
// order's address arrays: position 5 is "State:" with a limit of 2, position 10 is "E-mail:" with
// 100. An entry moved in one table must move in the other.
const char *const kBlockLabels[AddressBlockFields]
    = { "Company:", "Attention:", "Address:", "Address 2:", "City:", "State:",
        "Zip/Postal:", "Country:", "Phone:", "Fax:", "E-mail:" };

// The field has no parent yet; the layout it is put into later gives it one.
QLineEdit *limited(int limit)
{
    auto *edit = new QLineEdit;
    LimitTyping(edit, limit);
    return edit;
}

QByteArray bytes(const QString &text)
{
    return Win1252Codec::fromUnicode(text);
}

// A three-way flag: 1 is Yes, -1 is No, and 0 or another value is Unknown.
QString chargeText(int flag)
{
    return flag == 1 ? QStringLiteral("Yes") : flag == -1 ? QStringLiteral("No")
                                                          : QStringLiteral("Unknown");
}

// Creates the fields and stores them in the caller's array, in block order. FormActivate,
// FindClientBtnClick and SubmitOrder reach the fields through that array, so both blocks must be
// built before the form is shown.
QGroupBox *blockBox(const QString &title, std::array<QLineEdit *, 11> &fields)
{
    auto *box = new QGroupBox(title);
    auto *form = new QFormLayout(box);
    for (int i = 0; i < AddressBlockFields; ++i) {
        fields[i] = limited(kBlockLimits[i]);
        form->addRow(QString::fromLatin1(kBlockLabels[i]), fields[i]);
    }
    return box;
}

// Whether the user saved is read from the flag handed to the editor by address, not from the
// dialog's result code. The flag starts false, so an editor that does not set it counts as
// cancelled.
bool runLineEditor(QWidget *owner, RequestLineValues &values, const QString &catalogCharge)
{
    bool saved = false;
    TfrmRequestItem editor(owner, values, &saved, catalogCharge);
    editor.exec();
    return saved;
}

} // namespace

// Builds the form without the user's data, which FormActivate adds at the first showing. The
// widgets made in the initializer list have no parent until they go into a layout, so one left out
// of the layouts would not be deleted with the form. The supplier record is kept as raw bytes and
// read through TabRecord where a field is needed.
TfrmRequest::TfrmRequest(qint32 supplierId, const QByteArray &supplierRecord)
    : QWidget(nullptr, Qt::Window)
    , clientship(new QCheckBox(QStringLiteral("Blind ship (ship to my client)")))
    , ResidentialAddress(new QCheckBox(QStringLiteral("Residential address")))
    , ponumtxt(limited(15))
    , SalespersonTxt(limited(50))
    , ShipMethodTxt(limited(50))
    , MyShipInfoTxt(limited(50))
    , SaveShipInfo(new QCheckBox(QStringLiteral("Save as default")))
    , NeedInHandCheck(new QCheckBox(QStringLiteral("Need in hands by")))
    , NeedInHandDate(new QDateEdit)
    , memo(new QPlainTextEdit)
    , ContactPrefPhn(new QRadioButton(QStringLiteral("Phone")))
    , ContactPrefFax(new QRadioButton(QStringLiteral("Fax")))
    , ContactPrefEmail(new QRadioButton(QStringLiteral("E-mail")))
    , call4chgs(new QCheckBox(QStringLiteral("Contact me for approval of any charges")))
    , DelConfirm(new QCheckBox(QStringLiteral("E-mail me a delivery confirmation")))
    , SampleChg(new QLabel)
    , CatChg(new QLabel)
    , ItemList(new QTreeWidget)
    , SendBtn(new QPushButton(QStringLiteral("&Send to Supplier via TAVO")))
    , PrintBtn(new QPushButton(QStringLiteral("&View/Print")))
    , EmailBtn(new QPushButton(QStringLiteral("&Email")))
    , m_supplierRecord(supplierRecord)
    , m_supplierId(supplierId)
{
    // Closing destroys the form. SendBtnClick, the Close button and CloseRequestFormForExit rely
    // on this, and it is what empties frmRequest.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1080, 640); // the three address blocks with their texts whole
    // AddBtnClick and EditBtnClick open the line editor through this member alone, so whatever is
    // assigned here decides how a line is edited.
    editLine = [this](RequestLineValues &values, const QString &charge) {
        return runLineEditor(this, values, charge);
    };
    // The P.O. number is turned to capitals as it is typed. setText moves the cursor to the end,
    // so its place is put back: typing b between A and C gives "ABC" with the cursor still after
    // the B. textEdited is not raised by setText, so the handler does not call itself.
    connect(ponumtxt, &QLineEdit::textEdited, ponumtxt, [this](const QString &text) {
        const int at = ponumtxt->cursorPosition();
        ponumtxt->setText(text.toUpper());
        ponumtxt->setCursorPosition(at);
    });
    // A line break counts as the two characters the wire carries.
    LimitTyping(memo, kNotesLimit);
    NeedInHandDate->setCalendarPopup(true);
    // The date can be changed only while its check box is on; NeedInHandCheckClick keeps the two
    // in step.
    NeedInHandDate->setEnabled(false);
    ContactPrefPhn->setChecked(true);
    connect(NeedInHandCheck, &QCheckBox::toggled, this, &TfrmRequest::NeedInHandCheckClick);

    ItemList->setHeaderLabels({ QStringLiteral("Qty"), QStringLiteral("Item #"),
                                QStringLiteral("Description"), QStringLiteral("Color"),
                                QStringLiteral("Imprint Clr"), QStringLiteral("Price"),
                                QStringLiteral("Type") });
    ItemList->setRootIsDecorated(false);
    // A double-click makes the row current, which is the row EditBtnClick works on.
    connect(ItemList, &QTreeWidget::itemDoubleClicked, this, [this] { EditBtnClick(); });

    auto *findClient = new QPushButton(QStringLiteral("Find Client..."));
    auto *saveClient = new QPushButton(QStringLiteral("Save Client..."));
    connect(findClient, &QPushButton::clicked, this, &TfrmRequest::FindClientBtnClick);
    connect(saveClient, &QPushButton::clicked, this, &TfrmRequest::SaveClientBtnClick);
    QGroupBox *shipBox = blockBox(QStringLiteral("Ship To"), Ship);
    auto *shipButtons = new QHBoxLayout;
    shipButtons->addWidget(findClient);
    shipButtons->addWidget(saveClient);
    // The cast holds because blockBox gives its group box a QFormLayout; another layout there
    // would break these three lines.
    static_cast<QFormLayout *>(shipBox->layout())->addRow(shipButtons);
    static_cast<QFormLayout *>(shipBox->layout())->addRow(clientship);
    static_cast<QFormLayout *>(shipBox->layout())->addRow(ResidentialAddress);

    auto *options = new QGroupBox(QStringLiteral("Shipping and Contact"));
    auto *optionForm = new QFormLayout(options);
    optionForm->addRow(QStringLiteral("P.O. Number:"), ponumtxt);
    optionForm->addRow(QStringLiteral("Salesperson:"), SalespersonTxt);
    optionForm->addRow(QStringLiteral("Ship Via:"), ShipMethodTxt);
    auto *account = new QHBoxLayout;
    account->addWidget(MyShipInfoTxt);
    account->addWidget(SaveShipInfo);
    optionForm->addRow(QStringLiteral("Shipping account:"), account);
    auto *need = new QHBoxLayout;
    need->addWidget(NeedInHandCheck);
    need->addWidget(NeedInHandDate);
    optionForm->addRow(need);
    auto *contact = new QHBoxLayout;
    // The three radio buttons end up as children of the same group box, and that makes them
    // exclude one another. Moving one to another parent would allow two choices at once.
    for (QRadioButton *b : { ContactPrefPhn, ContactPrefFax, ContactPrefEmail })
        contact->addWidget(b);
    optionForm->addRow(QStringLiteral("Contact me by:"), contact);
    optionForm->addRow(call4chgs);
    optionForm->addRow(DelConfirm);
    optionForm->addRow(QStringLiteral("Sample charges:"), SampleChg);
    optionForm->addRow(QStringLiteral("Catalog charges:"), CatChg);
    optionForm->addRow(QStringLiteral("Notes:"), memo);

    auto *blocks = new QHBoxLayout;
    blocks->addWidget(blockBox(QStringLiteral("Bill To"), Bill));
    blocks->addWidget(shipBox);
    blocks->addWidget(options);

    auto *add = new QPushButton(QStringLiteral("Add"));
    auto *edit = new QPushButton(QStringLiteral("Edit"));
    auto *remove = new QPushButton(QStringLiteral("Delete"));
    connect(add, &QPushButton::clicked, this, &TfrmRequest::AddBtnClick);
    connect(edit, &QPushButton::clicked, this, &TfrmRequest::EditBtnClick);
    connect(remove, &QPushButton::clicked, this, &TfrmRequest::DelBtnClick);
    auto *lineButtons = new QHBoxLayout;
    for (QPushButton *b : { add, edit, remove })
        lineButtons->addWidget(b);
    lineButtons->addStretch();

    auto *help = new QPushButton(QStringLiteral("&Help"));
    auto *close = new QPushButton(QStringLiteral("&Close"));
    connect(SendBtn, &QPushButton::clicked, this, &TfrmRequest::SendBtnClick);
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(0); });
    connect(EmailBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(1); });
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(HelpContext); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    AddHelpKey(this, help);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : { SendBtn, PrintBtn, EmailBtn })
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(help);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(blocks);
    layout->addWidget(ItemList);
    layout->addLayout(lineButtons);
    layout->addLayout(buttons);
    // Every text of the form goes to the supplier, the print and the stored order.
    KeepWin1252Texts(this);
    // The list is still empty, so this switches Send, View/Print and Email off until the first
    // line is added.
    updateButtons();
    // Comes last, when the content that determines the window's smallest size is in place.
    FitWindowToScreen(this);
}

TfrmRequest::~TfrmRequest() = default;

// OpenRequestForm asks this before the form is shown, so the message has no owner window. On false
// the caller deletes the form.
bool TfrmRequest::SupplierAcceptsRequests()
{
    if (TabRecord(m_supplierRecord).flag(SupplierField::AcceptsRequests))
        return true;
    ShowInfoBox(QStringLiteral("Supplier Does Not Accept Requests"),
                QStringLiteral("I'm sorry.  This supplier has informed us that they do not wish "
                               "to accept requests."));
    return false;
}

// Only one supplier's order can be open at a time. The caller brings the open form forward first,
// so the message appears over the order it speaks of.
bool TfrmRequest::IsSameSupplier(qint32 supplierId)
{
    if (supplierId == m_supplierId)
        return true;
    ShowInfoBox(QStringLiteral("Order Already Open"),
                QStringLiteral("You already have a supplier order open for a different "
                               "supplier.  Please complete or cancel that order first and then "
                               "you can begin a new one for this supplier."),
                this);
    return false;
}

// The tree itself is the store of the order's lines: lineValues reads back what is written here.
// The type is kept as a number in the first column's user data, since the last column holds only
// its readable text. The row must exist, and the seven texts must follow the order of the header
// labels.
void TfrmRequest::writeLine(int row, const RequestLineValues &v)
{
    QTreeWidgetItem *item = ItemList->topLevelItem(row);
    item->setData(0, Qt::UserRole, v.type);
    const QString texts[] = { QString::number(v.quantity), v.itemNumber, v.description, v.color,
                              v.imprintColor, v.price, OrderLineTypeText(v.type) };
    for (int c = 0; c < 7; ++c)
        item->setText(c, texts[c]);
}

// The empty item goes in first because writeLine addresses a line by its row, here the last one.
void TfrmRequest::addLine(const RequestLineValues &values)
{
    ItemList->addTopLevelItem(new QTreeWidgetItem);
    writeLine(ItemList->topLevelItemCount() - 1, values);
    updateButtons();
}

// The inverse of writeLine. The values are listed in the field order of RequestLineValues, so a
// new or moved field changes this place too. A quantity that is not a whole number comes back as
// 0.
RequestLineValues TfrmRequest::lineValues(int row) const
{
    const QTreeWidgetItem *item = ItemList->topLevelItem(row);
    bool number = false;
    const int quantity = item->text(0).toInt(&number);
    return { item->data(0, Qt::UserRole).toInt(), number ? quantity : 0, item->text(1),
             item->text(2), item->text(3), item->text(4), item->text(5) };
}

// Adds a line without the editor, its price left blank. The order carries a single product number,
// so after several calls it is that of the last one.
bool TfrmRequest::AddProductLine(qint32 productNumber, int qty, const QString &itemNo,
                                 const QString &description, const QString &colour,
                                 const QString &imprintColour)
{
    addLine({ 2, qty, itemNo, description, colour, imprintColour, QString() });
    m_productNumber = productNumber;
    return true;
}

// An order without lines can be neither sent, viewed nor mailed. Each method that adds or removes
// a line calls this afterwards.
void TfrmRequest::updateButtons()
{
    const bool any = ItemList->topLevelItemCount() > 0;
    for (QPushButton *b : { SendBtn, PrintBtn, EmailBtn })
        b->setEnabled(any);
}

// The defaults are loaded before the base class shows the window, so once show() returns
// OpenRequestForm can already tell from defaultsLoaded() whether that worked. A show() on a form
// already visible skips the step.
void TfrmRequest::setVisible(bool visible)
{
    if (visible && !isVisible())
        FormActivate();
    QWidget::setVisible(visible);
}

// Does its work once; a later call returns the result of the first. The flag is cleared before the
// server is asked, so a call arriving during the wait does not load a second time.
bool TfrmRequest::FormActivate()
{
    if (!m_firstActivation)
        return m_defaultsLoaded;
    m_firstActivation = false;
    // Without a connection a default-made reply goes through the same answered() test as a real
    // one.
    const ServerCall<OrderDefaults> defaults
        = CM && CM->EnsureConnected() ? calls::orderDefaults(*CM) : ServerCall<OrderDefaults> {};
    if (!defaults.answered()) {
        ShowWarningBox(QStringLiteral("Could not get setup info"),
                       QStringLiteral("Your default information could not be retrieved from "
                                      "the server."),
                       this);
        // The close is put off because setVisible still has to show the window after this returns;
        // closing at once would be undone by that. As m_defaultsLoaded is still false, the close
        // asks nothing and saves no settings.
        QTimer::singleShot(0, this, &QWidget::close);
        return false;
    }
    const TabRecord supplier(m_supplierRecord);
    setWindowTitle(supplier.text(SupplierField::CompanyName) + QStringLiteral(" (")
                   + QString::number(m_supplierId) + QStringLiteral(") - Distributor Order"));
    const OrderDefaults &d = defaults.value;
    const auto text = [](const QByteArray &b) { return Win1252Codec::toUnicode(b); };
    for (int i = 0; i < AddressBlockFields; ++i)
        SetTextWhole(Bill[i], text(d.billTo[i]));
    // Without a ship-to address the bill-to address is used, the rest of the block stays.
    const bool ownAddress = !d.shipTo[AddrStreet].isEmpty();
    // The fallback covers the street to country fields as one group, judged by the street alone.
    // With an empty ship-to street, company, attention, phone, fax and e-mail still come from the
    // ship-to block, while street, city, state, zip and country come from the bill-to block, so
    // two addresses are not mixed.
    for (int i = 0; i < AddressBlockFields; ++i) {
        const bool address = i >= AddrStreet && i <= AddrCountry;
        SetTextWhole(Ship[i], text(address && !ownAddress ? d.billTo[i] : d.shipTo[i]));
    }
    showAddressStarts();
    ResidentialAddress->setChecked(d.residential);
    memo->clear();
    ponumtxt->clear();
    SetTextWhole(SalespersonTxt, text(d.billTo[AddrAttention]));
    SetTextWhole(MyShipInfoTxt, Settings.RequestMyShipInfo);
    // A week ahead is proposed: a form opened on the 1st shows the 8th. It takes effect only when
    // the check box is ticked.
    NeedInHandDate->setDate(QDate::currentDate().addDays(7));

    SampleChg->setText(chargeText(supplier.integer(SupplierField::SampleCharge)));
    const QString amount = supplier.text(SupplierField::CatalogChargeAmount);
    // The amount is kept for the line editor only when the supplier charges and names a sum. Flag
    // 1 with "5.00" shows "$5.00"; flag 1 without an amount shows "Yes" and m_catalogCharge stays
    // as it was.
    if (supplier.integer(SupplierField::CatalogCharge) == 1 && !amount.isEmpty()) {
        CatChg->setText(u'$' + amount);
        m_catalogCharge = amount;
    } else {
        CatChg->setText(chargeText(supplier.integer(SupplierField::CatalogCharge)));
    }
    clientship->setChecked(Settings.RequestClientShip);
    ContactPrefFax->setChecked(Settings.RequestContactPref == u"F");
    ContactPrefEmail->setChecked(Settings.RequestContactPref == u"E");
    // Phone is worked out last because it is the fallback: a stored preference other than F or E,
    // an empty one included, selects it.
    ContactPrefPhn->setChecked(!ContactPrefFax->isChecked() && !ContactPrefEmail->isChecked());
    call4chgs->setChecked(Settings.RequestCall4Chgs);
    DelConfirm->setChecked(Settings.RequestDelConfirm);
    // The form counts as loaded from here on: closing it may ask its question, and FormClose may
    // write the settings.
    m_defaultsLoaded = true;
    const QString notes = supplier.text(SupplierField::OrderNotes);
    if (!notes.isEmpty())
        ShowInfoBox(QStringLiteral("Special Notes from this Supplier"), notes, this);
    return true;
}

void TfrmRequest::NeedInHandCheckClick()
{
    NeedInHandDate->setEnabled(NeedInHandCheck->isChecked());
}

// The editor starts from a blank line, and the list is touched only if the user saved.
void TfrmRequest::AddBtnClick()
{
    RequestLineValues values;
    if (editLine(values, m_catalogCharge))
        addLine(values);
}

void TfrmRequest::EditBtnClick()
{
    QTreeWidgetItem *item = ItemList->currentItem();
    if (!item)
        return;
    const int row = ItemList->indexOfTopLevelItem(item);
    // The editor works on a copy of the line, so a cancelled edit leaves the list as it was.
    RequestLineValues values = lineValues(row);
    if (!editLine(values, m_catalogCharge))
        return;
    // A line saved with neither an item number nor a description is taken out. takeTopLevelItem
    // hands the item over to the caller, hence the delete.
    if (values.itemNumber.trimmed().isEmpty() && values.description.trimmed().isEmpty())
        delete ItemList->takeTopLevelItem(row);
    else
        writeLine(row, values);
    updateButtons();
}

void TfrmRequest::DelBtnClick()
{
    QTreeWidgetItem *item = ItemList->currentItem();
    if (!item)
        return;
    // The answer No is passed as the default, so a careless Enter does not remove the line.
    if (!Prompts::instance().question(QStringLiteral("Are you sure?"),
                            QStringLiteral("Are you sure you would like to delete this item?"),
                            this, Prompts::Answer::No))
        return;
    // Deleting a tree item also takes it out of the tree, so the count updateButtons reads is
    // already right.
    delete item;
    updateButtons();
}

// The address book is reached through a hook that may be unset. An empty record means that no
// client was chosen, and the Ship To block is then left alone.
void TfrmRequest::FindClientBtnClick()
{
    const auto &pick = neighbourServices().pickClient;
    if (!pick) {
        ShowNotAvailableYet(QStringLiteral("Client Address Book"));
        return;
    }
    const ClientRecord client = pick(this);
    if (!client.isEmpty()) {
        // The client's longer fields are cut to the block's: they become the order's texts.
        const auto put = [this](int field, const QString &text) {
            // The limits come from the table the fields were built with: a company of 60
            // characters keeps its first 50, a zip of 12 its first 10.
            Ship[field]->setText(text.left(kBlockLimits[field]));
        };
        put(AddrAttention, client.name());
        put(AddrCompany, client.company());
        put(AddrEmail, client.email());
        put(AddrPhone, client.bizPhone());
        put(AddrFax, client.bizFax());
        const ClientPostalAddress mailingAddress = client.mailingAddress();
        const ClientPostalAddress shippingAddress = client.shippingAddress();
        // An address counts when its first line is there.
        const bool mailing = !mailingAddress.address.isEmpty();
        const bool shipping = !shippingAddress.address.isEmpty();
        // With only one address present no question is asked: shipping alone gives true, mailing
        // alone gives false. With neither, the mailing address is used and its empty first line
        // clears the street field.
        bool useShipping = shipping;
        if (mailing && shipping) {
            useShipping = Prompts::instance().question(
                QStringLiteral("Use Shipping Address?"),
                QStringLiteral("This client has a mailing and shipping address.  Would you like "
                               "to use the shipping address?"),
                this);
        }
        const ClientPostalAddress &a = useShipping ? shippingAddress : mailingAddress;
        const QString lines[] = { a.address, a.address2, a.city, a.state, a.zip, a.country };
        // The six lines are listed in block order, street to country, so the offset from
        // AddrStreet finds each field.
        for (int i = 0; i < 6; ++i)
            put(AddrStreet + i, lines[i]);
        showAddressStarts();
        // The goods now go to a client, so blind shipping is switched on; the user can still clear
        // it.
        clientship->setChecked(true);
    }
    // The picker was over the form: the form comes forward again.
    raise();
    activateWindow();
}

// Setting a text leaves the cursor at its end, and a long address would then show only its tail.
// Moving the cursor to 0 scrolls each field of both blocks back to its beginning.
void TfrmRequest::showAddressStarts()
{
    for (const auto *block : { &Bill, &Ship }) {
        for (QLineEdit *field : *block)
            field->setCursorPosition(0);
    }
}

// The new client is made from the Ship To block as it stands on the form, including what the user
// typed by hand, and not from Bill To.
void TfrmRequest::SaveClientBtnClick()
{
    if (!Prompts::instance().question(
            QStringLiteral("Continue creating new record?"),
            QStringLiteral("You are about to create a new entry in your client address book with "
                           "the client information from this order.  If you would like to edit "
                           "a current client's information instead of creating a new entry, "
                           "please open the Client Address Book from the toolbar at the top of "
                           "the screen.\r\n\nWould you like to continue?"),
            this))
        return;
    ClientAddress address;
    address.name = bytes(Ship[AddrAttention]->text());
    address.company = bytes(Ship[AddrCompany]->text());
    address.address1 = bytes(Ship[AddrStreet]->text());
    address.address2 = bytes(Ship[AddrStreet2]->text());
    address.city = bytes(Ship[AddrCity]->text());
    address.state = bytes(Ship[AddrState]->text());
    address.zip = bytes(Ship[AddrZip]->text());
    address.email = bytes(Ship[AddrEmail]->text());
    address.phone = bytes(Ship[AddrPhone]->text());
    address.fax = bytes(Ship[AddrFax]->text());
    CreateClientFromAddress(this, address);
}

// Gathers the form into an order and submits it, with sendFlag telling the server whether to send
// it on. message must point to a string, as it is written on success and failure alike; replyLost
// may be null. replyLost becomes true only when the call was made and stayed unanswered, so a bad
// price or a missing connection leaves it false and the caller knows that nothing went out.
bool TfrmRequest::SubmitOrder(bool sendFlag, QString *message, bool *replyLost)
{
    if (replyLost)
        *replyLost = false;
    OrderRecord order;
    order.supplierId = m_supplierId;
    // The number the server gave at the last answered submission goes along again, so View/Print
    // followed by Send names the same request both times.
    order.requestNumber = m_requestNumber;
    order.send = sendFlag;
    order.productNumber = m_productNumber;
    for (int i = 0; i < AddressBlockFields; ++i) {
        order.billTo[i] = bytes(Bill[i]->text());
        order.shipTo[i] = bytes(Ship[i]->text());
    }
    order.blindShip = clientship->isChecked();
    order.residential = ResidentialAddress->isChecked();
    order.poNumber = bytes(ponumtxt->text());
    order.salesperson = bytes(SalespersonTxt->text());
    order.shipVia = bytes(ShipMethodTxt->text());
    order.shipAccount = bytes(MyShipInfoTxt->text());
    order.needInHands = NeedInHandCheck->isChecked();
    order.needInHandsDate = NeedInHandDate->date();
    // The notes go whole, with Windows line ends; the typing limit keeps them within bounds.
    order.notes = bytes(MemoText(memo).replace(u'\n', QStringLiteral("\r\n")));
    order.contactPreference = ContactPrefPhn->isChecked() ? 'P'
        : ContactPrefFax->isChecked()                     ? 'F'
                                                          : 'E';
    order.callForCharges = call4chgs->isChecked();
    order.deliveryConfirmation = DelConfirm->isChecked();
    // The prices are checked while the lines are gathered, before the server is contacted: one bad
    // price stops the whole order. The message counts lines from 1, so row 0 is called item 1.
    for (int row = 0; row < ItemList->topLevelItemCount(); ++row) {
        const RequestLineValues v = lineValues(row);
        // The editor saves no such price; a line that holds one anyway is not sent as it is.
        // A price goes as the number it shows, written plainly.
        const std::optional<QString> price
            = DecimalValidator::savedText(v.price, DecimalValidator::Kind::Amount);
        if (!price) {
            *message = QStringLiteral("The price \"%1\" of item %2 is not %3.  Please edit the "
                                      "item and correct its price.")
                           .arg(v.price)
                           .arg(row + 1)
                           .arg(DecimalValidator::describe(DecimalValidator::Kind::Amount));
            return false;
        }
        // The quantity is sent as the text the list shows, not as the number from lineValues,
        // which would turn an unreadable one into 0. The price is the normalized text, not the one
        // displayed.
        order.lines.append({ v.type, bytes(ItemList->topLevelItem(row)->text(0)),
                             bytes(v.itemNumber), bytes(v.description), bytes(v.color),
                             bytes(v.imprintColor), bytes(*price) });
    }
    if (!CM || !CM->EnsureConnected()) {
        *message = QStringLiteral("Could not connect to the server");
        return false;
    }
    const ServerCall<OrderReply> reply = calls::submitOrder(*CM, order);
    if (replyLost)
        *replyLost = reply.unanswered();
    // A server that refused may give its reason, which is passed on as it is; the general text is
    // used only when there is none.
    if (!reply.answered()) {
        *message = reply.value.message.isEmpty()
            ? QStringLiteral("The server did not answer the request.  Please try again.")
            : Win1252Codec::toUnicode(reply.value.message);
        return false;
    }
    *message = Win1252Codec::toUnicode(reply.value.message);
    // Kept for ViewOrderCopy and PrintBtnClick, which fetch the copy by this number, and for the
    // next submission.
    m_requestNumber = reply.value.requestNumber;
    // Only a real send sets this. After View/Print or Email, closing the form still asks about the
    // unsent order.
    if (sendFlag)
        m_sent = true;
    return true;
}

void TfrmRequest::SendBtnClick()
{
    if (!RequireFeaturePassword(FeatureBit::SupplierRequests, false))
        return;
    // The delivery confirmation needs the Bill To e-mail address. The check applies only while
    // blind shipping is off; with it on, the order goes out even if that field is empty.
    if (Bill[AddrEmail]->text().trimmed().isEmpty() && DelConfirm->isChecked()
        && !clientship->isChecked()) {
        ShowInfoBox(QStringLiteral("Missing email address"),
                    QStringLiteral("An email address is required so that we can send you a "
                                   "delivery confirmation.  Please fill in your email address or "
                                   "uncheck the delivery confirmation option."),
                    this);
        return;
    }
    QString message;
    bool replyLost = false;
    if (!SubmitOrder(true, &message, &replyLost)) {
        // Once set, the doubt stays: a later attempt that fails for another reason, such as a
        // missing connection, does not remove the chance that the earlier one arrived.
        m_maybeSent = m_maybeSent || replyLost;
        if (replyLost)
            showMaybeSent();
        else
            ShowInfoBox(QStringLiteral("Request Could Not Be Sent!"), message, this);
        return;
    }
    if (Prompts::instance().question(QStringLiteral("View or Print Copy?"),
                           message
                               + QStringLiteral("\r\n\nYou can visit the order history area to "
                                                "view or print a copy of your order at any time. "
                                                " Do you want to view/print a copy for your "
                                                "records now?"),
                           this))
        ViewOrderCopy();
    // m_sent is set by now, so the close asks nothing; it saves the choices and deletes the form.
    close();
}

// The order went out and no reply came: the server may have sent it to the supplier, and a
// second send would send it again.
void TfrmRequest::showMaybeSent()
{
    // The supplier's name goes into the warning when the record has one; otherwise it speaks of
    // "the order" alone.
    const QString supplier = TabRecord(m_supplierRecord).text(SupplierField::CompanyName);
    ShowWarningBox(QStringLiteral("Order may have been sent"),
                   LostReplyText(supplier.isEmpty() ? QStringLiteral("the order")
                                                    : QStringLiteral("the order to ") + supplier,
                                 QStringLiteral("reached the supplier"),
                                 QStringLiteral("Look for it in the Order History (on the "
                                                "Tools menu) before you send it again.")),
                   this);
}

// Needs the request number the server gave out, so an answered SubmitOrder has to come first, as
// it does in both callers.
void TfrmRequest::ViewOrderCopy()
{
    FetchRequestCopy(m_requestNumber, true, false, nullptr);
}

// The tag tells the buttons apart: 0 views the copy, another value mails it. Both first submit the
// order without sending it on, so that the server's copy matches what the form shows now and has a
// number to fetch it by.
void TfrmRequest::PrintBtnClick(int tag)
{
    QString message;
    if (!SubmitOrder(false, &message)) {
        ShowInfoBox(QStringLiteral("Request Could Not Be Processed"), message, this);
        return;
    }
    if (tag == 0) {
        ViewOrderCopy();
        return;
    }
    QString path;
    // The mail is prepared only when the copy was fetched and path names the file to attach. The
    // note about the reader is framed by two rules of 59 underscores.
    if (FetchRequestCopy(m_requestNumber, false, false, &path)) {
        const QString rule(59, u'_');
        const QString body = QStringLiteral("\r\n\r\n") + rule
            + QStringLiteral("\r\n Note: You will need Adobe Reader to view the\r\n"
                             " attachment.  If you do not have Adobe Reader, you\r\n"
                             " may download it for free from\r\n ")
            + ReaderDownloadPage() + QStringLiteral(".\r\n") + rule + QStringLiteral("\r\n");
        SendMapiMail(TabRecord(m_supplierRecord).text(SupplierField::Email), QString(), body, 1,
                     path, QStringLiteral("Order.pdf"));
    }
    activateWindow();
}

// True means the form may close. An order without lines or one already sent needs no question.
// m_sent is looked at before m_maybeSent, so a lost reply followed by a successful send closes
// quietly.
bool TfrmRequest::FormCloseQuery()
{
    if (ItemList->topLevelItemCount() == 0 || m_sent)
        return true;
    const QString text = m_maybeSent
        ? QStringLiteral("This order may have been sent already: look for it in the Order "
                         "History (on the Tools menu).  Are you sure you want to close this "
                         "form without sending it again?")
        : QStringLiteral("Are you sure you want to cancel this order without sending it to the "
                         "supplier through TAVO?");
    return Prompts::instance().question(QStringLiteral("Are you sure?"), text, this,
                                        Prompts::Answer::No);
}

void TfrmRequest::closeEvent(QCloseEvent *event)
{
    // A form that never got its defaults holds nothing of the user's: it goes without a
    // question.
    if (m_askOnClose && m_defaultsLoaded && !FormCloseQuery()) {
        // Ignoring the event keeps the form open with all its contents, and the settings are not
        // written.
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// Stores the choices for the next form. The shipping account is saved only on request, while the
// others are saved at each close, including that of an order given up. The letters match those
// FormActivate reads back.
void TfrmRequest::FormClose()
{
    // The choices are the user's only once the form has loaded them from the settings.
    if (!m_defaultsLoaded)
        return;
    Settings.RequestClientShip = clientship->isChecked();
    if (SaveShipInfo->isChecked())
        Settings.RequestMyShipInfo = MyShipInfoTxt->text();
    Settings.RequestContactPref = ContactPrefPhn->isChecked() ? QStringLiteral("P")
        : ContactPrefFax->isChecked()                          ? QStringLiteral("F")
                                                               : QStringLiteral("E");
    Settings.RequestCall4Chgs = call4chgs->isChecked();
    Settings.RequestDelConfirm = DelConfirm->isChecked();
}

// Opens the form for a supplier, or brings the open one forward, and adds a line if asked. False
// means the supplier differs from that of the open form, does not accept requests, or the server
// gave no record or defaults; no line is added then. With addItem false the product arguments are
// not used.
bool OpenRequestForm(bool addItem, qint32 supplierId, qint32 productNumber, int qty,
                     const QString &itemNo, const QString &description, const QString &colour,
                     const QString &imprintColour)
{
    if (frmRequest) {
        // Clears only the minimized bit, so a maximized form comes back maximized.
        frmRequest->setWindowState(frmRequest->windowState() & ~Qt::WindowMinimized);
        frmRequest->show();
        frmRequest->raise();
        frmRequest->activateWindow();
        if (!frmRequest->IsSameSupplier(supplierId))
            return false;
    } else {
        if (!CM || !CM->EnsureConnected())
            return false;
        const ServerCall<QByteArray> record = calls::supplierRecord(*CM, supplierId);
        if (!record.answered())
            return false;
        auto *form = new TfrmRequest(supplierId, record.value);
        // The form is not yet in frmRequest and was not shown, so it is deleted directly instead
        // of being closed.
        if (!form->SupplierAcceptsRequests()) {
            delete form;
            return false;
        }
        // Stored before show(), which waits for the server while loading the defaults: a second
        // request arriving meanwhile finds this form instead of building another.
        frmRequest = form;
        form->show();
        // Without its defaults the form is closing: no line goes into it.
        if (!form->defaultsLoaded())
            return false;
    }
    // Tested again because the form may have closed and deleted itself in the meantime, which
    // leaves the pointer null.
    if (frmRequest && addItem)
        frmRequest->AddProductLine(productNumber, qty, itemNo, description, colour,
                                   imprintColour);
    return true;
}

// Null when no form is open. The form can delete itself on closing, so a caller should not keep
// the pointer.
TfrmRequest *OpenOrderForm()
{
    return frmRequest;
}

// Lets the program ask, before it exits, whether the open order may be given up. Without a form
// nothing stands in the way. The form is not closed here; CloseRequestFormForExit does that after
// a yes.
bool RequestFormCloseQuery()
{
    if (!frmRequest)
        return true;
    return frmRequest->FormCloseQuery();
}

void CloseRequestFormForExit()
{
    if (!frmRequest)
        return;
    // Answered already: the close does not ask again.
    frmRequest->m_askOnClose = false;
    // The close still runs through closeEvent, so the user's choices are saved as with an ordinary
    // close.
    frmRequest->close();
}
