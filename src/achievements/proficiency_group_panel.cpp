/*
 * Builds a group box with two check lists, where the second shows what the student holds for the
 * current item of the first. The owner fills the lists through appendRows and ticks the first with
 * tickItem and showGoneItems; a click on one of its items then reads that item's stored
 * achievements. Edit Achievement unlocks the second list and sets EditPending, and while that is 1
 * a click no longer reloads it. Saving is left to the owner, which gets a signal and collects the
 * ticks as ids and shown names. m_filling marks first-list changes made by code, so that
 * itemChanged acts on the user's alone.
 */
#include "achievements/proficiency_group_panel.h"

#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/message_box.h"
#include "shell/window_opening.h"
#include "shell/mod_main.h"
#include "platform/ui/standard_icon.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace achievements {

namespace {

// Each row keeps its table id under this role, and ticks and saves go by that id, not by row
// position.
constexpr int kIdRole = Qt::UserRole;

} // namespace

// The caption is read from the parameter because the base class is built before m_settings exists.
// The texts are copied as bare pointers, so the strings must outlive the panel. The student is
// asked for anew at each look-up, so the panel follows a change of student without being told.
ProficiencyGroupPanel::ProficiencyGroupPanel(const ProficiencyGroupSettings& settings,
                                             std::function<QString()> student, QWidget* parent)
    : QGroupBox(QString::fromLatin1(settings.texts.caption), parent), m_settings(settings), m_student(std::move(student))
{
    lstFirst = new QListWidget(this);
    lstFirst->setObjectName(QString::fromLatin1(m_settings.texts.firstList));
    lstSecond = new QListWidget(this);
    lstSecond->setObjectName(QString::fromLatin1(m_settings.texts.secondList));
    lstSecond->setEnabled(false);
    for (QListWidget* list : {lstFirst, lstSecond})
        list->setMinimumSize(150, 110);
    cmdAddFirst = ui::makeCommandButton(m_settings.texts.addFirst, QStringLiteral("..."),
                                        QString::fromLatin1(m_settings.texts.addFirstTip), this);
    cmdAddSecond = ui::makeCommandButton(m_settings.texts.addSecond, QStringLiteral("..."),
                                         QString::fromLatin1(m_settings.texts.addSecondTip), this);
    for (QPushButton* button : {cmdAddFirst, cmdAddSecond})
        button->setFixedWidth(32);
    cmdEditAchievement =
        ui::makeCommandButton(m_settings.texts.edit, QString(), QStringLiteral("Edit Achievement"), this);
    cmdEditAchievement->setIcon(ui::standardIcon(style(), QStyle::SP_FileDialogDetailedView));
    cmdSaveAchievement =
        ui::makeCommandButton(m_settings.texts.save, QString(), QStringLiteral("Save Achievement"), this);
    cmdSaveAchievement->setIcon(ui::standardIcon(style(), QStyle::SP_DialogSaveButton));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(m_settings.firstLabel, this), 0, 0);
    grid->addWidget(cmdAddFirst, 0, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(m_settings.secondLabel, this), 0, 2);
    grid->addWidget(cmdAddSecond, 0, 3, Qt::AlignRight);
    grid->addWidget(lstFirst, 1, 0, 2, 2);
    grid->addWidget(lstSecond, 1, 2, 2, 2);
    grid->addWidget(cmdEditAchievement, 1, 4, Qt::AlignTop);
    grid->addWidget(cmdSaveAchievement, 2, 4, Qt::AlignTop);

    connect(lstFirst, &QListWidget::itemClicked, this, &ProficiencyGroupPanel::firstItemClicked);
    // A changed tick makes its item the current one, so that currentItemId and currentItemTicked
    // speak of the box just changed. Without the m_filling test, each tick loaded from storage
    // would move the current item and run a query of its own.
    connect(lstFirst, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_filling)
            return;
        lstFirst->setCurrentItem(item);
        firstItemClicked(item);
    });
    connect(cmdEditAchievement, &QPushButton::clicked, this, [this] { cmdEditAchievement_Click(); });
    // The panel knows only its own ticks, while a save takes those of all three groups, so the
    // request goes up to the window.
    connect(cmdSaveAchievement, &QPushButton::clicked, this, [this] { emit saveAchievementRequested(); });
    connect(cmdAddFirst, &QPushButton::clicked, this, [this] { cmdAddFirst_Click(); });
    connect(cmdAddSecond, &QPushButton::clicked, this, [this] { cmdAddSecond_Click(); });
}

// A kind other than firstKind gives the second list, even a kind that belongs to neither, so
// callers first check that the kind is one of the panel's two.
QListWidget* ProficiencyGroupPanel::listOf(ListKind kind) const
{
    return kind == m_settings.firstKind ? lstFirst : lstSecond;
}

// Rows go after those already there, so a refill has to clear the list first. An item joins the
// list as it is constructed, so setData and setCheckState already raise itemChanged; m_filling
// holds that off. On a failed read the flag is lowered before the exception goes on, or the user's
// later ticks would be ignored.
void ProficiencyGroupPanel::appendRows(ListKind kind)
{
    QListWidget* list = listOf(kind);
    m_filling = true;
    try {
        for (const ListItem& row : listItems(modMain::gcnMain(), kind)) {
            auto* item = new QListWidgetItem(row.name, list);
            item->setData(kIdRole, row.id);
            item->setCheckState(Qt::Unchecked);
        }
    } catch (...) {
        m_filling = false;
        throw;
    }
    m_filling = false;
}

void ProficiencyGroupPanel::ClearProficiency()
{
    m_filling = true;
    // Gone codes belong to the student shown before and are taken out; the table's own rows stay
    // and are only unticked.
    ui::removeGoneCodes(lstFirst);
    for (int row = 0; row < lstFirst->count(); ++row)
        lstFirst->item(row)->setCheckState(Qt::Unchecked);
    m_filling = false;
}

void ProficiencyGroupPanel::tickItem(int id)
{
    m_filling = true;
    for (int row = 0; row < lstFirst->count(); ++row)
        if (lstFirst->item(row)->data(kIdRole).toInt() == id)
            lstFirst->item(row)->setCheckState(Qt::Checked);
    m_filling = false;
}

void ProficiencyGroupPanel::showGoneItems(const QVariantList& ids)
{
    m_filling = true;
    ui::addGoneCodes(lstFirst, codeTableOf(m_settings.firstKind), ids, kIdRole);
    m_filling = false;
}

// m_filling is not needed here, because no itemChanged handler is connected to the second list.
void ProficiencyGroupPanel::untickSecond()
{
    ui::removeGoneCodes(lstSecond);
    for (int row = 0; row < lstSecond->count(); ++row)
        lstSecond->item(row)->setCheckState(Qt::Unchecked);
}

QVector<int> ProficiencyGroupPanel::tickedIds(const QListWidget* list) const
{
    QVector<int> ids;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            ids << list->item(row)->data(kIdRole).toInt();
    return ids;
}

QVector<int> ProficiencyGroupPanel::untickedIds(const QListWidget* list) const
{
    QVector<int> ids;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() != Qt::Checked)
            ids << list->item(row)->data(kIdRole).toInt();
    return ids;
}

QVector<db::ShownEntry> ProficiencyGroupPanel::tickedAsShown(const QListWidget* list) const
{
    // The list's address decides the table: lstFirst means firstKind, any other pointer
    // secondKind.
    const QString table = codeTableOf(list == lstFirst ? m_settings.firstKind : m_settings.secondKind);
    QVector<db::ShownEntry> shown;
    for (int row = 0; row < list->count(); ++row)
        if (const QListWidgetItem* item = list->item(row); item->checkState() == Qt::Checked)
            shown << db::ShownEntry{table, item->data(kIdRole), item->text()};
    return shown;
}

db::ShownEntry ProficiencyGroupPanel::currentItemAsShown() const
{
    const QListWidgetItem* item = lstFirst->currentItem();
    const QString table = codeTableOf(m_settings.firstKind);
    return item ? db::ShownEntry{table, item->data(kIdRole), item->text()} : db::ShownEntry{table, QVariant(), QString()};
}

std::optional<int> ProficiencyGroupPanel::currentItemId() const
{
    const QListWidgetItem* item = lstFirst->currentItem();
    if (!item)
        return std::nullopt;
    return item->data(kIdRole).toInt();
}

bool ProficiencyGroupPanel::currentItemTicked() const
{
    const QListWidgetItem* item = lstFirst->currentItem();
    return item && item->checkState() == Qt::Checked;
}

// A finished save passes false and keeps the ticks on view, locked; unticking an item during its
// edit passes true and clears them.
void ProficiencyGroupPanel::endEdit(bool untick)
{
    lstSecond->setEnabled(false);
    if (untick)
        untickSecond();
    EditPending = 0;
}

void ProficiencyGroupPanel::firstItemClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    if (EditPending == 1) {
        // Unticking an item ends the edit; a ticked one only becomes the current item.
        if (item->checkState() != Qt::Checked)
            endEdit(true);
        // Loading here would replace the ticks the user is still making.
        return;
    }
    ShowAchievements(item->data(kIdRole).toInt());
}

void ProficiencyGroupPanel::ShowAchievements(int itemId)
{
    // Clearing comes before the student is checked, so that no ticks of the previous item remain
    // when there is no student or the read fails.
    untickSecond();
    const QString student = m_student();
    if (student.isEmpty())
        return;
    ui::runShowingFailure([&] {
        // With stored ids 2 and 5 and rows 1, 2 and 5, the last two rows get ticked; a stored id
        // without a row is passed over in this loop.
        const QVector<int> stored = achievementIdsOf(modMain::gcnMain(), student, m_settings.group, itemId);
        for (int row = 0; row < lstSecond->count(); ++row)
            if (stored.contains(lstSecond->item(row)->data(kIdRole).toInt()))
                lstSecond->item(row)->setCheckState(Qt::Checked);
        // One gone under an earlier release is shown ticked, and kept while it stays so.
        ui::addGoneCodes(lstSecond, codeTableOf(m_settings.secondKind),
                         goneEntriesOf(modMain::gcnMain(), student, m_settings.secondKind, itemId), kIdRole);
    });
}

void ProficiencyGroupPanel::cmdEditAchievement_Click()
{
    if (lstFirst->count() == 0)
        return;
    if (currentItemTicked()) {
        lstSecond->setEnabled(true);
        EditPending = 1;
        return;
    }
    ui::MsgBox(QString::fromLatin1(m_settings.texts.notTicked), ui::MsgButtons::Ok, ui::MsgIcon::Information);
    EditPending = 0;
}

void ProficiencyGroupPanel::openListWindow(const QString& name)
{
    shell::openWindowByName(name, m_settings.modalWindows ? shell::ShowMode::Modal : shell::ShowMode::Modeless);
}

void ProficiencyGroupPanel::cmdAddFirst_Click()
{
    openListWindow(QString::fromLatin1(m_settings.texts.firstWindow));
}

void ProficiencyGroupPanel::cmdAddSecond_Click()
{
    openListWindow(QString::fromLatin1(m_settings.texts.secondWindow));
}

} // namespace achievements

#include "moc_proficiency_group_panel.cpp"
