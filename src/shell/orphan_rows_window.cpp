#include "shell/orphan_rows_window.h"

#include "platform/db/table_changes.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/long_work.h"
#include "platform/ui/message_box.h"
#include "shell/main_window.h"
#include "platform/ui/modal.h"
#include "shell/mod_main.h"
#include "shell/orphan_entry_dialog.h"
#include "shell/orphan_rows_list.h"
#include "shell/report_launch.h"

#include <QAction>
#include <QHBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>

namespace shell {

namespace {

const QString kTitle = QStringLiteral("Rows Naming Deleted Entries");

// "1 row now names", "3 rows now name": what a mend's result begins with.
QString rowsNowName(int rows)
{
    return QStringLiteral("%1 now %2").arg(db::rowCountInWords(rows),
                                           rows == 1 ? QStringLiteral("names") : QStringLiteral("name"));
}

// "60 rows of attendance of PRIMARY 1 C": the rows a question is about,
// counted in rows whatever the office calls them.
QString rowsListed(const db::OrphanRowsInWords& group)
{
    return group.listed.rows == 1 ? group.rows : QStringLiteral("%1 rows of %2").arg(group.listed.rows).arg(group.rows);
}

// The rows a mend would change, as a question asks about them: the group's
// rows where it changes all of them, else those its kind narrows them to
// ("returned loans (1 row) of the 4 rows of loans: ..."; `which` says which,
// "the returned loans").
QString rowsChanged(const db::OrphanRowsInWords& group, int changing, QString which)
{
    if (changing == group.listed.rows)
        return rowsListed(group);
    if (which.startsWith(QLatin1String("the ")))
        which.remove(0, 4);
    const QString part = which.isEmpty() ? db::rowCountInWords(changing)
                                         : QStringLiteral("%1 (%2)").arg(which, db::rowCountInWords(changing));
    return QStringLiteral("%1 of the %2").arg(part, rowsListed(group));
}

// "the subject 9001": the gone entry the group's rows name.
QString goneEntry(const db::OrphanRowsInWords& group)
{
    return QStringLiteral("the %1 %2").arg(group.listWords, group.goneEntry.trimmed());
}

} // namespace

frmOrphanRows::frmOrphanRows(QWidget* parent) : QWidget(parent), rptOrphanRows(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmOrphanRows"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);

    grdRows = new QTableWidget(0, 2, this);
    grdRows->setObjectName(QStringLiteral("grdRows"));
    grdRows->setHorizontalHeaderLabels({QStringLiteral("Rows"), QStringLiteral("How to mend them")});
    grdRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRows->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRows->setWordWrap(true);
    grdRows->verticalHeader()->setVisible(false);
    // Each row is fitted to its words as they are told: a header fitting
    // every row to its contents would measure all of a long list again at
    // each row told.
    grdRows->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grdRows->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdRows->setMinimumSize(960, 320);
    grdRows->installEventFilter(this);

    cmdGive = new QPushButton(QStringLiteral("&Give Another..."), this);
    cmdGive->setObjectName(QStringLiteral("cmdGive"));
    cmdTakeOut = new QPushButton(QStringLiteral("&Take Out"), this);
    cmdTakeOut->setObjectName(QStringLiteral("cmdTakeOut"));
    connect(cmdGive, &QPushButton::clicked, this, &frmOrphanRows::cmdGive_Click);
    connect(cmdTakeOut, &QPushButton::clicked, this, &frmOrphanRows::cmdTakeOut_Click);
    connect(grdRows, &QTableWidget::itemSelectionChanged, this, &frmOrphanRows::grdRows_SelectionChanged);
    // The rows scrolled or grown into view are told as they come.
    connect(grdRows->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmOrphanRows::tellRowsInView);
    grdRows->viewport()->installEventFilter(this);
    // Wider or narrower columns wrap the words anew: the rows in view are
    // fitted again at once, the others as they come into view.
    connect(grdRows->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        ++m_widths;
        QTimer::singleShot(0, this, &frmOrphanRows::tellRowsInView);
    });

    cmdScan = new QPushButton(QStringLiteral("&Scan Again"), this);
    cmdScan->setObjectName(QStringLiteral("cmdScan"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdScan, &QPushButton::clicked, this, &frmOrphanRows::cmdScan_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmOrphanRows::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmOrphanRows::cmdClose_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdGive);
    buttons->addWidget(cmdTakeOut);
    buttons->addSpacing(24);
    buttons->addWidget(cmdScan);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary);
    layout->addWidget(grdRows, 1);
    layout->addLayout(buttons);

    // A window's mend (Promotion's Save, a sheet's Save) takes its group off;
    // an entry made again, renamed or deleted in its list's window shows.
    connect(&db::TableChanges::instance(), &db::TableChanges::tableChanged, this, &frmOrphanRows::tableChanged);
    Refill();
}

bool frmOrphanRows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdRows->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        QTimer::singleShot(0, this, &frmOrphanRows::tellRowsInView);
    // Home and End choose the first and the last group, as in any list the
    // office reads row by row.
    if (watched == grdRows && event->type() == QEvent::KeyPress && grdRows->rowCount() > 0) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && !(key->modifiers() & Qt::ShiftModifier)) {
            grdRows->setCurrentCell(key->key() == Qt::Key_Home ? 0 : grdRows->rowCount() - 1,
                                    std::max(0, grdRows->currentColumn()));
            grdRows->scrollTo(grdRows->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmOrphanRows::tableChanged(const QString& table)
{
    if (m_refillPending || !m_tablesShown.contains(table.toLower()))
        return;
    m_refillPending = true;
    QTimer::singleShot(0, this, [this] {
        // Refilled meanwhile (after a mend of its own).
        if (m_refillPending)
            Refill();
    });
}

void frmOrphanRows::Refill()
{
    m_refillPending = false;
    // The office's place in the list: the group chosen, and the first row in view.
    const int chosenAt = chosenRow();
    const std::optional<db::OrphanRows> chosen =
        chosenAt >= 0 ? std::optional<db::OrphanRows>(m_groups.at(chosenAt).listed) : std::nullopt;
    const int top = grdRows->verticalScrollBar()->value();
    // Cleared first: the rows going scroll the list, which tells no old group.
    m_groups.clear();
    m_fittedTo.clear();
    m_tablesShown.clear();
    grdRows->setRowCount(0);
    int rows = 0;
    try {
        const QVector<db::OrphanRows> listed = orphan_rows::listedGroups(modMain::gcnMain());
        rows = orphan_rows::rowCount(modMain::gcnMain(), listed);
        m_tablesShown = orphan_rows::tablesShown(modMain::gcnMain(), listed);
        // Told in words as they come into view.
        m_groups.resize(listed.size());
        for (qsizetype at = 0; at < listed.size(); ++at)
            m_groups[at].listed = listed.at(at);
    } catch (const std::exception& error) {
        m_groups.clear();
        m_tablesShown.clear();
        lblSummary->clear();
        grdRows_SelectionChanged();
        ui::showFailure(error, kTitle);
        return;
    }
    m_fittedTo.fill(-1, m_groups.size());
    grdRows->setRowCount(int(m_groups.size()));
    lblSummary->setText(rows == 0 ? QStringLiteral("No row names something that no longer exists.")
                                  : QStringLiteral("%1 They are kept as they stand: mend each kind as said "
                                                   "beside it, in the order listed, then press Scan Again.")
                                        .arg(orphan_rows::howMany(rows)));
    {
        const QSignalBlocker quiet(grdRows->verticalScrollBar());
        grdRows->verticalScrollBar()->setValue(top);
    }
    tellRowsInView();
    if (chosen) {
        const auto same = std::find_if(m_groups.cbegin(), m_groups.cend(), [&](const db::OrphanRowsInWords& group) {
            return group.listed.table == chosen->table && group.listed.column == chosen->column
                && group.listed.missingKey == chosen->missingKey;
        });
        if (same != m_groups.cend())
            grdRows->selectRow(int(same - m_groups.cbegin()));
    }
    grdRows_SelectionChanged();
}

void frmOrphanRows::tellRowsInView()
{
    if (m_groups.isEmpty())
        return;
    // The rows in view, and a page beyond them: a list of thousands of
    // groups is told as it is read.
    constexpr int kPage = 40;
    const int first = std::max(0, grdRows->rowAt(0));
    const int last = std::max(grdRows->rowAt(grdRows->viewport()->height() - 1), first) + kPage;
    tellRows(first, std::min(last, int(m_groups.size()) - 1));
}

void frmOrphanRows::fitRows(int first, int last)
{
    for (int row = first; row <= last; ++row)
        if (m_fittedTo.at(row) != m_widths && !m_groups.at(row).words.isEmpty()) {
            grdRows->resizeRowToContents(row);
            m_fittedTo[row] = m_widths;
        }
}

void frmOrphanRows::tellRows(int first, int last)
{
    QVector<db::OrphanRows> untold;
    QVector<int> places;
    for (int row = first; row <= last; ++row)
        if (m_groups.at(row).words.isEmpty()) {
            untold.push_back(m_groups.at(row).listed);
            places.push_back(row);
        }
    QVector<db::OrphanRowsInWords> told;
    if (!untold.isEmpty()
        && !ui::runShowingFailure([&] { told = orphan_rows::inWords(modMain::gcnMain(), untold); }, kTitle))
        return;
    for (qsizetype at = 0; at < told.size(); ++at) {
        const int row = places.at(at);
        m_groups[row] = told.at(at);
        grdRows->setItem(row, 0, new QTableWidgetItem(told.at(at).words));
        grdRows->setItem(row, 1, new QTableWidgetItem(told.at(at).mending));
    }
    fitRows(first, last);
}

int frmOrphanRows::chosenRow() const
{
    const QModelIndexList chosen = grdRows->selectionModel()->selectedRows();
    if (chosen.isEmpty() || chosen.constFirst().row() >= m_groups.size())
        return -1;
    return chosen.constFirst().row();
}

const db::OrphanRowsInWords* frmOrphanRows::chosenGroup()
{
    const int row = chosenRow();
    if (row < 0)
        return nullptr;
    tellRows(row, row);
    return &m_groups.at(row);
}

bool frmOrphanRows::stillListed(const db::OrphanRowsInWords& group)
{
    bool listed = false;
    if (!ui::runShowingFailure([&] { listed = orphan_rows::stillListed(modMain::gcnMain(), group.listed); }, kTitle))
        return false;
    if (listed)
        return true;
    Refill();
    ui::MsgBox(QStringLiteral("The %1 were mended meanwhile, or %2 exists again: nothing is changed.")
                   .arg(rowsListed(group), goneEntry(group)),
               ui::MsgButtons::Ok, ui::MsgIcon::Information, kTitle);
    return false;
}

void frmOrphanRows::grdRows_SelectionChanged()
{
    const db::OrphanRowsInWords* group = chosenGroup();
    const db::OrphanMend mend = group ? orphan_rows::mendOf(group->listed) : db::OrphanMend{};
    // Rows repeating rows stored once name an entry that stands: no other
    // is offered them.
    cmdGive->setEnabled(group && mend.give && !group->repeat);
    cmdTakeOut->setEnabled(group && (mend.takeOut != db::OrphanTakeOut::Never || group->repeat));
}

void frmOrphanRows::cmdGive_Click()
{
    const db::OrphanRowsInWords* chosen = chosenGroup();
    if (!chosen)
        return;
    const db::OrphanRowsInWords group = *chosen;
    if (group.repeat || !stillListed(group))
        return;
    const db::OrphanMend mend = orphan_rows::mendOf(group.listed);
    int giving = 0;
    QString noneToGive;
    QVector<db::OrphanEntry> entries;
    QVector<db::OrphanEntry> rows;
    if (!ui::runShowingFailure(
            [&] {
                giving = orphan_rows::rowsChangedBy(modMain::gcnMain(), group.listed, true);
                if (giving == 0) {
                    noneToGive = orphan_rows::noneLeftToGive(modMain::gcnMain(), group.listed);
                    return;
                }
                entries = orphan_rows::entries(modMain::gcnMain(), group.listed);
                rows = orphan_rows::rowsToChoose(modMain::gcnMain(), group.listed);
            },
            kTitle))
        return;
    // Nothing is asked about rows Give Another would not change.
    if (giving == 0) {
        ui::MsgBox(noneToGive, ui::MsgButtons::Ok, ui::MsgIcon::Information, kTitle);
        return;
    }
    if (entries.isEmpty()) {
        // Take Out is named only where the list offers it.
        ui::MsgBox(mend.takeOut == db::OrphanTakeOut::Never
                       ? QStringLiteral("Their list holds no entry to give them: add one first.")
                       : QStringLiteral("Their list holds no entry to give them: add one first, or take them out."),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, kTitle);
        return;
    }
    frmOrphanEntry dialog(QStringLiteral("%1.\nWhich entry are they given instead?").arg(group.words), entries,
                          rows.size() > 1 ? rows : QVector<db::OrphanEntry>(), this);
    if (ui::runModal(&dialog) != QDialog::Accepted || !dialog.chosenKey().isValid())
        return;
    const QVariant entry = dialog.chosenKey();
    // The one row given it, where the entry goes to one row only.
    const QVariant row = rows.size() == 1 ? rows.constFirst().key : dialog.chosenRow();
    if (rows.size() > 1 && !row.isValid())
        return;
    const auto given = std::find_if(entries.cbegin(), entries.cend(),
                                    [&](const db::OrphanEntry& offered) { return offered.key == entry; });
    // An entry another shares its name with is told as the list offered it.
    const bool nameAlone = given != entries.cend()
                    && std::count_if(entries.cbegin(), entries.cend(), [&](const db::OrphanEntry& offered) {
                           return offered.name == given->name;
                       }) == 1;
    const QString entryWords = QStringLiteral("the %1 %2").arg(
        group.listWords, nameAlone ? given->name : given != entries.cend() ? given->words : dialog.cboEntry->currentText());
    const auto rowGiven = std::find_if(rows.cbegin(), rows.cend(),
                                       [&](const db::OrphanEntry& offered) { return offered.key == row; });
    const QString askedOf = rowGiven != rows.cend() ? rowGiven->words
                                                    : QStringLiteral("the ") + rowsChanged(group, giving, mend.givesWhich);
    if (ui::MsgBox(QStringLiteral("Give %1 %2 instead of %3?").arg(askedOf, entryWords, goneEntry(group)),
                   ui::MsgButtons::YesNo, ui::MsgIcon::Question, kTitle)
        != ui::MsgAnswer::Yes)
        return;
    int changed = 0;
    if (!ui::runShowingFailure([&] { changed = orphan_rows::give(modMain::gcnMain(), group.listed, entry, row,
                                                          given != entries.cend() ? given->name : QString());
                               },
                               kTitle)) {
        // Another workstation may have mended them meanwhile.
        Refill();
        return;
    }
    // The list as it now stands behind the answer.
    Refill();
    ui::MsgBox(QStringLiteral("%1 %2.").arg(rowsNowName(changed), entryWords),
               ui::MsgButtons::Ok, ui::MsgIcon::Information, kTitle);
}

void frmOrphanRows::cmdTakeOut_Click()
{
    const db::OrphanRowsInWords* chosen = chosenGroup();
    if (!chosen)
        return;
    const db::OrphanRowsInWords group = *chosen;
    if (!stillListed(group))
        return;
    if (group.repeat) {
        takeOutRepeats(group);
        return;
    }
    const db::OrphanMend mend = orphan_rows::mendOf(group.listed);
    const bool cleared = mend.takeOut == db::OrphanTakeOut::ClearKey;
    int taking = 0;
    if (!ui::runShowingFailure(
            [&] { taking = orphan_rows::rowsChangedBy(modMain::gcnMain(), group.listed, false); }, kTitle))
        return;
    // The question asks about the rows Take Out changes: the rows that go,
    // or are left naming none, are those naming the gone entry (a teacher's
    // other subjects stay) that its kind takes out. Where it takes out none,
    // nothing is asked: the kind says why, and what to do instead.
    if (taking > 0) {
        if (takeOutRefused(group))
            return;
        const QString rows = rowsChanged(group, taking, mend.takesOutWhich);
        const QString question =
            cleared ? QStringLiteral("Leave the %1 naming no %2 instead of %3? %4")
                          .arg(rows, group.listWords, goneEntry(group),
                               mend.takeOutAlso.isEmpty() ? QStringLiteral("They are kept otherwise as they stand.")
                                                          : mend.takeOutAlso)
                    : QStringLiteral("Take out the %1 naming %2? They are deleted%3.")
                          .arg(rows, goneEntry(group),
                               mend.linesGoWith.isEmpty() ? QString() : QStringLiteral(" with their lines"));
        if (ui::MsgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, kTitle) != ui::MsgAnswer::Yes)
            return;
    }
    int changed = 0;
    if (!ui::runShowingFailure([&] { changed = orphan_rows::takeOut(modMain::gcnMain(), group.listed); }, kTitle)) {
        Refill();
        return;
    }
    Refill();
    ui::MsgBox(cleared ? QStringLiteral("%1 no %2.").arg(rowsNowName(changed), group.listWords)
                       : QStringLiteral("%1 taken out.").arg(db::rowCountInWords(changed)),
               ui::MsgButtons::Ok, ui::MsgIcon::Information, kTitle);
}

bool frmOrphanRows::takeOutRefused(const db::OrphanRowsInWords& group)
{
    // A Take Out that would be refused says so at once, never after Yes.
    QString refusal;
    if (!ui::runShowingFailure([&] { refusal = orphan_rows::takeOutRefusal(modMain::gcnMain(), group.listed); },
                               kTitle))
        return true;
    if (refusal.isEmpty())
        return false;
    ui::MsgBox(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kTitle);
    return true;
}

void frmOrphanRows::takeOutRepeats(const db::OrphanRowsInWords& group)
{
    // A join refused for what the rows hold is told before anything is asked.
    if (takeOutRefused(group))
        return;
    const bool deleted = group.repeat->deleted;
    const QString question =
        !group.repeat->twinned
            ? QStringLiteral("Write the %1 naming %2 in another form as it is spelled? They are kept otherwise as they "
                             "stand.")
                  .arg(rowsListed(group), goneEntry(group))
        : deleted ? QStringLiteral("Take out the %1 naming %2 in another form? Those repeating rows stored once are "
                                 "deleted; the rows stored once stay as they are.")
                      .arg(rowsListed(group), goneEntry(group))
                : QStringLiteral("Join the %1 naming %2 in another form to the rows they repeat, stored once? %3 "
                                 "to those rows, and the repeats go.")
                      .arg(rowsListed(group), goneEntry(group),
                           db::repeatsHaveLines(group.listed) ? QStringLiteral("Their lines and all they hold go")
                                                              : QStringLiteral("All they hold goes"));
    if (ui::MsgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, kTitle) != ui::MsgAnswer::Yes)
        return;
    int changed = 0;
    const bool done =
        ui::runShowingFailure([&] { changed = orphan_rows::takeOut(modMain::gcnMain(), group.listed); }, kTitle);
    Refill();
    if (done)
        ui::MsgBox(QStringLiteral("%1 mended.").arg(db::rowCountInWords(changed)), ui::MsgButtons::Ok,
                   ui::MsgIcon::Information, kTitle);
}

void frmOrphanRows::cmdScan_Click()
{
    ui::LongWorkSettings settings;
    // The scan is one statement a reference, none of which stops part-way.
    settings.cancellable = false;
    const ui::LongWorkOutcome outcome = ui::runLongWork(
        this, modMain::gcnMain(), kTitle,
        [](ui::WorkProgress& progress) {
            progress.setStep(QStringLiteral("Looking for rows naming something that no longer exists"));
            orphan_rows::scanAgain(modMain::gcnMain());
        },
        settings);
    if (outcome == ui::LongWorkOutcome::Done)
        Refill();
}

void frmOrphanRows::cmdPrint_Click()
{
    ui::BusyPointer busy;
    rptOrphanRows.reset();
    rptOrphanRows.setReportFileName(reportFilePath(QStringLiteral("\\Reports\\rptOrphanRows.rpt")));
    launchReport(rptOrphanRows, kTitle);
}

void frmOrphanRows::cmdClose_Click()
{
    close();
}

void tellOfOrphanRowsOnce(const mdiORVIK& main)
{
    // Told to whoever may open the list, so that a user who cannot is not the
    // only one told.
    const QAction* item = main.menuControl(QString::fromLatin1(orphan_rows::kMenuItem));
    if (!item || !item->isVisible() || !item->isEnabled())
        return;
    int rows = 0;
    const bool read = ui::runShowingFailure([&] {
        if (orphan_rows::untold(modMain::gcnMain()) > 0)
            rows = orphan_rows::takeUntold(modMain::gcnMain());
    });
    if (read && rows > 0)
        ui::MsgBox(orphan_rows::notice(rows), ui::MsgButtons::Ok, ui::MsgIcon::Information, kTitle);
}

} // namespace shell

#include "moc_orphan_rows_window.cpp"
