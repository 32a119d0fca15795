// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>

class QLabel;
class QWidget;

// What the supplier, product and list windows show of a supplier: which phone number, the
// rating summary, expired and old dates. Record fields come in as the 8-bit texts of the
// wire; the results are window texts.
//
// Dates are month/day/year texts, read by our own parser (mdydate.h): nothing here touches the
// process's date format.

// The alternate (toll-free) number unless it is empty or Settings.UseRegularPhoneNums is on;
// otherwise the regular number. Supplier fields 17 and 18 (telephone) or 19 and 20 (fax).
QString PickPhoneNumber(QByteArrayView regular, QByteArrayView alternate);
// "Overall(12): A ; Delivery(3): B": every rating category rated more than once, in the order
// overall, customer service, delivery, product quality, decoration, problem resolution.
QString FormatSupplierRatings(QByteArrayView supplierRecord);

// Colours the edit's text red when the date lies before now (so today is red), black
// otherwise; false, and black, when the text is no date.
bool MarkExpiredDate(QWidget *edit, const QString &dateText,
                     const QDateTime &now = QDateTime::currentDateTime());
// The date lies more than 365 days before today; false when the text is no date.
bool IsMoreThanAYearAgo(const QString &dateText, QDate today = QDate::currentDate());

// Shows the picture of preference group 1 to 5 with the group's label (or "Preference group #"
// and the number) as its hint. With hideWhenNone the image is shown exactly when the group is
// above 0; an image that is hidden is left as it is.
void ShowPrefGroupIcon(QLabel *image, int group, bool hideWhenNone);
