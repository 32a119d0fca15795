// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmcontactus.h"

#include "client/base/settings.h"
#include "client/services/shellhelpers.h"
#include "common/serviceinfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lists departments in a grid and turns their e-mail labels into links. The constructor walks the
// list from departments(), makes the labels, installs the dialog as event filter on each e-mail
// label and records it in EmailLabels. A left click then goes through eventFilter to
// ContactLinkClick, which opens a mail with the subject from MailSubject. The label's own text
// serves as the address, so it must stay a bare address.
constexpr int kTextWidth = 440;

struct Department
{
    QString name;
    QString handles;
    QString phone; // empty: none given
    QString email;
};

// The order here is the order on screen and in EmailLabels. Customer Service takes its telephone
// number and address from shared functions; the other entries hold theirs as literals.
QList<Department> departments()
{
    return {
        { QStringLiteral("Customer Service"),
          QStringLiteral("General account questions, including payments"), CustomerServicePhone(),
          CustomerServiceEmail() },
        { QStringLiteral("Sales"),
          QStringLiteral("Questions about adding services to your account"),
          QStringLiteral("1-800-555-0143"), QStringLiteral("sales@tavozidede.com") },
        { QStringLiteral("Technical Support"),
          QStringLiteral("Technical questions about TAVO-Zidede"), QStringLiteral("1-800-555-0144"),
          QStringLiteral("support@tavozidede.com") },
        { QStringLiteral("Development Team"), QStringLiteral("Ideas, feedback and suggestions"),
          QString(), QStringLiteral("development@tavozidede.com") },
        { QStringLiteral("Supplier Information Updates"),
          QStringLiteral("Supplier information and product updates"),
          QStringLiteral("1-800-555-0145"), QStringLiteral("updates@tavozidede.com") },
    };
}

QLabel *textLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TfrmContactUs::TfrmContactUs(QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , ContactPanel(new QWidget(this))
    , CloseBtn(new QPushButton(tr("&Close"), this))
{
    setWindowTitle(tr("Contact Us"));

    // A plain child widget does not paint its palette's window colour by itself, so without this
    // the panel colour would not show.
    ContactPanel->setAutoFillBackground(true);
    QPalette panelPalette = ContactPanel->palette();
    panelPalette.setColor(QPalette::Window, QColor(251, 251, 251));
    ContactPanel->setPalette(panelPalette);

    auto *panel = new QVBoxLayout(ContactPanel);
    for (const QString &text :
         { tr("Please choose the department that you wish to contact from the list below."),
           tr("We will respond to your request in the same manner that you contact us.  For "
              "example, if you send an email, we will respond to you via email.  Please do not "
              "send the same message to multiple departments.") }) {
        QLabel *label = textLabel(text, ContactPanel);
        label->setWordWrap(true);
        label->setFixedWidth(kTextWidth);
        panel->addWidget(label);
    }

    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(16);
    rows->setVerticalSpacing(2);
    int row = 0;
    // Each department uses four grid rows: a spacer, the name, what it handles, then telephone and
    // e-mail side by side. The first takes rows 0 to 3, so the second has its spacer in row 4 and
    // its name in row 5.
    for (const Department &d : departments()) {
        rows->addItem(new QSpacerItem(0, 10), row++, 0);
        QLabel *name = textLabel(d.name, ContactPanel);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        rows->addWidget(name, row++, 0, 1, 2);
        rows->addWidget(textLabel(d.handles, ContactPanel), row++, 0, 1, 2);
        // The row is not advanced here, because the e-mail label shares it in column 1. Without a
        // number, as for the Development Team, column 0 stays empty and the address keeps its
        // column.
        if (!d.phone.isEmpty())
            rows->addWidget(textLabel(d.phone, ContactPanel), row, 0);
        QLabel *mail = textLabel(d.email, ContactPanel);
        QFont underlined = mail->font();
        underlined.setUnderline(true);
        mail->setFont(underlined);
        QPalette mailPalette = mail->palette();
        mailPalette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
        mail->setPalette(mailPalette);
        mail->setCursor(Qt::PointingHandCursor);
        // QLabel has no clicked signal for plain text, so the dialog watches its mouse events.
        // Both this and the entry in EmailLabels are needed: the filter acts only on labels in
        // that list.
        mail->installEventFilter(this);
        EmailLabels << mail;
        rows->addWidget(mail, row++, 1);
    }
    // Gives spare width to the e-mail column, so the telephone column stays narrow.
    rows->setColumnStretch(1, 1);
    panel->addLayout(rows);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ContactPanel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// For account 123 this gives "Email from TAVO #123".
QString TfrmContactUs::MailSubject(int companyId)
{
    return QStringLiteral("Email from TAVO #%1").arg(companyId);
}

void TfrmContactUs::ContactLinkClick(QLabel *label)
{
    OpenMailTo(label->text().trimmed(), MailSubject(Settings.CompanyID));
}

bool TfrmContactUs::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, since only mouse events may be read as QMouseEvent.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // A watched object that is not a label casts to null, which is never in the list, so it
        // falls through to the base class.
        if (auto *label = qobject_cast<QLabel *>(watched); EmailLabels.contains(label)) {
            ContactLinkClick(label);
            // Consumes the release, so the label does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
