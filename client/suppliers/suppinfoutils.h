// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArrayView>
#include <QString>

class MediaCardList;
class QComboBox;
class QLabel;
class QTreeWidget;

// What the supplier information window and the product detail window's supplier tabs share
// beyond their twin tab code: the representatives list, charges, the ratings panel, the
// preference group, the media resources and the links of directory records.

// The role of a list row's data (column 0): the representative id.
inline constexpr int IdListRole = Qt::UserRole;

// Refills a list view of columns "Company" and "Name" from a "~" list of triples id, company,
// contact (supplier field 122), up to the first id that is missing, not a number or below 1.
// Always true.
bool FillIdListView(QByteArrayView list, QTreeWidget *view);

// Where a grade stands on the rating bar, in percent of its width: "A+" 96, "A" 80, "B" 60,
// "C" 40, "D" 20; 0 for anything else (compared exactly, case included).
int GradeToBarPosition(const QString &grade);

// A rating and its number of reports; with fewer than 2 reports both stay empty and explain
// why in their hints.
void ShowRatingLabels(QLabel *value, QLabel *count, const QString &grade, int reports);

// The preference group in its drop-down list ("None", then groups 1 to 5 with the user's
// labels) and its icon (hidden without a group). A group outside 0 to 5 shows as none.
void FillPrefGroupCombo(int group, QLabel *icon, QComboBox *combo);

// Refills the cards with the supplier's media resources (command 1077). Only whole items of
// the reply make cards; their thumbnails are read after this returns (MediaCardList::
// addCardReading), and one that is no readable picture or claims more than a thumbnail
// leaves its card without a picture. False, with the cards empty, when no connection could
// be made.
bool LoadMediaList(MediaCardList *cards, int supplierId);

// Downloads a media resource (command 1078) into this run's temporary folder as "media." +
// its type and puts the file's path in *outPath. A type that is no acceptable media type
// (IsAcceptableMediaType) is refused before anything is asked. Whatever had the name before
// is removed first, so after a failed download no earlier file is left to be opened in its
// place. False without a connection, for a refused type and when the download failed
// (*outPath is then left as it was).
bool DownloadMediaFile(qint32 mediaId, const QString &fileType, QString *outPath);

// A web address taken from a directory record opens only as an http or https link: a
// schemeless address ("www.x.com", "x.com:8080/a") is taken as http, any other scheme
// ("javascript:", "file:", "data:", "mailto:"...) is refused.
bool IsWebAddress(const QString &address);
// Opens such an address through the maker's redirect (OpenUrl); false when it is refused.
bool OpenWebAddress(const QString &address);
