// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationdocument.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>

#include <functional>

// The presentation file: a project (".tpp") or a template (".tpt"). A magic text, the version,
// the document's values in a fixed order, the item count and each item's whole item file.
//
// Pure functions over bytes: opening, saving and every message are the caller's. Files of
// versions 1001 to 1027 read into the current model: what an older file lacks gets the
// document's defaults or the value converted from what it has, never a value of another
// document.

inline constexpr char kPresProjectMagic[] = "TPP-TAVO Presentation Project";
inline constexpr char kPresTemplateMagic[] = "TPT-TAVO Presentation Template";
// What this program writes, and the oldest version it still reads.
inline constexpr qint32 kPresFileVersion = 1028;
inline constexpr qint32 kPresOldestVersion = 1001;
// The most items one presentation holds; items are not added past it, and a file's items past
// it are not read, so no file can make more item files than that.
inline constexpr int kMaxPresentationItems = 5000;

enum class PresFileKind { Project, Template };

enum class PresFileCheck {
    Ok,
    NotAPresentation, // the first value is neither magic
    VersionTooOld, // 1000 or less
    VersionTooNew, // 1029 or more
};

struct PresFileHeader
{
    PresFileCheck check = PresFileCheck::NotAPresentation;
    qint32 version = 0;
    // From the magic; it says nothing about the file's name, which decides how the file opens.
    PresFileKind kind = PresFileKind::Project;
};

PresFileHeader CheckPresentationHeader(QByteArrayView bytes);

struct PresFileReadResult
{
    PresFileHeader header;
    // Defaults unless the header is Ok.
    PresentationDocument document;
    // Each item's item file in the current layout, in order. Items of a current file keep their
    // bytes as stored; those of an older file are converted.
    QList<QByteArray> itemFiles;
    // The file holds items past kMaxPresentationItems; they were not read.
    bool itemsLeftOut = false;
    // The item count the file gives; 0 when it gives none (or one below 0).
    qint32 itemCount = 0;
    // The file ends, or a length in it reaches past its end, before all it gives was read:
    // the values from there on read as empty, and itemFiles holds fewer than itemCount.
    bool cutShort = false;
    // The name of the first item that could not be read, when its bytes begin before the
    // file's end and hold it whole; empty otherwise.
    QByteArray unreadItemName;
};

// Told after each item read: the bytes read so far of all the file's.
using PresReadProgress = std::function<void(qint64 read, qint64 size)>;

// Values missing at the end of a cut-short file read as empty and items missing as none (the
// result says so: cutShort); a length that does not fit never allocates. Items are read only
// as far as the file holds them (an item count is never trusted) and up to
// kMaxPresentationItems. Automatic texts are not refreshed here (RefreshAutomaticTexts, with
// the opener's date).
PresFileReadResult ReadPresentationBytes(QByteArrayView bytes,
                                         const PresReadProgress &progress = {});

// The document as a current file, with the given item files as they are.
QByteArray WritePresentationBytes(const PresentationDocument &document, bool asTemplate,
                                  const QList<QByteArray> &itemFileBytes);

// The height in pixels a font of the given size takes at 96 pixels an inch, negative (a
// character height) for a positive size, rounded half away from zero and saturating. A font
// read from a file gets this height whatever the file stored: the size decides.
qint32 FontHeightForSize(qint32 points);

// A margin that holds no number greater than 0 becomes "1.0", a header or footer margin "0.5",
// so the page geometry always parses. Run after a file is read and before each rendering.
void ValidateMargins(PresentationDocument &document);

// The texts the document keeps automatic: with RefUseDateBox the reference number is today as
// "yyyyMMdd", with UpdateDate the date text is today as "MMMM d, yyyy" in English, whatever the
// user's locale. The opener runs it after reading, so these texts are current whenever a
// document is opened.
void RefreshAutomaticTexts(PresentationDocument &document, QDate today);
