/*
 * Runs the achievements window: it finds a student by admission number, shows the stored items of
 * three group panels as ticks, and saves them. FindStudent sets m_student through setStudent, and
 * the panels, the save buttons and both saves depend on that value rather than on the text in the
 * box. LoadData rebuilds all the lists from their tables and then has SetProficiency put the
 * student's ticks back. Save Achievement stores one group's current item with its second list,
 * while Save stores the ticks of the first lists and is refused during an arts or sports edit.
 * Database work started here runs inside runShowingFailure, apart from the single Load slots,
 * which pass a failure on.
 */
#include "achievements/proficiency_window.h"

#include "achievements/proficiency_group_panel.h"
#include "platform/db/table_changes.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typed_number.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace achievements {

namespace {

// The strings fill ProficiencyGroupTexts by position, and as all fields are const char* the
// compiler would not notice two of them swapped. Here "Command1" is the sixth and so names the
// button that adds to the second list.
const ProficiencyGroupTexts kArtsTexts{
    "ARTS", "lstArts", "lstArtsAchievements", "cmdArts", "Add New Art Category", "Command1", "Add New Achievement",
    "cmdEditAchivemt", "cmdSaveAchivemt", "frmArts", "frmArtsAchievements", "Select Art"};
const ProficiencyGroupTexts kSportsTexts{
    "SPORTS", "lstSports", "lstSportsAchievements", "cmdSports", "Add New Sports Category", "Command2",
    "Add Achievements", "Command3", "Command4", "frmSports", "frmSportsAchievements", "Select Sports"};
// Command6 is the edit button and Command5 the save button, the reverse of the rising order in the
// sports group.
const ProficiencyGroupTexts kDisciplineTexts{
    "DISCIPLINE", "lstDiscipline", "lstLevel", "Command8", "Add New Discipline Category", "Command7",
    "Add Achievements", "Command6", "Command5", "frmDiscipline", "frmDisciplineLevel", "Select Discipline"};

// An items list headed "Proficiency" beside its achievements, the windows
// of their tables opened modally; the discipline group changes what differs.
ProficiencyGroupSettings proficiencyGroup(Group group, ListKind first, ListKind second,
                                          const ProficiencyGroupTexts& texts)
{
    // modalWindows is not listed and so keeps its default, true, which disciplineGroup then turns
    // off.
    return {group, first, second, texts, QStringLiteral("Proficiency"), QStringLiteral("Achievements")};
}

ProficiencyGroupSettings disciplineGroup()
{
    ProficiencyGroupSettings settings =
        proficiencyGroup(Group::Discipline, ListKind::Discipline, ListKind::Level, kDisciplineTexts);
    settings.firstLabel.clear();
    settings.secondLabel = QStringLiteral("Level");
    settings.modalWindows = false;
    return settings;
}

} // namespace

void refillOpenProficiencyList(ListKind kind)
{
    QWidget* window = ui::WindowRegistry::instance().openInstance(QStringLiteral("frmProficiency"));
    // The cast goes across from QWidget to the second base of frmProficiency. It gives null both
    // for no open window and for one that is not a ProficiencyLists, so either case ends quietly.
    if (auto* lists = dynamic_cast<ProficiencyLists*>(window))
        lists->refillList(kind);
}

frmProficiency::frmProficiency(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmProficiency"));
    setWindowTitle(QStringLiteral("Achievements"));
    // Closing drops unsaved ticks and pending edits.
    setAttribute(Qt::WA_DeleteOnClose);

    lblHeading = new QLabel(QStringLiteral("A C H I E V E M E N T S"), this);
    QFont heading = lblHeading->font();
    heading.setPointSize(14);
    heading.setBold(true);
    lblHeading->setFont(heading);
    lblHeading->setAlignment(Qt::AlignCenter);

    txtAdmnNo = new QLineEdit(this);
    txtAdmnNo->setObjectName(QStringLiteral("txtAdmnNo"));
    txtAdmnNo->setMaximumWidth(120);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setReadOnly(true);
    auto* student = new QHBoxLayout;
    student->addWidget(new QLabel(QStringLiteral("Admn No :"), this));
    student->addWidget(txtAdmnNo);
    student->addSpacing(20);
    student->addWidget(new QLabel(QStringLiteral("Name :"), this));
    student->addWidget(txtName, 1);

    // The lambda captures the window, not the number, so each call returns the student of that
    // moment.
    const auto found = [this] { return m_student; };
    fmeArts = new ProficiencyGroupPanel(
        proficiencyGroup(Group::Arts, ListKind::Arts, ListKind::ArtAchievements, kArtsTexts), found, this);
    fmeSports = new ProficiencyGroupPanel(
        proficiencyGroup(Group::Sports, ListKind::Sports, ListKind::SportsAchievements, kSportsTexts), found, this);
    fmeDiscipline = new ProficiencyGroupPanel(disciplineGroup(), found, this);
    // These are second names for the panels' own lists; the panels remain their Qt parents and
    // delete them.
    lstArts = fmeArts->lstFirst;
    lstArtsAchievements = fmeArts->lstSecond;
    lstSports = fmeSports->lstFirst;
    lstSportsAchievements = fmeSports->lstSecond;
    lstDiscipline = fmeDiscipline->lstFirst;
    lstLevel = fmeDiscipline->lstSecond;

    cmdSave = ui::makeCommandButton("cmdSave", QStringLiteral("&Save"), QString(), this);
    cmdUndo = ui::makeCommandButton("cmdUndo", QStringLiteral("&Undo"), QString(), this);
    cmdClose = ui::makeCommandButton("cmdClose", QStringLiteral("Cl&ose"), QString(), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdSave, cmdUndo, cmdClose})
        buttons->addWidget(button);

    auto* groups = new QGridLayout;
    groups->addWidget(fmeArts, 0, 0);
    groups->addWidget(fmeSports, 0, 1);
    groups->addWidget(fmeDiscipline, 1, 0);
    // The inner layouts were created without a parent; addLayout hands them to this one, which
    // then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addLayout(student);
    layout->addLayout(groups, 1);
    layout->addLayout(buttons);

    connect(txtAdmnNo, &QLineEdit::returnPressed, this, [this] { FindStudent(); });
    // Another number typed is not the student shown: nothing is saved until it is looked up.
    connect(txtAdmnNo, &QLineEdit::textEdited, this, [this] { setStudent(QString()); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdUndo, &QPushButton::clicked, this, [this] { cmdUndo_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    for (ProficiencyGroupPanel* panel : {fmeArts, fmeSports, fmeDiscipline}) {
        const Group which = panel->settings().group;
        connect(panel, &ProficiencyGroupPanel::saveAchievementRequested, this, [this, which] { saveAchievement(which); });
    }
    // The discipline windows announce their tables; their lists refill here.
    connect(&db::TableChanges::instance(), &db::TableChanges::tableChanged, this, [this](const QString& table) {
        if (db::TableChanges::names(table, QStringLiteral("Discipline")))
            refillList(ListKind::Discipline);
        else if (db::TableChanges::names(table, QStringLiteral("DisciplineLevel")))
            refillList(ListKind::Level);
    });

    // With no student set, the save buttons start disabled, and the SetProficiency at the end of
    // LoadData returns at once.
    setStudent(QString());
    LoadData();
    ui::centerInClientArea(this);
}

frmProficiency::~frmProficiency() = default;

ProficiencyGroupPanel* frmProficiency::group(Group which) const
{
    switch (which) {
    case Group::Arts: return fmeArts;
    case Group::Sports: return fmeSports;
    case Group::Discipline: return fmeDiscipline;
    }
    return fmeArts;
}

// The number and the first name change together, so a save never pairs one student's number with
// another's name. An empty number means no student and disables all four save buttons. The lists
// and txtName are left to the caller.
void frmProficiency::setStudent(const QString& admnNo, const QString& firstName)
{
    m_student = admnNo;
    m_studentFirstName = firstName;
    const bool found = !admnNo.isEmpty();
    cmdSave->setEnabled(found);
    for (ProficiencyGroupPanel* panel : {fmeArts, fmeSports, fmeDiscipline})
        panel->cmdSaveAchievement->setEnabled(found);
}

// With the settings above each kind belongs to one panel, so one list is filled. A failed read is
// not caught here: refillList and LoadData wrap the call, while LoadArts and the other slots pass
// the exception to their caller.
void frmProficiency::load(ListKind kind)
{
    for (ProficiencyGroupPanel* panel : {fmeArts, fmeSports, fmeDiscipline})
        if (panel->settings().firstKind == kind || panel->settings().secondKind == kind)
            panel->appendRows(kind);
}

void frmProficiency::LoadArts()
{
    load(ListKind::Arts);
}

void frmProficiency::LoadSports()
{
    load(ListKind::Sports);
}

void frmProficiency::LoadArtAchievements()
{
    load(ListKind::ArtAchievements);
}

void frmProficiency::LoadSportsAchievements()
{
    load(ListKind::SportsAchievements);
}

void frmProficiency::LoadDiscipline()
{
    load(ListKind::Discipline);
}

void frmProficiency::LoadLevel()
{
    load(ListKind::Level);
}

void frmProficiency::refillList(ListKind kind)
{
    for (ProficiencyGroupPanel* panel : {fmeArts, fmeSports, fmeDiscipline})
        if (panel->settings().firstKind == kind || panel->settings().secondKind == kind)
            panel->listOf(kind)->clear();
    // The list is already empty at this point, so after a failed read it stays without its old
    // rows.
    ui::runShowingFailure([&] { load(kind); });
}

void frmProficiency::LoadData()
{
    fmeArts->EditPending = 0;
    fmeSports->EditPending = 0;
    for (ProficiencyGroupPanel* panel : {fmeArts, fmeSports, fmeDiscipline}) {
        panel->lstFirst->clear();
        panel->lstSecond->clear();
    }
    lstArtsAchievements->setEnabled(false);
    lstSportsAchievements->setEnabled(false);
    // A list that cannot be read is reported and the others still load.
    for (ListKind kind : {ListKind::Arts, ListKind::ArtAchievements, ListKind::Sports, ListKind::SportsAchievements,
                          ListKind::Discipline, ListKind::Level})
        ui::runShowingFailure([&] { load(kind); });
    // This has to come after the rows are loaded, since tickItem can only tick a row that is
    // already in the list.
    SetProficiency();
}

// Only adds ticks, so the callers clear first: FindStudent through ClearProficiency, LoadData by
// emptying the lists. The status picks the panel, because an id alone does not tell the group:
// status 'S' with id 4 ticks the row of id 4 under sports. Any status other than 'A' or 'S' goes
// to discipline.
void frmProficiency::SetProficiency()
{
    if (m_student.isEmpty())
        return;
    ui::runShowingFailure([this] {
        for (const Proficiency& stored : proficienciesOf(modMain::gcnMain(), m_student)) {
            if (stored.status == QLatin1Char('A'))
                fmeArts->tickItem(stored.id);
            else if (stored.status == QLatin1Char('S'))
                fmeSports->tickItem(stored.id);
            else
                fmeDiscipline->tickItem(stored.id);
        }
        for (ProficiencyGroupPanel* panel : {fmeArts, fmeSports, fmeDiscipline})
            panel->showGoneItems(goneEntriesOf(modMain::gcnMain(), m_student, panel->settings().firstKind));
    });
}

void frmProficiency::FindStudent()
{
    for (ProficiencyGroupPanel* panel : {fmeArts, fmeSports, fmeDiscipline})
        panel->ClearProficiency();
    std::optional<FoundStudent> found;
    // A false result means the look-up itself failed, which has then been reported; an empty found
    // means it ran and no student has this number.
    if (!ui::runShowingFailure([&] { found = achievements::findStudent(modMain::gcnMain(), txtAdmnNo->text()); }))
        return;
    if (!found) {
        ui::MsgBox(QStringLiteral("Admission No. not found"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        txtName->clear();
        setStudent(QString());
        txtAdmnNo->selectAll();
        return;
    }
    txtName->setText(found->name);
    // The number kept is the one the look-up returned, not the typed text, and the saves use it
    // from here on.
    setStudent(found->admnNo, found->firstName);
    // Nothing of the student before stays ticked beside the items.
    for (ProficiencyGroupPanel* panel : {fmeArts, fmeSports, fmeDiscipline})
        if (panel->EditPending == 0)
            panel->untickSecond();
    SetProficiency();
}

// Reads the first lists of all three groups, whichever one is being saved. The group's enum value
// is the index into ticked and unticked, so the order of Group and of those arrays must agree. The
// shown names of the three are joined in one list, where each entry carries its own table.
ProficiencyTicks frmProficiency::ticks() const
{
    ProficiencyTicks ticks;
    for (const ProficiencyGroupPanel* panel : {fmeArts, fmeSports, fmeDiscipline}) {
        const int index = int(panel->settings().group);
        ticks.ticked[index] = panel->tickedIds(panel->lstFirst);
        ticks.unticked[index] = panel->untickedIds(panel->lstFirst);
        ticks.shown += panel->tickedAsShown(panel->lstFirst);
    }
    return ticks;
}

// Looks only at the text in the box; whether a student was found is checked by the callers. Save
// Achievement passes true and so also demands a whole number from 1 up, while Save passes false
// and stops only at a blank. An empty refusal means the number is accepted.
bool frmProficiency::admissionNumberTyped(bool zeroRefused)
{
    const QString typed = txtAdmnNo->text().trimmed();
    const QString blank = QStringLiteral("Admission canot be left blank");
    if (typed.isEmpty()) {
        ui::MsgBox(blank, ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return false;
    }
    // The whole text is read: "12abc" is no admission number, never number 12.
    if (const QString refusal = zeroRefused ? ui::wholeNumberRefusal(typed, 1, std::numeric_limits<qint64>::max(), blank)
                                            : QString();
        !refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return false;
    }
    return true;
}

void frmProficiency::saveAchievement(Group which)
{
    ProficiencyGroupPanel* panel = group(which);
    if (!admissionNumberTyped(true))
        return;
    switch (which) {
    case Group::Arts:
        if (lstArtsAchievements->count() == 0) {
            ui::MsgBox(QStringLiteral("Select atleast one Achievement "), ui::MsgButtons::Ok, ui::MsgIcon::Information);
            return;
        }
        if (lstArts->count() == 0)
            return;
        break;
    case Group::Sports:
        if (lstSports->count() == 0) {
            ui::MsgBox(QStringLiteral("Select atleast one Sports "), ui::MsgButtons::Ok, ui::MsgIcon::Information);
            return;
        }
        break;
    case Group::Discipline:
        if (lstDiscipline->count() == 0) {
            ui::MsgBox(QStringLiteral("Select atleast one discipline "), ui::MsgButtons::Ok, ui::MsgIcon::Information);
            return;
        }
        break;
    }
    // The achievements belong to the item last clicked: without one there is nothing to store.
    const std::optional<int> item = panel->currentItemId();
    if (!item || m_student.isEmpty())
        return;
    const bool saved = ui::runShowingFailure([&] {
        // The last argument starts with the current item, followed by the ticked rows of the
        // second list: item 3 with achievements 7 and 9 ticked gives entries for 3, 7 and 9. With
        // nothing ticked there, an empty id list is passed and the item stands alone.
        saveAchievements(modMain::gcnMain(), m_student, which, *item, panel->tickedIds(panel->lstSecond), ticks(),
                         m_studentFirstName,
                         QVector<db::ShownEntry>{panel->currentItemAsShown()} + panel->tickedAsShown(panel->lstSecond));
    });
    if (!saved)
        return;
    // Reached only after a successful save; a failed one leaves the edit open with its ticks, so
    // the user can try again.
    panel->endEdit(false);
    cmdClose->setFocus();
}

void frmProficiency::cmdSave_Click()
{
    if (!admissionNumberTyped(false))
        return;
    // Save passes on the first lists only, and the LoadData after it empties the second ones, so
    // ticks of an open arts or sports edit would be lost without this stop.
    if (fmeArts->EditPending == 1) {
        ui::MsgBox(QStringLiteral("Pending Operations Found. Click Save ArtsAchievement button to Save Achievement"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Achievements"));
        return;
    }
    if (fmeSports->EditPending == 1) {
        ui::MsgBox(QStringLiteral("Pending Operations Found. Click Save SportsAchievement button to Save Achievement"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Achievements"));
        return;
    }
    if (m_student.isEmpty())
        return;
    if (!ui::runShowingFailure([this] { saveProficiency(modMain::gcnMain(), m_student, ticks(), m_studentFirstName); }))
        return;
    // Focus moves before Save is disabled, so that it lands on Close and not on whatever widget
    // comes next. LoadData does not enable Save again; that takes a setStudent with a number, as
    // after the next look-up.
    cmdClose->setFocus();
    cmdSave->setEnabled(false);
    LoadData();
}

void frmProficiency::cmdUndo_Click()
{
    // m_student is kept, so the lists come back with the ticks last stored for the same student.
    LoadData();
}

void frmProficiency::cmdClose_Click()
{
    close();
}

} // namespace achievements

#include "moc_proficiency_window.cpp"
