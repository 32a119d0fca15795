// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmabout.h"

#include "client/base/clientversion.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Builds a fixed-size about box from labels and one button, all placed in the constructor. The
// version label stays empty until the program shows the box, when showEvent passes to FormShow.
// The OK button, Escape and the title-bar button all end in accept, so a caller of exec gets the
// accepted result each way.
constexpr int kIconSize = 48;

// Scales by point size, so the base font must be given in points, not pixels: a 10 point base
// gives 18 with factor 1.8 and 6 with 0.6.
QFont scaledFont(const QFont &base, double factor, bool bold)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , ProgramIcon(new QLabel(this))
    , ProductName(new QLabel(tr("TAVO-Zidede"), this))
    , SubType(new QLabel(tr("Distributor Version"), this))
    , Version(new QLabel(this))
    , Copyright(new QLabel(this))
    , OKButton(new QPushButton(tr("OK"), this))
{
    setWindowTitle(tr("About TAVO Zidede"));

    QIcon icon = QApplication::windowIcon();
    // Without an application icon the style's computer icon fills the place, so the label is not
    // left blank.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon, nullptr, this);
    ProgramIcon->setPixmap(icon.pixmap(kIconSize, kIconSize));
    ProgramIcon->setAlignment(Qt::AlignTop);

    ProductName->setFont(scaledFont(font(), 1.8, true));
    auto *trademark = new QLabel(tr("TM"), this);
    trademark->setFont(scaledFont(font(), 0.6, false));
    trademark->setAlignment(Qt::AlignTop);

    Copyright->setTextFormat(Qt::PlainText);
    Copyright->setWordWrap(true);
    Copyright->setText(
        tr("Copyright \u00a9 TAVO.  All rights reserved.\nTAVO-Zidede is a trademark of TAVO.  "
           "The directory's supplier and product information is provided by the suppliers."));
    // The wrapped text needs a definite width, from which its height follows.
    Copyright->setFixedWidth(300);

    auto *name = new QHBoxLayout;
    name->setSpacing(2);
    name->addWidget(ProductName);
    name->addWidget(trademark);
    // Takes up the spare width, which keeps the trademark sign close to the name.
    name->addStretch();

    auto *texts = new QVBoxLayout;
    texts->addLayout(name);
    texts->addWidget(SubType);
    texts->addWidget(Version);
    texts->addSpacing(10);
    texts->addWidget(Copyright);

    auto *top = new QHBoxLayout;
    top->addWidget(ProgramIcon);
    top->addSpacing(10);
    top->addLayout(texts);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmAbout::reject()
{
    // OK is the cancel button too: Escape closes with OK.
    accept();
}

void TfrmAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimizing, and
    // need no new text.
    if (!event->spontaneous())
        FormShow();
}

void TfrmAbout::FormShow()
{
    Version->setText(tr("Version ") + ClientVersion + u' ');
}
