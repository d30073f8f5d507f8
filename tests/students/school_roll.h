#pragma once

// A small school roll for the student-record window tests: classes, their
// divisions per year, students and their class rows.

#include "platform/db/database.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "shell/lov_window.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "support/combo_steps.h"
#include "support/sign_in_fixture.h"
#include "support/program_database.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QDialog>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableWidget>
#include <QtTest>
#include <QDate>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

namespace roll {

using programdb::exec;

using testsupport::count;

inline QVariant value(const QString& sql, const QVariantList& params = {})
{
    return modMain::gcnMain().scalar(sql, params);
}

inline QVariant null()
{
    return QVariant(QMetaType::fromType<QString>());
}

// The school year with this id: 0 is 2024-2025, 1 is 2025-2026 and so on, each from June to March.
inline void addYear(int id)
{
    const int start = 2024 + id;
    testsupport::addYear(id, QStringLiteral("%1-%2").arg(start).arg(start + 1), QDate(start, 6, 1),
                         QDate(start + 1, 3, 31));
}

// An empty database holding these school years, the year `current` signed in;
// `shared`: one that another workstation's connection reaches too
// (testsupport::openSecondConnection).
inline void startSchool(std::initializer_list<int> yearIds, int current, bool shared = false)
{
    if (shared)
        testsupport::resetSharedDatabase();
    else
        testsupport::resetDatabase();
    for (const int id : yearIds)
        addYear(id);
    modMain::gnYearId = current;
}

inline void addClass(int id, const QString& name)
{
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (?, ?)"), {id, name});
}

// The classes, each an id and its name.
inline void addClasses(std::initializer_list<std::pair<int, const char*>> classes)
{
    for (const auto& [id, name] : classes)
        addClass(id, QString::fromLatin1(name));
}

// Names on the school's list of divisions, for the saves that name them.
inline void addDivisionNames(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES (?)"), {QString::fromLatin1(name)});
}

// The division in a class of a year; the school's list of divisions gets it too.
inline void addDivision(int yearId, int classId, const QString& division)
{
    if (count(QStringLiteral("SELECT count(*) FROM Division WHERE divname = ?"), {division}) == 0)
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES (?)"), {division});
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, ?, ?, 0)"),
         {yearId, classId, division});
}

struct Pupil {
    QString admnNo;
    QString first;
    QVariant middle = null();
    QVariant last = null();
    QString active = QStringLiteral("Y");
    QVariant initials = null();
};

inline void addStudent(const Pupil& pupil)
{
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, smiddlename, slastname, sinitials, sactive)"
                        " VALUES (?, ?, ?, ?, ?, ?)"),
         {pupil.admnNo, pupil.first, pupil.middle, pupil.last, pupil.initials, pupil.active});
}

inline void placeStudent(const QString& admnNo, int yearId, int classId, const QString& division,
                         const QVariant& rollNo = null(), const QString& promoted = QStringLiteral("N"), int groupId = 0)
{
    exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, ngroupid, nClassNo, promoted)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {admnNo, yearId, classId, division, groupId, rollNo.isNull() ? QVariant(QMetaType::fromType<int>()) : rollNo,
          promoted});
}

// Shows a main window and starts logging the messages it gives.
inline void showMain(std::unique_ptr<shell::mdiORVIK>& main, std::unique_ptr<testsupport::MessageLog>& log)
{
    main = std::make_unique<shell::mdiORVIK>();
    main->show();
    log = std::make_unique<testsupport::MessageLog>();
}

// The log goes first, then the main window with its windows.
inline void closeMain(std::unique_ptr<shell::mdiORVIK>& main, std::unique_ptr<testsupport::MessageLog>& log)
{
    log.reset();
    main.reset();
}

// Clicks the menu item and gives the window of that name then open (null when none is).
template <typename Window>
Window* openFromMenu(shell::mdiORVIK& main, const QString& menuItem, const QString& windowName)
{
    main.clickMenu(menuItem);
    return qobject_cast<Window*>(ui::WindowRegistry::instance().openInstance(windowName));
}

// Closes the window of that name as the user closes it, when it is still open:
// its frame inside the main window, or the window it stands in.
inline void closeWindow(const QString& windowName)
{
    if (QPointer<QWidget> window = ui::WindowRegistry::instance().openInstance(windowName)) {
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        frame ? frame->close() : window->window()->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

using testsupport::chooseEntry;
using testsupport::comboTexts;

// Makes the database refuse every update of the table's rows whose column
// holds the value (every row when the column is empty), as a rule of its own would.
inline void refuseUpdates(const QString& table, const QString& column = QString(), const QString& value = QString())
{
    if (testsupport::onPostgres()) {
        const QString test = column.isEmpty() ? QStringLiteral("TRUE") : QStringLiteral("NEW.%1 = '%2'").arg(column, value);
        exec(QStringLiteral("CREATE FUNCTION refuse_%1() RETURNS trigger LANGUAGE plpgsql AS"
                            " $$ BEGIN IF %2 THEN RAISE EXCEPTION 'the row is locked'; END IF; RETURN NEW; END $$")
                 .arg(table, test));
        exec(QStringLiteral("CREATE TRIGGER locked_%1 BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION refuse_%1()")
                 .arg(table));
    } else {
        const QString when = column.isEmpty() ? QString() : QStringLiteral(" WHEN NEW.%1 = '%2'").arg(column, value);
        exec(QStringLiteral("CREATE TRIGGER locked_%1 BEFORE UPDATE ON %1%2 BEGIN SELECT RAISE(ABORT, 'the row is locked'); END")
                 .arg(table, when));
    }
}

// Answers the pick lists shown while it lives: chooses the row whose second
// column reads `choice` (Cancel when empty or not listed) and keeps what each
// list showed, one "a | b | c" text per row.
class PickListAnswer {
public:
    explicit PickListAnswer(const QString& choice) : m_choice(choice)
    {
        ui::setModalRunner([this](QDialog* dialog) {
            auto* popup = qobject_cast<shell::frmLov*>(dialog);
            if (!popup) {
                dialog->show();
                return 0;
            }
            QTableWidget* grid = popup->ListOfValues1->msfLOV;
            int chosen = -1;
            for (int row = 0; row < grid->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < grid->columnCount(); ++column)
                    cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
                m_listed << cells.join(QStringLiteral(" | "));
                if (!m_choice.isEmpty() && cells.value(1) == m_choice)
                    chosen = row;
            }
            if (chosen < 0) {
                popup->ListOfValues1->cmdCancel_Click();
                return int(QDialog::Rejected);
            }
            grid->setCurrentCell(chosen, 0);
            popup->ListOfValues1->cmdOK_Click();
            return int(QDialog::Accepted);
        });
    }
    ~PickListAnswer()
    {
        // The closed list goes away before the next one is asked for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setModalRunner([](QDialog* dialog) {
            dialog->show();
            return 0;
        });
    }
    const QStringList& listed() const { return m_listed; }

private:
    QString m_choice;
    QStringList m_listed;
};

} // namespace roll
