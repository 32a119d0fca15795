// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/listactionhooks.h"

#include "client/dialogs/frmprintops.h"
#include "client/net/productcalls.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/search/criteria/frmsrch.h"

#include <QFileDialog>
#include <QMessageBox>

// One object for the whole process, made on the first call. It is returned by reference, and the
// functions below look at it on each call, so a hook set or emptied takes effect at the next call.
ListActionHooks &listActionHooks()
{
    static ListActionHooks hooks;
    return hooks;
}

namespace listhooks {

// A hook that is set decides alone and CM is not touched. Without a hook, a null CM counts as not
// connected.
bool EnsureConnected()
{
    if (listActionHooks().ensureConnected)
        return listActionHooks().ensureConnected();
    return CM && CM->EnsureConnected();
}

bool LoggedIn()
{
    if (listActionHooks().loggedIn)
        return listActionHooks().loggedIn();
    // The test of CM comes first, so this can be asked before the connection object exists.
    return CM && CM->IsConnected(true);
}

namespace {

// The hook when one is set, else the typed call on CM.
template<typename Hook, typename Call, typename Arg>
auto callThrough(const Hook &hook, Call call, const Arg &arg) -> decltype(call(*CM, arg))
{
    // An empty std::function tests false, which selects the real call. The return type is taken
    // from that call, and decltype does not evaluate its operand, so naming *CM there is harmless
    // while CM is null.
    if (hook)
        return hook(arg);
    // The empty braces give a default ServerCall of the call's own result type, so callers handle
    // a missing CM through the same result they check for any other call.
    if (!CM)
        return {};
    return call(*CM, arg);
}

} // namespace

ServerCall<QByteArray> RequestProductRecord(qint32 productId)
{
    return callThrough(listActionHooks().productRecord, calls::productRecord, productId);
}

ServerCall<QByteArray> RequestSupplierRecord(qint32 supplierId)
{
    return callThrough(listActionHooks().supplierRecord, calls::supplierRecord, supplierId);
}

ServerCall<QByteArray> ProductPicture(const ProductPictureRequest &request)
{
    return callThrough(listActionHooks().productPicture, calls::productPicture, request);
}

ServerCall<QByteArray> StoreLink(const QList<qint32> &productIds)
{
    return callThrough(listActionHooks().storeLink, calls::storeLink, productIds);
}

// The optional inside the ServerCall keeps two cases apart: the call itself failing, and an answer
// that holds no list. KeywordAdBoxes::Load treats them differently.
ServerCall<std::optional<QList<KeywordAd>>> KeywordAds(const KeywordAdsRequest &request)
{
    return callThrough(listActionHooks().keywordAds, calls::keywordAds, request);
}

ServerCall<std::optional<AdInfo>> FetchAdInfo(qint32 adId)
{
    return callThrough(listActionHooks().adInfo, calls::adInfo, adId);
}

std::optional<ListReportChoice> ReportOptions(QWidget *owner, bool allowSelectedOnly, char mode)
{
    if (listActionHooks().reportOptions)
        return listActionHooks().reportOptions(owner, allowSelectedOnly, mode);
    TfrmPrintOps dialog(owner, false, allowSelectedOnly, mode);
    dialog.exec();
    // The dialog's own Accepted member decides, not the result of exec(). The choices are copied
    // out before the dialog is destroyed at the end of the function.
    if (!dialog.Accepted)
        return std::nullopt;
    return ListReportChoice { .reportType = dialog.ReportType, .selection = dialog.Selection };
}

TdmPrint *Print()
{
    return listActionHooks().print ? listActionHooks().print : dmPrint;
}

QString ChooseSummaryFile(QWidget *owner)
{
    if (listActionHooks().chooseSummaryFile)
        return listActionHooks().chooseSummaryFile(owner);
    // An existing file is not confirmed here: "Append File?" asks what to do with it.
    QFileDialog dialog(owner, QStringLiteral("Export Excel Summary"));
    // Save mode together with AnyFile lets the user type a name that does not exist yet.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Excel CSV Files (*.csv)"));
    // Added only when the typed name has no suffix: "summary" becomes "summary.csv", while
    // "summary.txt" stays as it is.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setSizeGripEnabled(true);
    // Both a cancelled dialog and an empty selection end as an empty string, so callers have one
    // case to test.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

AppendChoice AskAppend(QWidget *owner, const QString &fileName)
{
    if (listActionHooks().askAppend)
        return listActionHooks().askAppend(owner, fileName);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Append File?"),
                    QStringLiteral("The filename ") + fileName
                        + QStringLiteral(" already exists.  Would you like to append the file "
                                         "with the new data?  Click YES to append, NO to "
                                         "overwrite, or CANCEL to select a new file."),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    box.setWindowModality(Qt::ApplicationModal);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return AppendChoice::Append;
    case QMessageBox::No:
        return AppendChoice::Overwrite;
    // Takes Cancel, and also Escape or closing the box, which QMessageBox reports as Cancel. An
    // existing file is thus overwritten only after an explicit No.
    default:
        return AppendChoice::ChooseAgain;
    }
}

// The outcome must be checked before the tab's results are used: OpenKeywordAd goes on only for
// SearchRunOutcome::Ran.
SearchRunOutcome RunSearch(QWidget *owner, int slot)
{
    if (listActionHooks().runSearch)
        return listActionHooks().runSearch(owner, slot);
    return TfrmSrch::Execute(owner, slot);
}

} // namespace listhooks
