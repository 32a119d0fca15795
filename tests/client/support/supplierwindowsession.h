// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/suppliers/suppliercatalogtab.h"
#include "client/viewer/frmpicres.h"
#include "common/protocol/supplierrecordfields.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QListWidget>
#include <QTimer>

#include <map>

// A whole supplier record of SupplierField::Count fields, each followed by a tab, with the
// given fields set and the rest empty.
inline QByteArray SupplierRecordText(const std::map<int, QByteArray> &fields)
{
    QByteArrayList f(SupplierField::Count);
    for (const auto &[field, value] : fields)
        f[field] = value;
    return f.join('\t') + '\t';
}

// Makes session 1 a fresh supplier information session, the current one, with its tabs on
// strip; a test hands nullptr to SetSessionTabStrip when it is done.
inline void OpenSupplierInfoSession(SessionTabStrip *strip)
{
    CurSession = 1;
    Sessions[1] = SessionRec {};
    Sessions[1].InUse = true;
    Sessions[1].SessionType = stSupplierInfo;
    Sessions[1].ResultKind = 'S';
    SetSessionTabStrip(strip);
}

// fields with one field set to value.
inline std::map<int, QByteArray> WithField(std::map<int, QByteArray> fields, int field,
                                           const QByteArray &value)
{
    fields[field] = value;
    return fields;
}

// Selects and double-clicks an entry of the catalog index. Opening the page's picture starts
// with the quality question: it is cancelled there. True when the question was asked.
inline bool DoubleClickCatalogEntry(SupplierCatalogTab &catalog, int row)
{
    bool asked = false;
    QTimer cancel; // gone with this call, so it never fires on a later test
    cancel.setSingleShot(true);
    QObject::connect(&cancel, &QTimer::timeout, [&asked] {
        if (frmPicRes) {
            asked = true;
            frmPicRes->reject();
        }
    });
    cancel.start(0);
    catalog.IndexList->setCurrentRow(row);
    Q_EMIT catalog.IndexList->itemDoubleClicked(catalog.IndexList->item(row));
    return asked;
}
