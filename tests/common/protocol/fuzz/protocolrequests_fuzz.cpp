// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Every reader of a client's requests, as the stand-in server reads them, under libFuzzer: each
// input goes through each reader in turn, as a hostile client could send it. Any bytes must
// read or be refused; a crash, a hang, a leak or a sanitizer report is a finding.
#include "common/protocol/clientrecordscodec.h"
#include "common/protocol/imcodec.h"
#include "common/protocol/keywordadscodec.h"
#include "common/protocol/listpagecodec.h"
#include "common/protocol/lookupcodec.h"
#include "common/protocol/optionscodec.h"
#include "common/protocol/ordercodec.h"
#include "common/protocol/orderrecordscodec.h"
#include "common/protocol/ordertrackcodec.h"
#include "common/protocol/picturerequest.h"
#include "common/protocol/presentationuploadcodec.h"
#include "common/protocol/productdetailcodec.h"
#include "common/protocol/productsearchrequest.h"
#include "common/protocol/projectcentercodec.h"
#include "common/protocol/ratingcodec.h"
#include "common/protocol/recordid.h"
#include "common/protocol/sessioncodec.h"
#include "common/protocol/sortkeyscodec.h"
#include "common/protocol/specialscodec.h"
#include "common/protocol/storelinkcodec.h"
#include "common/protocol/suppliercodec.h"
#include "common/protocol/supplierinfocodec.h"
#include "common/protocol/supplierlistscodec.h"
#include "common/protocol/suppliermatchcodec.h"
#include "common/protocol/suppliersearchcodec.h"
#include "common/protocol/tradeshowcodec.h"
#include "common/protocol/wordlistcodec.h"

#include <cstddef>
#include <cstdint>

// Runs one input through the decoders for what a client sends and throws each result away; a
// failure shows itself only as a crash, a hang or a sanitizer report. Whether a decoded value is
// sensible is not checked here. The calls do not depend on each other, so their order has no
// meaning, but a crash in one keeps the later ones from seeing that input. DecodeProjectId is
// called twice, with its default argument and with true, to cover both ways of reading an id. A
// new request decoder needs its own line here, as nothing collects them automatically.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The readers share this view of libFuzzer's buffer without copying it, so nothing decoded
    // from it may be kept after the call returns. The length comes only from the size argument:
    // the data may contain zero bytes anywhere and does not end in one. For an empty input the
    // view has length 0, and each decoder is still called, so the empty request is covered too.
    // Unlike the reply readers, none of these needs a count taken from the first byte.
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    (void)DecodeClientSave(bytes);
    (void)DecodeClientListRequest(bytes);
    (void)im::DecodePlaceCall(bytes);
    (void)im::DecodeSaveCallGroup(bytes);
    (void)im::DecodeSavePrefs(bytes);
    (void)im::DecodeInviteParty(bytes);
    (void)im::DecodeSchedule(bytes);
    (void)im::DecodeJoinConference(bytes);
    (void)im::DecodeLeaveConference(bytes);
    (void)im::DecodeShareAck(bytes);
    (void)im::DecodeIdAndText(bytes);
    (void)im::DecodeSendMessage(bytes);
    (void)im::DecodeSendSearch(bytes);
    (void)im::DecodeTyping(bytes);
    (void)im::DecodeAddContact(bytes);
    (void)im::DecodeMoveContact(bytes);
    (void)im::DecodeTextPayload(bytes);
    (void)im::DecodeNumberPayload(bytes);
    (void)DecodeKeywordAdsRequest(bytes);
    (void)DecodeListPageRequest(bytes);
    (void)DecodeLookupName(bytes);
    (void)DecodeSupplierLookupRequest(bytes);
    (void)DecodeFilterListRequest(bytes);
    (void)DecodePrefGroupLabelsRequest(bytes);
    (void)DecodeSetCurrencyRequest(bytes);
    (void)DecodeOrderRecord(bytes);
    (void)DecodeRequestHistoryRequest(bytes);
    (void)DecodeReceivedMark(bytes);
    (void)DecodeOrderTrackListRequest(bytes);
    (void)DecodeOrderTrackAlerts(bytes);
    (void)DecodePictureRecord(bytes);
    (void)DecodeProductPictureRequest(bytes);
    (void)DecodeWebPublishRequest(bytes);
    (void)DecodePagoraPostRequest(bytes);
    (void)DecodeProductPreferredRequest(bytes);
    (void)DecodeProductSearchRequest(bytes);
    (void)DecodeProjectId(bytes);
    (void)DecodeProjectId(bytes, true);
    (void)DecodeProjectUpload(bytes);
    (void)DecodeProjectNewFolderRequest(bytes);
    (void)DecodeProjectRename(bytes);
    (void)DecodeProjectMove(bytes);
    (void)DecodeProjectItemListRequest(bytes);
    (void)DecodeProjectPropertiesRequest(bytes);
    (void)DecodeProjectLockRequest(bytes);
    (void)DecodeRatingSave(bytes);
    (void)DecodeRecordId(bytes);
    (void)DecodeLoginRequest(bytes);
    (void)DecodeSessionStartRequest(bytes);
    (void)DecodeUpdateListRequest(bytes);
    (void)DecodeUpdateFileRequest(bytes);
    (void)DecodeWebLinkRequest(bytes);
    (void)DecodeIdList(bytes);
    (void)DecodeSortKeysRequest(bytes);
    (void)DecodeSpecialListRequest(bytes);
    (void)DecodeStoreLinkRequest(bytes);
    (void)DecodeCatalogPdfRequest(bytes);
    (void)DecodeShowVisitRequest(bytes);
    (void)DecodeMySupplierInfo(bytes);
    (void)DecodeProductsPreferredRequest(bytes);
    (void)DecodeOrderTrackingRequest(bytes);
    (void)DecodeSupplierNote(bytes);
    (void)DecodeSupplierCorrection(bytes);
    (void)DecodeSupplierNameListRequest(bytes);
    (void)DecodeSupplierReportRequest(bytes);
    (void)DecodeSupplierMatchRowsRequest(bytes);
    (void)DecodeSupplierListReportRequest(bytes);
    (void)DecodeSupplierSearchRequest(bytes);
    (void)DecodeSupplierRecordLookup(bytes);
    (void)DecodeShowSearchRequest(bytes);
    (void)DecodeShowExhibitorsRequest(bytes);
    (void)DecodeWalkListRequest(bytes);
    (void)DecodeWordListRequest(bytes);
    (void)DecodeKnownWordRequest(bytes);
    (void)DecodeWordChangeRequest(bytes);
    // Returned whether the decoders accepted or refused the bytes, since both are normal outcomes.
    // The value tells libFuzzer that the input may be added to the corpus; -1 would keep it out.
    return 0;
}
