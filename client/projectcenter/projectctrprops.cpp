// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectctrprops.h"

#include "client/base/messageboxes.h"
#include "client/net/projectcentercalls.h"
#include "client/net/tcm.h"
#include "common/win1252codec.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Server texts shown as they are: no markup, and no '&' taken for a mnemonic (no buddy).
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The label starts out hidden explicitly, so showing the dialog does not bring it up;
// FetchProperties later makes one of the two pictures visible.
QLabel *iconLabel(QStyle::StandardPixmap icon, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(parent->style()->standardIcon(icon).pixmap(32, 32));
    label->setFixedSize(32, 32);
    label->hide();
    return label;
}

} // namespace

// Builds the window with empty values and only remembers which folder or item it stands for.
// Nothing is asked of the server until Load runs, so a dialog shown without it has captions but no
// values and no picture.
TfrmProjectCtrProps::TfrmProjectCtrProps(QWidget *owner, bool folder, qint32 id)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , Title(plainLabel({}, this))
    , FolderPic(iconLabel(QStyle::SP_DirIcon, this))
    , ItemPic(iconLabel(QStyle::SP_FileIcon, this))
    , Label1(plainLabel(u"Created: "_s, this))
    , Label2(plainLabel(u"Last Modified:"_s, this))
    , Label3(plainLabel(u"Last Accessed:"_s, this))
    , Label4(plainLabel(u"Owner:"_s, this))
    , CreateDate(plainLabel({}, this))
    , LastUpdate(plainLabel({}, this))
    , LastAccess(plainLabel({}, this))
    , OwnerName(plainLabel({}, this))
    , OKBtn(new QPushButton(u"&OK"_s, this))
    , m_folder(folder)
    , m_id(id)
{
    setWindowTitle(u"Properties"_s);
    Title->setWordWrap(true);
    // A wrapping label has no natural width of its own; this floor keeps a long name from being
    // broken into a narrow column, and the name then grows downwards.
    Title->setMinimumWidth(250);

    auto *head = new QHBoxLayout;
    head->addWidget(FolderPic);
    head->addWidget(ItemPic);
    head->addWidget(Title, 1);
    auto *values = new QGridLayout;
    // Caption and value are paired by row, so hiding both labels of a pair closes the gap the row
    // would leave.
    const QList<QPair<QLabel *, QLabel *>> rows { { Label1, CreateDate },
                                                  { Label2, LastUpdate },
                                                  { Label3, LastAccess },
                                                  { Label4, OwnerName } };
    for (int row = 0; row < rows.size(); ++row) {
        values->addWidget(rows[row].first, row, 0);
        values->addWidget(rows[row].second, row, 1);
    }
    values->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(values);
    layout->addStretch();
    layout->addLayout(buttons);
    // Ties the window to its size hint: the user cannot resize it, and it adjusts itself when
    // FetchProperties fills in texts or hides rows.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Escape closes through reject() as well.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// Reports each failure of FetchProperties with the same box, whether there was no connection or no
// answer.
bool TfrmProjectCtrProps::Load()
{
    if (FetchProperties())
        return true;
    ShowWarningBox(u"Properties not found"_s,
                   u"The properties for this item could not be located."_s, this);
    return false;
}

// Fills the labels from one server call. The widgets are touched only after an answer has come, so
// a failed call leaves them as they were.
bool TfrmProjectCtrProps::FetchProperties()
{
    if (!CM || !CM->EnsureConnected())
        return false;
    const ServerCall<ProjectProperties> reply = calls::projectProperties(*CM, { m_folder, m_id });
    if (!reply.answered())
        return false;
    const ProjectProperties &p = reply.value;
    FolderPic->setVisible(m_folder);
    ItemPic->setVisible(!m_folder);
    Title->setTextFormat(Qt::PlainText);
    // The reply's texts are Windows-1252 bytes. The dates are shown as the server wrote them,
    // without being parsed.
    Title->setText(Win1252Codec::toUnicode(p.name));
    CreateDate->setTextFormat(Qt::PlainText);
    CreateDate->setText(Win1252Codec::toUnicode(p.created));
    LastUpdate->setTextFormat(Qt::PlainText);
    LastUpdate->setText(Win1252Codec::toUnicode(p.modified));
    LastAccess->setTextFormat(Qt::PlainText);
    LastAccess->setText(Win1252Codec::toUnicode(p.opened));
    OwnerName->setTextFormat(Qt::PlainText);
    OwnerName->setText(Win1252Codec::toUnicode(p.owner));
    // Caption and value go together. Setting the state both ways, rather than only hiding, lets a
    // later Load bring back a row that an earlier one hid.
    Label3->setHidden(p.opened.isEmpty());
    LastAccess->setHidden(p.opened.isEmpty());
    Label4->setHidden(p.owner.isEmpty());
    OwnerName->setHidden(p.owner.isEmpty());
    return true;
}
