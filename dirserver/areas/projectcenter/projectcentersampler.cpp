// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/projectcenter/projectcentersampler.h"

#include "dirserver/areas/projectcenter/projectstore.h"
#include "dirserver/sampledata/picturepainter.h"
#include "dirserver/sampledata/samplerun.h"

#include "common/protocol/projectitems.h"

#include <QByteArrayList>

namespace {

// daysAgo days before now, at the hour.
QDateTime at(int daysAgo, int hour)
{
    // Relative to today, so the samples keep their ages whenever they are made.
    return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(hour, 0));
}

// Paints a logo and returns it as PNG bytes, matching the "png" extension its callers store.
QByteArray artFile(int pictureId, const QString &text)
{
    return PicturePainter::encode(PicturePainter::logo(pictureId, text), "PNG");
}

} // namespace

QByteArray ProjectCenterSampler::mugSearchLine()
{
    // The line the search form writes for the keyword "mug" on a cleared form: the description,
    // the keyword, and the cleared form's numbers and checks (catalog prices, all preference
    // groups, rush included); every other field empty.
    QByteArrayList fields(63);
    fields[0] = "mug";
    fields[3] = "mug";
    for (const int zero : { 1, 9, 14, 24, 28, 51, 53, 57 })
        fields[zero] = "0";
    // Both ends are included, so this fills 19 fields.
    for (int option = 29; option <= 47; ++option)
        fields[option] = "0";
    for (const int one : { 13, 23, 27 })
        fields[one] = "1";
    // join puts 62 separators between the 63 fields; the one added makes every field end with a
    // tilde, the last included.
    return fields.join('~') + '~';
}

// Folders come first because items are stored under the numbers the insertions return. The first
// failure ends the work with false; what was stored before it is not undone here.
bool ProjectCenterSampler::populate(DirStore &db, SampleRun &)
{
    const ProjectStore store(db);
    const int demo = SampleRun::kDemoAccount;
    // The demo account is given twice, as owner and as main account, since it is its own main
    // account.
    const auto folder = [&](int parent, const char *name, bool shared, int daysAgo) {
        return store.insertFolder({ 0, demo, demo, parent, QString::fromLatin1(name), shared, 0,
                                    at(daysAgo, 9), at(daysAgo, 9) });
    };
    const auto item
        = [&](int folderId, const char *name, ProjectItemType type, const QByteArray &extra,
              const char *extension, const QByteArray &file, int daysAgo, bool locked = false) {
              StoredItem i;
              i.folderId = folderId;
              i.companyId = demo;
              i.name = QString::fromLatin1(name);
              i.type = int(type);
              i.extra = QString::fromLatin1(extra);
              i.extension = QString::fromLatin1(extension);
              i.locked = locked;
              i.created = i.modified = at(daysAgo, 10);
              return store.insertItem(i, file);
          };

    // The leading colon makes these two system folders for the handlers, which refuse to rename,
    // move or delete them.
    const int bin = folder(ProjectFolder::Private, ":Recycle Bin", false, 60);
    const int clipboard = folder(ProjectFolder::Private, ":Product Clipboard", false, 60);
    const int spring = folder(ProjectFolder::Private, "Spring Promotion", false, 20);
    const int clients = folder(ProjectFolder::Private, "Clients", false, 50);
    const int harbor = folder(clients, "Harbor Bank", false, 45);
    const int logos = folder(ProjectFolder::Shared, "Company Logos", true, 90);
    // A number of 0 means the folder could not be stored.
    if (!bin || !clipboard || !spring || !clients || !harbor || !logos)
        return false;

    // The chain stops at the first item that fails. The last one shows the clipboard's rule: at 40
    // days it is past the 30-day limit but stays because it is locked, while the mugs before it
    // are just 2 days old.
    const bool made = item(spring, "Classic Mugs", ProjectItemType::Product, "500001", "", {}, 12)
        && item(spring, "Eco Water Bottles", ProjectItemType::Product, "500004", "", {}, 11)
        && item(spring, "mug", ProjectItemType::Search, mugSearchLine(), "", {}, 10)
        && item(spring, "Ideas for the spring mailing", ProjectItemType::Note, "", "txt",
                "Mugs with the bank's logo for the spring open house.\r\n"
                "Ask Harbor Bank about 250 bottles.\r\n",
                9)
        && item(spring, "Spring Logo", ProjectItemType::Artwork, "Two colours, for mugs", "png",
                artFile(1, QStringLiteral("SPRING")), 8)
        && item(logos, "Company Logo", ProjectItemType::Artwork, "The logo for every order", "png",
                artFile(2, QStringLiteral("DEMO")), 80)
        && item(clipboard, "Classic Mugs", ProjectItemType::Product, "500001", "", {}, 2)
        && item(clipboard, "Executive Pens", ProjectItemType::Product, "500002", "", {}, 40, true);
    if (!made)
        return false;
    // Built by hand because the item helper does not set deletedFrom. With it the note lies in the
    // bin and can be restored to Clients.
    StoredItem gone;
    gone.folderId = bin;
    gone.companyId = demo;
    gone.name = QStringLiteral("Old call notes");
    gone.type = int(ProjectItemType::Note);
    gone.extension = QStringLiteral("txt");
    gone.deletedFrom = clients;
    gone.created = gone.modified = at(30, 15);
    return store.insertItem(gone, "Called about the autumn order.\r\n") > 0;
}
