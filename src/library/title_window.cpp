/*
 * Keeps the catalogue of book titles: lists them, shows the selected one, and adds, edits or
 * deletes it. intOprn holds the mode, and SetButtonState locks or frees the boxes to match.
 * m_fields pairs a bound box with the code that shows a Title in it and reads it back, so showing,
 * clearing, locking and saving run over one list. Saving has two steps: Save checks the boxes and
 * opens a frmTitleAce for the copy numbers, whose own Save calls SaveRecord to write title,
 * authors and copies. Conflicts found while writing leave both windows open for another try.
 */
#include "library/title_window.h"

#include "library/copy_loans.h"
#include "library/lending.h"
#include "library/title_ace_window.h"
#include "platform/db/name_key.h"
#include "platform/db/table_changes.h"
#include "platform/money.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/query_table_model.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_number.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/menu_tree.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace library {

namespace {

const QString kBookTitle = QStringLiteral("Book Title");
const QString kTitles = QStringLiteral("Titles");
// Both texts are used twice, as the refusal of the number box and as the message of Save, so that
// they agree.
constexpr const char* kPriceAboveZero = "Price Must be greater than Zero!";
constexpr const char* kInvalidCopies = "Invalid No: of Copies";

// Where the entries of a list are made, for a list with none yet.
QString whereEntriesAreMade(const char* entry, const char* menuItem)
{
    return QStringLiteral("There is no %1 yet: add one under %2.").arg(QString::fromLatin1(entry), shell::menuPath(menuItem));
}

// A second line for a list with nothing to select: where its entries are made.
QString missingEntries(const QComboBox& list, const char* entry, const char* menuItem)
{
    if (list.count() > 0)
        return {};
    return QLatin1Char('\n') + whereEntriesAreMade(entry, menuItem);
}

// An empty list shows where its entries are made, before Save has to say it.
void showWhereEntriesAreMade(ui::LookupCombo* list, const char* entry, const char* menuItem)
{
    // The lambda keeps the two char pointers and runs again after a refill, so callers must pass
    // string literals, or texts that outlive the list.
    const auto hint = [list, entry, menuItem] {
        list->setPlaceholderText(list->count() > 0 ? QString() : whereEntriesAreMade(entry, menuItem));
    };
    QObject::connect(list, &ui::LookupCombo::refilled, list, hint);
    hint();
}

// A bound box emptied, or locked against typing.
void clearTitleBox(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->clear();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        text->clear();
    else if (auto* list = qobject_cast<QComboBox*>(box))
        list->setCurrentIndex(-1);
}

void lockTitleBox(QWidget* box, bool locked)
{
    // Text boxes turn read-only, so their text can still be selected and copied. A combo box has
    // no such state and is disabled instead.
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setReadOnly(locked);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        text->setReadOnly(locked);
    else
        box->setEnabled(!locked);
}

} // namespace

// The order matters: m_fields must be filled before SetButtonState and ClearFields run over it,
// and the model set before its selection model is connected. The lists are loaded once the widgets
// are complete, in a try block, so the window still opens when one of those queries fails.
frmTitle::frmTitle(QWidget* parent) : QDialog(parent), m_title(std::make_unique<Title>(modMain::gcnMain()))
{
    setObjectName(QStringLiteral("frmTitle"));
    ui::feedsTable(this, QStringLiteral("Titles"));
    setWindowTitle(kTitles);
    auto* form = new QFormLayout;
    auto box = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    txtTitleID = box("txtTitleID");
    // ShowTitle fills this box and shownTitleId reads it back as the key for saving and deleting,
    // so it must not be typed in.
    txtTitleID->setReadOnly(true);
    txtAceCode = box("txtAceCode");
    ui::attachKeyFilter(txtAceCode, modMain::UpperKey);
    txtTitle = box("txtTitle");
    dbcCategory = new ui::LookupCombo(this);
    dbcCategory->setObjectName(QStringLiteral("dbcCategory"));
    dbcPublisher = new ui::LookupCombo(this);
    dbcPublisher->setObjectName(QStringLiteral("dbcPublisher"));
    txtPrice = box("txtPrice");
    txtPrice->setAlignment(Qt::AlignRight);
    ui::attachKeyFilter(txtPrice, modMain::NumericKeyFilter);
    txtCopies = box("txtCopies");
    txtCopies->setAlignment(Qt::AlignRight);
    ui::attachKeyFilter(txtCopies, modMain::NumericKeyFilter);
    // A price and a number of copies are above zero.
    ui::takesNumbers(txtPrice, ui::NumberBox::amount(false, QString::fromLatin1(kPriceAboveZero)));
    ui::takesNumbers(txtCopies, ui::NumberBox::wholeNumber(1, std::numeric_limits<qint32>::max(),
                                                           QString::fromLatin1(kInvalidCopies)));
    cmdCopies = new QPushButton(QStringLiteral("..."), this);
    cmdCopies->setObjectName(QStringLiteral("cmdCopies"));
    cmdCopies->setToolTip(QStringLiteral("Add Additional Copies"));
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(txtCopies);
    copiesRow->addWidget(cmdCopies);
    txtNotes = new QPlainTextEdit(this);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    txtNotes->setMaximumHeight(60);
    dbcAuthor = new QComboBox(this);
    dbcAuthor->setObjectName(QStringLiteral("dbcAuthor"));
    flxAuthor = new QTableWidget(0, 2, this);
    flxAuthor->setObjectName(QStringLiteral("flxAuthor"));
    flxAuthor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxAuthor->setSelectionBehavior(QAbstractItemView::SelectRows);
    flxAuthor->verticalHeader()->hide();
    flxAuthor->horizontalHeader()->setStretchLastSection(true);
    flxAuthor->setMaximumHeight(110);
    flxAuthor->viewport()->installEventFilter(this);
    form->addRow(QStringLiteral("Title ID:"), txtTitleID);
    form->addRow(QStringLiteral("Accession Code:"), txtAceCode);
    form->addRow(QStringLiteral("Book Title:"), txtTitle);
    form->addRow(QStringLiteral("Category:"), dbcCategory);
    form->addRow(QStringLiteral("Publisher:"), dbcPublisher);
    form->addRow(QStringLiteral("Price:"), txtPrice);
    form->addRow(QStringLiteral("Copies:"), copiesRow);
    form->addRow(QStringLiteral("Notes:"), txtNotes);
    form->addRow(QStringLiteral("Authors:"), dbcAuthor);
    // What each box shows of a title and gives back to it: a new field of the
    // title is a box, its row above and its line here.
    m_fields = {
        {txtTitle, [this](const Title& t) { txtTitle->setText(t.TitleText); },
         [this](Title& t) { t.TitleText = txtTitle->text().trimmed(); }},
        {dbcCategory, [this](const Title& t) { dbcCategory->selectId(t.Category); },
         [this](Title& t) { t.Category = dbcCategory->currentId().toInt(); }},
        {dbcPublisher, [this](const Title& t) { dbcPublisher->selectId(t.Publisher); },
         [this](Title& t) { t.Publisher = dbcPublisher->currentId().toInt(); }},
        {txtPrice, [this](const Title& t) { txtPrice->setText(t.Price.toString()); },
         [this](Title& t) {
             // The price may have been changed since Save checked it.
             if (const QString refusal = ui::typedNumberRefusal(txtPrice); !refusal.isEmpty())
                 throw std::runtime_error(refusal.toStdString());
             t.Price = ui::amountOf(txtPrice->text()).value_or(platform::Money());
         }},
        {txtCopies, [this](const Title& t) { txtCopies->setText(QString::number(t.Copies)); },
         [this](Title& t) { t.Copies = copiesCount(); }},
        {txtNotes, [this](const Title& t) { txtNotes->setPlainText(t.Notes); },
         [this](Title& t) { t.Notes = txtNotes->toPlainText().trimmed(); }},
    };
    form->addRow(QString(), flxAuthor);

    txtSearch = box("txtSearch");
    txtSearch->setToolTip(QStringLiteral("Enter Title  and Press Enter Key"));
    form->addRow(QStringLiteral("Search:"), txtSearch);
    flxTitle = new QTableView(this);
    flxTitle->setObjectName(QStringLiteral("flxTitle"));
    flxTitle->setSelectionBehavior(QAbstractItemView::SelectRows);
    flxTitle->setSelectionMode(QAbstractItemView::SingleSelection);
    flxTitle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxTitle->verticalHeader()->hide();
    m_titles = new ui::QueryTableModel(flxTitle);
    m_titles->setSource(modMain::gcnMain(), TitleList(modMain::gcnMain()), 0);
    m_titles->setHeadings({QStringLiteral("Title Id"), QStringLiteral("Book Title"), QStringLiteral("Price "),
                           QStringLiteral("No. of Copies")});
    flxTitle->setModel(m_titles);
    flxTitle->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto* buttons = new QHBoxLayout;
    cmdOprn.build(this, buttons, ui::OperationRow::standardButtons(), [this](int index) { cmdOprn_Click(index); });
    // Enter in the search box runs SearchTitle; an auto-default button of the dialog would be
    // pressed by it as well.
    cmdOprn.setAutoDefault(false);
    cmdrptBooks = new QPushButton(QStringLiteral("Report"), this);
    cmdrptBooks->setObjectName(QStringLiteral("cmdrptBooks"));
    cmdrptBooks->setToolTip(QStringLiteral("View  Book Report"));
    cmdrptBooks->setAutoDefault(false);
    buttons->addWidget(cmdrptBooks);
    for (QPushButton* button : {cmdCopies})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(flxTitle, 1);
    layout->addLayout(buttons);

    // setModel made this selection model, so the connection has to come after it.
    connect(flxTitle->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowTitle(); });
    // Brings a title back when its row is still current, for example after Cancel has cleared the
    // boxes.
    connect(flxTitle, &QTableView::clicked, this, [this] { ShowTitle(); });
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] { SearchTitle(txtSearch->text()); });
    // Both dialogs are shown the program's one way (ui::runModal).
    connect(cmdCopies, &QPushButton::clicked, this, [this] {
        QInputDialog question(this);
        question.setWindowTitle(QStringLiteral("Library Information"));
        question.setLabelText(QStringLiteral("Enter Additional No:of Copies"));
        question.setTextValue(QString());
        AddCopies(ui::runModal(&question) == QDialog::Accepted ? question.textValue() : QString());
    });
    // activated comes from a choice by the user and not from code, so the refills in
    // LoadAuthorList add no author.
    connect(dbcAuthor, &QComboBox::activated, this, [this](int index) {
        const QVariant id = dbcAuthor->itemData(index);
        if (id.isValid())
            AddAuthor(id.toInt());
    });
    connect(cmdrptBooks, &QPushButton::clicked, this, [] {
        auto& registry = ui::WindowRegistry::instance();
        if (!registry.isBuilt(QStringLiteral("frmbookrpt"))) {
            ui::inform(QStringLiteral("The library reports window is not available yet."), kBookTitle);
            return;
        }
        if (auto* reports = qobject_cast<QDialog*>(registry.instanceOf(QStringLiteral("frmbookrpt"))))
            ui::runModal(reports);
    });

    // Opening.
    SetButtonState(ui::EntryMode::Browsing);
    ClearFields();
    try {
        LoadTitles();
        dbcCategory->setSource(modMain::gcnMain(), GetBookCategory(modMain::gcnMain()));
        dbcCategory->refillOn({QStringLiteral("BookCategory")});
        dbcCategory->refill();
        dbcPublisher->setSource(modMain::gcnMain(), GetPublishers(modMain::gcnMain()));
        dbcPublisher->refillOn({QStringLiteral("Publishers")});
        dbcPublisher->refill();
        dbcCategory->setCurrentIndex(-1);
        dbcPublisher->setCurrentIndex(-1);
        showWhereEntriesAreMade(dbcCategory, "book category", "mnuBookCategory");
        showWhereEntriesAreMade(dbcPublisher, "publisher", "mnuPublisher");
        LoadAuthorList();
    } catch (const std::exception& error) {
        ui::showFailure(error, kBookTitle);
    }
    // Authors added in their own window are offered at once.
    connect(&db::TableChanges::instance(), &db::TableChanges::tableChanged, this, [this](const QString& table) {
        // The grid is left as it is: a change to Authors refreshes just the list to choose from,
        // without those already in the grid.
        if (db::TableChanges::names(table, QStringLiteral("Authors")))
            ui::runShowingFailure([this] { LoadAuthorList(); }, kBookTitle);
    });
    InitAuthorGrid();
    giveCommandsToMainWindow();
}

// The copies window is made without a parent and holds a reference to this window, so it must not
// stay open after it.
frmTitle::~frmTitle()
{
    closeAce();
}

void frmTitle::giveCommandsToMainWindow()
{
    if (shell::mdiORVIK* main = shell::mdiORVIK::instance()) {
        // The handler looks the window up when the command comes instead of keeping this, which
        // may be gone by then.
        main->setCommandHandler(QStringLiteral("mnuDelAuthor"), [] {
            if (auto* titles = qobject_cast<frmTitle*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmTitle"))))
                titles->mnuDelAuthor_Click();
        });
    }
}

void frmTitle::LoadTitles()
{
    // Refilling can change the current row. With the selection model silent that does not run
    // ShowTitle, which would overwrite the boxes.
    const QSignalBlocker quiet(flxTitle->selectionModel());
    m_titles->refill();
}

// Offers the authors that the grid does not hold yet, so it has to run again after an author is
// added there. The hint on where authors are made appears only when both list and grid are empty:
// with all authors already in the grid, an empty list needs no hint.
void frmTitle::LoadAuthorList()
{
    dbcAuthor->clear();
    for (const IdName& author : AuthorsNotIn(modMain::gcnMain(), gridAuthors()))
        dbcAuthor->addItem(author.name, author.id);
    dbcAuthor->setCurrentIndex(-1);
    // An empty list says where its authors come from.
    dbcAuthor->setPlaceholderText(dbcAuthor->count() > 0 || !gridAuthors().isEmpty()
                                      ? QString()
                                      : whereEntriesAreMade("author", "mnuAuthor"));
}

QList<int> frmTitle::gridAuthors() const
{
    QList<int> ids;
    for (int row = 0; row < flxAuthor->rowCount(); ++row) {
        const QTableWidgetItem* item = flxAuthor->item(row, 0);
        if (item && item->data(Qt::UserRole).isValid())
            ids << item->data(Qt::UserRole).toInt();
    }
    return ids;
}

// Gives the names as the user saw them, by id. SaveRecord passes them on in Shown beside the words
// chosen for category and publisher.
QHash<int, QString> frmTitle::shownAuthors() const
{
    QHash<int, QString> shown;
    for (int row = 0; row < flxAuthor->rowCount(); ++row) {
        const QTableWidgetItem* id = flxAuthor->item(row, 0);
        const QTableWidgetItem* name = flxAuthor->item(row, 1);
        if (id && name && id->data(Qt::UserRole).isValid())
            shown.insert(id->data(Qt::UserRole).toInt(), name->text());
    }
    return shown;
}

void frmTitle::InitAuthorGrid()
{
    // Cutting the grid to one row would keep the author in the first row, so the contents go
    // first.
    flxAuthor->clearContents();
    flxAuthor->setRowCount(1); // the empty entry row
    flxAuthor->setHorizontalHeaderLabels({QStringLiteral("ID:"), QStringLiteral("Name:")});
    flxAuthor->setColumnWidth(0, 60);
}

// Takes the name from the list of offered authors, so an id that is not offered there is ignored,
// as is one already in the grid. The author fills the empty last row and a new empty row follows:
// with two authors the new one goes to row index 2, and index 3 becomes the entry row.
void frmTitle::AddAuthor(int authorId)
{
    if (gridAuthors().contains(authorId))
        return;
    QString name;
    for (int i = 0; i < dbcAuthor->count(); ++i)
        if (dbcAuthor->itemData(i).toInt() == authorId)
            name = dbcAuthor->itemText(i);
    if (name.isEmpty())
        return;
    const int row = flxAuthor->rowCount() - 1;
    auto* id = new QTableWidgetItem(QString::number(authorId));
    id->setData(Qt::UserRole, authorId);
    flxAuthor->setItem(row, 0, id);
    flxAuthor->setItem(row, 1, new QTableWidgetItem(name));
    flxAuthor->insertRow(flxAuthor->rowCount());
    LoadAuthorList();
}

void frmTitle::RemoveAuthorRow()
{
    const int row = flxAuthor->currentRow();
    // The empty entry row always stays last.
    if (row < 0 || row >= flxAuthor->rowCount() - 1)
        return;
    flxAuthor->removeRow(row);
}

void frmTitle::mnuDelAuthor_Click()
{
    if (ui::MsgBox(QStringLiteral("Delete Author?"), ui::MsgButtons::YesNo, ui::MsgIcon::Information) !=
        ui::MsgAnswer::Yes)
        return;
    RemoveAuthorRow();
}

bool frmTitle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flxAuthor->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (intOprn != ui::EntryMode::Browsing) {
            // The press has not reached the table yet, so the row under the pointer is made
            // current here; RemoveAuthorRow works on the current row.
            const QModelIndex at = flxAuthor->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (at.isValid())
                flxAuthor->setCurrentCell(at.row(), at.column());
            RemoveAuthorRow();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Empties the boxes but not the author grid; callers that want that gone call InitAuthorGrid as
// well. The emptied id makes Edit and Delete do nothing until a title is shown again.
void frmTitle::ClearFields()
{
    txtTitleID->clear();
    txtAceCode->clear();
    for (const TitleField& field : m_fields)
        clearTitleBox(field.box);
    dbcAuthor->setCurrentIndex(-1);
}

// Disables "..." while browsing but does not enable it in the other modes: for a new title the
// count is typed, and Edit enables the button itself. intOprn is not set here; that is left to the
// caller.
void frmTitle::SetButtonState(ui::EntryMode mode)
{
    const bool browsing = !ui::isEntering(mode);
    cmdOprn.setMode(mode);
    if (browsing)
        cmdCopies->setEnabled(false);
    LockFields(browsing);
}

void frmTitle::LockFields(bool locked)
{
    for (const TitleField& field : m_fields)
        lockTitleBox(field.box, locked);
    txtAceCode->setReadOnly(locked);
    dbcAuthor->setEnabled(!locked);
    // Turned the other way round: selecting a row overwrites the boxes through ShowTitle, so the
    // list is shut while they are being filled in.
    flxTitle->setEnabled(locked);
    flxAuthor->setEnabled(!locked);
}

// Reads into a local Title and passes just the id to m_title, whose other fields are gathered from
// the boxes when saving. If the title is gone from the database, the boxes stay empty.
void frmTitle::ShowTitle()
{
    const QModelIndex current = flxTitle->currentIndex();
    if (!current.isValid() || m_titles->recordCount() == 0)
        return;
    ClearFields();
    try {
        const int id = m_titles->idAt(current.row()).toInt();
        Title shown(modMain::gcnMain());
        if (!shown.FindTitle(id))
            return;
        m_title->TitleId = shown.TitleId;
        // Title 42 is shown as "00042"; shownTitleId reads the number back from this text.
        txtTitleID->setText(QStringLiteral("%1").arg(shown.TitleId, 5, 10, QLatin1Char('0')));
        for (const TitleField& field : m_fields)
            field.show(shown);
        QString code;
        shown.StoredCopies(id, &code);
        txtAceCode->setText(code);
        InitAuthorGrid();
        // Fills the grid directly, not through AddAuthor, which would drop an author missing from
        // the list of offered ones.
        for (const IdName& author : TitleAuthors(modMain::gcnMain(), id)) {
            const int row = flxAuthor->rowCount() - 1;
            auto* item = new QTableWidgetItem(QString::number(author.id));
            item->setData(Qt::UserRole, author.id);
            flxAuthor->setItem(row, 0, item);
            flxAuthor->setItem(row, 1, new QTableWidgetItem(author.name));
            flxAuthor->insertRow(flxAuthor->rowCount());
        }
    } catch (const std::exception& error) {
        ui::showFailure(error, kBookTitle);
    }
}

void frmTitle::cmdOprn_Click(int index)
{
    switch (index) {
    case ui::OperationRow::NewIndex:
        ClearFields();
        InitAuthorGrid();
        // Runs after the grid is emptied, so the authors of the title shown before are offered
        // again.
        LoadAuthorList();
        intOprn = ui::EntryMode::Adding;
        SetButtonState(intOprn);
        txtAceCode->setFocus();
        break;
    case ui::OperationRow::EditIndex:
        if (txtTitleID->text().trimmed().isEmpty())
            return;
        intOprn = ui::EntryMode::Editing;
        // Frees txtCopies together with the other boxes, so the lock below has to come after it.
        SetButtonState(intOprn);
        // The grid holds the authors of the shown title by now, so they are left out of the list.
        LoadAuthorList();
        // A stored title's copies change only through "...".
        txtCopies->setReadOnly(true);
        cmdCopies->setEnabled(true);
        break;
    case ui::OperationRow::DeleteIndex:
        if (txtTitleID->text().trimmed().isEmpty())
            return;
        if (ui::MsgBox(QStringLiteral("Delete?"), ui::MsgButtons::YesNo, ui::MsgIcon::Information) != ui::MsgAnswer::Yes)
            return;
        intOprn = ui::EntryMode::Browsing;
        try {
            m_title->TitleId = shownTitleId();
            m_title->DeleteRecord();
        } catch (const std::exception& error) {
            ui::showFailure(error, kBookTitle);
            return;
        }
        ClearFields();
        InitAuthorGrid();
        LoadTitles();
        break;
    case ui::OperationRow::SaveIndex: Save(); break;
    case ui::OperationRow::CancelIndex:
        intOprn = ui::EntryMode::Browsing;
        ClearFields();
        InitAuthorGrid();
        SetButtonState(ui::EntryMode::Browsing);
        break;
    case ui::OperationRow::ExitIndex: close(); break;
    default: break;
    }
}

// A text that is no whole number counts as 0, which Save refuses.
int frmTitle::copiesCount() const
{
    return int(ui::wholeNumberOf(txtCopies->text()).value_or(0));
}

QString frmTitle::aceCode() const
{
    return txtAceCode->text().trimmed();
}

// Two authors give "A & B"; the entry row has no name and is left out. The copies window shows the
// line.
QString frmTitle::authorLine() const
{
    QStringList names;
    for (int row = 0; row < flxAuthor->rowCount(); ++row)
        if (const QTableWidgetItem* item = flxAuthor->item(row, 1); item && !item->text().isEmpty())
            names << item->text();
    return names.join(QStringLiteral(" & "));
}

int frmTitle::shownTitleId() const
{
    return ui::typedIdOf(txtTitleID->text()).value_or(0);
}

// First step of saving: it stores nothing, but checks the boxes one after another, stops at the
// first mistake with the focus on its box, and opens the copies window. SaveRecord does the
// writing when that window is saved.
void frmTitle::Save()
{
    const int id = shownTitleId();
    if (txtTitle->text().isEmpty()) {
        ui::inform(QStringLiteral("Enter Book Title!"), kTitles);
        txtTitle->setFocus();
        return;
    }
    try {
        // The id goes along so that an edited title can be told from the others that bear its
        // name.
        if (TitleNameInUse(modMain::gcnMain(), txtTitle->text(), id)) {
            ui::inform(QStringLiteral("Book with this TitleName already entered"), kBookTitle);
            txtTitle->setFocus();
            return;
        }
        if (!aceCode().isEmpty() && AccessionCodeInUse(modMain::gcnMain(), aceCode(), id)) {
            ui::inform(QStringLiteral("Accession Code already entered"), kBookTitle);
            txtAceCode->setFocus();
            return;
        }
    } catch (const std::exception& error) {
        ui::showFailure(error, kBookTitle);
        return;
    }
    if (aceCode().isEmpty()) {
        ui::inform(QStringLiteral("Enter Accession Code!"), kTitles);
        txtAceCode->setFocus();
        return;
    }
    if (!dbcCategory->currentId().isValid()) {
        ui::inform(QStringLiteral("Select Category!") + missingEntries(*dbcCategory, "book category", "mnuBookCategory"),
               kTitles);
        dbcCategory->setFocus();
        return;
    }
    if (!dbcPublisher->currentId().isValid()) {
        ui::inform(QStringLiteral("Select Publisher!") + missingEntries(*dbcPublisher, "publisher", "mnuPublisher"), kTitles);
        dbcPublisher->setFocus();
        return;
    }
    // A price read only up to its first slip ("12.50.0") would be stored as no price at all.
    if (const QString refusal = ui::typedNumberRefusal(txtPrice); !refusal.isEmpty()) {
        ui::inform(refusal, kTitles);
        txtPrice->setFocus();
        return;
    }
    if (ui::amountOf(txtPrice->text()).value_or(platform::Money()) <= platform::Money()) {
        ui::inform(QString::fromLatin1(kPriceAboveZero), kTitles);
        txtPrice->setFocus();
        return;
    }
    const std::optional<qint64> copies = ui::wholeNumberOf(txtCopies->text());
    // Zero skips this check and falls to the next one, which also empties the box. A text that is
    // no number stands in as 1 and so gets its refusal here. 3000000000 is above zero but over the
    // limit set in the constructor, so it is stopped before copiesCount narrows it to int.
    if (const QString copiesRefusal = ui::typedNumberRefusal(txtCopies); !copiesRefusal.isEmpty() && copies.value_or(1) > 0) {
        ui::inform(copiesRefusal, kTitles);
        txtCopies->setFocus();
        return;
    }
    if (copiesCount() <= 0) {
        ui::inform(QString::fromLatin1(kInvalidCopies), QStringLiteral("Library"));
        txtCopies->clear();
        txtCopies->setFocus();
        return;
    }
    // One copies window at a time: a second Save brings the open one to the front, with the
    // numbers already typed.
    if (m_ace) {
        m_ace->raise();
        return;
    }
    // Made without a parent, so closeAce has to close it, and closing deletes it. It is shown
    // without blocking this window, so the boxes can change while it is open; SaveRecord therefore
    // checks and reads them anew.
    m_ace = new frmTitleAce(*this);
    m_ace->setAttribute(Qt::WA_DeleteOnClose);
    m_ace->show();
}

// Repeats the main checks of Save at the moment of writing. TitleNameInUse may throw; SaveRecord
// calls this inside its try block.
bool frmTitle::ValidateTitle()
{
    if (txtTitle->text().trimmed().isEmpty()) {
        ui::inform(QStringLiteral("Book title can't be left blank!"), kBookTitle);
        txtTitle->setFocus();
        return false;
    }
    if (aceCode().isEmpty()) {
        ui::inform(QStringLiteral("Character code can't be left blank!"), kBookTitle);
        txtAceCode->setFocus();
        return false;
    }
    if (TitleNameInUse(modMain::gcnMain(), txtTitle->text(), shownTitleId())) {
        ui::inform(QStringLiteral("Book with this TitleName already entered"), kBookTitle);
        txtTitle->setFocus();
        return false;
    }
    return true;
}

// Second step of saving, called by the copies window. Each failure returns before the mode
// changes, so both windows stay open with their input and the user can save again; success leaves
// the entry mode and closes the copies window.
void frmTitle::SaveRecord(const QVector<CopyRow>& copies)
{
    // Cancel does not close the copies window, so its Save can still arrive after the entry was
    // given up.
    if (intOprn == ui::EntryMode::Browsing)
        return;
    try {
        if (!ValidateTitle())
            return;
        Title& title = *m_title;
        title.TitleId = shownTitleId();
        for (const TitleField& field : m_fields)
            field.gather(title);
        title.Author = gridAuthors();
        title.Shown = {ui::chosenEntryWords(dbcCategory), ui::chosenEntryWords(dbcPublisher), shownAuthors()};
        // An update also gets the numbers the copies window had read, so that copies stored since
        // can be told apart.
        if (intOprn == ui::EntryMode::Adding)
            title.InsertRecord(aceCode(), copies, title.Copies);
        else
            title.UpdateRecord(aceCode(), copies, title.Copies,
                               m_ace ? std::optional<QStringList>(m_ace->readCopies()) : std::nullopt);
    } catch (const CopiesChangedMeanwhile& changed) {
        // The copies window stays open, listing the copies stored meanwhile
        // and the numbers offered, for Save again.
        ui::inform(QString::fromUtf8(changed.what()), kBookTitle);
        // The count grows with the rows that showCopiesChanged adds: 3 copies and 1 stored
        // meanwhile make 4 of both. Without it cmdSave_Click would find more rows than copies and
        // refuse.
        txtCopies->setText(QString::number(copiesCount() + changed.stored().size()));
        if (m_ace)
            m_ace->showCopiesChanged(changed.stored(), changed.offered());
        return;
    } catch (const CopiesNamedByLoans& named) {
        // Returned loans name copies added here: asked first, and asked again
        // where other loans name them by the time of the answer. No saves
        // nothing, and the title stays open.
        if (ui::MsgBox(QString::fromUtf8(named.what()), ui::MsgButtons::YesNo, ui::MsgIcon::Question, kBookTitle)
            != ui::MsgAnswer::Yes)
            return;
        m_title->agreeToNamingLoans(named.rows());
        // Starts over with the same copies, so the boxes are checked and read again; a new
        // conflict is caught by the inner call.
        SaveRecord(copies);
        return;
    } catch (const TitleTaken& taken) {
        // Stored meanwhile by another workstation: told as Save tells it.
        ui::inform(QString::fromUtf8(taken.what()), kBookTitle);
        (taken.field() == TitleTaken::Name ? static_cast<QWidget*>(txtTitle) : txtAceCode)->setFocus();
        return;
    } catch (const std::exception& error) {
        ui::showFailure(error, kBookTitle);
        return;
    }
    SetButtonState(ui::EntryMode::Browsing);
    intOprn = ui::EntryMode::Browsing;
    closeAce();
    // A separate try block: the title is stored already, so a failing refill must not be taken for
    // a failed save.
    try {
        LoadTitles();
    } catch (const std::exception& error) {
        ui::showFailure(error, kBookTitle);
    }
}

// Changes just the box; the copies are stored with the next save. A negative number passes too:
// with 5 copies "3" gives 8 and "-2" gives 3.
void frmTitle::AddCopies(const QString& answer)
{
    bool ok = false;
    const int more = answer.trimmed().toInt(&ok);
    if (!ok) {
        ui::MsgBox(QStringLiteral("Enter Valid Number"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return;
    }
    txtCopies->setText(QString::number(copiesCount() + more));
}

// Goes to the first title whose key starts with the key of the text, comparing from the top on
// each call, so repeating the same search finds the same row. An empty text looks for the id 0
// instead.
void frmTitle::SearchTitle(const QString& text)
{
    for (int row = 0; row < m_titles->recordCount(); ++row) {
        const bool match = text.isEmpty()
                               ? m_titles->idAt(row).toInt() == 0
                               : db::nameKey(m_titles->index(row, 1).data().toString()).startsWith(db::nameKey(text));
        if (match) {
            flxTitle->scrollTo(m_titles->index(row, 0), QAbstractItemView::PositionAtTop);
            flxTitle->setCurrentIndex(m_titles->index(row, 0));
            // Needed when the found row is already current, since setCurrentIndex then signals no
            // change of row.
            ShowTitle();
            return;
        }
    }
    ui::inform(QStringLiteral("Item not found!"), kBookTitle);
}

void frmTitle::closeAce()
{
    if (m_ace)
        m_ace->close();
}

void frmTitle::closeEvent(QCloseEvent* event)
{
    // The copies window goes first, even if this window then refuses to close.
    closeAce();
    if (intOprn != ui::EntryMode::Browsing) {
        ui::inform(QStringLiteral("Pending operations found. Either save or cancel changes made!"), kBookTitle);
        event->ignore();
        // Brings the window back to its normal size, so a minimized one shows the entry still
        // open.
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        return;
    }
    event->accept();
    QDialog::closeEvent(event);
}

} // namespace library

#include "moc_title_window.cpp"
