#include "academic/class_division_window.h"

#include "academic/class_lists.h"
#include "academic/class_year_tables.h"
#include "academic/groups.h"
#include "platform/db/database.h"
#include "platform/db/table_changes.h"
#include "platform/ui/failure.h"
#include "platform/db/kept_rows.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace academic {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kClassDivisionWindowTitle = QStringLiteral("Class Division Setup");

// A row of a division gone under an earlier release shows the division's
// words and keeps its name here, to be saved again as it stands or taken off.
constexpr int kGoneDivisionRole = Qt::UserRole + 1;

// The division a grid row stands for, as stored.
QString divisionOfRow(const QTableWidgetItem* cell)
{
    const QVariant gone = cell->data(kGoneDivisionRole);
    return gone.isValid() ? gone.toString() : cell->text();
}

// A list filled afresh shows its first entry, as one filled item by item does.
void refillShowingFirst(ui::LookupCombo* combo)
{
    combo->refill();
    if (combo->currentIndex() < 0 && combo->count() > 0)
        combo->setCurrentIndex(0);
}

} // namespace

frmclassdivision::frmclassdivision(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmclassdivision"));
    setWindowTitle(kClassDivisionWindowTitle);

    Label3 = ui::makeHeading(QStringLiteral("Label3"), QStringLiteral("C L A S S    D I V I S I O N"), this, 1.3);

    fmeClass = new QGroupBox(this);
    fmeClass->setObjectName(QStringLiteral("fmeClass"));
    auto makeCombo = [this](const char* name) {
        auto* combo = new ui::LookupCombo(fmeClass);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setEditable(false);
        combo->setMinimumWidth(110);
        return combo;
    };
    cmbClass = makeCombo("cmbClass");
    cmbDivision = makeCombo("cmbDivision");
    cmbGroup = makeCombo("cmbGroup");
    cmbClass->setSource(modMain::gcnMain(), classesSettingDivisionsQuery(modMain::gnYearId));
    // A class saved or deleted in the class window is listed at once, and a gone
    // one leaves once its divisions are off; the chosen one stays.
    cmbClass->refillOn({QStringLiteral("Classes"), QStringLiteral("ClassDivision")});
    cmbDivision->setSource(modMain::gcnMain(), divisionNamesQuery(modMain::gcnMain()), 0, 0);
    cmbGroup->setSource(modMain::gcnMain(), Groups::OfClassQuery(0));
    cmbGroup->addLeadingEntry(QString(), 0);
    cmdAddFlex = ui::makeAddBelowButton(fmeClass);
    flexDivision = new QTableWidget(fmeClass);
    flexDivision->setObjectName(QStringLiteral("flexDivision"));

    auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), fmeClass);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* fields = new QGridLayout(fmeClass);
    fields->addWidget(label("Label1", "Class :"), 0, 0);
    fields->addWidget(cmbClass, 0, 1, 1, 2);
    fields->addWidget(label("Label2", "Division "), 1, 1);
    fields->addWidget(label("Label4", "Group"), 1, 2);
    fields->addWidget(cmbDivision, 2, 1);
    fields->addWidget(cmbGroup, 2, 2);
    fields->addWidget(cmdAddFlex, 2, 3);
    // The grid stands directly below the two lists, its columns under them.
    fields->addWidget(flexDivision, 3, 1, 1, 2);
    fields->setVerticalSpacing(2);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(2, 1);

    auto* buttons = new QVBoxLayout;
    cmdOprn.build(this, buttons, ui::OperationRow::saveCancelExitButtons(), [this](int index) { cmdOprn_Click(index); });
    cmdOprn.setAutoDefault(false);
    buttons->addStretch();

    auto* body = new QHBoxLayout;
    body->addWidget(fmeClass, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addLayout(body);

    connect(cmbClass, &QComboBox::activated, this, [this] { cmbClass_Click(); });
    connect(cmbDivision, &QComboBox::activated, this, [this] { m_pickedDivision = cmbDivision->currentText(); });
    connect(cmdAddFlex, &QPushButton::clicked, this, [this] { cmdAddFlex_Click(); });
    flexDivision->installEventFilter(this);
    flexDivision->viewport()->installEventFilter(this);

    resize(520, 360);
    Form_Load();
    connect(&db::TableChanges::instance(), &db::TableChanges::tableChanged, this, [this](const QString& table) {
        if (db::TableChanges::names(table, QStringLiteral("Division")))
            divisionsChanged();
    });
}

void frmclassdivision::Form_Load()
{
    ui::centerInClientArea(this);
    db::Database& database = modMain::gcnMain();
    try {
        cmbClass->refill();
        cmbClass->setCurrentIndex(-1);
        if (cmbClass->count() == 0)
            MsgBox(QStringLiteral("Record Not Found"));
        else
            refillShowingFirst(cmbDivision);
    } catch (const db::DbError&) {
        // The lists stay as far as they were filled; choosing a class reads them again.
    }
    clearGrid();
    try {
        const QVariant first = firstClassId(database);
        if (first.isValid())
            m_record.FindClassDivision(modMain::gcnMain(), first.toInt());
    } catch (const db::DbError&) {
    }
    InitGrid();
    fmeClass->setEnabled(true);
}

void frmclassdivision::InitGrid()
{
    flexDivision->setColumnCount(2);
    flexDivision->horizontalHeader()->setVisible(false);
    flexDivision->verticalHeader()->setVisible(false);
    flexDivision->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    flexDivision->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    flexDivision->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexDivision->setSelectionMode(QAbstractItemView::SingleSelection);
    flexDivision->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void frmclassdivision::clearGrid()
{
    flexDivision->clearContents();
    flexDivision->setRowCount(0);
}

void frmclassdivision::addGridRow(const QString& division, const QString& groupName, int groupId, bool gone)
{
    const int row = flexDivision->rowCount();
    flexDivision->insertRow(row);
    QTableWidgetItem* divisionCell =
        ui::readOnlyCell(gone ? db::goneCodeName(QStringLiteral("Division"), division) : division);
    if (gone)
        divisionCell->setData(kGoneDivisionRole, division);
    divisionCell->setData(Qt::UserRole, groupId);
    flexDivision->setItem(row, 0, divisionCell);
    flexDivision->setItem(row, 1, ui::readOnlyCell(groupName));
}

int frmclassdivision::chosenClassId() const
{
    return cmbClass->currentIndex() < 0 ? -1 : cmbClass->currentData().toInt();
}

void frmclassdivision::LoadDivision()
{
    cmbDivision->clearLeadingEntries();
    cmbDivision->addLeadingEntry(QString());
    cmbDivision->refill();
    cmbDivision->clearLeadingEntries();
    if (cmbDivision->count() == 1)
        MsgBox(QStringLiteral("No Division Present Add Atleast One"), MsgButtons::Ok, MsgIcon::Information,
               QStringLiteral("Halverin"));
    cmbDivision->setCurrentIndex(0);
}

// The list offers only the divisions the class does not have yet; a
// division is the same whatever the case of its letters.
void frmclassdivision::dropDivisionsInGrid()
{
    for (int row = 0; row < flexDivision->rowCount(); ++row) {
        const QString division = divisionOfRow(flexDivision->item(row, 0)).trimmed();
        for (int i = cmbDivision->count() - 1; i >= 0; --i)
            if (!cmbDivision->itemText(i).isEmpty()
                && cmbDivision->itemText(i).trimmed().compare(division, Qt::CaseInsensitive) == 0)
                cmbDivision->removeItem(i);
    }
}

// A division saved in its own window is offered at once, beside the class
// already chosen and the rows already entered; the division picked stays.
void frmclassdivision::divisionsChanged()
{
    const QString picked = cmbDivision->currentText();
    try {
        if (chosenClassId() < 0) {
            refillShowingFirst(cmbDivision);
            return;
        }
        cmbDivision->clearLeadingEntries();
        cmbDivision->addLeadingEntry(QString());
        cmbDivision->refill();
        cmbDivision->clearLeadingEntries();
        dropDivisionsInGrid();
        cmbDivision->setCurrentIndex(std::max(0, cmbDivision->findText(picked)));
    } catch (const std::exception& error) {
        ui::showFailure(error, kClassDivisionWindowTitle, MsgIcon::Critical);
    }
}

void frmclassdivision::PopulateGroups(int classId)
{
    cmbGroup->setFilterValues({classId});
    refillShowingFirst(cmbGroup);
}

void frmclassdivision::cmbClass_Click()
{
    try {
        cmdOprn.saveButton()->setEnabled(true);
        cmbDivision->clear();
        cmbGroup->clear();
        LoadDivision();

        const int classId = chosenClassId();
        const QVariant hasGroup = classHasGroups(modMain::gcnMain(), classId);
        // A class gone under an earlier release shows its divisions to take off.
        if (!hasGroup.isValid() && !ui::choosesGoneCode(cmbClass, QStringLiteral("Classes")))
            return;
        cmdOprn.setMode(ui::EntryMode::Editing);
        const bool hasGroups = hasGroup.toInt() != 0;
        cmbGroup->setEnabled(hasGroups);
        if (hasGroups)
            PopulateGroups(classId);

        clearGrid();
        // The group's name comes with the row; a group that no longer exists shows no name.
        for (const StoredClassDivision& stored : classDivisionsOf(modMain::gcnMain(), modMain::gnYearId, classId)) {
            const int group = stored.groupId > 0 ? stored.groupId : 0;
            addGridRow(stored.division, group > 0 ? stored.groupName : QString(), group, stored.divisionGone);
        }

        dropDivisionsInGrid();
        // A division picked before the class stays chosen where the class can
        // still take it, so that "v" adds it at once.
        if (const int kept = m_pickedDivision.isEmpty() ? -1 : cmbDivision->findText(m_pickedDivision); kept > 0)
            cmbDivision->setCurrentIndex(kept);
    } catch (const std::exception& error) {
        ui::showFailure(error, kClassDivisionWindowTitle, MsgIcon::Critical);
    }
}

void frmclassdivision::cmdAddFlex_Click()
{
    if (cmbClass->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Select Class!"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Class?"));
        cmbClass->setFocus();
        return;
    }
    if (cmbDivision->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Select Division!"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Division?"));
        cmbDivision->setFocus();
        return;
    }
    const bool groupChosen = cmbGroup->currentIndex() > 0;
    addGridRow(cmbDivision->currentText(), groupChosen ? cmbGroup->currentText() : QString(),
               groupChosen ? cmbGroup->currentId().toInt() : 0);
    cmbDivision->removeItem(cmbDivision->currentIndex());
    m_pickedDivision.clear();
    if (cmbDivision->count() > 0)
        cmbDivision->setCurrentIndex(0);
    if (cmbGroup->count() > 0)
        cmbGroup->setCurrentIndex(0);
}

void frmclassdivision::removeCurrentRow()
{
    const int rows = flexDivision->rowCount();
    if (rows == 0) {
        clearGrid();
        return;
    }
    const int current = qBound(0, flexDivision->currentRow(), rows - 1);
    // The division is offered again for adding; a gone one is not.
    if (!flexDivision->item(current, 0)->data(kGoneDivisionRole).isValid())
        cmbDivision->addItem(flexDivision->item(current, 0)->text());
    if (rows > 1)
        flexDivision->removeRow(current);
    else
        clearGrid();
}

void frmclassdivision::flexDivision_KeyDown(int key)
{
    if (key == Qt::Key_Delete)
        removeCurrentRow();
}

void frmclassdivision::flexDivision_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        removeCurrentRow();
    if (flexDivision->rowCount() > 0)
        cmdOprn.setMode(ui::EntryMode::Editing);
}

bool frmclassdivision::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flexDivision && event->type() == QEvent::KeyPress) {
        flexDivision_KeyDown(static_cast<QKeyEvent*>(event)->key());
    } else if (watched == flexDivision->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The pressed row becomes the current one before it is acted on.
        const int row = flexDivision->rowAt(mouse->position().toPoint().y());
        if (row >= 0)
            flexDivision->setCurrentCell(row, 0);
        flexDivision_MouseDown(mouse->button());
        if (mouse->button() == Qt::RightButton)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmclassdivision::SaveRecord()
{
    const int classId = chosenClassId();
    if (classId >= 0) {
        QVector<ClassDivisionRow> rows;
        // The class and the rows' groups as the window shows them.
        QVector<db::ShownEntry> shown{ui::chosenEntry(cmbClass, QStringLiteral("Classes"))};
        for (int row = 0; row < flexDivision->rowCount(); ++row) {
            const QTableWidgetItem* division = flexDivision->item(row, 0);
            const int groupId = division->data(Qt::UserRole).toInt();
            rows.push_back({divisionOfRow(division), groupId});
            if (groupId != 0)
                shown << db::ShownEntry{QStringLiteral("Groups"), groupId, flexDivision->item(row, 1)->text()};
        }
        try {
            replaceClassDivisions(modMain::gcnMain(), modMain::gnYearId, classId, rows, shown);
        } catch (const std::exception& error) {
            // Nothing was written; the grid stays for another try.
            ui::showFailure(error, kClassDivisionWindowTitle, MsgIcon::Critical);
            return;
        }
    }
    cmdOprn.setMode(ui::EntryMode::Browsing);
}

void frmclassdivision::cmdOprn_Click(int index)
{
    switch (index) {
    case ui::OperationRow::SaveIndex:
        SaveRecord();
        break;
    case ui::OperationRow::CancelIndex:
        // Back to the first class as stored: what was changed is dropped.
        if (cmbClass->count() > 0) {
            cmbClass->setCurrentIndex(0);
            cmbClass_Click();
        } else {
            clearGrid();
        }
        cmdOprn.setMode(ui::EntryMode::Browsing);
        break;
    case ui::OperationRow::ExitIndex:
        close();
        break;
    default:
        break;
    }
}

} // namespace academic

#include "moc_class_division_window.cpp"
