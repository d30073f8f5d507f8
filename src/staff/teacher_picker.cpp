/*
 * Ties three boxes owned by a window to a drop-down table of teachers. A change of the code box, a
 * double click, the Down arrow or a button call shows the list and refills it through
 * FillTeacherList; a picked row comes back through takeCurrentRow, and Enter in the code box goes
 * to lookUp. Both of these record the employee shown in m_shownCode and m_shownName, which
 * showsEmployeeOf and shownName later compare with a typed code. Writes to the code box from here
 * go through setCodeSilently, or they would start another search.
 */
#include "staff/teacher_picker.h"

#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/query_table_model.h"
#include "shell/shared_procedures.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>

namespace staff {

namespace {

constexpr int kShownRows = 8;

} // namespace

TeacherPicker::TeacherPicker(db::Database& database, QLineEdit* codeBox, QLineEdit* nameBox,
                             QLineEdit* shortNameBox, TeacherPickerSettings settings, QWidget* window)
    : QObject(window), m_database(database), m_codeBox(codeBox), m_nameBox(nameBox), m_shortNameBox(shortNameBox),
      m_settings(std::move(settings)), m_window(window)
{
    m_model = new ui::QueryTableModel(this);
    m_list = new QTableView(window);
    m_list->setObjectName(QStringLiteral("flxTeacher"));
    m_list->setModel(m_model);
    m_list->horizontalHeader()->hide();
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setWordWrap(false);
    // One line a teacher, all rows alike, so the list shows its rows whole.
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    m_list->hide();

    // Keys 13 and 27 are Enter and Escape; both are handled here and give 0 instead of a
    // character.
    ui::attachKeyFilter(m_codeBox, [this](int key) {
        if (key == 13) {
            lookUp();
            return 0;
        }
        if (key == 27) {
            hideList();
            m_codeBox->setFocus();
            return 0;
        }
        return modMain::UpperKey(key);
    });
    connect(m_codeBox, &QLineEdit::textChanged, this, [this] { codeChanged(); });
    // A window emptying the name box shows no employee any more.
    connect(m_nameBox, &QLineEdit::textChanged, this, [this](const QString& name) {
        if (name.isEmpty()) {
            m_shownCode.clear();
            m_shownName.clear();
        }
    });
    m_codeBox->installEventFilter(this);
    m_list->installEventFilter(this);
    connect(m_list, &QTableView::clicked, this, [this] { takeCurrentRow(); });
}

bool TeacherPicker::isListShown() const
{
    return m_list->isVisible();
}

void TeacherPicker::showList()
{
    // Under the code box, over whatever the window shows there.
    const QPoint below = m_codeBox->mapTo(m_window, QPoint(0, m_codeBox->height()));
    // Without a set width the list ends at the right edge of the name box: a code box starting at
    // 100 and a name box ending at 460 give 360 pixels.
    const int width = m_settings.listWidth > 0 ? m_settings.listWidth
                                               : m_nameBox->mapTo(m_window, QPoint(m_nameBox->width(), 0)).x() - below.x();
    // The geometry comes before sizeColumns, which reads the list's width.
    m_list->setGeometry(below.x(), below.y(), width, listHeight());
    sizeColumns();
    m_list->show();
    m_list->raise();
}

int TeacherPicker::listHeight() const
{
    // Eight rows of 22 pixels with a frame of 1 give 8 * 22 + 2 = 178.
    return m_list->verticalHeader()->defaultSectionSize() * kShownRows + 2 * m_list->frameWidth();
}

void TeacherPicker::sizeColumns()
{
    // A fill replaces the list's columns, so their widths are set again after each.
    m_list->setColumnWidth(0, m_codeBox->width());
    // A list of 360 pixels beside a code box of 80 gives 360 - 80 - 24 = 256; a narrow list still
    // gets 80.
    m_list->setColumnWidth(1, qMax(80, m_list->width() - m_codeBox->width() - 24));
}

void TeacherPicker::hideList()
{
    m_list->hide();
}

QString TeacherPicker::searchText() const
{
    return m_settings.trimSearchText ? m_codeBox->text().trimmed() : m_codeBox->text();
}

void TeacherPicker::FillTeacherList(const QString& text)
{
    ui::runShowingFailure(
        [&] {
            // Runs inside the guarded block and before the model is touched, so a throw here keeps
            // the old rows.
            if (m_settings.beforeSearch)
                m_settings.beforeSearch();
            m_model->setSource(m_database, teachersByNamePrefix(m_database, text), -1, {0, 1, 2});
            m_model->refill();
            // Column 2 stays in the model for teacherAtRow and is only hidden from view.
            m_list->setColumnHidden(2, true);
            sizeColumns();
            if (m_model->recordCount() == 0)
                hideList();
            else
                m_list->selectRow(0);
        },
        m_settings.errorTitle, ui::MsgIcon::Critical);
}

void TeacherPicker::searchFromButton()
{
    // Shown before the fill, since a fill that finds nobody hides the list again; the other order
    // would leave an empty list open.
    showList();
    FillTeacherList(searchText());
}

void TeacherPicker::codeChanged()
{
    // Called without a test for an empty function, so a window that replaces the default must
    // supply a callable one.
    if (!m_settings.searchOnChange())
        return;
    showList();
    FillTeacherList(searchText());
}

void TeacherPicker::openListFromKeyboard()
{
    showList();
    FillTeacherList(searchText());
    // A search without a hit has just hidden the list. It is reopened empty so that the focus has
    // somewhere to go; Enter there finds no current row and closes it.
    if (!isListShown())
        showList();
    m_list->setFocus();
}

std::optional<Teacher> TeacherPicker::lookUp()
{
    std::optional<Teacher> teacher;
    const bool ran = ui::runShowingFailure([&] { teacher = findTeacher(m_database, m_codeBox->text()); },
                                           m_settings.errorTitle, ui::MsgIcon::Critical);
    // A failed query is not the same as an unknown code: the boxes and the remembered employee
    // stay as they were, and neither signal is sent.
    if (!ran)
        return std::nullopt;
    if (!teacher) {
        m_shownCode.clear();
        m_shownName.clear();
        m_nameBox->clear();
        ui::MsgBox(QStringLiteral("Teacher not found!"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   m_settings.notFoundTitle);
        m_codeBox->setFocus();
        m_codeBox->selectAll();
        emit teacherNotFound();
        return std::nullopt;
    }
    m_nameBox->setText(teacher->name);
    m_shortNameBox->setText(teacher->shortName);
    // Recorded after the name box is written: an empty name there would trigger the handler that
    // clears both members.
    m_shownCode = storedTeacherCode(teacher->code);
    m_shownName = teacher->name;
    hideList();
    emit teacherFound(*teacher);
    return teacher;
}

void TeacherPicker::setCodeSilently(const QString& code)
{
    // Blocks every signal of the box until the function returns, so other listeners to its
    // textChanged hear nothing either.
    const QSignalBlocker quiet(m_codeBox);
    m_codeBox->setText(code);
}

void TeacherPicker::showTeacher(const Teacher& teacher)
{
    setCodeSilently(teacher.code);
    m_nameBox->setText(teacher.name);
    m_shortNameBox->setText(teacher.shortName);
    m_shownCode = storedTeacherCode(teacher.code);
    m_shownName = teacher.name;
}

bool TeacherPicker::showsEmployeeOf(const QString& typedCode) const
{
    // The first test keeps an empty code from matching when no employee is shown. Both sides are
    // compared in stored form, so the typed spelling need not be identical.
    return !m_shownCode.isEmpty() && storedTeacherCode(typedCode) == m_shownCode;
}

QString TeacherPicker::shownName(const QString& typedCode) const
{
    return showsEmployeeOf(typedCode) ? m_shownName : QString();
}

Teacher TeacherPicker::teacherAtRow(int row) const
{
    return Teacher{m_model->valueAt(row, 0).toString(), m_model->valueAt(row, 1).toString(),
                   m_model->valueAt(row, 2).toString()};
}

void TeacherPicker::takeCurrentRow()
{
    const int row = m_list->currentIndex().row();
    // The row is -1 when nothing is current, as in an empty list.
    if (row < 0 || row >= m_model->recordCount()) {
        hideList();
        return;
    }
    showTeacher(teacherAtRow(row));
    hideList();
    // lookUp reads the code box, which showTeacher has just filled, so the order matters.
    if (m_settings.pickLooksUp)
        lookUp();
}

bool TeacherPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_codeBox) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
            openListFromKeyboard();
            // Returning true ends the event here; the box or table does not handle the key as
            // well.
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick && m_settings.searchOnDoubleClick) {
            showList();
            FillTeacherList(searchText());
            return true;
        }
    } else if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            takeCurrentRow();
            return true;
        }
        if (key == Qt::Key_Escape) {
            hideList();
            m_codeBox->setFocus();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace staff

#include "moc_teacher_picker.cpp"
