// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmsupprptoptions.h"

#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/services/shellhelpers.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Lets the user choose suppliers, fields and sort order, then produces the supplier report as a
// PDF and opens it. The constructor builds the choices, and Request and Fields turn them into the
// two structures that the rest works with: the first goes to the server, the second to the drawing
// code. OKBtnClick drives the whole run, from checking the choices through the server call and the
// export to opening the file. Any step that fails returns early and leaves the dialog open with
// its choices.
TfrmSuppRptOptions *frmSuppRptOptions = nullptr;

namespace {

QCheckBox *ticked(const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setChecked(true);
    return box;
}

} // namespace

// The name is fixed within the session's temporary folder, so each report replaces the one before
// it.
QString SupplierListReportFile()
{
    return SessionTempDir + QStringLiteral("/SuppReport.pdf");
}

TfrmSuppRptOptions::TfrmSuppRptOptions(QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , Label1(new QLabel(tr("Select your options below.  The report will be a PDF that will open "
                           "in Acrobat Reader once generated."),
                        this))
    , GroupBox1(new QGroupBox(tr(" Suppliers to Include "), this))
    , PersInfo(new QCheckBox(tr("All suppliers with personal information"), GroupBox1))
    , GroupBox2(new QGroupBox(tr(" Fields to Include "), this))
    , IncludePrefGroup(ticked(tr("Preference Group"), GroupBox2))
    , IncludeCSRep(ticked(tr("My Representative"), GroupBox2))
    , IncludeMyInfo(ticked(tr("My Customer # and Catalog On Hand"), GroupBox2))
    , IncludePersNote(ticked(tr("My Note"), GroupBox2))
    , IncludeContactInfo(ticked(tr("Supplier Phone, Fax, Email"), GroupBox2))
    , IncludeAddress(ticked(tr("Address"), GroupBox2))
    , GroupBox3(new QGroupBox(tr(" Sort By "), this))
    , SortCoName(new QRadioButton(tr("Company Name"), GroupBox3))
    , SortTAVONum(new QRadioButton(tr("TAVO #"), GroupBox3))
    , SortPrefGroup(new QRadioButton(tr("Preference Group"), GroupBox3))
    , OKBtn(new QPushButton(tr("&OK"), this))
    , CancelBtn(new QPushButton(tr("&Cancel"), this))
{
    setWindowTitle(tr("Supplier Report Options"));
    Label1->setWordWrap(true);

    auto *groups = new QVBoxLayout(GroupBox1);
    // Groups are numbered from 1 but stored from 0: group 3 takes its label from PrefGroupLabel[2]
    // and its box becomes Pref[2]. Request relies on this order to get the number back. A group
    // without a label shows just its number.
    for (int n = 1; n <= 5; ++n) {
        QString caption = tr("Pref Group %1").arg(n);
        const QString &label = Settings.PrefGroupLabel[size_t(n - 1)];
        if (!label.isEmpty())
            caption += QStringLiteral(" - ") + label;
        auto *box = new QCheckBox(caption, GroupBox1);
        Pref.append(box);
        groups->addWidget(box);
    }
    groups->addWidget(PersInfo);

    auto *fields = new QVBoxLayout(GroupBox2);
    for (QCheckBox *box : { IncludePrefGroup, IncludeCSRep, IncludeMyInfo, IncludePersNote,
                            IncludeContactInfo, IncludeAddress })
        fields->addWidget(box);

    auto *sort = new QVBoxLayout(GroupBox3);
    for (QRadioButton *button : { SortCoName, SortTAVONum, SortPrefGroup })
        sort->addWidget(button);
    // The radio buttons share GroupBox3 as parent, which makes them exclusive. Starting with one
    // checked means that a sort order is always selected.
    SortCoName->setChecked(true);

    auto *right = new QVBoxLayout;
    right->addWidget(GroupBox2);
    right->addWidget(GroupBox3);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(GroupBox1, 0, Qt::AlignTop);
    boxes->addLayout(right);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    // Ties the window to the layout's size hint, so the user can't resize it and it fits whatever
    // length the group labels have.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TfrmSuppRptOptions::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmSuppRptOptions::CancelBtnClick);
}

TfrmSuppRptOptions::~TfrmSuppRptOptions()
{
    if (frmSuppRptOptions == this)
        frmSuppRptOptions = nullptr;
}

SupplierReportRequest TfrmSuppRptOptions::Request() const
{
    SupplierReportRequest request;
    // Turns box positions back into group numbers: with the second and fourth boxes ticked, groups
    // becomes 2, 4. With none ticked the list stays empty, which OKBtnClick accepts only together
    // with personalInfo.
    for (int n = 0; n < Pref.size(); ++n) {
        if (Pref[n]->isChecked())
            request.groups.append(n + 1);
    }
    request.personalInfo = PersInfo->isChecked();
    // Company name is the fallback when neither of the other two buttons is checked.
    request.sort = SortTAVONum->isChecked() ? SupplierReportSort::TavoNumber
        : SortPrefGroup->isChecked()        ? SupplierReportSort::PrefGroup
                                            : SupplierReportSort::Company;
    return request;
}

SupplierListFields TfrmSuppRptOptions::Fields() const
{
    // The values are matched by position, so their order must follow the members of
    // SupplierListFields. A swap would still compile and would show the wrong fields.
    return { IncludePrefGroup->isChecked(),   IncludeCSRep->isChecked(),
             IncludeMyInfo->isChecked(),      IncludePersNote->isChecked(),
             IncludeContactInfo->isChecked(), IncludeAddress->isChecked() };
}

void TfrmSuppRptOptions::OKBtnClick()
{
    const SupplierReportRequest request = Request();
    // Personal information alone is a valid choice; the request is refused only when no group is
    // ticked either.
    if (request.groups.isEmpty() && !request.personalInfo) {
        ShowWarningBox(tr("No suppliers selected"),
                       tr("Please select criteria for the suppliers to be included in the "
                          "report."),
                       this);
        return;
    }
    if (!CM || !CM->EnsureConnected())
        return;
    // The wait lets events run: the dialog may be gone when the reply is in.
    const QPointer<TfrmSuppRptOptions> self(this);
    const ServerCall<QList<SupplierReportRecord>> reply = calls::supplierReport(*CM, request);
    if (!self)
        return;
    // An empty reply is a request that failed, and TCM has said why.
    if (!reply.answered())
        return;
    const QList<SupplierReportRecord> &suppliers = reply.value;
    // Unlike a failed call, this is a real answer that found no suppliers, so the user is told and
    // can change the criteria.
    if (suppliers.isEmpty()) {
        ShowInfoBox(tr("Nothing to print"),
                    tr("There are no suppliers that match the criteria you specified."), this);
        return;
    }
    if (!dmPrint)
        return;

    // Only a file this run wrote is opened: an older report of the same name goes first.
    const QString file = SupplierListReportFile();
    QFile::remove(file);
    // Read before the export starts and captured by value below, along with the suppliers, so
    // drawing does not depend on the dialog's controls.
    const SupplierListFields fields = Fields();
    const ReportRunResult result = dmPrint->Export(
        { .formatIndex = 1, .title = QStringLiteral("Supplier Report"), .presetFile = file },
        [suppliers, fields](report::ReportCanvas &canvas) {
            DrawSupplierPersonalInfoReport(*dmPrint, canvas, suppliers, fields);
        });
    // Both tests are needed: the run must report that it finished, and the file must be there. As
    // the old file was removed above, one found now comes from this export.
    if (!result.done() || !QFile::exists(file))
        return;
    ShellOpenFile(file);
    // The dialog may have gone during the export. The finished report is opened in either case,
    // but accept() may only be called on a dialog that still exists.
    if (self)
        QDialog::accept();
}

void TfrmSuppRptOptions::CancelBtnClick()
{
    QDialog::reject();
}

// exec() blocks until the dialog closes, so the global points to the stack object only while that
// object exists.
void ShowSupplierReportOptions(QWidget *owner)
{
    TfrmSuppRptOptions dialog(owner);
    frmSuppRptOptions = &dialog;
    dialog.exec();
    frmSuppRptOptions = nullptr;
}
