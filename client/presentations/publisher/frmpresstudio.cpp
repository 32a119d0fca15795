// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The design studio round trip of the shown item's picture.
#include "client/presentations/publisher/frmpres.h"

#include "client/base/messageboxes.h"
#include "client/presentations/publisher/items/presitempage.h"
#include "client/presentations/publisher/items/presstudiowait.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/services/designstudiohandoff.h"
#include "client/services/shellhelpers.h"
#include "common/studiohandover.h"
#include "platform/prompts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

namespace {

// How often the wait looks for the studio's result.
constexpr int kPollMilliseconds = 100;

} // namespace

// One round trip while it waits. A child of the publisher, so a window destroyed during the
// wait takes it along: the wait window and the input go, and the studio's later result is
// never read.
class PresStudioTrip : public QObject
{
public:
    PresStudioTrip(QObject *owner, const HandOverFiles &handOver, PresItemOrder::ItemToken of)
        : QObject(owner)
        , files(handOver)
        , item(of)
        , wait(new TfrmKMDWait)
    {
        poll.setInterval(kPollMilliseconds);
    }
    ~PresStudioTrip() override
    {
        poll.stop();
        // Later: the trip may end inside the wait window's own Cancel.
        if (wait) {
            wait->hide();
            wait->deleteLater();
        }
        QFile::remove(files.Input);
    }

    const HandOverFiles files;
    // The item whose picture went: the result comes back to it, or to none once it is gone
    // (deleted, or the items cleared or replaced by another presentation).
    const PresItemOrder::ItemToken item;
    QPointer<TfrmKMDWait> wait;
    QTimer poll;
};

void TfrmPres::MocklanePicClick()
{
    if (refuseWhileOpening())
        return;
    if (m_studioTrip || m_shownId < 0)
        return;
    const QImage picture = m_itemPage->picture();
    if (picture.isNull())
        return;

    QRandomGenerator random(studioSeed ? studioSeed()
                                       : quint32(QDateTime::currentMSecsSinceEpoch()));
    HandOverFiles files;
    if (!WriteHandOverPicture(picture, random, true, files)) {
        ShowWarningBox(QStringLiteral("Picture could not be saved."),
                       QStringLiteral("The picture could not be saved."), this);
        return;
    }

    const auto launch = studioLauncher ? studioLauncher : LaunchDesignStudio;
    // The launcher has told the user why when the studio did not start.
    if (!launch(StudioArguments(
            { QDir::toNativeSeparators(files.Input), QDir::toNativeSeparators(files.Result) }))) {
        QFile::remove(files.Input);
        return;
    }

    m_studioTrip = new PresStudioTrip(this, files, m_items.token(m_shownId));
    connect(m_studioTrip->wait, &TfrmKMDWait::cancelled, this, &TfrmPres::cancelStudioWait);
    connect(&m_studioTrip->poll, &QTimer::timeout, this, &TfrmPres::takeStudioResult);
    setEnabled(false);
    m_studioTrip->wait->showOver(this);
    m_studioTrip->poll.start();
}

void TfrmPres::takeStudioResult()
{
    if (!m_studioTrip)
        return;
    const HandOverFiles files = m_studioTrip->files;
    const HandOverOutcome outcome = TakeOverResult(files);
    if (outcome == HandOverOutcome::NotYet)
        return;
    const PresItemOrder::ItemToken item = m_studioTrip->item;
    endStudioWait();
    if (outcome == HandOverOutcome::Result) {
        const int index = m_items.indexOf(item);
        if (index < 0) {
            m_context.prompts->message(
                Prompts::Icon::Warning, QStringLiteral("Picture not imported"),
                QStringLiteral("The picture from the TAVO Mocklane was not imported: the item it "
                               "was edited for is no longer in the presentation."),
                this);
        } else {
            // Something outside the publisher may have shown another item meanwhile.
            if (index != currentItem())
                m_nav->setCurrentItem(itemNode(index));
            // Decoded whole and within the size cap first: a result that does not read keeps
            // the item's picture, and the user is told.
            if (index == currentItem())
                m_itemPage->SetItemPictureFromFile(files.Taken);
        }
    }
    QFile::remove(files.Taken);
}

void TfrmPres::cancelStudioWait()
{
    // The result, should the studio still write it, stays where it is unread.
    endStudioWait();
}

void TfrmPres::endStudioWait()
{
    if (!m_studioTrip)
        return;
    // Deleting the trip stops the polling, closes the wait window and removes the input.
    delete std::exchange(m_studioTrip, nullptr);
    setEnabled(true);
    activateWindow();
    setFocus();
}

bool TfrmPres::studioWaiting() const
{
    return m_studioTrip;
}

TfrmKMDWait *TfrmPres::studioWaitWindow() const
{
    return m_studioTrip ? m_studioTrip->wait.data() : nullptr;
}

void TfrmPres::ToolsMocklaneExecute()
{
    const auto launch = studioLauncher ? studioLauncher : LaunchDesignStudio;
    launch({});
}
