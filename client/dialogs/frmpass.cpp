// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmpass.h"

#include "client/widgets/formstyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Asks for a password until it is accepted or the user gives up, leaving the check to a function
// supplied by the caller. Each showing starts in FormActivate() with an empty field and the
// caller's flag false; typing runs PassChange(), and Enter or OK runs OKBtnClick(), which hands
// the text to that function. A pass sets the flag and closes the dialog, a failure clears the
// field for another try. The flag is the caller's own variable, held by reference, so it must live
// as long as the dialog is in use.
constexpr int PassMaxLength = 20;
constexpr int TextWidth = 360;

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TfrmPass::TfrmPass(QWidget *owner, bool &passed, std::function<bool(const QString &)> accept)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , Label1(plainLabel(tr("Enter your TAVO-Zidede password to continue.  If you do not know "
                           "your password, you should contact your administrator to continue.  "
                           "You will just see stars as you type."),
                        this))
    , Label2(plainLabel(tr("Password:"), this))
    , BadPass(plainLabel(tr("Incorrect Password.  Please try again..."), this))
    , Label3(plainLabel(tr("Note: To adjust your security preferences,  click Tools | Options | "
                           "Security."),
                        this))
    , Pass(new QLineEdit(this))
    , OKBtn(new QPushButton(tr("&OK"), this))
    , CancelBtn(new QPushButton(tr("&Cancel"), this))
    , m_passed(passed)
    , m_accept(std::move(accept))
{
    m_passed = false;
    setWindowTitle(tr("Security Check-Point"));

    Label1->setWordWrap(true);
    Label1->setFixedWidth(TextWidth);
    Label3->setWordWrap(true);
    Label3->setFixedWidth(TextWidth);

    StyleBadNotice(BadPass);
    BadPass->hide();

    StylePasswordEdit(Pass, PassMaxLength);
    Pass->installEventFilter(this);
    Label2->setBuddy(Pass);

    // Needed here because clear() on the still empty field emits no textChanged, so PassChange()
    // would not run at the first showing.
    OKBtn->setEnabled(false);
    // Enter is handled by the edit's filter, so no button may take it as well.
    OKBtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);

    auto *passRow = new QHBoxLayout;
    passRow->addWidget(Label2);
    passRow->addWidget(Pass, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(passRow);
    layout->addWidget(BadPass, 0, Qt::AlignHCenter);
    layout->addWidget(Label3);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Pass, &QLineEdit::textChanged, this, &TfrmPass::PassChange);
    connect(OKBtn, &QPushButton::clicked, this, &TfrmPass::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmPass::CancelBtnClick);
}

// The form is modal and shown once per check, so its activation is its showing; Qt's window
// activation would also fire on every return from another program and wipe what was typed.
void TfrmPass::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

// Enter ends here even while OK is disabled, so OKBtnClick() does its own test for an empty text.
bool TfrmPass::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Pass && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OKBtnClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPass::FormActivate()
{
    m_passed = false;
    BadPass->hide();
    Pass->clear();
    Pass->setFocus();
}

void TfrmPass::PassChange()
{
    BadPass->hide();
    OKBtn->setEnabled(!Pass->text().isEmpty());
}

// An empty text or an empty m_accept counts as a failure; calling an empty std::function would
// throw. Here accept() is QDialog's method, not the function given to the constructor.
void TfrmPass::OKBtnClick()
{
    const QString typed = Pass->text();
    if (!typed.isEmpty() && m_accept && m_accept(typed)) {
        m_passed = true;
        accept();
        return;
    }
    // clear() sends textChanged when there was text, and PassChange() then hides the notice and
    // disables OK. The notice therefore has to be shown last.
    Pass->clear();
    Pass->setFocus();
    BadPass->show();
}

// Leaves m_passed false, as FormActivate() set it; Escape and the title bar's close button end in
// reject() too.
void TfrmPass::CancelBtnClick()
{
    reject();
}
