// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/suppliercalls.h"
#include "client/suppliers/frmrepinfo.h"

#include "client/net/tcm.h"
#include "client/services/shellhelpers.h"
#include "client/suppliers/suppinfoutils.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Shows the details of one representative in read-only fields. ShowSelectedRepInfo takes the id
// from the selected row and runs the dialog on the stack; the first activation then calls
// LoadRepInfo, which either fills all the fields or leaves them alone and lets the dialog close.
// The e-mail and web fields act as links through an event filter on the dialog. The global pointer
// is valid only while the dialog runs.
TfrmRepInfo *frmRepInfo = nullptr;

namespace {

QLineEdit *fieldEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    // The limit also cuts text set by the program, so a longer server value is shown shortened to
    // MaxFieldLength.
    edit->setMaxLength(TfrmRepInfo::MaxFieldLength);
    return edit;
}

// The links of the dialog: blue, with a hint on what a double click does.
void makeLink(QLineEdit *edit, const QString &hint)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Qt::blue);
    edit->setPalette(palette);
    edit->setToolTip(hint);
}

} // namespace

TfrmRepInfo::TfrmRepInfo(QWidget *owner, int repId)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , FRepId(repId)
    , GroupBox(new QGroupBox(this))
    , Company(fieldEdit(this))
    , Name(fieldEdit(this))
    , Address(fieldEdit(this))
    , City(fieldEdit(this))
    , State(fieldEdit(this))
    , Zip(fieldEdit(this))
    , Country(fieldEdit(this))
    , Phone(fieldEdit(this))
    , Fax(fieldEdit(this))
    , Email(fieldEdit(this))
    , Web(fieldEdit(this))
    , Territory(fieldEdit(this))
    , CloseBtn(new QPushButton(tr("&Close"), this))
{
    setWindowTitle(tr("Multi-line Rep Information"));
    makeLink(Email, tr("Double-click to send email"));
    makeLink(Web, tr("Double-click to visit website"));
    // QLineEdit has no signal for a double click, so the dialog watches the events of both links
    // in eventFilter.
    Email->installEventFilter(this);
    Web->installEventFilter(this);

    auto *place = new QHBoxLayout;
    place->addWidget(City, 3);
    place->addWidget(State, 1);
    place->addWidget(Zip, 2);
    place->addWidget(Country, 2);

    auto *form = new QFormLayout(GroupBox);
    form->addRow(tr("Company:"), Company);
    form->addRow(tr("Name:"), Name);
    form->addRow(tr("Address:"), Address);
    form->addRow(QString(), place);
    form->addRow(tr("Phone:"), Phone);
    form->addRow(tr("Fax:"), Fax);
    form->addRow(tr("Email:"), Email);
    form->addRow(tr("Web:"), Web);
    form->addRow(tr("Territory:"), Territory);
    // The search is recursive, so it still finds the edits after the form layout has moved them
    // into GroupBox. Company gets its larger width after the loop, which would otherwise set it
    // back to 80.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->setMinimumWidth(edit == State ? 40 : 80);
    Company->setMinimumWidth(320);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox);
    layout->addLayout(buttons);

    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, &TfrmRepInfo::CloseBtnClick);
}

TfrmRepInfo::~TfrmRepInfo()
{
    // A pointer that already names another dialog, or none, is left as it is.
    if (frmRepInfo == this)
        frmRepInfo = nullptr;
}

bool TfrmRepInfo::LoadRepInfo()
{
    if (!CM || !CM->EnsureConnected())
        return false;
    const ServerCall<RepInfo> reply = calls::repInfo(*CM, FRepId);
    // Leaves before the first setText, so a failed request never shows a half-filled form.
    if (!reply.answered())
        return false;

    const RepInfo &rep = reply.value;
    // The table holds references to the strings inside reply, not copies, so reply has to outlive
    // the loop below.
    const struct
    {
        QLineEdit *edit;
        const QString &text;
    } edits[] = {
        { Company, rep.company }, { Name, rep.name },   { Address, rep.street },
        { City, rep.city },       { State, rep.state }, { Zip, rep.zip },
        { Country, rep.country }, { Phone, rep.phone }, { Fax, rep.fax },
        { Email, rep.email },     { Web, rep.web },     { Territory, rep.territory },
    };
    for (const auto &e : edits) {
        e.edit->setText(e.text);
        // A text longer than its edit shows its start.
        e.edit->setCursorPosition(0);
    }
    return true;
}

void TfrmRepInfo::EmailDblClick()
{
    // OpenMailTo takes only one plain address; anything else opens nothing.
    OpenMailTo(Email->text().trimmed(), QString());
}

void TfrmRepInfo::WebDblClick()
{
    OpenWebAddress(Web->text().trimmed());
}

void TfrmRepInfo::CloseBtnClick()
{
    close();
}

void TfrmRepInfo::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Qt sends ActivationChange both when the window gains and when it loses activation; only the
    // gain may start the load.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

bool TfrmRepInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Email)
            EmailDblClick();
        else if (watched == Web)
            WebDblClick();
    }
    // The double click is passed on as well, so the edit still does its own selecting.
    return QDialog::eventFilter(watched, event);
}

void TfrmRepInfo::FormActivate()
{
    if (m_loadStarted)
        return;
    // Set before the load, not after it: a window that opens during the load and closes again
    // would activate this dialog once more and start a second request.
    m_loadStarted = true;
    if (!LoadRepInfo())
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

bool ShowSelectedRepInfo(QTreeWidget *repList)
{
    const QTreeWidgetItem *row = repList->currentItem();
    // The current row of a tree can be unselected, so having one is not enough.
    if (!row || !row->isSelected())
        return false;
    TfrmRepInfo dialog(nullptr, row->data(0, IdListRole).toInt());
    frmRepInfo = &dialog;
    dialog.exec();
    frmRepInfo = nullptr;
    return true;
}
