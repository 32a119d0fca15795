// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/servercall.h"
#include "client/search/criteria/searchrun.h"
#include "common/protocol/keywordadscodec.h"
#include "common/protocol/picturerequest.h"
#include <QList>

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class TdmPrint;

// The list report's choices from its options dialog.
struct ListReportChoice
{
    char reportType = 'B'; // 'B' brief, 'E' extended, 'D' one detail page per product
    char selection = 'A'; // 'A' every shown product, 'S' the tagged ones, 'F' the first page
};

// The three answers to "Append File?".
enum class AppendChoice { Append, Overwrite, ChooseAgain };

// Where the match list's actions meet the server, the dialogs and the print service. Each
// empty member does what is said for it, which is what the program uses; tests fill them to
// serve records and answer the windows.
struct ListActionHooks
{
    // TCM::EnsureConnected of CM (false without CM).
    std::function<bool()> ensureConnected;
    // Logged in now, without a connect attempt: TCM::IsConnected(true).
    std::function<bool()> loggedIn;
    // The requests the actions make: the typed calls of the same name on CM (a failed call
    // without CM).
    std::function<ServerCall<QByteArray>(qint32 productId)> productRecord;
    std::function<ServerCall<QByteArray>(qint32 supplierId)> supplierRecord;
    std::function<ServerCall<QByteArray>(const ProductPictureRequest &request)> productPicture;
    std::function<ServerCall<QByteArray>(const QList<qint32> &productIds)> storeLink;
    std::function<ServerCall<std::optional<QList<KeywordAd>>>(const KeywordAdsRequest &request)>
        keywordAds;
    std::function<ServerCall<std::optional<AdInfo>>(qint32 adId)> adInfo;

    // The list report's options dialog (TfrmPrintOps, which writes the field options to
    // Settings.PrintListOps): nullopt when cancelled.
    std::function<std::optional<ListReportChoice>(QWidget *owner, bool allowSelectedOnly,
                                                  char mode)>
        reportOptions;
    // The print service. Empty: dmPrint.
    TdmPrint *print = nullptr;

    // The save dialog of the summary file: the chosen path, empty when cancelled. Empty: a
    // file dialog that leaves an existing file to the "Append File?" question.
    std::function<QString(QWidget *owner)> chooseSummaryFile;
    // "Append File?" for a chosen file that exists. Empty: a Yes/No/Cancel box.
    std::function<AppendChoice(QWidget *owner, const QString &fileName)> askAppend;

    // Runs the search of the slot's criteria with the searching window. Empty:
    // TfrmSrch::Execute.
    std::function<SearchRunOutcome(QWidget *owner, int slot)> runSearch;
};

// The process's hooks.
ListActionHooks &listActionHooks();

// The calls the actions make, each through its hook or its default.
namespace listhooks {
bool EnsureConnected();
bool LoggedIn();
ServerCall<QByteArray> RequestProductRecord(qint32 productId);
ServerCall<QByteArray> RequestSupplierRecord(qint32 supplierId);
ServerCall<QByteArray> ProductPicture(const ProductPictureRequest &request);
ServerCall<QByteArray> StoreLink(const QList<qint32> &productIds);
ServerCall<std::optional<QList<KeywordAd>>> KeywordAds(const KeywordAdsRequest &request);
ServerCall<std::optional<AdInfo>> FetchAdInfo(qint32 adId);
std::optional<ListReportChoice> ReportOptions(QWidget *owner, bool allowSelectedOnly, char mode);
TdmPrint *Print();
QString ChooseSummaryFile(QWidget *owner);
AppendChoice AskAppend(QWidget *owner, const QString &fileName);
SearchRunOutcome RunSearch(QWidget *owner, int slot);
} // namespace listhooks
