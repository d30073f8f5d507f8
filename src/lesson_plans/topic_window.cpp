/*
 * Shows one lesson topic at a time, with its class, subject, title and notes, and lets it be
 * added, found, edited or deleted. The buttons come in through cmdOprn_Click, and the operations
 * keep m_mode, the usable buttons and the locked frames in step. A topic is loaded by
 * lookUpTypedId and Showrecord, and collected again by entry for SaveRecord, which hands it to the
 * functions of topics.cpp and shows their failures. An edit needs a topic found first, because the
 * id it is stored under is copied from the id box when the edit starts.
 */
#include "lesson_plans/topic_window.h"

#include "lesson_plans/topics.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/record_navigator.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>

namespace lesson_plans {

namespace {

const QString kErrorTitle = QStringLiteral("TOPICS");
// Longest note in characters. Both kinds of box keep to it, the single-line ones through
// setMaxLength and the others by cutting the text when it changes.
constexpr int kNoteLength = 150;

// The position of an entry in kNoteBoxes is the index used for notes, noteText and
// TopicRecord::notes, and it must agree with noteColumns(): index 5 is txtreccap here and trecap
// there. Reordering one list without the other would store notes under the wrong column.
struct NoteBox {
    const char* name;
    const char* caption;
    bool singleLine;
    int column; // 0 left, 1 right
};

// In the table's column order.
const NoteBox kNoteBoxes[kNoteCount] = {
    {"txtaims", "Aims &&        Objectives :", false, 0},
    {"txtresources", "Resources :", false, 0},
    {"txtsyllabus", "Syllabus && Book   Reference :", false, 0},
    {"txtadmin", "Administration :", true, 1},
    {"txtkeywords", "Key Words :", false, 0},
    {"txtreccap", "Recap :", false, 0},
    {"txtoverview", "Overview :", false, 1},
    {"txtprocedure", "Procedure :", false, 1},
    {"txtlimited", "Limited Ability /   Extension Work :", true, 0},
    {"txtSummary", "Summary :", false, 1},
    {"txtrecords", "Written Records :", false, 1},
    {"txthomework", "Homework :", false, 1},
};
// Top to bottom in each column.
const int kLeftColumn[] = {0, 1, 2, 4, 8, 5};
// The two arrays hold indexes into kNoteBoxes and together name each of 0 to 11 once. A number
// left out would leave a box that is made but never placed in the grid.
const int kRightColumn[] = {3, 6, 7, 9, 10, 11};

// A caption whose "&&" shows one ampersand; the runs of blanks wrap it.
QLabel* noteLabel(const char* caption, QWidget* parent)
{
    QString text = QString::fromLatin1(caption);
    // A QLabel without a buddy draws an ampersand as it stands, so the doubled one is reduced
    // here. simplified() then cuts each run of blanks to one, "Aims &&        Objectives :"
    // becoming "Aims & Objectives :", and word wrap breaks the line within 110 pixels.
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    auto* label = new QLabel(text.simplified(), parent);
    label->setWordWrap(true);
    label->setMaximumWidth(110);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

// Hands each key to EnterToTab and returns it as that call leaves it. Given to the single-line
// boxes only, since Enter in a QPlainTextEdit has to start a new line.
void enterMovesOn(QLineEdit* box)
{
    ui::attachKeyFilter(box, [](int key) {
        modMain::EnterToTab(key);
        return key;
    });
}

} // namespace

frmTopicDetails::frmTopicDetails(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTopicDetails"));
    ui::feedsTable(this, QStringLiteral("Topic"));
    setWindowTitle(QStringLiteral("Topic Details"));
    // Nothing of an entry survives the window's closing.
    setAttribute(Qt::WA_DeleteOnClose);
    db::Database& database = modMain::gcnMain();

    fmeHeader = new QGroupBox(this);
    fmeHeader->setObjectName(QStringLiteral("fmeHeader"));
    cmbClass = new ui::LookupCombo(fmeHeader);
    cmbClass->setObjectName(QStringLiteral("cmbClass"));
    cmbClass->setSource(database, classListQuery());
    cmbSubject = new ui::LookupCombo(fmeHeader);
    cmbSubject->setObjectName(QStringLiteral("cmbSubject"));
    // The subjects are not listed yet: the query needs a class, which cmbClass_Click and
    // Showrecord supply before they refill the box.
    cmbSubject->setSource(database, classSubjectsQuery(database));
    for (QComboBox* box : {static_cast<QComboBox*>(cmbClass), static_cast<QComboBox*>(cmbSubject)}) {
        box->setMinimumWidth(180);
        // A class or subject is picked from the list only.
        ui::attachKeyFilter(box, [](int) { return 0; });
    }
    auto* header = new QHBoxLayout(fmeHeader);
    header->addWidget(new QLabel(QStringLiteral("Class :"), fmeHeader));
    header->addWidget(cmbClass);
    header->addSpacing(20);
    header->addWidget(new QLabel(QStringLiteral("Subject :"), fmeHeader));
    header->addWidget(cmbSubject);
    header->addStretch();

    // The id box stands outside the topic frame, so it stays usable while the frame is locked.
    txttopicid = new QLineEdit(this);
    txttopicid->setObjectName(QStringLiteral("txttopicid"));
    txttopicid->setMaxLength(8);
    txttopicid->setMaximumWidth(100);
    // Read-only except in find mode: FindRecord frees the box, and a topic found or a cancel locks
    // it again.
    txttopicid->setReadOnly(true);
    txttopicid->setToolTip(QStringLiteral("Type 'Topic Id' and press Enter to display details"));
    ui::attachKeyFilter(txttopicid, [this](int key) { return modMain::SignedNumberKeyFilter(key, txttopicid->text()); });
    txttopicid->installEventFilter(this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();

    fmeTopic = new QGroupBox(this);
    fmeTopic->setObjectName(QStringLiteral("fmeTopic"));
    txtTitle = new QLineEdit(fmeTopic);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setMaxLength(50);
    enterMovesOn(txtTitle);
    auto* grid = new QGridLayout(fmeTopic);
    grid->addWidget(new QLabel(QStringLiteral("Topic Title :"), fmeTopic), 0, 0, Qt::AlignRight);
    grid->addWidget(txtTitle, 0, 1, 1, 3);
    for (int i = 0; i < kNoteCount; ++i) {
        const NoteBox& box = kNoteBoxes[i];
        if (box.singleLine) {
            auto* line = new QLineEdit(fmeTopic);
            line->setMaxLength(kNoteLength);
            enterMovesOn(line);
            notes[i] = line;
        } else {
            auto* text = new QPlainTextEdit(fmeTopic);
            text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            text->setTabChangesFocus(true);
            text->setFixedHeight(52);
            // QPlainTextEdit has no length limit of its own. setPlainText sends textChanged again,
            // but the second call ends at the test: 160 characters pasted are cut to 150, and 150
            // is not above 150.
            connect(text, &QPlainTextEdit::textChanged, text, [text] {
                if (text->toPlainText().size() > kNoteLength)
                    text->setPlainText(text->toPlainText().left(kNoteLength));
            });
            notes[i] = text;
        }
        notes[i]->setObjectName(QString::fromLatin1(box.name));
    }
    // The boxes whose names differ from their columns'.
    ui::feedsColumn(txtTitle, QStringLiteral("Topic"), QStringLiteral("ttopicname"));
    ui::feedsColumn(notes[3], QStringLiteral("Topic"), QStringLiteral("tadministration"));
    ui::feedsColumn(notes[5], QStringLiteral("Topic"), QStringLiteral("trecap"));
    ui::feedsColumn(notes[10], QStringLiteral("Topic"), QStringLiteral("trecord"));
    // Grid row 0 holds the title, so the notes start one row down. For row 4 the left side takes
    // note 8 (txtlimited) and the right side note 10 (txtrecords), both in grid row 5.
    for (int row = 0; row < 6; ++row) {
        grid->addWidget(noteLabel(kNoteBoxes[kLeftColumn[row]].caption, fmeTopic), row + 1, 0);
        grid->addWidget(notes[kLeftColumn[row]], row + 1, 1);
        grid->addWidget(noteLabel(kNoteBoxes[kRightColumn[row]].caption, fmeTopic), row + 1, 2);
        grid->addWidget(notes[kRightColumn[row]], row + 1, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    mshshow = new QTableWidget(this);
    mshshow->setObjectName(QStringLiteral("mshshow"));
    mshshow->setColumnCount(2);
    mshshow->horizontalHeader()->hide();
    mshshow->verticalHeader()->hide();
    mshshow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshshow->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshshow->setSelectionMode(QAbstractItemView::SingleSelection);
    mshshow->horizontalHeader()->setStretchLastSection(true);
    // As a popup the table is a window of its own that closes on a click outside it. It therefore
    // stays out of the layout, and showTopicList has to place it in global coordinates.
    mshshow->setWindowFlags(Qt::Popup);
    mshshow->installEventFilter(this);
    mshshow->hide();
    connect(mshshow, &QTableWidget::cellClicked, this, [this] { mshshow_Click(); });

    pctToolBtn = new QWidget(this);
    pctToolBtn->setObjectName(QStringLiteral("pctToolBtn"));
    auto* buttons = new QHBoxLayout(pctToolBtn);
    buttons->setContentsMargins(0, 0, 0, 0);
    using Role = ui::OperationRow::Role;
    const struct {
        int index;
        const char* caption;
        QStyle::StandardPixmap icon;
        const char* tip;
        Role role;
    } strip[] = {{New, "&New", QStyle::SP_FileIcon, "Click to Add a new Record", Role::New},
                 {Edit, "&Edit", QStyle::SP_FileDialogDetailedView, "Click to Edit the record", Role::Edit},
                 {Delete, "&Delete", QStyle::SP_TrashIcon, "Click to Delete the Record", Role::Delete},
                 {Save, "&Save", QStyle::SP_DialogSaveButton, "Click to Save the Record", Role::Save},
                 {Cancel, "&Cancel", QStyle::SP_DialogCancelButton, "Click to Cancel the entry", Role::Cancel},
                 {Exit, "E&xit", QStyle::SP_DialogCloseButton, "", Role::Exit},
                 {Find, "&Find", QStyle::SP_FileDialogContentsView, "", Role::Other}};
    // Exit stands before Find in the strip, but Find keeps the index before Exit's.
    QPushButton* made[std::size(strip)] = {};
    // Filled by Operation value and not by place in the strip: Exit, the sixth entry, goes to slot
    // 6, and Find, the seventh, to slot 5.
    Role roles[std::size(strip)] = {};
    for (const auto& button : strip) {
        roles[button.index] = button.role;
        const QByteArray name = "cmdOprn" + QByteArray::number(button.index);
        made[button.index] =
            ui::addCommandButton(pctToolBtn, buttons, name.constData(), QString::fromLatin1(button.caption), button.icon);
        made[button.index]->setToolTip(QString::fromLatin1(button.tip));
        // Captured by value, because the strip is a local array that is gone by the time a button
        // is clicked.
        const int index = button.index;
        connect(made[index], &QPushButton::clicked, this, [this, index] { cmdOprn_Click(index); });
    }
    // A second pass in index order, so that cmdOprn[Find] in SetButtonState reaches the Find
    // button. Appending in the loop above would put Exit at 5 and Find at 6.
    for (size_t index = 0; index < std::size(strip); ++index)
        cmdOprn.append(made[index], roles[index]);

    auto* idRow = new QHBoxLayout;
    idRow->addWidget(new QLabel(QStringLiteral("Topic ID :"), this));
    idRow->addWidget(txttopicid);
    idRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fmeHeader);
    layout->addLayout(idRow);
    layout->addWidget(fmeTopic, 1);
    layout->addWidget(pctToolBtn);

    // activated is sent only when the user picks an entry, not when code changes the index.
    // Showrecord therefore refills the subjects itself.
    connect(cmbClass, &QComboBox::activated, this, [this] { cmbClass_Click(); });

    QWidget::setTabOrder(cmbClass, cmbSubject);
    QWidget::setTabOrder(cmbSubject, txttopicid);
    QWidget::setTabOrder(txttopicid, txtTitle);
    QWidget* previous = txtTitle;
    // Tab runs down the left column and then down the right one, not across the grid rows. Each
    // box is chained to the one before it, so previous has to move on with every step.
    for (const int* column : {kLeftColumn, kRightColumn})
        for (int row = 0; row < 6; ++row) {
            QWidget::setTabOrder(previous, notes[column[row]]);
            previous = notes[column[row]];
        }

    // Opening: the classes listed, nothing shown, both frames locked.
    try {
        // Caught here because an exception leaving the constructor would keep the window from
        // opening at all; this way it opens with the failure shown.
        cmbClass->refill();
        cmbClass->setCurrentIndex(-1);
    } catch (const std::exception& error) {
        ui::showFailure(error, kErrorTitle, ui::MsgIcon::Critical);
    }
    SetButtonState(Browsing);
    setFramesEnabled(false);
}

// A box that is no QLineEdit is taken for a QPlainTextEdit without a further check, so notes must
// not hold a third kind of widget.
QString frmTopicDetails::noteText(int index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(notes[index]))
        return line->text();
    return static_cast<QPlainTextEdit*>(notes[index])->toPlainText();
}

// Text beyond kNoteLength is cut in both kinds of box, by the line's maximum length or by the
// textChanged handler set up in the constructor.
void frmTopicDetails::setNoteText(int index, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(notes[index]))
        line->setText(text);
    else
        static_cast<QPlainTextEdit*>(notes[index])->setPlainText(text);
}

// The index is an Operation value, the same number that ends the button's object name; other
// numbers do nothing.
void frmTopicDetails::cmdOprn_Click(int index)
{
    switch (index) {
    case New: NewRecord(); break;
    case Edit: EditRecord(); break;
    case Delete: DeleteRecord(); break;
    case Save: SaveRecord(); break;
    case Cancel: CancelOperation(); break;
    case Find: FindRecord(); break;
    case Exit: CloseRecord(); break;
    default: break;
    }
}

// Changes the buttons only. m_mode is set by the callers, which have to keep the two in agreement.
void frmTopicDetails::SetButtonState(Mode mode)
{
    // Finding: only Cancel, which ends the search.
    if (mode == Finding) {
        cmdOprn.enableOnly({ui::OperationRow::Role::Cancel});
        return;
    }
    cmdOprn.setMode(mode == Browsing ? ui::EntryMode::Browsing
                                     : (mode == Editing ? ui::EntryMode::Editing : ui::EntryMode::Adding));
    // Find has the role Other, so its state is set here by hand. A topic can be looked for only
    // while no entry is open.
    cmdOprn[Find]->setEnabled(mode == Browsing);
}

void frmTopicDetails::setFramesEnabled(bool enabled)
{
    fmeHeader->setEnabled(enabled);
    fmeTopic->setEnabled(enabled);
}

// Empties what is shown but leaves m_mode, the frames and Text1 alone. The kept class and subject
// are forgotten too, since chosenId could otherwise still answer with the ids of a topic no longer
// on show.
void frmTopicDetails::Clearfields()
{
    txttopicid->clear();
    txtTitle->clear();
    for (int i = 0; i < kNoteCount; ++i)
        setNoteText(i, QString());
    for (ui::LookupCombo* box : {cmbClass, cmbSubject}) {
        m_kept.forget(box);
        box->setCurrentIndex(-1);
    }
}

QVariant frmTopicDetails::chosenId(const ui::LookupCombo* box) const
{
    return m_kept.idOf(box);
}

void frmTopicDetails::cmbClass_Click()
{
    // Another class chosen: a subject kept for the one shown goes too.
    m_kept.forget(cmbSubject);
    try {
        // Fills the one placeholder of classSubjectsQuery with the class just picked; the refill
        // then reads that class's subjects.
        cmbSubject->setFilterValues({cmbClass->currentId().toInt()});
        cmbSubject->refill();
    } catch (const std::exception& error) {
        ui::showFailure(error, kErrorTitle, ui::MsgIcon::Critical);
    }
    // The earlier choice belonged to the former class. With no subject chosen, ValidateEntry
    // refuses a save until one is picked from the new list.
    cmbSubject->setCurrentIndex(-1);
}

// Text1 may still hold the id of an earlier topic. It does not count here, because insertTopic
// draws a new id and writes it over the one entry() read.
void frmTopicDetails::NewRecord()
{
    Clearfields();
    setFramesEnabled(true);
    m_mode = Entering;
    SetButtonState(m_mode);
    cmbClass->setFocus();
}

void frmTopicDetails::EditRecord()
{
    // An empty id box means no topic is shown. The user is taken to find mode instead, and has to
    // press Edit again once a topic is found.
    if (txttopicid->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("First Find a topic to Edit"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Topic"));
        FindRecord();
        return;
    }
    // Fixes the id the update will go to; entry() reads it from Text1 and not from the id box.
    Text1->setText(txttopicid->text());
    txttopicid->setReadOnly(true);
    setFramesEnabled(true);
    m_mode = Editing;
    SetButtonState(m_mode);
}

void frmTopicDetails::DeleteRecord()
{
    if (txttopicid->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("First Find a topic to Delete"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Delete Topic"));
        FindRecord();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Delete the record (Y/N)?"), ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return;
    // deleteTopic refuses a topic that a plan still names. The refusal is shown as a message and
    // the topic stays on show, as the fields are cleared only after a delete that ran.
    if (!ui::runShowingFailure([this] { deleteTopic(modMain::gcnMain(), txttopicid->text().trimmed().toInt()); },
                               kErrorTitle, ui::MsgIcon::Critical))
        return;
    Clearfields();
    SetButtonState(Browsing);
}

// Stops at the first thing wanting, in the order class, subject, title, and puts the focus there.
// Asking chosenId lets a kept class or subject pass although its list no longer offers it. A title
// of blanks alone counts as empty.
bool frmTopicDetails::ValidateEntry()
{
    const auto refuse = [](const char* text, QWidget* box) {
        ui::MsgBox(QString::fromLatin1(text), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        box->setFocus();
        return false;
    };
    if (!chosenId(cmbClass).isValid())
        return refuse("Please select a class", cmbClass);
    if (!chosenId(cmbSubject).isValid())
        return refuse("Please select a subject", cmbSubject);
    if (txtTitle->text().trimmed().isEmpty())
        return refuse("Title can't be left blank!", txtTitle);
    return true;
}

// The class and subject go along both as ids and as the words on show, so that the save can tell
// whether a number has meanwhile been given to another class or subject. The notes are added in
// index order, which is the order of noteColumns().
TopicRecord frmTopicDetails::entry() const
{
    TopicRecord topic;
    topic.id = Text1->text().toInt();
    topic.title = txtTitle->text();
    topic.classId = chosenId(cmbClass).toInt();
    topic.subjectId = chosenId(cmbSubject).toInt();
    topic.className = ui::chosenEntryWords(cmbClass);
    topic.subjectName = ui::chosenEntryWords(cmbSubject);
    for (int i = 0; i < kNoteCount; ++i)
        topic.notes << noteText(i);
    return topic;
}

void frmTopicDetails::SaveRecord()
{
    // Being a public slot, this can be called with no entry open; there is then nothing to save.
    if (m_mode != Entering && m_mode != Editing)
        return;
    if (!ValidateEntry())
        return;
    TopicRecord topic = entry();
    TopicSave saved = TopicSave::Saved;
    const bool ran = ui::runShowingFailure(
        [&] {
            db::Database& database = modMain::gcnMain();
            // insertTopic writes the new id into topic, while an update keeps the one taken from
            // Text1. Either way topic.id is the stored id when the boxes are set below.
            saved = m_mode == Entering ? insertTopic(database, topic) : updateTopic(database, topic);
        },
        kErrorTitle, ui::MsgIcon::Critical);
    if (!ran)
        return; // the entry stays open
    if (saved == TopicSave::Duplicate) {
        ui::MsgBox(QStringLiteral("Same Title Exist For Same Class and Subject"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Information, QStringLiteral("Halverin"));
        txtTitle->setFocus();
        return; // the entry stays open for the title to be changed
    }
    txttopicid->setText(QString::number(topic.id));
    Text1->setText(QString::number(topic.id));
    // The saved topic stays on show with its id, so Edit or Delete can follow without another
    // search.
    m_mode = Browsing;
    SetButtonState(Browsing);
    setFramesEnabled(false);
}

// Ends adding, editing and finding alike. The form is emptied and the stored topic is not brought
// back, so after a cancelled edit it has to be found again.
void frmTopicDetails::CancelOperation()
{
    Clearfields();
    mshshow->setRowCount(0);
    hideTopicList();
    m_mode = Browsing;
    SetButtonState(Browsing);
    txttopicid->setReadOnly(true);
    setFramesEnabled(false);
}

// Only the id box is freed; the frames stay locked during the search. A topic already on show
// remains until another is found or the list is opened.
void frmTopicDetails::FindRecord()
{
    m_mode = Finding;
    SetButtonState(m_mode);
    setFramesEnabled(false);
    txttopicid->setReadOnly(false);
    txttopicid->setFocus();
}

void frmTopicDetails::CloseRecord()
{
    close();
}

// Fills everything but the id box, which lookUpTypedId sets. Failures of the database are left to
// that caller, which runs this under runShowingFailure.
void frmTopicDetails::Showrecord(int id)
{
    hideTopicList();
    const std::optional<TopicRecord> topic = findTopic(modMain::gcnMain(), id);
    if (!topic)
        return;
    txtTitle->setText(topic->title);
    // value(i) gives an empty text where the record holds fewer notes, so no box keeps the text of
    // the topic shown before.
    for (int i = 0; i < kNoteCount; ++i)
        setNoteText(i, topic->notes.value(i));
    for (ui::LookupCombo* box : {cmbClass, cmbSubject})
        m_kept.forget(box);
    // If a topic names class 7 and the list has no 7, selectId fails and the box shows the topic's
    // className while 7 is kept as its id. A later save then stores 7 again unless another class
    // is picked.
    if (!cmbClass->selectId(topic->classId))
        m_kept.show(cmbClass, topic->className, topic->classId);
    // The list must hold the subjects of this topic's class before one is selected. With another
    // class's subjects still listed, a valid subject could be taken for one that is gone.
    cmbSubject->setFilterValues({topic->classId});
    cmbSubject->refill();
    if (!cmbSubject->selectId(topic->subjectId))
        m_kept.show(cmbSubject, topic->subjectName, topic->subjectId);
}

// Serves both Enter in the id box and a pick from the topic list. It works in find mode only, so
// both have to arrive here with m_mode still Finding.
void frmTopicDetails::lookUpTypedId()
{
    if (m_mode != Finding)
        return;
    // A text that is no id finds nothing.
    const int id = ui::typedIdOf(txttopicid->text()).value_or(0);
    ui::runShowingFailure(
        [&] {
            // Asked before Showrecord, which returns without a word when the id is unknown; the
            // message below depends on this test.
            if (findTopic(modMain::gcnMain(), id)) {
                txttopicid->setText(QString::number(id));
                Showrecord(id);
                m_mode = Browsing;
                SetButtonState(Browsing);
                txttopicid->setReadOnly(true);
                return;
            }
            ui::MsgBox(QStringLiteral("Topic Id not found"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            // The mode stays Finding and the id box is emptied, so another id can be typed at
            // once.
            Clearfields();
            txttopicid->setFocus();
        },
        kErrorTitle, ui::MsgIcon::Critical);
}

void frmTopicDetails::showTopicList()
{
    if (m_mode != Finding)
        return;
    // The list opens on an empty form, so no earlier topic stands beside it while a new one is
    // being picked.
    Clearfields();
    if (!mshshow->isHidden())
        return;
    ui::runShowingFailure(
        [this] {
            const QVector<TopicTitle> topics = topicTitles(modMain::gcnMain());
            mshshow->setRowCount(int(topics.size()));
            for (int row = 0; row < topics.size(); ++row) {
                mshshow->setItem(row, 0, new QTableWidgetItem(QString::number(topics.at(row).id)));
                auto* title = new QTableWidgetItem(topics.at(row).title);
                title->setTextAlignment(Qt::AlignCenter);
                mshshow->setItem(row, 1, title);
            }
        },
        kErrorTitle, ui::MsgIcon::Critical);
    // The title column stretches over what the first leaves. With the id box 100 pixels wide the
    // first column takes 176, and the title column gets about the width of the title box.
    mshshow->setColumnWidth(0, txttopicid->width() + 76);
    mshshow->resize(txttopicid->width() + txtTitle->width() + 76, 220);
    mshshow->move(txttopicid->mapToGlobal(QPoint(0, txttopicid->height())));
    mshshow->show();
    // Makes the first row current, so that Enter can pick it without an arrow key.
    if (mshshow->rowCount() > 0)
        mshshow->setCurrentCell(0, 0);
    mshshow->setFocus();
}

void frmTopicDetails::hideTopicList()
{
    mshshow->hide();
}

// Reached by a click on a row and by Enter in the list. With no row to pick it only closes the
// list, and find mode goes on.
void frmTopicDetails::mshshow_Click()
{
    if (mshshow->rowCount() == 0 || mshshow->currentRow() < 0) {
        hideTopicList();
        return;
    }
    txttopicid->setText(mshshow->item(mshshow->currentRow(), 0)->text());
    txttopicid->setReadOnly(true);
    hideTopicList();
    // Has to come before the mode is changed, because lookUpTypedId does nothing unless m_mode is
    // Finding.
    lookUpTypedId();
    m_mode = Browsing;
    SetButtonState(Browsing);
}

bool frmTopicDetails::eventFilter(QObject* watched, QEvent* event)
{
    // The double-click is taken in every mode, so it does not select text in the box, but
    // showTopicList opens the list only in find mode.
    if (watched == txttopicid && event->type() == QEvent::MouseButtonDblClick) {
        showTopicList();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == txttopicid) {
        if (key == Qt::Key_Escape) {
            hideTopicList();
            return true;
        }
        // Enter and Down have a meaning of their own only while finding; in the other modes they
        // pass on to the usual handling.
        if (m_mode == Finding && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            lookUpTypedId();
            return true;
        }
        if (m_mode == Finding && key == Qt::Key_Down) {
            showTopicList();
            return true;
        }
    } else if (watched == mshshow) {
        if (key == Qt::Key_Escape) {
            hideTopicList();
            return true;
        }
        // cellClicked covers the mouse only, so Enter in the list is sent to the same handler
        // here.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            mshshow_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lesson_plans

#include "moc_topic_window.cpp"
