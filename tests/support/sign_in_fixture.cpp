/*
 * Writes users, academic years and menu rights straight into the tables through
 * modMain::gcnMain(), then drives a real sign-in window against them. Rows a sign-in relies on
 * must therefore be added before signIn, whose window lives only for that call.
 */
#include "support/sign_in_fixture.h"

#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "shell/password.h"
#include "shell/sign_in_window.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QtTest>

namespace testsupport {

void addUser(int uid, const QString& name, const QString& password, const QVariant& type, bool legacyForm)
{
    const QString stored = legacyForm ? shell::password::encodeLegacy(password) : shell::password::hash(password);
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO Users (uid, uName, pwd, Type) VALUES (?, ?, ?, ?)"),
                            {uid, name, stored, type});
}

void addYear(int id, const QString& period, const QDate& from, const QDate& to)
{
    // Dates are bound as QDate values, so no date format enters the SQL.
    modMain::gcnMain().exec(
        QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (?, ?, ?, ?)"),
        {id, period, from, to});
}

void addTwoYearsSignedInToTheFirst()
{
    addYear(1, QStringLiteral("2025-2026"), QDate(2025, 6, 1), QDate(2026, 3, 31));
    addYear(2, QStringLiteral("2026-2027"), QDate(2026, 6, 1), QDate(2027, 3, 31));
    // Sets the year directly, without any sign-in window, and leaves the user unset.
    modMain::gnYearId = 1;
}

void grant(const QString& type, const QStringList& menuNames)
{
    // The menu id is looked up by name inside the INSERT, so a name without a menu row grants
    // nothing and raises no error.
    for (const QString& name : menuNames)
        modMain::gcnMain().exec(
            QStringLiteral("INSERT INTO UserAccess (Type, menuId) SELECT ?, menuId FROM menu WHERE menuname = ?"),
            {type, name});
}

void signIn(const QString& name, const QString& password, const QString& period, bool viaOk)
{
    shell::frmloginNew window;
    window.txtUserName->setText(name);
    window.txtPassword->setText(password);
    // A null period, the default, keeps the year the window chose itself; an empty but non-null
    // text is still passed on.
    if (!period.isNull())
        window.cmbAccademicYear->setCurrentText(period);
    if (viaOk)
        window.lblOK_Click();
    else
        QTest::keyClick(window.txtPassword, Qt::Key_Return);
}

} // namespace testsupport
