// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Every reader of the server's replies and records under libFuzzer: each input goes through
// each reader in turn, as a hostile or broken server could send it. Any bytes must read or be
// refused; a crash, a hang, a leak or a sanitizer report is a finding. The first byte also
// picks the counts some readers are given (the rows asked for, the records expected).
#include "common/protocol/addetailscodec.h"
#include "common/protocol/clientrecord.h"
#include "common/protocol/clientrecordscodec.h"
#include "common/protocol/imcodec.h"
#include "common/protocol/keywordadscodec.h"
#include "common/protocol/listpagecodec.h"
#include "common/protocol/lookupcodec.h"
#include "common/protocol/optionscodec.h"
#include "common/protocol/ordercodec.h"
#include "common/protocol/orderrecordscodec.h"
#include "common/protocol/ordertrackcodec.h"
#include "common/protocol/presentationuploadcodec.h"
#include "common/protocol/productsearchreply.h"
#include "common/protocol/projectcentercodec.h"
#include "common/protocol/publicationscodec.h"
#include "common/protocol/ratingcodec.h"
#include "common/protocol/repinfocodec.h"
#include "common/protocol/searchlistscodec.h"
#include "common/protocol/sessioncodec.h"
#include "common/protocol/sessionstartrecord.h"
#include "common/protocol/sortkeyscodec.h"
#include "common/protocol/specialscodec.h"
#include "common/protocol/suppliercodec.h"
#include "common/protocol/supplierinfocodec.h"
#include "common/protocol/supplierlistscodec.h"
#include "common/protocol/suppliermatchcodec.h"
#include "common/protocol/supplierpolicyrecord.h"
#include "common/protocol/supplierratings.h"
#include "common/protocol/suppliersearchcodec.h"
#include "common/protocol/tradeshowcodec.h"
#include "common/protocol/updatelistcodec.h"
#include "common/protocol/wordlistcodec.h"

#include <cstddef>
#include <cstdint>

// Feeds one input to a long row of decoders and drops each result, so it tests only that decoding
// ends cleanly, not what comes out. The decoders are called one after another in a single run, and
// none receives the result of another. Most take just the bytes; some also take a row count, a
// flag or a mode, and these are varied here so that the branches behind them are reached. Two
// record classes are built as objects and their accessors called, because a constructor alone
// would not exercise those. A new reply decoder has to be added here to be covered.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A view, not a copy: the memory belongs to libFuzzer and is valid only during this call. The
    // bytes have no terminating zero, so a decoder must keep to the given length, and under
    // AddressSanitizer a read past the end is reported.
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The size is tested first because an empty input has no first byte to read. The result lies
    // between 0 and 63; a first byte of 200 gives 8. That byte stays part of the input as well, so
    // the count and the content are not independent.
    const int count = size > 0 ? data[0] % 64 : 0;

    (void)DecodeAdDetailsReply(bytes);
    {
        // This class is given a byte array, so the view is copied. The braces end the object's
        // life before the next decoder runs.
        const ClientRecord client(bytes.toByteArray());
        (void)client.id();
        (void)client.mailingAddress();
        (void)client.values();
    }
    (void)DecodeClientListReply(bytes);
    (void)im::DecodeIMMessage(bytes);
    (void)im::DecodeFlagReply(bytes);
    (void)im::DecodeResolveReply(bytes);
    (void)im::DecodeContactList(bytes);
    (void)im::DecodeJoinReply(bytes);
    (void)im::DecodeCallGroups(bytes);
    (void)im::DecodeSchedule(bytes);
    (void)im::DecodeQuickMessages(bytes);
    (void)im::DecodeStartInfo(bytes);
    (void)im::DecodePartyProfile(bytes);
    (void)DecodeKeywordAdsReply(bytes);
    (void)DecodeAdInfoReply(bytes);
    (void)DecodeListPageReply(bytes, count);
    (void)DecodeSupplierLookupReply(bytes);
    (void)DecodeFilterListReply(bytes);
    (void)DecodeStatusReply(bytes);
    (void)DecodeCurrencyListReply(bytes);
    (void)DecodeSetCurrencyReply(bytes);
    (void)DecodeOrderDefaults(bytes);
    (void)DecodeOrderReply(bytes);
    (void)DecodeRequestHistoryReply(bytes);
    (void)DecodeOrderTrackListReply(bytes, false);
    (void)DecodeOrderTrackListReply(bytes, true);
    (void)DecodeOrderTrackDetail(bytes);
    (void)DecodePresentationUploadReply(bytes);
    (void)DecodeProductSearchReply(bytes);
    (void)DecodeProjectReply(bytes);
    (void)DecodeProjectFolderList(bytes);
    (void)DecodeProjectItemList(bytes);
    (void)DecodeProjectProperties(bytes);
    (void)DecodeProjectItemInfo(bytes, count);
    // The same bytes are read once per mode, from 0 up to OpenSearch. The loop relies on the modes
    // being numbered without gaps and on OpenSearch being the last; a mode added after it would
    // not be reached.
    for (int mode = 0; mode <= int(ProjectCenterMode::OpenSearch); ++mode)
        (void)DecodeProjectPicks(ProjectCenterMode(mode), bytes);
    (void)DecodePublicationsReply(bytes, count);
    (void)DecodeMyRatingRecord(bytes);
    (void)DecodeRatingHistory(bytes);
    (void)DecodeSearchListsReply(bytes);
    (void)DecodeLoginReply(bytes);
    (void)DecodeAccountInfo(bytes);
    (void)DecodeAdRotation(bytes);
    (void)DecodeSessionStart(bytes);
    (void)DecodeProximityOrigin(bytes);
    (void)DecodeSupplierLocationsReply(bytes, count);
    (void)DecodeCountedReply(bytes, count);
    (void)DecodeSpecialListReply(bytes);
    (void)DecodeSpecialRecord(bytes);
    (void)DecodeCatalogIndexReply(bytes);
    (void)DecodeSupplierTradeShows(bytes);
    (void)DecodeSupplierRepresentatives(bytes);
    (void)DecodeRepInfo(bytes);
    {
        // Built once and then asked repeatedly, so the accessors run on a record made from
        // arbitrary bytes.
        const SupplierPolicyRecord policies(bytes.toByteArray());
        (void)policies.number();
        // Asks for fields 0 to 39 whatever the input holds, so a short or empty record is also
        // asked for fields it does not contain.
        for (int field = 0; field < 40; ++field)
            (void)policies.text(field);
    }
    (void)DecodeMediaListReply(bytes);
    (void)DecodeSaveReply(bytes);
    (void)DecodeNoteReply(bytes);
    (void)DecodeSupplierNameListReply(bytes);
    (void)DecodeSupplierReportReply(bytes);
    (void)DecodePrefGroupList(bytes);
    (void)DecodeSupplierListRows(bytes, count);
    (void)DecodeSupplierListReportReply(bytes);
    (void)DecodeSupplierRatings(bytes);
    (void)DecodeSupplierSearchReply(bytes);
    (void)DecodeShowSearchReply(bytes);
    (void)DecodeShowExhibitorsReply(bytes);
    (void)DecodeWalkListReply(bytes);
    (void)DecodeUpdateList(bytes);
    (void)DecodeWordListReply(bytes);
    (void)DecodeWordChangeReply(bytes);
    // libFuzzer expects 0 here. Refused bytes return it as well, so they can still be kept in the
    // corpus when they reach new code.
    return 0;
}
