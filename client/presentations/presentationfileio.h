// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationdocument.h"

#include "platform/prompts.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Opening and saving presentation files (".tpp" projects, ".tpt" templates) with the
// publisher's messages. The document changes only once a file is accepted: every refusal is
// told and gives nothing, so the caller's open document stays as it was.

// The items of a presentation file that a document opened from it lacks, numbered from 1 in
// the file's order.
struct PresItemsNotOpened
{
    // The file is damaged or cut short: what it held after that point could not be read.
    bool fileCutShort = false;
    // Items first to last (the file's last) are not in the document; first is 0 when no item
    // is known to be missing.
    int first = 0;
    int last = 0;
    // Their names, by number, as far as they could be read.
    QMap<int, QString> names;

    bool any() const { return fileCutShort || first > 0; }
};

// The items for a sentence: "item 12 of 12 ("Mug")", "items 10 to 12 of 12 ("Pen", ...)".
QString DescribeItemsNotOpened(const PresItemsNotOpened &items);
// Notes in items that the item files from written on (an index into itemFiles) could not be
// made the document's, so the document holds only the first written.
void NoteItemsNotWritten(PresItemsNotOpened &items, const QList<QByteArray> &itemFiles,
                         int written);

// Asked before a save writes over the file a document was opened from without some of what
// it holds: true to save all the same (No is preselected).
bool AskToSaveWithoutItemsNotOpened(const QString &path, const PresItemsNotOpened &items,
                                    Prompts &prompts, QWidget *owner = nullptr);

// A file the user accepted, as the publisher takes it over.
struct OpenedPresentation
{
    // The document's file (DocFileName); empty for an untitled document: one read from a
    // template (any file whose name ends in ".tpt"), the auto-save file or its ".old.tpp" copy.
    QString fileName;
    // The name publications propose: the file's name without its extension; empty when untitled.
    QString publishName;
    bool isTemplate = false;
    // False after an older project was imported, so its first save writes the current format.
    bool saved = true;
    PresentationDocument document;
    // Each item's item file in the current layout, in order.
    QList<QByteArray> itemFiles;
    // What the file holds that itemFiles and document lack (told as the file was read).
    PresItemsNotOpened notOpened;
};

// Told as a file is read and decoded, a piece or an item at a time: how far of the whole.
using PresOpenProgress = std::function<void(qint64 done, qint64 total)>;

// Reads path. autoSaveFile names the auto-save file, whose copies open untitled; today
// refreshes the automatic reference number and date. An older file is imported only when the
// user agrees, and an older template is written back at once in the current format. Items
// past the most a presentation holds are refused (told); a file damaged or cut short opens
// with what could be read, and the items that could not be are named in a box. In either
// case nothing is written back.
std::optional<OpenedPresentation> ReadPresentationFile(const QString &path,
                                                       const QString &autoSaveFile, QDate today,
                                                       Prompts &prompts, QWidget *owner = nullptr,
                                                       const PresOpenProgress &progress = {});

// The path a save writes to: ".tpt" (template) or ".tpp" is appended unless the name already
// ends in either, in any case; nothing else ties the extension to the kind.
QString PresentationSavePath(const QString &path, bool asTemplate);

// True when both paths name one file (as the file system resolves them, when it exists).
bool SamePresentationFile(const QString &path, const QString &other);

// Writes the document and its item files as they are to PresentationSavePath(path); returns
// that path, or an empty text when nothing was saved (told). The file is replaced only once
// the new one is whole, so a failed save leaves the previous file as it was.
QString WritePresentationFile(const QString &path, bool asTemplate,
                              const PresentationDocument &document,
                              const QList<QByteArray> &itemFiles, Prompts &prompts,
                              QWidget *owner = nullptr);

// Asked before a template with items is saved: Yes keeps the items, No saves the template
// without them, Cancel saves nothing.
Prompts::Reply AskToSaveTemplateItems(Prompts &prompts, QWidget *owner = nullptr);
