#pragma once

#include "platform/db/database_fwd.h"
#include "staff/teachers.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QTableView;
class QWidget;

namespace ui {
class QueryTableModel;
}

namespace staff {

// Where the teacher pickers of the staff windows differ.
struct TeacherPickerSettings {
    QString notFoundTitle;  // title of "Teacher not found!"
    QString errorTitle;     // title of a failed search or look-up
    int listWidth = 0;      // pixels; 0: as wide as the code and name boxes together
    // Whether a change of the code box searches (the class-teacher window: only with a division chosen).
    std::function<bool()> searchOnChange = [] { return true; };
    bool searchOnDoubleClick = false;
    // The searched text is the code box's text trimmed (otherwise as it stands).
    bool trimSearchText = false;
    // A row taken from the list is then looked up as Enter in the code box
    // does (otherwise it only fills the boxes).
    bool pickLooksUp = false;
    // Runs before each search; a throw fails the search (shown, list left as it was).
    std::function<void()> beforeSearch;
};

// The teacher code box of a window with its drop-down list (flxTeacher) of
// the teachers whose other names begin with what is typed. Typed letters come
// out as capitals; Enter looks the code up; Down arrow opens the list; Escape
// closes it; a click or Enter on a row takes that teacher into the boxes.
class TeacherPicker : public QObject {
    Q_OBJECT
public:
    TeacherPicker(db::Database& database, QLineEdit* codeBox, QLineEdit* nameBox, QLineEdit* shortNameBox,
                  TeacherPickerSettings settings, QWidget* window);

    QTableView* list() const { return m_list; }
    bool isListShown() const;
    // The height of the shown list in pixels, which the window leaves room for below the code box.
    int listHeight() const;
    void showList();
    void hideList();

    // Lists the teachers whose other names begin with the text; hides a list
    // that finds nobody. A failure is shown and leaves the list as it was.
    void FillTeacherList(const QString& text);
    // The list button of a window: the list shown and filled from the code box.
    void searchFromButton();
    // Enter in the code box: the typed code looked up; the boxes filled and the
    // list hidden, or "Teacher not found!" with the name box emptied.
    std::optional<Teacher> lookUp();
    // Writes a code into the box without starting a search.
    void setCodeSilently(const QString& code);
    // Shows the employee in the boxes (code, name, short name) without starting a search.
    void showTeacher(const Teacher& teacher);
    // Whether the typed code is that of the employee the boxes last showed
    // (found on Enter, taken from the list or shown by the window).
    bool showsEmployeeOf(const QString& typedCode) const;
    // The name the boxes showed of that employee (Teacher::name), which a
    // save checks the code still belongs to; empty when they showed another.
    QString shownName(const QString& typedCode) const;
    // Takes the list's current row into the boxes (and looks it up when the
    // window asks for it).
    void takeCurrentRow();

signals:
    void teacherFound(const staff::Teacher& teacher);
    void teacherNotFound();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void codeChanged();
    // The code column as wide as the code box, the name column the rest of the
    // list; a fill replaces the columns, so this runs after each.
    void sizeColumns();
    void openListFromKeyboard();
    QString searchText() const;
    Teacher teacherAtRow(int row) const;

    db::Database& m_database;
    QLineEdit* m_codeBox;
    QLineEdit* m_nameBox;
    QLineEdit* m_shortNameBox;
    TeacherPickerSettings m_settings;
    QWidget* m_window;
    QTableView* m_list = nullptr;
    ui::QueryTableModel* m_model = nullptr;
    // The code of the employee the boxes last showed, in its stored form; empty when none.
    QString m_shownCode;
    QString m_shownName;
};

} // namespace staff
