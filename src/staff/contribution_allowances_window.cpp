/*
 * Lets the user choose a payroll contribution and tick the allowances it is computed on, then
 * stores the ticked ids as its whole new set. The constructor builds the widgets and connects
 * them, then Form_Load lists the contributions and the allowances with SAVE disabled. Choosing a
 * contribution refills the list with its stored ticks and enables SAVE; a successful save disables
 * it again. Row 0 of lstAll is the basic pay row, and the fill, the tick handler and the save all
 * count on it being there.
 */
#include "staff/contribution_allowances_window.h"

#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "staff/contribution_allowances.h"
#include "staff/contributions.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace staff {

namespace {

const QString kContributionAllowancesWindowTitle = QStringLiteral("Select Allowances");

// Basic pay is part of every contribution: it is shown ticked and never stored.
const QString kBasicPay = QStringLiteral("BasicPay");

} // namespace

frmSelAll::frmSelAll(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSelAll"));
    setWindowTitle(kContributionAllowancesWindowTitle);
    const QFont tahoma(QStringLiteral("Tahoma"));

    auto* heading = new QLabel(QStringLiteral("Select Allowances with which to calculate the Contributions"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setFont(tahoma);
    ui::setHeadingFont(heading, 1.0);

    cmbCtbrn = new ui::LookupCombo(this);
    cmbCtbrn->setObjectName(QStringLiteral("cmbCtbrn"));
    cmbCtbrn->setEditable(false);
    cmbCtbrn->setMinimumWidth(200);
    lstAll = new QListWidget(this);
    lstAll->setObjectName(QStringLiteral("lstAll"));
    cmdSave = new QPushButton(QStringLiteral("SAVE"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setFont(tahoma);
    cmdSave->setAutoDefault(false);

    auto label = [this, &tahoma](const char* name, const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(tahoma);
        l->setBuddy(buddy);
        return l;
    };
    auto* fields = new QGridLayout;
    fields->addWidget(label("Label2", "Contributions:", cmbCtbrn), 0, 0);
    fields->addWidget(cmbCtbrn, 0, 1);
    fields->addWidget(label("Label3", "Allowances :", lstAll), 1, 0, Qt::AlignTop);
    fields->addWidget(lstAll, 1, 1);
    fields->addWidget(cmdSave, 1, 2, Qt::AlignBottom);
    fields->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields, 1);

    // QComboBox sends activated only for the user's own choice, also when the same entry is chosen
    // again. A refill in the background therefore leaves the ticks alone, and choosing the same
    // contribution after a save reloads it and enables SAVE again.
    connect(cmbCtbrn, &QComboBox::activated, this, [this] { cmbCtbrn_Click(); });
    // A contribution deleted while the window is open can no longer be saved for.
    connect(cmbCtbrn, &ui::LookupCombo::refilled, this, [this] {
        if (cmbCtbrn->currentIndex() < 0)
            cmdSave->setEnabled(false);
    });
    connect(lstAll, &QListWidget::itemChanged, this, &frmSelAll::lstAll_ItemChanged);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });

    // Last, as it fills and disables widgets that must exist by then.
    Form_Load();
}

void frmSelAll::Form_Load()
{
    ui::centerInClientArea(this);
    LoadContributions();
    cmdSave->setEnabled(false);
    // An invalid id means no contribution yet: the allowances are listed without ticks and no
    // stored rows are read.
    fillAllowances(QVariant());
}

void frmSelAll::LoadContributions()
{
    cmbCtbrn->setSource(modMain::gcnMain(), contributionListQuery());
    // The name is the one deleteContribution announces, so that a deletion made while this window
    // is open refreshes the list.
    cmbCtbrn->refillOn({QStringLiteral("contribution")});
    ui::runShowingFailure([this] { cmbCtbrn->refill(); }, kContributionAllowancesWindowTitle, ui::MsgIcon::Critical);
}

void frmSelAll::fillAllowances(const QVariant& contributionId)
{
    // Setting texts, flags and ticks would send itemChanged for each row, running
    // lstAll_ItemChanged on rows still being built. The signals stay blocked until the method
    // returns.
    const QSignalBlocker quiet(lstAll);
    lstAll->clear();
    // Added before the database is read, so that it takes row 0 and is there even when the reading
    // fails.
    auto* basicPay = new QListWidgetItem(kBasicPay, lstAll);
    // Without ItemIsUserCheckable a click cannot untick the row.
    basicPay->setFlags(Qt::ItemIsEnabled);
    basicPay->setCheckState(Qt::Checked);
    ui::runShowingFailure(
        [&] {
            auto& database = modMain::gcnMain();
            // Say the payroll holds allowances 1, 2 and 3, and 2 and 5 are stored: the loop lists
            // 1 and 3 unticked and 2 ticked, and 5, unknown to AllAllowances, comes from
            // GoneAllowanceIds below.
            const QSet<int> chosen = contributionId.isValid()
                ? ContributionAllowances::ChosenAllowanceIds(database, contributionId.toInt())
                : QSet<int>();
            for (const Allowance& allowance : ContributionAllowances::AllAllowances(database)) {
                auto* item = new QListWidgetItem(allowance.name, lstAll);
                // cmdSave_Click reads the id back from this role; the name is only for display.
                item->setData(Qt::UserRole, allowance.id);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                item->setCheckState(chosen.contains(allowance.id) ? Qt::Checked : Qt::Unchecked);
            }
            // An allowance the payroll no longer holds is shown ticked, and
            // kept while it stays so.
            if (contributionId.isValid())
                ui::addGoneCodes(lstAll, QStringLiteral("Allowances"),
                                 ContributionAllowances::GoneAllowanceIds(database, contributionId.toInt()));
        },
        kContributionAllowancesWindowTitle, ui::MsgIcon::Critical);
}

void frmSelAll::cmbCtbrn_Click()
{
    const QVariant contributionId = cmbCtbrn->currentId();
    if (!contributionId.isValid())
        return;
    fillAllowances(contributionId);
    cmdSave->setEnabled(true);
}

// Puts the tick back on the basic pay row, should it be lost. Setting it sends itemChanged again,
// but the second call finds the row ticked and ends there.
void frmSelAll::lstAll_ItemChanged(QListWidgetItem* item)
{
    if (lstAll->row(item) == 0 && item->checkState() != Qt::Checked)
        item->setCheckState(Qt::Checked);
}

void frmSelAll::cmdSave_Click()
{
    const QVariant contributionId = cmbCtbrn->currentId();
    if (!contributionId.isValid())
        return;
    QList<int> chosen;
    // Starts at 1 to pass over basic pay: its row carries no id and would be read as allowance 0.
    for (int row = 1; row < lstAll->count(); ++row) {
        const QListWidgetItem* item = lstAll->item(row);
        if (item->checkState() == Qt::Checked)
            chosen << item->data(Qt::UserRole).toInt();
    }
    // With no allowance ticked the list is empty, and the save leaves the contribution with basic
    // pay alone.
    const bool saved = ui::runShowingFailure(
        [&] {
            ContributionAllowances::SaveChosenAllowances(modMain::gcnMain(), contributionId.toInt(), chosen,
                                                         {ui::chosenEntry(cmbCtbrn, QStringLiteral("contribution"))});
        },
        kContributionAllowancesWindowTitle, ui::MsgIcon::Critical);
    // A failed save can be tried again; after a saved one the contribution is chosen again first.
    if (saved)
        cmdSave->setEnabled(false);
}

} // namespace staff

#include "moc_contribution_allowances_window.cpp"
