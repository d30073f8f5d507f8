/*
 * Runs the page for a student's interest in sports, languages, hobbies and areas of special
 * attention. Each grid line or list item keeps the id of its entry in `Qt::UserRole` beside the
 * text, and saving, preselecting and leaving out chosen entries all work from that id. The sports
 * rating travels in the student record through `gather()` and `show()`, while the lines are read
 * and written by admission number through `showInterests()` and `saveInterests()`. `gather()` also
 * notes which entries the lines name, for the check made by the student's save. The hobby list
 * must be loaded before `showInterests()` can select in it.
 */
#include "admission/other_details_tab.h"

#include "admission/admission_widgets.h"
#include "admission/interest_report_entry.h"
#include "admission/student_interests.h"
#include "platform/db/database.h"
#include "platform/db/shown_entries.h"
#include "platform/db/table_changes.h"
#include "platform/ui/failure.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_link.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "students/student_record.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace admission {

using namespace widgets;

namespace {

// Makes a new object over the main connection for each use, so the tab holds no stored interests
// of its own between calls.
StudentInterests interests()
{
    return StudentInterests(modMain::gcnMain());
}

// True when the list shows a choice; otherwise asks for one under `title`,
// puts the cursor in the list and gives false.
bool hasChoice(QComboBox* list, const QString& request, const QString& title)
{
    // The add handlers set their lists back to index -1, which leaves the text empty, so a second
    // press without a new choice asks again.
    if (!list->currentText().isEmpty())
        return true;
    ui::MsgBox(request, ui::MsgButtons::Ok, ui::MsgIcon::None, title);
    list->setFocus();
    return false;
}

// Turns a stored letter into the word the proficiency list offers: "G" becomes "Good". Anything
// else comes back unchanged, so a value that is already a word survives, and so does a small "g",
// since the comparison minds case.
QString proficiencyWord(const QString& letter)
{
    if (letter == QLatin1String("F"))
        return QStringLiteral("Fair");
    if (letter == QLatin1String("G"))
        return QStringLiteral("Good");
    if (letter == QLatin1String("E"))
        return QStringLiteral("Excellent");
    return letter;
}

// Adds one line at the end of a grid. Only the item in column 0 carries the id, and
// `linesOfOtherDetailsTab()` reads it back from there. The grid takes ownership of both items.
void appendLine(QTableWidget* grid, const InterestLine& line)
{
    // The count before the insertion is the index of the new row: with two rows, 0 and 1, the line
    // goes in as row 2.
    const int row = grid->rowCount();
    grid->insertRow(row);
    auto* name = new QTableWidgetItem(line.name);
    name->setData(Qt::UserRole, line.id);
    grid->setItem(row, 0, name);
    grid->setItem(row, 1, new QTableWidgetItem(line.detail));
}

// The reverse of `appendLine()`. A cell without an item gives a null pointer, which becomes an
// empty id or text here, so the result has one line for each row.
QList<InterestLine> linesOfOtherDetailsTab(const QTableWidget* grid)
{
    QList<InterestLine> lines;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QTableWidgetItem* name = grid->item(row, 0);
        const QTableWidgetItem* detail = grid->item(row, 1);
        lines.append({name ? name->data(Qt::UserRole) : QVariant(), name ? name->text() : QString(),
                      detail ? detail->text() : QString()});
    }
    return lines;
}

// The hobbies chosen for the student, each by its id and the name it is listed by.
QList<InterestLine> chosenHobbies(const QListWidget* list)
{
    QList<InterestLine> hobbies;
    // Going through the rows gives the hobbies in the order of the list, whatever order they were
    // clicked in. The detail stays empty because a hobby has none.
    for (int row = 0; row < list->count(); ++row)
        if (const QListWidgetItem* item = list->item(row); item->isSelected())
            hobbies.append({item->data(Qt::UserRole), item->text(), QString()});
    return hobbies;
}

// The entries of `codeTable` the lines name, as the window shows them.
void addShownLines(QVector<db::ShownEntry>& shown, const QString& codeTable, const QList<InterestLine>& lines)
{
    // Entries are appended and those already in `shown` stay, so gathering twice into the same
    // student would name each line twice.
    for (const InterestLine& line : lines)
        shown << db::ShownEntry{codeTable, line.id, line.name};
}

// The ids already in a grid, so that the entry list leaves them out.
QVariantList chosenIds(const QTableWidget* grid)
{
    QVariantList ids;
    // A line without an id is passed over, because `toInt()` would turn it into 0 and exclude an
    // entry that no line names.
    for (const InterestLine& line : linesOfOtherDetailsTab(grid))
        if (line.id.isValid() && !line.id.isNull())
            ids << line.id.toInt();
    return ids;
}

void fillExcluding(ui::LookupCombo* combo, const db::BoundQuery& query)
{
    // The excluded ids are part of the query, so the source has to be set anew before each refill.
    combo->setSource(modMain::gcnMain(), query);
    refillFromFirst(combo);
}

// The report window keeps its one instance between showings; before each
// showing it prepares itself for the kind the button asks for.
void openInterestReport(const QString& kind)
{
    const QString name = QStringLiteral("frmRptHobbies");
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    if (registry.isBuilt(name)) {
        // The window is reached through its `InterestReportEntry` interface, so this tab needs no
        // knowledge of its class. A failure in preparing it is shown to the user and comes back as
        // false.
        const bool prepared = ui::runShowingFailure(
            [&] { ui::linkOf<InterestReportEntry>(registry.instanceOf(name), name).Form_Load(kind); }, kTitle,
            ui::MsgIcon::Critical);
        // The message has been shown by now; going on would open a window that was not prepared
        // for this kind.
        if (!prepared)
            return;
    }
    openCodeTable(name, true);
}

} // namespace

OtherDetailsTab::OtherDetailsTab(AdmissionControls& controls, QWidget* parent) : QWidget(parent), c(controls)
{
    // Creates the controls whose pointers `connectHandlers()` uses, so the two calls cannot change
    // places.
    build();
    connectHandlers();
}

void OtherDetailsTab::build()
{
    auto* layout = new QVBoxLayout(this);
    c.fmeMedical = named<QGroupBox>(this, "fmeMedical");
    QGroupBox* frame = c.fmeMedical;
    auto* grid = new QGridLayout(frame);
    QGroupBox* interest = ratingBox(frame, QStringLiteral("Interest in Sports and Games"),
                                    {{{c.OptHighInterest, "OptHighInterest", QStringLiteral("High")},
                                      {c.OptAvgInterest, "OptAvgInterest", QStringLiteral("Average")},
                                      {c.OptLowInterest, "OptLowInterest", QStringLiteral("Low")}}});
    grid->addWidget(interest, 0, 0, 1, 2);

    auto* fmeLang = new QGroupBox(QStringLiteral("Language Proficiency"), frame);
    fmeLang->setObjectName(QStringLiteral("fmeLang"));
    auto* langGrid = new QGridLayout(fmeLang);
    auto* language = new DropDownLookup(fmeLang);
    language->setObjectName(QStringLiteral("cmbLanguage"));
    language->setMinimumContentsLength(12);
    // Refills the list just before it opens, leaving out the languages already in the grid, so
    // that one language is not offered twice.
    language->beforeDropDown = [this] { PopulateLanguage(); };
    c.cmbLanguage = language;
    c.cmbProficiency = comboBox(fmeLang, "cmbProficiency");
    // These words must match those of `proficiencyWord()`: lines added by hand and lines read from
    // the database then look alike in the grid, and the save gets a single spelling.
    c.cmbProficiency->addItems({QStringLiteral("Fair"), QStringLiteral("Good"), QStringLiteral("Excellent")});
    c.cmdAddLanguage = dotsButton(fmeLang, "cmdAddLanguage", QStringLiteral("Add New Languages"));
    c.cmdAddLang = named<QPushButton>(fmeLang, "cmdAddLang");
    c.cmdAddLang->setText(QStringLiteral("Add to List below"));
    langGrid->addWidget(withButton(c.cmbLanguage, c.cmdAddLanguage), 0, 0);
    langGrid->addWidget(c.cmbProficiency, 0, 1);
    langGrid->addWidget(c.cmdAddLang, 1, 0, 1, 2);
    langGrid->addWidget(new QLabel(QStringLiteral("Language          Proficiency")), 2, 0, 1, 2);
    c.flxLanguage = listGrid(fmeLang, "flxLanguage");
    langGrid->addWidget(c.flxLanguage, 3, 0, 1, 2);
    grid->addWidget(fmeLang, 1, 0);

    auto* Frame2 = new QGroupBox(QStringLiteral(" Hobbies of Student"), frame);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* hobbyGrid = new QVBoxLayout(Frame2);
    c.lstHobbies = named<QListWidget>(Frame2, "lstHobbies");
    // Each click switches one hobby on or off without touching the others. The selection itself is
    // the student's set of hobbies; no other list of them is kept.
    c.lstHobbies->setSelectionMode(QAbstractItemView::MultiSelection);
    c.cmdAddHobbies = dotsButton(Frame2, "cmdAddHobbies", QStringLiteral("Add New Hobbies"));
    hobbyGrid->addWidget(c.lstHobbies);
    hobbyGrid->addWidget(c.cmdAddHobbies, 0, Qt::AlignRight);
    grid->addWidget(Frame2, 1, 1);

    auto* Frame3 = new QGroupBox(QStringLiteral("Details of special attention Student needed"), frame);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* attnGrid = new QGridLayout(Frame3);
    auto* area = new DropDownLookup(Frame3);
    area->setObjectName(QStringLiteral("cmbAttnArea"));
    area->setMinimumContentsLength(16);
    // Works as the language list does, with the areas already in the attention grid left out.
    area->beforeDropDown = [this] { PopulateAttnArea(); };
    c.cmbAttnArea = area;
    c.Command1 = dotsButton(Frame3, "Command1", QStringLiteral("Add New Areas for Special Attention"));
    c.txtAttnDescription = lineEdit(Frame3, "txtAttnDescription");
    c.cmdSplAttn = named<QPushButton>(Frame3, "cmdSplAttn");
    c.cmdSplAttn->setText(QStringLiteral("Add to List below"));
    attnGrid->addWidget(withButton(c.cmbAttnArea, c.Command1), 0, 0);
    attnGrid->addWidget(c.txtAttnDescription, 0, 1);
    attnGrid->addWidget(c.cmdSplAttn, 0, 2);
    attnGrid->addWidget(new QLabel(QStringLiteral("Area for Special Attention          Description")), 1, 0, 1, 3);
    c.flxAttnNeed = listGrid(Frame3, "flxAttnNeed");
    attnGrid->addWidget(c.flxAttnNeed, 2, 0, 1, 3);
    attnGrid->setColumnStretch(1, 1);
    grid->addWidget(Frame3, 2, 0, 1, 2);
    layout->addWidget(frame, 1);

    auto* reports = new QHBoxLayout;
    c.cmdrptHobbies = named<QPushButton>(this, "cmdrptHobbies");
    c.cmdrptHobbies->setText(QStringLiteral("Hobbies"));
    c.cmdrptHobbies->setToolTip(QStringLiteral("View  Hobby Report"));
    c.cmdRptLang = named<QPushButton>(this, "cmdRptLang");
    c.cmdRptLang->setText(QStringLiteral("Languages"));
    c.cmdRptLang->setToolTip(QStringLiteral("View  Language Proficiency Report"));
    c.cmdrptSplAttn = named<QPushButton>(this, "cmdrptSplAttn");
    c.cmdrptSplAttn->setText(QStringLiteral("Special Attention"));
    c.cmdrptSplAttn->setToolTip(QStringLiteral("View  Special Attention Report"));
    reports->addStretch(1);
    reports->addWidget(c.cmdrptHobbies);
    reports->addWidget(c.cmdRptLang);
    reports->addWidget(c.cmdrptSplAttn);
    layout->addLayout(reports);
}

void OtherDetailsTab::connectHandlers()
{
    connect(c.cmdAddLang, &QPushButton::clicked, this, [this] { cmdAddLang_Click(); });
    connect(c.cmdSplAttn, &QPushButton::clicked, this, [this] { cmdSplAttn_Click(); });
    connect(c.cmdAddLanguage, &QPushButton::clicked, this, [] { openCodeTable(QStringLiteral("frmLanguage"), false); });
    connect(c.cmdAddHobbies, &QPushButton::clicked, this, [] { openCodeTable(QStringLiteral("frmHobbies"), false); });
    connect(c.Command1, &QPushButton::clicked, this, [] { openCodeTable(QStringLiteral("frmSplAttn"), false); });
    // Only the hobbies need this signal: the language and area lists are refilled whenever they
    // open, while the hobby list is in view all the time. `LoadHobbies()` may throw, so it runs
    // inside a wrapper that shows the failure instead of letting it pass into Qt's signal code.
    connect(&db::TableChanges::instance(), &db::TableChanges::tableChanged, this, [this](const QString& table) {
        if (db::TableChanges::names(table, QStringLiteral("Hobbies")))
            ui::runShowingFailure([this] { LoadHobbies(); }, kTitle, ui::MsgIcon::Critical);
    });
    const struct {
        QPushButton* button;
        QString kind;
    } interestReports[] = {{c.cmdrptHobbies, InterestKind::Hobbies},
                           {c.cmdRptLang, InterestKind::Language},
                           {c.cmdrptSplAttn, InterestKind::SpecialAttention}};
    for (const auto& report : interestReports) {
        // Copied so that the handler holds its own string; the table of buttons is local and gone
        // by the time a button is clicked.
        const QString kind = report.kind;
        connect(report.button, &QPushButton::clicked, this, [kind] { openInterestReport(kind); });
    }
    for (QWidget* watched : std::initializer_list<QWidget*>{c.flxLanguage, c.flxAttnNeed, c.cmbProficiency,
                                                            c.txtAttnDescription, c.cmbLanguage, c.cmbAttnArea})
        watched->installEventFilter(this);
}

// Rebuilds the list from the database with nothing selected, so a student's hobbies have to be
// selected after it. It catches nothing; a failure goes to the caller.
void OtherDetailsTab::LoadHobbies()
{
    c.lstHobbies->clear();
    for (const InterestLine& hobby : interests().hobbies()) {
        // Giving the list as parent both adds the item and hands over its ownership.
        auto* item = new QListWidgetItem(hobby.name, c.lstHobbies);
        item->setData(Qt::UserRole, hobby.id);
    }
}

// The exclusions are read from the grid at each call, so a language whose line was deleted is
// offered again the next time. Failures end here because the callers are the list's opening and a
// key press.
void OtherDetailsTab::PopulateLanguage()
{
    try {
        fillExcluding(c.cmbLanguage, StudentInterests::languagesExcept(chosenIds(c.flxLanguage)));
    } catch (const std::exception& error) {
        failed(error);
    }
}

void OtherDetailsTab::PopulateAttnArea()
{
    try {
        fillExcluding(c.cmbAttnArea, StudentInterests::attentionAreasExcept(chosenIds(c.flxAttnNeed)));
    } catch (const std::exception& error) {
        failed(error);
    }
}

void OtherDetailsTab::cmdAddLang_Click()
{
    // The second question is asked only when the first has its answer, so the user gets one
    // message at a time.
    if (!hasChoice(c.cmbLanguage, QStringLiteral("Select Language"), QStringLiteral("Language?"))
        || !hasChoice(c.cmbProficiency, QStringLiteral("Select Proficiency"), QStringLiteral("Proficiency?")))
        return;
    try {
        // The id is looked up by the name shown, and the line is added only after that succeeds;
        // if the lookup throws, the grid stays as it was.
        const QVariant id = interests().languageId(c.cmbLanguage->currentText());
        appendLine(c.flxLanguage, {id, c.cmbLanguage->currentText(), c.cmbProficiency->currentText()});
    } catch (const std::exception& error) {
        failed(error);
    }
    // Reached after a failure too, since the catch does not return. The cursor goes back to the
    // language, ready for the next pair.
    c.cmbLanguage->setCurrentIndex(-1);
    c.cmbProficiency->setCurrentIndex(-1);
    c.cmbLanguage->setFocus();
}

void OtherDetailsTab::cmdSplAttn_Click()
{
    // Only the area is required; a line with an empty description is accepted.
    if (!hasChoice(c.cmbAttnArea, QStringLiteral("Select Areas for Special Attention"),
                  QStringLiteral("Special Attention in...?")))
        return;
    try {
        const QVariant id = interests().attentionAreaId(c.cmbAttnArea->currentText());
        appendLine(c.flxAttnNeed, {id, c.cmbAttnArea->currentText(), c.txtAttnDescription->text()});
    } catch (const std::exception& error) {
        failed(error);
    }
    c.cmbAttnArea->setCurrentIndex(-1);
    c.txtAttnDescription->clear();
    c.cmbAttnArea->setFocus();
}

void OtherDetailsTab::clear()
{
    for (QComboBox* combo : std::initializer_list<QComboBox*>{c.cmbLanguage, c.cmbProficiency, c.cmbAttnArea})
        combo->setCurrentIndex(-1);
    // A new student starts from the middle rating, so one of the three buttons is chosen from the
    // beginning.
    c.OptAvgInterest->setChecked(true);
    // Dropping the rows deletes their items and the ids in them, so the next refill of each list
    // leaves nothing out.
    c.flxLanguage->setRowCount(0);
    c.flxAttnNeed->setRowCount(0);
}

void OtherDetailsTab::gather(students::Student& s) const
{
    // The buttons go in as High, Average, Low, the order `show()` uses as well. The two lists must
    // change together, or a saved rating could come back on another button.
    s.InterestSG = ratingOf({c.OptHighInterest, c.OptAvgInterest, c.OptLowInterest});
    // A line is saved by the number its entry was listed by, which another
    // workstation may have given since to a new entry: the student's save
    // refuses it then, as it refuses the general tab's lists.
    addShownLines(s.ShownCodes, QStringLiteral("Languages"), linesOfOtherDetailsTab(c.flxLanguage));
    addShownLines(s.ShownCodes, QStringLiteral("SplAttn"), linesOfOtherDetailsTab(c.flxAttnNeed));
    addShownLines(s.ShownCodes, QStringLiteral("Hobbies"), chosenHobbies(c.lstHobbies));
}

// Shows the rating alone, the one value here that the student record holds; the lines come from
// `showInterests()`.
void OtherDetailsTab::show(const students::Student& s)
{
    showRating({c.OptHighInterest, c.OptAvgInterest, c.OptLowInterest}, s.InterestSG);
}

// Replaces what the tab shows with the interests stored under `admnNo`. Both grids are emptied
// first, so the lines of the student shown before do not mix with the new ones.
void OtherDetailsTab::showInterests(const QString& admnNo)
{
    const StudentInterests stored = interests();
    c.flxLanguage->setRowCount(0);
    // Taken by value because the detail is rewritten before the line goes into the grid.
    for (InterestLine line : stored.languagesOf(admnNo)) {
        // Blanks around the letter are cut first, since "G " would match none of the letters and
        // be shown as it is.
        line.detail = proficiencyWord(line.detail.trimmed());
        appendLine(c.flxLanguage, line);
    }
    c.flxAttnNeed->setRowCount(0);
    for (const InterestLine& line : stored.attentionOf(admnNo))
        appendLine(c.flxAttnNeed, line);
    // Takes out the gone hobbies added for the student shown before; left in, they would be
    // offered for this one.
    ui::removeGoneCodes(c.lstHobbies);
    c.lstHobbies->clearSelection();
    // Matched by id and not by name, so a renamed hobby is still found. An id with no row in the
    // list selects nothing here.
    for (const QVariant& id : stored.hobbyIdsOf(admnNo))
        for (int row = 0; row < c.lstHobbies->count(); ++row)
            if (c.lstHobbies->item(row)->data(Qt::UserRole).toInt() == id.toInt())
                c.lstHobbies->item(row)->setSelected(true);
    // A hobby gone under an earlier release is shown chosen, and kept while it stays so.
    ui::addGoneCodes(c.lstHobbies, QStringLiteral("Hobbies"), stored.goneHobbiesOf(admnNo), Qt::UserRole,
                     ui::ChosenBy::Selection);
}

// Writes the three kinds one after another, taking the whole of what the tab shows and not just
// the changes. Nothing is caught: if one save throws, those after it do not run and the caller
// gets the exception.
void OtherDetailsTab::saveInterests(const QString& admnNo) const
{
    QVariantList hobbies;
    for (const InterestLine& hobby : chosenHobbies(c.lstHobbies))
        hobbies << hobby.id;
    StudentInterests stored = interests();
    stored.saveHobbies(admnNo, hobbies);
    stored.saveLanguages(admnNo, linesOfOtherDetailsTab(c.flxLanguage));
    stored.saveAttention(admnNo, linesOfOtherDetailsTab(c.flxAttnNeed));
}

// Gives the watched controls their keys: Delete removes a grid line, Enter adds the line being
// entered, and Down refreshes a list. Other keys go on to the control.
bool OtherDetailsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if ((watched == c.flxLanguage || watched == c.flxAttnNeed) && key->key() == Qt::Key_Delete) {
        auto* grid = static_cast<QTableWidget*>(watched);
        // A single line goes without being the current one; with more, a current row is needed, as
        // `currentRow()` is -1 when there is none. With three rows and row 1 current, the first
        // and last remain. On an empty grid the key is swallowed without effect.
        if (grid->rowCount() == 1)
            grid->setRowCount(0);
        else if (grid->rowCount() > 1 && grid->currentRow() >= 0)
            grid->removeRow(grid->currentRow());
        return true;
    }
    // Enter in the last field of a line does the same as its add button, and is swallowed so that
    // it has no further effect.
    if (watched == c.cmbProficiency && enter) {
        cmdAddLang_Click();
        return true;
    }
    if (watched == c.txtAttnDescription && enter) {
        cmdSplAttn_Click();
        return true;
    }
    // Down can change the choice while the list is closed, without the refill that opening brings,
    // so it is done here. The key is not swallowed and still reaches the list.
    if (watched == c.cmbLanguage && key->key() == Qt::Key_Down)
        PopulateLanguage();
    if (watched == c.cmbAttnArea && key->key() == Qt::Key_Down)
        PopulateAttnArea();
    return QWidget::eventFilter(watched, event);
}

} // namespace admission

#include "moc_other_details_tab.cpp"
