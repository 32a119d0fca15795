// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class QByteArray;
class QString;
class QWidget;

// What the match list does with the tagged products and its result set, apart from the list
// itself: the presentation and Project Center saves, the saved search, the list report
// (print, export, e-mail), the store link and the summary file. Each works on the slot's tab
// and tells the user itself when there is nothing to do; owner is the list window. Their
// requests, the report options dialog and the summary file's choosers go through
// listActionHooks (listactionhooks.h), which tests fill.

// "Add to Presentation": the tagged products to the product clipboard, then maybe into the
// presentation.
void AddTaggedToPresentation(QWidget *owner, int slot);
// Saves count products (items as the Project Center lists them) to the product clipboard,
// then asks with message whether to paste them (ids, each tab-terminated) into the
// presentation now, and does on Yes. The question hidden with No as the last answer leaves
// them on the clipboard; nothing is asked when the save failed (the Project Center has said
// why), as there is nothing to paste either.
void SaveForPresentation(int count, const QByteArray &items, const QByteArray &ids,
                         const QString &message);
// "Save Products": the tagged products to a Project Center folder the user chooses.
void SaveTaggedToProject(QWidget *owner, int slot);
// "Save Search": the tab's criteria line to a Project Center folder.
void SaveSearchToProject(QWidget *owner, int slot);

// The list report: mode 'P' print, 'E' export to a file, 'S' e-mail with sendFormat 0 PDF,
// 1 Word, 2 JPEG.
void RunListReport(QWidget *owner, int slot, char mode, int sendFormat = 0);
// The e-mail with the store link of the tagged products.
void SendStoreLink(QWidget *owner, int slot);
// "Export Excel Summary": the tagged products to a CSV file.
void ExportExcelSummary(QWidget *owner, int slot);
