/*
 * Holds the helpers the admission tabs build and fill their controls with. The builders create a
 * widget under a given object name and give it the window's common settings. The refill helpers
 * reload lists with signals blocked, so handlers tied to a list do not run and the caller must
 * update whatever depends on it. The converters share one convention between screen and record: a
 * blank field is a null value, and a null value shows as blank.
 */
#include "admission/admission_widgets.h"

#include "admission/admission_lists.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "shell/window_opening.h"
#include "shell/mod_main.h"
#include "students/student_window_parts.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <memory>
#include <vector>

namespace admission::widgets {

const QString kTitle = QStringLiteral("ADMISSION");

AdmissionLists lists()
{
    // The object holds only a reference to the main database, so making one for each call costs
    // little.
    return AdmissionLists(modMain::gcnMain());
}

QLineEdit* lineEdit(QWidget* parent, const char* name)
{
    return named<QLineEdit>(parent, name);
}

QPlainTextEdit* multiLine(QWidget* parent, const char* name)
{
    auto* box = named<QPlainTextEdit>(parent, name);
    // Tab moves on to the next field instead of being typed into the text.
    box->setTabChangesFocus(true);
    box->setFixedHeight(52);
    return box;
}

QComboBox* comboBox(QWidget* parent, const char* name, bool editable)
{
    auto* combo = named<QComboBox>(parent, name);
    combo->setEditable(editable);
    combo->setMinimumContentsLength(12);
    return combo;
}

ui::LookupCombo* lookupCombo(QWidget* parent, const char* name, const db::BoundQuery& query, bool editable,
                             int idColumn, int nameColumn)
{
    auto* combo = named<ui::LookupCombo>(parent, name);
    combo->setEditable(editable);
    combo->setMinimumContentsLength(12);
    // The two column numbers are positions in the query's result. Passing 0 for both, as for the
    // divisions, makes the name its own id.
    combo->setSource(modMain::gcnMain(), query, idColumn, nameColumn);
    return combo;
}

QPushButton* dotsButton(QWidget* parent, const char* name, const QString& tip)
{
    auto* button = named<QPushButton>(parent, name);
    button->setText(QStringLiteral("..."));
    button->setToolTip(tip);
    button->setFixedWidth(28);
    return button;
}

QDateEdit* datePicker(QWidget* parent, const char* name)
{
    QDateEdit* picker = students::makeDatePicker(parent, QString::fromLatin1(name));
    picker->setMinimumDate(QDate(1800, 1, 1));
    return picker;
}

void place(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field, int span)
{
    // A caption takes the given column and the field starts in the next: column 2 puts the label
    // in 2 and the field in 3. With an empty caption the field keeps its column, so it still lines
    // up with the rows around it.
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        grid->addWidget(label, row, column);
    }
    grid->addWidget(field, row, column + 1, 1, span);
}

QRadioButton* choiceIn(QBoxLayout* row, QWidget* frame, const char* name, const QString& caption)
{
    // Radio buttons with the same parent exclude one another, so the frame passed here decides
    // which choices form one group.
    auto* choice = named<QRadioButton>(frame, name);
    choice->setText(caption);
    row->addWidget(choice);
    return choice;
}

QGroupBox* ratingBox(QWidget* parent, const QString& title, const std::array<RatingOption, 3>& options)
{
    auto* box = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(box);
    // Assigning to control stores the new button in the caller's own pointer, which is how the
    // AdmissionControls members get set.
    for (const RatingOption& option : options)
        option.control = choiceIn(row, box, option.name, option.caption);
    return box;
}

QWidget* withButton(QWidget* field, QPushButton* button)
{
    // Created without a parent, so the caller must place the box in a layout. The box takes over
    // both widgets when they are added to its row.
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(button);
    return box;
}

QTableWidget* listGrid(QWidget* parent, const char* name)
{
    auto* grid = named<QTableWidget>(parent, name);
    grid->setColumnCount(2);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Needs the column count set above, since section 1 does not exist before it.
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setMinimumHeight(90);
    return grid;
}

QVariant ratingOf(const std::array<QRadioButton*, 3>& options)
{
    // The position plus one is the rating: the second button checked gives 2. With none checked
    // the result is a null integer, not 0.
    for (int index = 0; index < 3; ++index)
        if (options[static_cast<size_t>(index)]->isChecked())
            return index + 1;
    return QVariant(QMetaType::fromType<int>());
}

void showRating(const std::array<QRadioButton*, 3>& options, const QVariant& rating)
{
    // Clearing first means that a null rating, which reads as 0, or one outside 1 to 3 leaves no
    // button checked. A rating of 3 checks options[2].
    ui::clearChoice({options[0], options[1], options[2]});
    const int value = rating.toInt();
    if (value >= 1 && value <= 3)
        options[static_cast<size_t>(value - 1)]->setChecked(true);
}

void refillFromFirst(ui::LookupCombo* list)
{
    const QSignalBlocker quiet(list);
    list->refill();
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

void refillUnchosen(ui::LookupCombo* list)
{
    // The braces select the overload for several lists; without them this function would call
    // itself.
    refillUnchosen({list});
}

void refillUnchosen(std::initializer_list<ui::LookupCombo*> lists)
{
    // The blockers live in the vector until the function returns, so the lists stay silent through
    // the refill and the resetting after it.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (ui::LookupCombo* list : lists) {
        quiet.push_back(std::make_unique<QSignalBlocker>(list));
        list->setCurrentIndex(-1);
    }
    ui::LookupCombo::refillTogether(lists);
    // A QComboBox that receives entries while empty can choose the first by itself, so the choice
    // is dropped again after the refill.
    for (ui::LookupCombo* list : lists) {
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
}

void setComboText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    // The index is set before the text because setting it overwrites the edit field. Text not in
    // the list gives -1: an editable combo still shows it, a fixed one goes blank.
    combo->setCurrentIndex(index);
    if (combo->isEditable())
        combo->setEditText(text);
}

QString shown(const QVariant& value)
{
    return value.isNull() || !value.isValid() ? QString() : value.toString().trimmed();
}

QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

QVariant textOf(const QString& text)
{
    // Blanks alone count as no entry: "  abc " is stored as "abc", and "   " as null.
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? nullText() : QVariant(trimmed);
}

void DropDownLookup::showPopup()
{
    // The hook runs before the list opens, so it can still change the entries about to be shown.
    // It may be left unset.
    if (beforeDropDown)
        beforeDropDown();
    ui::LookupCombo::showPopup();
}

void openCodeTable(const QString& name, bool modal)
{
    shell::openWindowByName(name, modal ? shell::ShowMode::Modal : shell::ShowMode::Modeless);
}

void failed(const std::exception& error)
{
    ui::showFailure(error, kTitle, ui::MsgIcon::Critical);
}

} // namespace admission::widgets
