// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/setupcontrols.h"

#include "client/base/decimalvalidator.h"
#include "client/base/settings.h"
#include "client/base/win1252validator.h"
#include "client/widgets/picturebox.h"
#include "client/widgets/typinglimit.h"
#include "common/serviceinfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Longest header text, in characters, that can be typed into RptHeaderTxt. QPlainTextEdit has no
// maximum length property of its own, so buildReports() passes this to LimitTyping.
constexpr int kHeaderTextLength = 500;

// Sets the object name and hands the same pointer back with its concrete type, so a control can be
// created, named and stored in its member in one expression. Ownership stays with the parent given
// at creation. Each name is spelled like the member that holds the control; keep the two in step
// when renaming, or a lookup by object name misses it.
template<class Control> Control *named(Control *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

// Makes the explanatory paragraphs of the pages. Wrapping lets a long sentence fold to the page's
// width; without it the label would ask for its whole length on one line and push the dialog wide.
QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // QLabel otherwise guesses the format from the text; fixed as plain, a host or site name put
    // into a note is shown letter by letter and not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Goes through LimitTyping and not QLineEdit::setMaxLength, since the latter would also cut a
// longer value that the program puts in with setText.
QLineEdit *edit(const QString &name, int maxLength, QWidget *parent)
{
    auto *box = named(new QLineEdit(parent), name);
    LimitTyping(box, maxLength);
    return box;
}

// An edit() that also takes only decimal numbers and is kept narrow. The edits made here are the
// ones numberEdits() lists; a new one has to be added there by hand.
QLineEdit *numberEdit(const QString &name, int maxLength, QWidget *parent)
{
    QLineEdit *box = edit(name, maxLength, parent);
    // Room for the digits, three more for slack, and 12 pixels for the frame: with digits 7 pixels
    // wide, a five-character percent gets (5 + 3) * 7 + 12 = 68 pixels. It is an upper bound only,
    // so a layout may still make the box smaller.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(u'0') * (maxLength + 3) + 12);
    KeepDecimal(box);
    return box;
}

QCheckBox *check(const QString &name, const QString &caption, QWidget *parent)
{
    return named(new QCheckBox(caption, parent), name);
}

// Qt makes radio buttons with the same parent exclusive among themselves, so the parent passed
// here decides which choices form a group. Two independent groups on one page need two parents.
// The button starts unchecked.
QRadioButton *radio(const QString &name, const QString &caption, QWidget *parent)
{
    return named(new QRadioButton(caption, parent), name);
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    return named(new QPushButton(caption, parent), name);
}

// The page is created without a parent because addTab() takes it over and puts it inside the tab
// widget. It comes back empty; the matching build method gives it its layout. The order of the
// calls is the order of the tabs.
QWidget *page(QTabWidget *tabs, const QString &name, const QString &caption)
{
    auto *widget = named(new QWidget, name);
    tabs->addTab(widget, caption);
    return widget;
}

} // namespace

// Runs in three steps: the empty pages, the contents of each page, then the buttons and the
// dialog's own layout. The build methods take their page from the tab members, so all the pages
// must be created first. Call it once for a dialog: a second call would overwrite every member
// with a new control, and Qt refuses a second layout on the same widget. The dialog owns the
// controls through Qt's parent chain, so the members are null before this call and must not be
// used after the dialog is destroyed.
void SetupControls::build(QDialog *dialog)
{
    PageControl1 = named(new QTabWidget(dialog), u"PageControl1"_s);
    CommTab = page(PageControl1, u"CommTab"_s, u"Comm&unications"_s);
    LoginTab = page(PageControl1, u"LoginTab"_s, u"&Login"_s);
    SecurityTab = page(PageControl1, u"SecurityTab"_s, u"&Security"_s);
    ReportsTab = page(PageControl1, u"ReportsTab"_s, u"&Reports"_s);
    CurrencyTab = page(PageControl1, u"CurrencyTab"_s, u"Curre&ncy"_s);
    PriceTab = page(PageControl1, u"PriceTab"_s, u"&Price Adjustments"_s);
    PrefGroupTab = page(PageControl1, u"PrefGroupTab"_s, u"Preference &Groups"_s);
    PersIDTab = page(PageControl1, u"PersIDTab"_s, u"Personal &IDs"_s);
    // No shortcut letter here: M, S and G are taken by other tabs, and A and E by choices on the
    // Price Adjustments page. Tab captions and the bottom buttons share the window with whichever
    // page is shown, so their letters must differ from those on every page.
    MessagesTab = page(PageControl1, u"MessagesTab"_s, u"Messages"_s);
    MiscTab = page(PageControl1, u"MiscTab"_s, u"&Miscellaneous"_s);
    // Ten pages: the strip scrolls rather than widening the dialog.
    PageControl1->setUsesScrollButtons(true);

    buildCommunications();
    buildLogin();
    buildSecurity();
    buildReports();
    buildCurrency();
    buildPrices();
    buildPrefGroups();
    buildPersonalIds();
    buildMessages();
    buildMiscellaneous();

    // Created after the pages, so the keyboard's Tab order, which follows creation, reaches these
    // buttons last.
    OKBtn = button(u"OKBtn"_s, u"&OK"_s, dialog);
    CancelBtn = button(u"CancelBtn"_s, u"&Cancel"_s, dialog);
    HelpBtn = button(u"HelpBtn"_s, u"&Help"_s, dialog);
    // Enter presses OK from an edit or a check box. While another push button has the focus, Enter
    // presses that one instead, as buttons in a QDialog are auto-default.
    OKBtn->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);

    auto *layout = new QVBoxLayout(dialog);
    // The stretch factor gives the tabs all extra height when the dialog grows; the button row
    // keeps its own.
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    // Only the starting size; the user can still resize the dialog.
    dialog->resize(560, 460);
}

// The server controls are created with the page as parent and move into the group box when its
// layout takes them. The ping controls are created inside their box from the start, which also
// makes On and Off a group.
void SetupControls::buildCommunications()
{
    QWidget *p = CommTab;
    servername = edit(u"servername"_s, 50, p);
    SetToDefaultBtn = button(u"SetToDefaultBtn"_s, u"Set to Default"_s, p);
    connectonstart
        = check(u"connectonstart"_s, u"Connect to the server when the program starts"_s, p);

    auto *server = new QGroupBox(u" Server "_s, p);
    auto *serverLayout = new QGridLayout(server);
    serverLayout->addWidget(new QLabel(u"Server Name:"_s, server), 0, 0);
    serverLayout->addWidget(servername, 0, 1);
    serverLayout->addWidget(SetToDefaultBtn, 0, 2);
    // The host name is put into the text when the page is built, so a later change of the default
    // would not show in an open dialog.
    serverLayout->addWidget(note(u"The default server is %1.  Change it only when our support "
                                 "staff asks you to."_s.arg(DefaultServerHost()),
                                 server),
                            1, 0, 1, 3);
    serverLayout->addWidget(connectonstart, 2, 0, 1, 3);

    auto *stayAlive = new QGroupBox(u" Stay Alive Ping "_s, p);
    // On and Off exclude each other because they share stayAlive as parent. Auto Detect is a check
    // box and so independent of both. None of the three is set here: the dialog has to choose the
    // starting state.
    StayAliveOn = radio(u"StayAliveOn"_s, u"On"_s, stayAlive);
    StayAliveOff = radio(u"StayAliveOff"_s, u"Off"_s, stayAlive);
    StayAliveAuto = check(u"StayAliveAuto"_s, u"Auto Detect"_s, stayAlive);
    StayAliveMin = named(new QSpinBox(stayAlive), u"StayAliveMin"_s);
    // A new spin box stands at 0, so setting this range also moves its value to 2. By the rule in
    // the note below, a firewall timeout of 10 minutes calls for 9, and the lowest setting suits a
    // timeout of 3.
    StayAliveMin->setRange(2, 999);
    StayAliveStatus = named(new QLineEdit(stayAlive), u"StayAliveStatus"_s);
    StayAliveStatus->setReadOnly(true);
    // Read-only still lets a box take the focus; with this, neither a click nor the Tab key stops
    // at the status, which only the program writes.
    StayAliveStatus->setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout;
    row->addWidget(StayAliveOn);
    row->addWidget(StayAliveOff);
    row->addSpacing(12);
    row->addWidget(StayAliveAuto);
    row->addStretch();
    auto *minutes = new QHBoxLayout;
    minutes->addWidget(new QLabel(u"Send a ping after"_s, stayAlive));
    minutes->addWidget(StayAliveMin);
    minutes->addWidget(new QLabel(u"minutes without traffic"_s, stayAlive));
    minutes->addStretch();
    minutes->addWidget(new QLabel(u"Status:"_s, stayAlive));
    minutes->addWidget(StayAliveStatus);
    auto *stayAliveLayout = new QVBoxLayout(stayAlive);
    stayAliveLayout->addLayout(row);
    stayAliveLayout->addLayout(minutes);
    stayAliveLayout->addWidget(
        note(u"NOTE:  You should only choose to send a stay alive ping if your firewall or ISP "
             "disconnects you after a certain number of minutes of inactivity.  The number of "
             "minutes should be one less than the timeout value.  Please click help for more "
             "information."_s,
             stayAlive));

    auto *layout = new QVBoxLayout(p);
    layout->addWidget(server);
    layout->addWidget(stayAlive);
    layout->addStretch();
}

// Builds the page with both password boxes under the same typing limit, so whatever can be typed
// in the first can be repeated in the second. Nothing is compared here.
void SetupControls::buildLogin()
{
    QWidget *p = LoginTab;
    coid = edit(u"coid"_s, 30, p);
    pwd = edit(u"pwd"_s, 20, p);
    confpwd = edit(u"confpwd"_s, 20, p);
    pwd->setEchoMode(QLineEdit::Password);
    confpwd->setEchoMode(QLineEdit::Password);
    SavePwd = check(u"SavePwd"_s,
                    u"Login automatically (i.e., don't ask for the password each time)"_s, p);
    // The target "users" is no web address but a word handed to the label's linkActivated signal.
    // QLabel does not open links by itself unless told to, so the click does nothing until that
    // signal is connected.
    Label68 = named(new QLabel(u"<a href=\"users\">\u00bb Configure Users</a>"_s, p), u"Label68"_s);
    Label68->setTextFormat(Qt::RichText);
    // A label's links answer only to the mouse by default; the keyboard flag lets the user reach
    // the link with Tab and open it with Enter.
    Label68->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);

    auto *form = new QFormLayout;
    form->addRow(u"Login ID:"_s, coid);
    form->addRow(u"Password:"_s, pwd);
    form->addRow(u"Confirm Password:"_s, confpwd);

    auto *layout = new QVBoxLayout(p);
    layout->addWidget(
        note(u"Your password is used to authenticate your login to the TAVO Zidede server.  "
             "This password must match the password on your account.  If you are a new "
             "subscriber, your initial administrative password is in your welcome email."_s,
             p));
    // The form was made without a parent; adding it here ties it to the page, and the caption
    // labels that addRow() created become the page's children.
    layout->addLayout(form);
    layout->addWidget(SavePwd);
    layout->addWidget(note(u"To change a password, visit %1."_s.arg(MemberWebSite()), p));
    layout->addWidget(
        note(u"You can login to TAVO Zidede using your TAVO Account Number (4-5 digits) and your "
             "administrator password or a specific user login ID and password.  However, we "
             "highly recommend setting up a login for each user."_s,
             p));
    layout->addWidget(Label68);
    layout->addStretch();
}

void SetupControls::buildSecurity()
{
    QWidget *p = SecurityTab;
    // Kept as a member, unlike the other group boxes, so the dialog can address the whole set of
    // options at once.
    SecurityBox = new QGroupBox(u" User Password Required ONCE Each Session For: "_s, p);
    pstartup = check(u"pstartup"_s, u"Start-Up"_s, SecurityBox);
    psuppinf = check(u"psuppinf"_s, u"Supplier Information"_s, SecurityBox);
    pnets = check(u"pnets"_s, u"Net/Wholesale Prices"_s, SecurityBox);
    psort = check(u"psort"_s, u"Searching/Sorting by Nets"_s, SecurityBox);
    // The doubled ampersand shows as a single one; alone it would be swallowed as a shortcut mark.
    psetup = check(u"psetup"_s, u"Options && Account Info"_s, SecurityBox);
    psupppers = check(u"psupppers"_s, u"Editing Supplier Personal Info"_s, SecurityBox);
    prequests = check(u"prequests"_s, u"Supplier Requests and Orders"_s, SecurityBox);
    auto *boxes = new QGridLayout(SecurityBox);
    QCheckBox *const order[] = { pstartup, psuppinf, pnets, psort, psetup, psupppers, prequests };
    // Fills the grid down the columns, four rows each: Start-Up (0) goes to row 0, column 0, psort
    // (3) to row 3, column 0, and prequests (6) to row 2, column 1. The array's order thus decides
    // only the places on the page.
    for (int i = 0; i < int(std::size(order)); ++i)
        boxes->addWidget(order[i], i % 4, i / 4);

    auto *layout = new QVBoxLayout(p);
    layout->addWidget(
        note(u"TAVO Zidede provides various security options so that you can protect certain "
             "areas of the system.  After you are asked to type in your password once during a "
             "particular session, you will not be asked again."_s,
             p));
    layout->addWidget(
        note(u"Your password (see Login tab) is required to connect to TAVO Zidede.  You can "
             "choose to also require it the first time you perform any of the following "
             "options.  If you change any of these options, the password will be required to "
             "save the changes."_s,
             p));
    layout->addWidget(SecurityBox);
    layout->addWidget(note(
        u"Administrators set what each login ID may see and do at %1."_s.arg(MemberWebSite()), p));
    layout->addStretch();
}

void SetupControls::buildReports()
{
    QWidget *p = ReportsTab;
    RptHeaderTxt = named(new QPlainTextEdit(p), u"RptHeaderTxt"_s);
    // Otherwise the Tab key would insert a tab into the header text and keyboard users could not
    // leave the box with it.
    RptHeaderTxt->setTabChangesFocus(true);
    // About four lines of text plus 12 pixels for the frame: with a line spacing of 16 that is 76
    // pixels. More text scrolls.
    RptHeaderTxt->setMaximumHeight(RptHeaderTxt->fontMetrics().lineSpacing() * 4 + 12);
    LimitTyping(RptHeaderTxt, kHeaderTextLength);
    RptHeaderAlign = named(new QComboBox(p), u"RptHeaderAlign"_s);
    // The positions are 0 for left, 1 for center and 2 for right; reordering the items changes
    // what a current index means.
    RptHeaderAlign->addItems({ u"Left"_s, u"Center"_s, u"Right"_s });
    HeaderLogoOn = check(u"HeaderLogoOn"_s, QString(), p);
    // The box is in no layout, so without this it would appear in the page's top left corner.
    // Hiding it explicitly keeps it hidden when the page is shown; its checked state works all the
    // same.
    HeaderLogoOn->setVisible(false);
    HeaderLogo = named(new PictureBox(p), u"HeaderLogo"_s);
    // The same two-to-one shape as the 600x300 pixels the note below recommends, at a fifth of the
    // size.
    HeaderLogo->setFixedSize(120, 60);
    SelectImgBtn = button(u"SelectImgBtn"_s, u"Select..."_s, p);
    EraseBtn = button(u"EraseBtn"_s, u"Erase"_s, p);
    fontname = edit(u"fontname"_s, 70, p);
    // The name is changed through ChangeFontBtn, not by typing, but the text can still be selected
    // and copied.
    fontname->setReadOnly(true);
    ChangeFontBtn = button(u"ChangeFontBtn"_s, u"Change..."_s, p);
    lmarg = numberEdit(u"lmarg"_s, 6, p);
    rmarg = numberEdit(u"rmarg"_s, 6, p);
    tmarg = numberEdit(u"tmarg"_s, 6, p);
    bmarg = numberEdit(u"bmarg"_s, 6, p);
    duplexprinting = check(u"duplexprinting"_s, u"Use Duplex Printing"_s, p);

    auto *header = new QGridLayout;
    header->addWidget(new QLabel(u"Custom Header Text:"_s, p), 0, 0, Qt::AlignTop);
    header->addWidget(RptHeaderTxt, 0, 1, 1, 3);
    header->addWidget(new QLabel(u"Alignment:"_s, p), 1, 0);
    header->addWidget(RptHeaderAlign, 1, 1);
    header->addWidget(new QLabel(u"Header Logo:"_s, p), 2, 0, Qt::AlignTop);
    // The logo spans rows 2 and 3, so Select stands beside its upper half and Erase beside its
    // lower.
    header->addWidget(HeaderLogo, 2, 1, 2, 1);
    header->addWidget(SelectImgBtn, 2, 2);
    header->addWidget(EraseBtn, 3, 2, Qt::AlignTop);
    header->addWidget(new QLabel(u"Report Font:"_s, p), 4, 0);
    header->addWidget(fontname, 4, 1);
    header->addWidget(ChangeFontBtn, 4, 2);
    // The empty column 3 takes the spare width. The header text spans it and grows with the page,
    // while the logo and the buttons stay together on the left.
    header->setColumnStretch(3, 1);

    auto *margins = new QGroupBox(u" Margins (inches) "_s, p);
    auto *marginRow = new QHBoxLayout(margins);
    const std::pair<const char16_t *, QLineEdit *> marginEdits[]
        = { { u"Left:", lmarg }, { u"Right:", rmarg }, { u"Top:", tmarg }, { u"Bottom:", bmarg } };
    // Adding an edit to the row also moves it from the page into the margins box.
    for (const auto &[caption, box] : marginEdits) {
        marginRow->addWidget(new QLabel(QString::fromUtf16(caption), margins));
        marginRow->addWidget(box);
    }
    marginRow->addStretch();

    auto *layout = new QVBoxLayout(p);
    layout->addWidget(
        note(u"Custom header text will print at the top of each of your reports.  The logo "
             "will be placed in the upper-left corner of your reports.  The logo should be "
             "approx 600x300 pixels."_s,
             p));
    layout->addLayout(header);
    layout->addWidget(margins);
    layout->addWidget(duplexprinting);
    layout->addStretch();
}

void SetupControls::buildCurrency()
{
    QWidget *p = CurrencyTab;
    CurrencyList = named(new QComboBox(p), u"CurrencyList"_s);
    // Until the server's list comes, the items of the dialog's design.
    CurrencyList->addItems({ u"Australian Dollars"_s, u"British Pounds"_s, u"Canadian Dollars"_s,
                             u"Euros"_s, u"U.S. Dollars"_s, u"Mexican Pesos"_s });
    // Counted from 0, this is U.S. Dollars. Change it together with the list above if items are
    // added or reordered.
    CurrencyList->setCurrentIndex(4);
    // The default policy measures the items only when the box is first shown; this one lets it
    // widen again when longer names replace these.
    CurrencyList->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(u"Operating Currency:"_s, p));
    row->addWidget(CurrencyList);
    row->addStretch();
    auto *layout = new QVBoxLayout(p);
    layout->addWidget(
        note(u"Select the operating currency for the system below.  All product pricing will "
             "automatically be converted to the stated currency (if the product was not "
             "entered in the that currency).  The text next to the price grids will indicate "
             "the conversion."_s,
             p));
    layout->addLayout(row);
    layout->addWidget(
        note(u"Please Note: Currency conversion factors are automatically updated by us once "
             "per week.  The current factor is in parentheses above.  We do not update the "
             "currency conversion more often to avoid potential confusion with constantly "
             "changing prices."_s,
             p));
    layout->addStretch();
}

// The two group boxes are the parents of their radio buttons, so a catalog choice and a net choice
// can be made side by side. Neither group has a choice checked here.
void SetupControls::buildPrices()
{
    QWidget *p = PriceTab;
    priceprofile = edit(u"priceprofile"_s, 15, p);

    // The page shares its window with the tabs and the dialog's buttons: a choice whose letters
    // they all take has none of its own (its group is reached through the others').
    auto *catalog = new QGroupBox(u" Catalog Prices "_s, p);
    CatPrc0 = radio(u"CatPrc0"_s, u"Standard catalog prices"_s, catalog);
    CatPrc1 = radio(u"CatPrc1"_s, u"C&atalog prices less"_s, catalog);
    CatPrc2 = radio(u"CatPrc2"_s, u"Catalog prices plus"_s, catalog);
    CatPrc3 = radio(u"CatPrc3"_s, u"N&et prices (cost) plus"_s, catalog);
    CatPrc4 = radio(u"CatPrc4"_s, u"Ne&t prices (cost) plus"_s, catalog);
    CatPrc5 = radio(u"CatPrc5"_s, u"Net prices (cost) &with"_s, catalog);
    CatPrc1Percent = numberEdit(u"CatPrc1Percent"_s, 5, catalog);
    CatPrc2Percent = numberEdit(u"CatPrc2Percent"_s, 5, catalog);
    CatPrc3Percent = numberEdit(u"CatPrc3Percent"_s, 5, catalog);
    CatPrc4Percent = numberEdit(u"CatPrc4Percent"_s, 5, catalog);
    CatPrc5Percent = numberEdit(u"CatPrc5Percent"_s, 5, catalog);
    auto *catalogGrid = new QGridLayout(catalog);
    catalogGrid->addWidget(CatPrc0, 0, 0, 1, 3);
    // The rows in the order shown, which is not the order of the numbers in the names: 2, 1, 5, 3,
    // 4. To move a choice on the page, reorder this table and leave the members alone, since
    // catPriceButtons() and catPercentEdits() rely on their numbers.
    const struct
    {
        QRadioButton *choice;
        QLineEdit *percent;
        const char16_t *unit;
    } rows[] = {
        { CatPrc2, CatPrc2Percent, u"%" },
        { CatPrc1, CatPrc1Percent, u"%" },
        { CatPrc5, CatPrc5Percent, u"% gross profit margin" },
        { CatPrc3, CatPrc3Percent, u"% of net price" },
        { CatPrc4, CatPrc4Percent, u"% of catalog profit" },
    };
    // Row 0 is taken by CatPrc0, which has no percent and spans all three columns. So CatPrc2
    // lands on row 1 and CatPrc4 on row 5.
    int line = 1;
    for (const auto &r : rows) {
        catalogGrid->addWidget(r.choice, line, 0);
        catalogGrid->addWidget(r.percent, line, 1);
        catalogGrid->addWidget(new QLabel(QString::fromUtf16(r.unit), catalog), line, 2);
        ++line;
    }
    catalogGrid->setColumnStretch(2, 1);

    auto *net = new QGroupBox(u" Net Prices "_s, p);
    NetPrc0 = radio(u"NetPrc0"_s, u"Stan&dard net prices"_s, net);
    NetPrc1 = radio(u"NetPrc1"_s, u"Net prices (cost) plus"_s, net);
    NetPrc1Percent = numberEdit(u"NetPrc1Percent"_s, 5, net);
    auto *netRow = new QHBoxLayout(net);
    netRow->addWidget(NetPrc0);
    netRow->addSpacing(16);
    netRow->addWidget(NetPrc1);
    netRow->addWidget(NetPrc1Percent);
    netRow->addWidget(new QLabel(u"%"_s, net));
    netRow->addStretch();

    AdjustExtraCharges = check(u"AdjustExtraCharges"_s, u"Adjust extra charges too"_s, p);
    PriceResetBtn = button(u"PriceResetBtn"_s, u"Reset All"_s, p);

    auto *profile = new QHBoxLayout;
    profile->addWidget(new QLabel(u"Pricing Profile Name:"_s, p));
    profile->addWidget(priceprofile);
    profile->addStretch();
    profile->addWidget(PriceResetBtn);
    auto *layout = new QVBoxLayout(p);
    layout->addLayout(profile);
    layout->addWidget(catalog);
    layout->addWidget(net);
    layout->addWidget(AdjustExtraCharges);
    layout->addStretch();
}

void SetupControls::buildPrefGroups()
{
    QWidget *p = PrefGroupTab;
    // Addresses of the members, not their values, so that the loop can store each new edit in its
    // own member.
    QLineEdit **labels[]
        = { &PrefGroupLbl1, &PrefGroupLbl2, &PrefGroupLbl3, &PrefGroupLbl4, &PrefGroupLbl5 };
    auto *form = new QFormLayout;
    // The bound must match the array's length. The index counts from 0 and the names from 1: at i
    // = 0 the edit is stored in PrefGroupLbl1, named likewise and captioned "Group 1:".
    for (int i = 0; i < 5; ++i) {
        *labels[i] = edit(u"PrefGroupLbl%1"_s.arg(i + 1), 50, p);
        // Shared through the server.
        KeepWin1252(*labels[i]);
        form->addRow(u"Group %1:"_s.arg(i + 1), *labels[i]);
    }
    PrefGroupSort = check(u"PrefGroupSort"_s, u"Sort search results by preference group"_s, p);

    auto *layout = new QVBoxLayout(p);
    layout->addWidget(
        note(u"You may assign a personalized label to each supplier preference group.  These "
             "labels are shared across all users of your account and any accounts that are "
             "sharing your preference groups."_s,
             p));
    layout->addLayout(form);
    layout->addWidget(PrefGroupSort);
    layout->addStretch();
}

void SetupControls::buildPersonalIds()
{
    QWidget *p = PersIDTab;
    PersIDPath = edit(u"PersIDPath"_s, 80, p);
    PersIDBrowse = button(u"PersIDBrowse"_s, u"&Browse..."_s, p);
    PersIDDefPath = button(u"PersIDDefPath"_s, u"De&fault Path"_s, p);
    // D also marks a choice on the Price Adjustments page. That does not clash, as a shortcut on a
    // hidden page does not act.
    RepairPersIDFile = button(u"RepairPersIDFile"_s, u"Repair &DAT File"_s, p);
    PersIDEnterFromDtl
        = check(u"PersIDEnterFromDtl"_s, u"Enter personal IDs from the product detail window"_s, p);

    auto *path = new QHBoxLayout;
    path->addWidget(new QLabel(u"Personal ID Database:"_s, p));
    // The path box takes all the width its caption leaves, since paths are long.
    path->addWidget(PersIDPath, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PersIDBrowse);
    buttons->addWidget(PersIDDefPath);
    buttons->addWidget(RepairPersIDFile);

    auto *layout = new QVBoxLayout(p);
    layout->addWidget(
        note(u"Personal IDs allow you to associate a supplier with a custom identification "
             "number or name for your personal use.  All of the TAVO products can use the same "
             "personal ID database, and we recommend that you set it up this way to ease the "
             "entry of data."_s,
             p));
    layout->addLayout(path);
    layout->addLayout(buttons);
    layout->addWidget(PersIDEnterFromDtl);
    layout->addWidget(
        note(u"Note:  To enter personal IDs into your database, click Tools | Personal IDs."_s, p));
    layout->addStretch();
}

// Each Hide box, when checked, switches a question or notice off. The two indented rows belong to
// the box above them: the resolutions to HidePicResMsg, whose caption ends in a colon for them,
// and AddToPresNow to HideAddToPresMsg.
void SetupControls::buildMessages()
{
    QWidget *p = MessagesTab;
    HidePicResMsg = check(u"HidePicResMsg"_s,
                          u"Don't ask for the catalog picture quality; always load:"_s, p);
    // A widget of its own, not just a layout, so that the two resolutions form their own exclusive
    // group and can be enabled or disabled together.
    auto *quality = new QWidget(p);
    StdRes = radio(u"StdRes"_s, u"Low Resolution"_s, quality);
    HiRes = radio(u"HiRes"_s, u"High Resolution"_s, quality);
    auto *qualityRow = new QHBoxLayout(quality);
    // Indents the choices under their check box. The other margins are zeroed so that the row
    // keeps the same spacing as the boxes around it.
    qualityRow->setContentsMargins(24, 0, 0, 0);
    qualityRow->addWidget(StdRes);
    qualityRow->addWidget(HiRes);
    qualityRow->addStretch();

    HideClipMsg = check(u"HideClipMsg"_s, u"Don't show the notice after copying a picture"_s, p);
    HideRateMsg = check(u"HideRateMsg"_s,
                        u"Don't offer to rate a supplier after saving his information"_s, p);
    HideExitMsg = check(u"HideExitMsg"_s, u"Don't ask before exiting the program"_s, p);
    HideCloseTabMsg = check(u"HideCloseTabMsg"_s, u"Don't ask before closing a tab"_s, p);
    HideAddToPresMsg = check(u"HideAddToPresMsg"_s,
                             u"Don't ask after products are saved for the Presentation "
                             "Publisher"_s,
                             p);
    AddToPresNow = check(u"AddToPresNow"_s, u"Add them to the presentation at once"_s, p);

    auto *layout = new QVBoxLayout(p);
    layout->addWidget(HidePicResMsg);
    layout->addWidget(quality);
    for (QCheckBox *box :
         { HideClipMsg, HideRateMsg, HideExitMsg, HideCloseTabMsg, HideAddToPresMsg })
        layout->addWidget(box);
    auto *addNow = new QHBoxLayout;
    // The same indent as the resolutions above. A bare layout is enough here, as one check box
    // needs no group.
    addNow->setContentsMargins(24, 0, 0, 0);
    addNow->addWidget(AddToPresNow);
    layout->addLayout(addNow);
    layout->addStretch();
}

void SetupControls::buildMiscellaneous()
{
    QWidget *p = MiscTab;
    RememberLastSearch
        = check(u"RememberLastSearch"_s, u"Start the product search with the last search"_s, p);
    ShowListPics = check(u"ShowListPics"_s, u"Show pictures in the product list"_s, p);
    ProximitySortInCountry
        = check(u"ProximitySortInCountry"_s, u"Proximity sorts stay within my country"_s, p);
    ShowPageNum = check(u"ShowPageNum"_s, u"Show catalog page numbers in the product list"_s, p);
    ShowCatPageOnIndexClick = check(u"ShowCatPageOnIndexClick"_s,
                                    u"Show the catalog page when an index entry is clicked"_s, p);
    ShowCoName = check(u"ShowCoName"_s, u"Show supplier company names instead of lines"_s, p);
    UseRegPhoneBox
        = check(u"UseRegPhoneBox"_s, u"Show regular phone numbers instead of toll-free ones"_s, p);
    DblClickWebLinks
        = check(u"DblClickWebLinks"_s, u"Open web links only with a double-click"_s, p);
    DblClickEmailLinks
        = check(u"DblClickEmailLinks"_s, u"Open e-mail links only with a double-click"_s, p);

    // The three choices exclude each other through this parent. None is checked here.
    auto *thumbnails = new QGroupBox(u" Thumbnail Pictures "_s, p);
    ThumbSRes = radio(u"ThumbSRes"_s, u"Low"_s, thumbnails);
    ThumbBRes = radio(u"ThumbBRes"_s, u"High"_s, thumbnails);
    ThumbARes = radio(u"ThumbARes"_s, u"Auto (based on connection speed)"_s, thumbnails);
    auto *thumbRow = new QHBoxLayout(thumbnails);
    thumbRow->addWidget(ThumbSRes);
    thumbRow->addWidget(ThumbBRes);
    thumbRow->addWidget(ThumbARes);
    thumbRow->addStretch();

    auto *layout = new QVBoxLayout(p);
    // The list gives the order on the page. A check box created above but left out of it would
    // belong to no layout and lie over the page's top left corner.
    for (QCheckBox *box : { RememberLastSearch, ShowListPics, ProximitySortInCountry, ShowPageNum,
                            ShowCatPageOnIndexClick, ShowCoName, UseRegPhoneBox, DblClickWebLinks,
                            DblClickEmailLinks })
        layout->addWidget(box);
    layout->addWidget(thumbnails);
    layout->addStretch();
}

// The position in the list is the price type, so keep the order. The list is built from the
// members on each call and holds null pointers before build().
QList<QRadioButton *> SetupControls::catPriceButtons() const
{
    return { CatPrc0, CatPrc1, CatPrc2, CatPrc3, CatPrc4, CatPrc5 };
}

// Runs parallel to catPriceButtons(): index 3 gives CatPrc3 there and CatPrc3Percent here. The
// empty first place keeps the two aligned, so a loop over this list must test for null.
QList<QLineEdit *> SetupControls::catPercentEdits() const
{
    return {
        nullptr, CatPrc1Percent, CatPrc2Percent, CatPrc3Percent, CatPrc4Percent, CatPrc5Percent
    };
}

// Index 0 is group 1, and so on up to index 4 for group 5.
QList<QLineEdit *> SetupControls::groupLabelEdits() const
{
    return { PrefGroupLbl1, PrefGroupLbl2, PrefGroupLbl3, PrefGroupLbl4, PrefGroupLbl5 };
}

// Unlike catPercentEdits(), this includes the net price percent and has no empty place, so after
// build() it can be looped over without a null test.
QList<QLineEdit *> SetupControls::numberEdits() const
{
    return { lmarg,          rmarg,          tmarg,          bmarg,          CatPrc1Percent,
             CatPrc2Percent, CatPrc3Percent, CatPrc4Percent, CatPrc5Percent, NetPrc1Percent };
}
