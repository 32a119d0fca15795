// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationgrid.h"
#include "client/session/neighbourservices.h"

#include <QByteArray>

class ClientRecord;
struct PresentationDocument;
struct userrec;

// The introduction's address block between the document and the client address book, and the
// user's own contact information as the first-page header.

// Fills the address block (name, company, e-mail, business phone and fax, the mailing address
// without its country) and the tax rate from a client record, as the record writes them. When
// the client has a price adjustment of its own, it becomes the document's default adjustment
// and the result is true; otherwise that default is left alone.
bool FillFromClientRecord(PresentationDocument &document, const ClientRecord &client);

// The address block and default adjustment as a new address book entry starts with them.
ClientAddress ClientAddressOf(const PresentationDocument &document);

// The user's company, mailing address, phone and fax as the header shows them, lines joined
// by CR LF.
QByteArray ContactInfoHeaderText(const userrec &user);

// With "Use my contact information" checked the first-page header is the current user's
// contact information: the opener runs this after reading a document, as it refreshes the
// automatic date texts. True when the header changed.
bool RefreshContactInfoHeader(PresentationDocument &document, const userrec *user);
