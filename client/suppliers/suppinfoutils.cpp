// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/suppinfoutils.h"

#include "client/base/folderfiles.h"
#include "client/base/folders.h"
#include "client/base/pricecodes.h"
#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/services/shellhelpers.h"
#include "client/session/displayhelpers.h"
#include "client/suppliers/mediacardlist.h"
#include "client/suppliers/mediafiletype.h"
#include "common/protocol/suppliercodec.h"
#include "common/win1252codec.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QUrl>

namespace {

// The highest group number. The drop-down list holds one entry more, since index 0 is "None", and
// PrefGroupLabel is read at indexes 0 to 4, so raising this needs as many labels in the settings.
constexpr int kPrefGroups = 5;
// The longest path a media file may have, as on the system the files were first kept on.
constexpr qsizetype kMaxMediaPath = 259;

} // namespace

bool FillIdListView(QByteArrayView list, QTreeWidget *view)
{
    view->clear();
    // Constructing an item with the view as its parent appends it, so the rows keep the order of
    // the list and belong to the view, whose next clear() deletes them.
    for (const SupplierRepresentative &rep : DecodeSupplierRepresentatives(list)) {
        auto *item = new QTreeWidgetItem(view);
        item->setText(0, Win1252Codec::toUnicode(rep.company));
        item->setText(1, Win1252Codec::toUnicode(rep.contact));
        item->setData(0, IdListRole, rep.id);
    }
    return true;
}

int GradeToBarPosition(const QString &grade)
{
    if (grade == u"A+")
        return 96;
    if (grade == u"A")
        return 80;
    if (grade == u"B")
        return 60;
    if (grade == u"C")
        return 40;
    if (grade == u"D")
        return 20;
    // The match is on the whole string, so "A-", "b" or an empty grade lands here, below the 20 of
    // a "D".
    return 0;
}

void ShowRatingLabels(QLabel *value, QLabel *count, const QString &grade, int reports)
{
    // Both branches set the text and the hint of both labels, so labels reused for another
    // supplier keep nothing of the previous one. One report leaves them blank, two show the grade.
    if (reports >= 2) {
        value->setText(grade);
        value->setToolTip(QStringLiteral("Average rating"));
        count->setText(QString::number(reports));
        count->setToolTip(QStringLiteral("Number of reports"));
        return;
    }
    const QString hint
        = QStringLiteral("The rating will be shown once there are at least 2 reports");
    for (QLabel *label : { value, count }) {
        label->clear();
        label->setToolTip(hint);
    }
}

void FillPrefGroupCombo(int group, QLabel *icon, QComboBox *combo)
{
    // Folded to 0 before the icon and the list use it, so the two cannot disagree: a group of 6
    // shows as "None" in both.
    if (group < 0 || group > kPrefGroups)
        group = 0;
    ShowPrefGroupIcon(icon, group, true);
    if (combo->count() == 0)
        combo->addItem(QStringLiteral("None"));
    // Only missing entries are added: an empty list grows to six, a list filled earlier gains
    // none. That makes repeated calls harmless.
    while (combo->count() <= kPrefGroups)
        combo->addItem(QString());
    // Texts are rewritten on each call so that changed labels show. Group 2 with the label "Rush"
    // reads "2 - Rush", without a label just "2".
    for (int n = 1; n <= kPrefGroups; ++n) {
        const QString &label = Settings.PrefGroupLabel[n - 1];
        combo->setItemText(n,
                           label.isEmpty() ? QString::number(n)
                                           : QString::number(n) + QStringLiteral(" - ") + label);
    }
    // Works because an entry's index equals its group number. A change of index emits
    // currentIndexChanged, so connected slots run during filling too.
    combo->setCurrentIndex(group);
}

bool LoadMediaList(MediaCardList *cards, int supplierId)
{
    // Cleared before the connection is tried, so a failure cannot leave another supplier's cards
    // on display.
    cards->clear();
    if (!CM || !CM->EnsureConnected())
        return false;
    // A reply cut short still shows the items it holds whole.
    const ServerCall<MediaListReply> reply = calls::mediaList(*CM, supplierId);
    for (const MediaItem &item : reply.value.items) {
        cards->addCardReading(Win1252Codec::toUnicode(item.title), item.thumbnail,
                              Win1252Codec::toUnicode(item.description), item.mediaId,
                              Win1252Codec::toUnicode(item.fileType));
    }
    cards->scrollToFirst();
    return true;
}

bool DownloadMediaFile(qint32 mediaId, const QString &fileType, QString *outPath)
{
    // The type becomes part of a file name below, so it must be checked before the path is built.
    if (!IsAcceptableMediaType(fileType))
        return false;
    if (!CM || !CM->EnsureConnected() || SessionTempDir.isEmpty())
        return false;
    const QString name = QStringLiteral("media.") + fileType;
    const QString path = SessionTempDir + u'/' + name;
    if (path.size() > kMaxMediaPath)
        return false;
    // The download replaces the file only once it is whole; an earlier resource of the same
    // type must not be opened in place of one that failed.
    if (!ClearFilePath(path))
        return false;
    if (!calls::mediaFile(*CM, mediaId, SessionTempDir, name).answered())
        return false;
    // Written only after the download succeeded; a caller that doesn't need the path may pass
    // null.
    if (outPath)
        *outPath = path;
    return true;
}

bool IsWebAddress(const QString &address)
{
    if (address.isEmpty())
        return false;
    // Looks at the raw characters, before the tolerant parsing further down can alter them.
    for (const QChar c : address) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    QString link = address;
    const bool web = address.startsWith(QLatin1StringView("http://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1StringView("https://"), Qt::CaseInsensitive);
    if (!web) {
        // "name:" followed by anything but a port number names a scheme of its own.
        static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d)"));
        if (scheme.match(address).hasMatch())
            return false;
        link.prepend(QStringLiteral("http://"));
    }
    const QUrl url(link, QUrl::TolerantMode);
    const QString urlScheme = url.scheme().toLower();
    return url.isValid() && (urlScheme == u"http" || urlScheme == u"https")
        && !url.host().isEmpty();
}

bool OpenWebAddress(const QString &address)
{
    return IsWebAddress(address) && OpenUrl(address, true);
}
