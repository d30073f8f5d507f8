/*
 * Fills a database with a repeatable made-up school and opens it for the benchmarks. The first
 * call to schoolFolder picks the database, writes the database.ini that the program's start-up
 * reads, and generates the school unless the run works in a copy that already holds one.
 * generateSchool writes the years, menu rights and users itself, then calls the other generators
 * in an order where later ones read rows of earlier ones. The open functions build on schoolFolder
 * and share the program's main connection. The remaining helpers add further rows or read the roll
 * back, and some rely on the numbering and sizes used during generation.
 */
#include "school_data.h"
#include "bench_options.h"
#include "insert_rows.h"
#include "school_copies.h"

#include "attendance/attendance_calendar.h"
#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "shell/password.h"
#include "shell/startup.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace bench {

namespace {

// Gives every class every division in every year, so two years and three divisions make six
// ClassDivision rows for each class. generateStudents places pupils by the same class numbers and
// division letters, so both must change together.
void generateClasses(db::Database& database, const SchoolSize& size)
{
    InsertRows classRow(database, QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nperiods, weekdays)"),
                        QStringLiteral("(?, ?, 8, 5)"));
    InsertRows division(database, QStringLiteral("INSERT INTO Division (divname)"), QStringLiteral("(?)"));
    InsertRows classDivision(database,
                             QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid)"),
                             QStringLiteral("(?, ?, ?, 0)"));
    // Divisions are single letters counted from A: four divisions give A, B, C and D. The letters
    // stay within A to Z for up to 26 divisions.
    for (int d = 0; d < size.divisionsPerClass; ++d)
        division.add({QString(QChar('A' + d))});
    for (int c = 1; c <= size.classes; ++c) {
        classRow.add({c, QStringLiteral("GRADE %1").arg(c)});
        for (int y = 1; y <= size.years; ++y)
            for (int d = 0; d < size.divisionsPerClass; ++d)
                classDivision.add({y, c, QString(QChar('A' + d))});
    }
    for (InsertRows* rows : {&division, &classRow, &classDivision})
        rows->finish();
}

// Writes families, pupils, parents, kin and class history in one pass over the roll. Most values
// are worked out from the index i, the rest from a seeded generator, so the same size gives the
// same pupils again.
void generateStudents(db::Database& database, const SchoolSize& size)
{
    InsertRows profession(database, QStringLiteral("INSERT INTO Profession (ProfId, ProfName)"),
                          QStringLiteral("(?, ?)"));
    const QStringList professions{"DOCTOR", "ENGINEER", "FARMER", "NURSE", "TEACHER", "TRADER"};
    for (int p = 0; p < professions.size(); ++p)
        profession.add({p + 1, professions.at(p)});

    InsertRows account(database, QStringLiteral(
        "INSERT INTO ParentMaster (nParentCode, vName, vAddress, vPhone, vMobile, nProfessionId, vDesignation, "
        "vAnnualIncome)"), QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)"));
    InsertRows student(database, QStringLiteral(
        "INSERT INTO Students (sAdmnNo, sfirstname, smiddlename, slastname, saddress, sphone, AddrFlag, nsex, "
        "dbirthdate, djoindate, snationality, sreligion, scaste, ncategory, npexservice, sbloodgroup, nScholastic, "
        "nInterestSG, sactive, schoolid, feeInstl, feeDisc, nrouteid, nlocid, nParentCode, cEnquiry, "
        "nJoinedClassID, nCurrentClassId)"),
        QStringLiteral("(?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 'KENYAN', 0, 0, 0, 0, 'O+', 2, 1, 'Y', 1, 0, 0, 0, 0, ?, 'N', ?, ?)"));
    InsertRows parent(database, QStringLiteral(
        "INSERT INTO Parent (sadmnno, nparentid, sparentname, sresaddress, sphone, smobile, semail, crelation, "
        "nprofession, sRelWithStud, sEmrContactNo, nincome)"), QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    InsertRows kin(database, QStringLiteral(
        "INSERT INTO KinDetails (sadmnno, kname, sclassname, divname, kinsadmnno, srelation, kinstatus)"),
        QStringLiteral("(?, ?, ?, ?, ?, ?, ?)"));
    InsertRows studentClass(database, QStringLiteral(
        "INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, ngroupid, nClassNo, promoted)"),
        QStringLiteral("(?, ?, ?, ?, 0, ?, ?)"));

    // The fixed seed repeats the same draws in each run. Adding, removing or moving a draw inside
    // the loop shifts the values of all pupils after it.
    QRandomGenerator random(7);
    const QStringList firstNames{"ANN", "BEN", "CHLOE", "DAVID", "ESTHER", "FAITH", "GRACE", "HENRY", "IAN", "JOY"};
    const QStringList lastNames{"ODHIAMBO", "KAMAU", "O'NEIL", "MWANGI", "HASSAN", "PATEL", "OTIENO", "WANJIRU"};
    // A null of string type, for columns that a row leaves without a value.
    const QVariant none(QMetaType::fromType<QString>());
    QHash<QString, int> rollNumbers; // per year, class and division
    int nextParentId = 1;
    int lastAccount = 0;
    QString previousNumber;
    QString previousName;
    for (int i = 0; i < size.students; ++i) {
        // Admission numbers run on from 1001 without gaps; studentNumber repeats this formula to
        // name a pupil without a query.
        const QString number = QString::number(1001 + i);
        // Three of every four students start a family; the fourth is a younger sibling.
        const bool sibling = i % 4 == 3;
        const QString family = lastNames.at(i % lastNames.size());
        // A sibling adds no account and keeps lastAccount, so it shares the one of the pupil
        // before. Indexes 0, 1 and 2 get accounts 1, 2 and 3, index 3 shares account 3, and index
        // 4 starts account 4. Index 0 is never a sibling, so an account and a previous pupil exist
        // before they are needed.
        if (!sibling) {
            ++lastAccount;
            // The profession, 1 + lastAccount % 6, stays within the ids 1 to 6 given to the six
            // professions above; a shorter list needs a smaller divisor. The income runs from
            // 100000 to 119500 in steps of 500.
            account.add({lastAccount, QStringLiteral("MR %1 %2").arg(family).arg(lastAccount),
                         QStringLiteral("P.O. BOX %1, NAIROBI").arg(100 + lastAccount), QStringLiteral("020-555%1").arg(lastAccount),
                         QStringLiteral("0722%1").arg(lastAccount, 6, 10, QLatin1Char('0')), 1 + lastAccount % 6,
                         QStringLiteral("MANAGER"), QString::number(100000 + 500 * (lastAccount % 40))});
        }
        const QString first = firstNames.at(random.bounded(firstNames.size()));
        // Most of the roll joined in the first year; the rest in later years.
        const int joinYear = random.bounded(10) < 4 ? 1 : 1 + random.bounded(size.years);
        // Integer division spreads the roll evenly over the classes in index order. With 300
        // pupils and 10 classes, indexes 0 to 29 fall in class 1 and index 299 in 1 + 2990 / 300 =
        // 10. As i is below the number of pupils, the result cannot pass the last class.
        const int finalClass = 1 + (i * size.classes) / size.students;
        // Counts back one class for each year since joining, but not below class 1. With five
        // years, a pupil of class 6 who joined in year 2 starts in class 3 and passes through 3,
        // 4, 5 and 6 in the loop below.
        const int joinClass = qMax(1, finalClass - (size.years - joinYear));
        // Taken from the index alone, so a pupil keeps the same division in all years.
        const QString division(QChar('A' + i % size.divisionsPerClass));
        // The day of birth goes no higher than 28, so the date is valid in every month. The
        // joining date is the first day of the year joined: year 1 gives 1 September 2020, as in
        // the AcademicYear rows of generateSchool.
        student.add({number, first, QStringLiteral("M"), family, QStringLiteral("P.O. BOX %1").arg(i), QStringLiteral("0733%1").arg(i),
                     i % 2, QDate(2008 + finalClass % 10, 1 + i % 12, 1 + i % 28), QDate(2019 + joinYear, 9, 1),
                     lastAccount, joinClass, finalClass});
        // Father and mother are written for each pupil with ids of their own, also for siblings;
        // what siblings have in common is the ParentMaster account.
        for (const char* relation : {"F", "M"}) {
            const bool father = *relation == 'F';
            parent.add({number, nextParentId++, QStringLiteral("%1 %2").arg(father ? QLatin1String("MR") : QLatin1String("MRS"), family),
                        QStringLiteral("P.O. BOX %1").arg(i), QStringLiteral("020-%1").arg(i), QStringLiteral("0711%1").arg(i),
                        QStringLiteral("%1.%2@example.org").arg(father ? QLatin1String("father") : QLatin1String("mother")).arg(i),
                        QString::fromLatin1(relation), 1 + i % 6, none, QStringLiteral("0799%1").arg(i),
                        QStringLiteral("%1.00").arg(50000 + i)});
        }
        // Indexes 0, 10, 20 and so on get a guardian as a third Parent row, with nulls in the
        // e-mail, profession and income columns.
        if (i % 10 == 0)
            parent.add({number, nextParentId++, QStringLiteral("GUARDIAN %1").arg(i), QStringLiteral("P.O. BOX 9"),
                        none, QStringLiteral("0700%1").arg(i), none, QStringLiteral("G"), none, QStringLiteral("Uncle"),
                        QStringLiteral("0700%1").arg(i), none});
        // The link runs one way, from the younger sibling to the pupil just before: 1004 names
        // 1003, but 1003 does not name 1004. Other pupils still get the row with status 1, holding
        // nulls.
        if (sibling)
            kin.add({number, previousName, QStringLiteral("GRADE %1").arg(finalClass), division, previousNumber,
                     QStringLiteral("Brother"), QStringLiteral("1")});
        else
            kin.add({number, none, none, none, none, none, QStringLiteral("1")});
        // Each pupil therefore has exactly two KinDetails rows, with status 1 and 2, whether or
        // not there is a relative to name.
        kin.add({number, none, none, none, none, none, QStringLiteral("2")});
        // One row for each year from joining to the latest, so the latest year holds the whole
        // roll while earlier years hold only those who had joined. Only the row of the latest year
        // is marked as not yet promoted.
        for (int y = joinYear; y <= size.years; ++y) {
            const int classId = qMin(size.classes, joinClass + (y - joinYear));
            // A key not seen before starts at 0 in the hash, and the increment comes before use,
            // so the first pupil of each year, class and division gets number 1. For year 2, class
            // 3, division B the key is "2/3/B".
            const QString key = QStringLiteral("%1/%2/%3").arg(y).arg(classId).arg(division);
            studentClass.add({number, y, classId, division, ++rollNumbers[key],
                              y == size.years ? QStringLiteral("N") : QStringLiteral("Y")});
        }
        // Set at the end of the round, so that a sibling in the next one can name this pupil.
        previousNumber = number;
        previousName = first + QLatin1Char(' ') + family;
    }
    // All rows have to be handed over before returning, because generateAttendance reads
    // StudentClass back and generateFees builds ledgers from ParentMaster.
    for (InsertRows* rows : {&profession, &account, &student, &parent, &kin, &studentClass})
        rows->finish();
}

} // namespace

// Staff codes run from 1 to size.staff without gaps; keepGeneratedStaff counts on that range.
void generateStaff(db::Database& database, const SchoolSize& size)
{
    InsertRows employee(database,
                        QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name)"),
                        QStringLiteral("(?, ?, ?, ?, ?)"));
    const QStringList given{"ALICE", "BRIAN", "CAROL", "DAVID", "ESTHER", "FRANCIS", "GRACE", "HENRY", "IRENE", "JAMES",
                            "KEVIN", "LUCY", "MARY", "NANCY", "OSCAR", "PETER", "ROSE", "SAMUEL", "TERESA", "WILLIAM"};
    for (int code = 1; code <= size.staff; ++code) {
        const QString first = given.at(code % given.size());
        // The short name is two letters of the first name and one letter from the code: code 1 is
        // BRIAN and gives "BRB".
        employee.add({code, code % 2 ? QStringLiteral("MR") : QStringLiteral("MRS"),
                      QStringLiteral("%1 %2").arg(first).arg(code), QStringLiteral("STAFF%1").arg(code),
                      first.left(2) + QChar('A' + code % 26)});
    }
    employee.finish();
}

// Puts the generated staff back after a benchmark has removed some of them, and costs one query
// when they are all there.
void keepGeneratedStaff(db::Database& database)
{
    const SchoolSize& size = schoolSize();
    // Only the number of codes up to size.staff is compared. Changed names go unnoticed, and staff
    // with higher codes stay when the generated ones are complete, but are deleted with the rest
    // when they are not.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Employee WHERE Emp_Code <= ?"), {size.staff}).toInt()
        == size.staff)
        return;
    database.exec(QStringLiteral("DELETE FROM Employee"));
    generateStaff(database, size);
    // The deletion above noted every member of staff gone, and saves naming
    // one would be refused: those written again stand.
    database.exec(QStringLiteral("DELETE FROM DeletedCodes WHERE sCodeTable = 'employee' AND sCodeKey IN "
                                 "(SELECT CAST(Emp_Code AS VARCHAR(20)) FROM Employee)"));
}

// Needs the latest year's StudentClass rows. The term has 103 days with both ends counted, so 300
// pupils make 30900 rows.
void generateAttendance(db::Database& database, const SchoolSize& size)
{
    // The first term of the latest year, every day of it recorded for the
    // whole roll: weekends as days off, one absence in about twenty days.
    const int firstYear = 2020 + size.years - 1;
    // Both dates lie in the calendar year in which the latest school year begins: with two years,
    // 2 September to 13 December 2021.
    const QDate termStart(firstYear, 9, 2);
    const QDate termEnd(firstYear, 12, 13);
    database.exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID, TermDays) "
                                 "VALUES (1, 'TERM I', ?, ?, ?, 70)"),
                  {termStart, termEnd, size.years});
    // The literal 1 for nTermID is the Termid of the term inserted just above.
    InsertRows day(database, QStringLiteral(
        "INSERT INTO StudentAbsent (sadmnno, dateabsent, nyearid, flag, nHrs, nWeekno, cWeek, nTermID, nMon, fDay, "
        "nClassID, DivisionID)"), QStringLiteral("(?, ?, ?, ?, 0, ?, ?, 1, ?, ?, ?, ?)"));
    // Rows reads the whole roll into memory first, so no query is still being read while the
    // attendance rows go in.
    Rows roll(database,
        QStringLiteral("SELECT sadmnno, nclassid, cdivisionid FROM StudentClass WHERE nYearID = ?"), {size.years});
    QRandomGenerator random(11);
    while (roll.next()) {
        for (QDate date = termStart; date <= termEnd; date = date.addDays(1)) {
            // Qt counts Monday as 1, so this holds for Saturday (6) and Sunday (7). On those days
            // the next line stops before drawing, and the generator advances on weekdays only.
            const bool weekend = date.dayOfWeek() >= Qt::Saturday;
            const bool absent = !weekend && random.bounded(20) == 0;
            day.add({roll.value(0), date, size.years, weekend ? QStringLiteral("O") : absent ? QStringLiteral("A") : QStringLiteral("P"),
                     attendance::weekOfMonth(date), attendance::weekdayAbbreviation(date), date.month(), absent ? 1 : 0, roll.value(1), roll.value(2)});
        }
    }
    day.finish();
}

// The fees of the latest year: four fee types in every class with a ledger
// account each, three terms, the invoice counter, the sibling discount and
// interest, a ledger for every parent account, and an overdue opening
// balance on every second one. Set-based, so the size of the roll costs no
// statements.
void generateFees(db::Database& database, const SchoolSize& size)
{
    const int year = size.years;
    const int first = 2020 + year - 1;
    database.exec(QStringLiteral("INSERT INTO m_Fee_Master (vFeeDesc) VALUES ('TUITION'), ('BUS'), ('LUNCH'), "
                                 "('ACTIVITY')"));
    // Limits the statements below to the four types just added, whatever other fee types the table
    // holds.
    const QString fees = QStringLiteral("f.vFeeDesc IN ('TUITION', 'BUS', 'LUNCH', 'ACTIVITY')");
    // The amount differs for each pair of class and fee: class 3 with fee id 2 costs 1000 + 375 +
    // 20.50 = 1395.50.
    database.exec(QStringLiteral("INSERT INTO Fee_Class_Link (nfkYearID, nfkClassID, nfkFeeTypeID, nAmount, vSymbol) "
                                 "SELECT ?, c.nclassid, f.nFeeId, 1000 + c.nclassid * 125 + f.nFeeId * 10.25, 'USD' "
                                 "FROM Classes c CROSS JOIN m_Fee_Master f WHERE %1")
                      .arg(fees),
                  {year});
    // The account number is built from class and fee: class 3 with fee id 2 gives 100302 and the
    // alias FEE302. Numbers stay distinct while fee ids are below 100, and clear of the parents'
    // range from 200000 while there are fewer than 1000 classes.
    database.exec(QStringLiteral("INSERT INTO fac_accmast (pnacccode, cploccode, valiascode, vaccdesc, naccgroup, nacctype, "
                                 "cstatus) SELECT 100000 + c.nclassid * 100 + f.nFeeId, 1, "
                                 "'FEE' || CAST(c.nclassid * 100 + f.nFeeId AS VARCHAR(12)), "
                                 "f.vFeeDesc || ' ' || c.sclassname, 0, 0, 'I' "
                                 "FROM Classes c CROSS JOIN m_Fee_Master f WHERE %1")
                      .arg(fees));
    // Works the account number out again instead of looking it up, so the formula must match the
    // one in the statement above.
    database.exec(QStringLiteral("INSERT INTO FeeAccounts (nFeeID, nClassId, nAccCode) "
                                 "SELECT f.nFeeId, c.nclassid, 100000 + c.nclassid * 100 + f.nFeeId "
                                 "FROM Classes c CROSS JOIN m_Fee_Master f WHERE %1")
                      .arg(fees));
    database.exec(QStringLiteral("INSERT INTO m_installment_plan_level (nfkYearID, vFeeMonth, vFeeDescription) VALUES "
                                 "(?, 'September', 'Term 1'), (?, 'January', 'Term 2'), (?, 'May', 'Term 3')"),
                  {year, year, year});
    database.exec(QStringLiteral("INSERT INTO tblControlId (nYearID, vModuleId, vTblName, vPreFixVal, nLastIncreNo) "
                                 "VALUES (?, 'I', 'INVOICE', 'INV', 1)"),
                  {year});
    // Updates only, so the DIS and INT rows must already be in the table; without them this
    // changes nothing.
    database.exec(QStringLiteral("UPDATE m_Fee_Component SET nPercentageVal = CASE WHEN vComponentID = 'DIS' THEN 10 "
                                 "ELSE 1.5 END WHERE vComponentID IN ('DIS', 'INT')"));

    // Parent accounts take the numbers from 200000 up: parent 12 gets 200012 and the alias P12.
    // ParentMaster has to be filled by now.
    database.exec(QStringLiteral("INSERT INTO fac_accmast (pnacccode, cploccode, valiascode, vaccdesc, naccgroup, nacctype, "
                                 "cstatus) SELECT 200000 + nParentCode, 1, 'P' || CAST(nParentCode AS VARCHAR(12)), "
                                 "vName, 0, 0, 'E' FROM ParentMaster"));
    database.exec(QStringLiteral("UPDATE ParentMaster SET nAccCode = 200000 + nParentCode"));
    // One condition shared by the three statements below, so that the voucher header and its two
    // lines cover the same parents.
    const QString owing = QStringLiteral("FROM ParentMaster WHERE nParentCode % 2 = 0");
    // 'OB' and the parent code form the key that joins a header to its lines, such as OB12. The
    // voucher is dated on the first day of the latest year and due a month later.
    database.exec(QStringLiteral("INSERT INTO fac_postedmast (pvtransno, cploccode, nvoucherno, nvoucherkind, "
                                 "nvouchertype, dvoucherdate, dduedate, ccurrency, npartyacc, vnarration) "
                                 "SELECT 'OB' || CAST(nParentCode AS VARCHAR(12)), 1, nParentCode, 6, 4, ?, ?, 'USD', "
                                 "200000 + nParentCode, 'Opening balance' %1")
                      .arg(owing),
                  {QDate(first, 9, 1), QDate(first, 10, 1)});
    database.exec(QStringLiteral("INSERT INTO fac_posteddtl (pvtransno, cploccode, nlineno, nacccode, namount, vnarration, "
                                 "nlineflag) SELECT 'OB' || CAST(nParentCode AS VARCHAR(12)), 1, 0, "
                                 "200000 + nParentCode, 500 + (nParentCode % 7) * 100.5, 'Opening balance', 0 %1")
                      .arg(owing));
    database.exec(QStringLiteral("INSERT INTO fac_posteddtl (pvtransno, cploccode, nlineno, nacccode, namount, vnarration, "
                                 "nlineflag) SELECT 'OB' || CAST(nParentCode AS VARCHAR(12)), 1, 1, 100101, "
                                 "-(500 + (nParentCode % 7) * 100.5), 'Opening balance', 0 %1")
                      .arg(owing));
}

// Expects the tables to be in place without a school in them, with the menu already filled, since
// the access rights are drawn from it. The whole school goes in under one transaction, committed
// at the end.
void generateSchool(db::Database& database, const SchoolSize& size)
{
    db::Transaction transaction(database);
    // The school's own record, which printed pages carry in their heading.
    database.exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname, spostoffice, scity) VALUES (1, ?, ?, ?)"),
                  {QStringLiteral("GREENFIELD ACADEMY"), QStringLiteral("P.O. BOX 1200"), QStringLiteral("NAIROBI")});
    // Year ids count from 1 while the calendar starts in 2020, so year 1 is "2020-2021". The
    // attendance and fee generators work out the calendar year with the same 2020 and must change
    // with it.
    for (int y = 0; y < size.years; ++y) {
        const int first = 2020 + y;
        database.exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (?, ?, ?, ?)"),
                      {y + 1, QStringLiteral("%1-%2").arg(first).arg(first + 1), QDate(first, 9, 1),
                       QDate(first + 1, 7, 31)});
    }
    QVector<int> menuIds;
    QSqlQuery menu = database.exec(QStringLiteral("SELECT menuId FROM menu"));
    while (menu.next())
        menuIds << menu.value(0).toInt();
    // Each user type gets about half of the menus, by one draw for each pair of type and menu.
    QRandomGenerator random(42);
    InsertRows userTypes(database, QStringLiteral("INSERT INTO UserTypes (Typeid, Type)"), QStringLiteral("(?, ?)"));
    InsertRows access(database, QStringLiteral("INSERT INTO UserAccess (Type, menuId)"), QStringLiteral("(?, ?)"));
    for (int t = 1; t <= size.userTypes; ++t) {
        const QString type = QStringLiteral("TYPE%1").arg(t);
        // Typeid is one ahead of the name, so TYPE1 has id 2. UserAccess and Users refer to types
        // by name, so the shift does not affect them.
        userTypes.add({t + 1, type});
        for (int id : menuIds)
            if (random.bounded(2) == 0)
                access.add({type, id});
    }
    // Has to come before the hash below to have an effect on it. That one hash then serves all
    // users, so their number adds no hashing.
    shell::password::useFastHashingForTests();
    const QString hashed = shell::password::hash(QStringLiteral("password"));
    InsertRows users(database, QStringLiteral("INSERT INTO Users (uid, uName, pwd, Type)"),
                     QStringLiteral("(?, ?, ?, ?)"));
    // Types are dealt out in turn and stay within 1 to userTypes: with five types, user 4 gets
    // TYPE5 and user 5 gets TYPE1. There must be at least one type.
    for (int u = 1; u <= size.users; ++u)
        users.add({u, QStringLiteral("user%1").arg(u), hashed, QStringLiteral("TYPE%1").arg(1 + u % size.userTypes)});
    for (InsertRows* rows : {&userTypes, &access, &users})
        rows->finish();
    // Classes come before fees, which read them. Students come before attendance and fees, which
    // read StudentClass and ParentMaster.
    generateClasses(database, size);
    generateStaff(database, size);
    generateStudents(database, size);
    generateAttendance(database, size);
    generateFees(database, size);
    transaction.commit();
}

// Worked out at the first call and then kept for the whole program, so the run options must be set
// before anything asks for the size.
const SchoolSize& schoolSize()
{
    static const SchoolSize size = [] {
        SchoolSize chosen;
        if (runOptions().quick) {
            // Every class and division stays, so that whole-school work has
            // its shape; the roll and its history shrink.
            chosen.years = 2;
            chosen.students = 300;
        }
        // Applied after the quick sizes, so a number given for the run wins over them. Zero or
        // less leaves the value as it is.
        const RunOptions& options = runOptions();
        if (options.students > 0)
            chosen.students = options.students;
        if (options.items > 0)
            chosen.items = options.items;
        if (options.divisions > 0)
            chosen.divisionsPerClass = options.divisions;
        return chosen;
    }();
    return size;
}

// Copies the whole result into memory, so the connection is free for other statements while the
// rows are walked, at the cost of holding them all.
Rows::Rows(db::Database& database, const QString& sql, const QVariantList& params)
{
    QSqlQuery query = database.exec(sql, params);
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        for (int column = 0; column < columns; ++column)
            row << query.value(column);
        m_rows << row;
    }
}

// Ids run up from firstId while names count from 0: firstId 500 and count 3 give ids 500 to 502
// with names ending in 0 to 2. The caller must pick ids that are not taken.
void addSubjects(db::Database& database, int firstId, int count, const QString& namePrefix, const QString& shortPrefix)
{
    InsertRows subject(database, QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId)"),
                       QStringLiteral("(?, ?, ?, 0)"));
    for (int s = 0; s < count; ++s)
        subject.add({firstId + s, QStringLiteral("%1 %2").arg(namePrefix).arg(s), shortPrefix + QString::number(s)});
    subject.finish();
}

// DISTINCT reduces the pupils of a division to one row, and NOT EXISTS passes over divisions that
// have a teacher, so a second call adds nothing.
void giveEveryDivisionAClassTeacher(db::Database& database, int year)
{
    database.exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) "
                                 "SELECT DISTINCT nYearID, nclassid, cdivisionid, '7' FROM StudentClass WHERE nYearID = ? "
                                 "AND NOT EXISTS (SELECT 1 FROM ClassTeacher t WHERE t.nyearid = StudentClass.nYearID "
                                 "AND t.nClassId = StudentClass.nclassid AND t.cdivisionId = StudentClass.cdivisionid)"),
                  {year});
}

// The path is fixed when the program is built, so the source folder must still be there when the
// benchmarks run.
QString sourceFolder()
{
    return QStringLiteral(SCHOOL_SOURCE_DIR);
}

// A quick run does a tenth of the work, rounded down but at least 1: 45 becomes 4 and 5 becomes 1.
int scaled(int count)
{
    return runOptions().quick ? qMax(1, count / 10) : count;
}

// The index wraps round the roll: with 300 pupils, 299 gives 1300 and 300 gives 1001 again. It
// must not be negative.
QString studentNumber(int index)
{
    return QString::number(1001 + index % schoolSize().students);
}

// The rows come in whatever order the database returns them; rollPlaces gives them sorted by
// admission number.
QStringList yearRoll(db::Database& database, int year)
{
    QStringList roll;
    QSqlQuery rows = database.exec(QStringLiteral("SELECT sadmnno FROM StudentClass WHERE nYearID = ?"), {year});
    while (rows.next())
        roll << rows.value(0).toString();
    return roll;
}

// PrimaryCardWriter::addCard reads these columns by position, so their order must stay number,
// class, division.
Rows rollPlaces(db::Database& database, int year)
{
    return Rows(database,
                QStringLiteral("SELECT sadmnno, nclassid, cdivisionid FROM StudentClass WHERE nYearID = ? ORDER BY sadmnno"),
                {year});
}

// m_subject is given m_card, so the class must declare m_card first: members are built in the
// order of their declaration, not of this list.
PrimaryCardWriter::PrimaryCardWriter(db::Database& database)
    : m_card(database,
             QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, nGroupID, sAdmnno, termID, nExamTypeID, "
                            "vNextTerm, vNextTermB, nYearID, Remark, vSectionHeadName, vHODName, vPrincipalName, VDormsrept, "
                            "VDirectorRpt, vHeadSchoolRpt)"),
             QStringLiteral("(?, ?, ?, 0, ?, ?, ?, '9 January', '8 January', ?, 'Works hard', 'HOS', 'HOD', 'PRINCIPAL', "
                            "'Tidy', 'Keep it up', 'Well done')")),
      m_subject(database,
                QStringLiteral("INSERT INTO PrimaryRepDet (MarkID, nSubjectID, CommentID, cGrade, cTargetGrade, cEffort, "
                               "nTeacherID)"),
                QStringLiteral("(?, ?, ?, 'B +', 'A', '', ?)"), m_card)
{
}

// Takes the current row of `place`, so the caller must have moved to one with next(). Values go in
// the order of the column list, with class and division ahead of the admission number.
void PrimaryCardWriter::addCard(int markId, const Rows& place, int term, int examType, int year)
{
    m_card.add({markId, place.value(1), place.value(2), place.value(0), term, examType, year});
}

// markId must be that of a card passed to addCard, as it is what joins the subject to its card.
void PrimaryCardWriter::addSubject(int markId, int subjectId, int commentId, int teacherCode)
{
    m_subject.add({markId, subjectId, commentId, teacherCode});
}

// Cards are finished before the subjects that refer to them by MarkID.
void PrimaryCardWriter::finish()
{
    m_card.finish();
    m_subject.finish();
}

// Skips half of the school's size in sorted order: with 300 pupils it gives the 151st. The year's
// roll must be larger than that half, which holds for the latest year, as it has every pupil.
RollPlace middleOfTheRoll(db::Database& database, int year)
{
    QSqlQuery student = database.exec(QStringLiteral("SELECT sadmnno, nclassid, cdivisionid FROM StudentClass "
                                                     "WHERE nYearID = ? ORDER BY sadmnno LIMIT 1 OFFSET ?"),
                                      {year, schoolSize().students / 2});
    student.next();
    return RollPlace{student.value(0).toString(), student.value(1).toInt(), student.value(2).toString()};
}

namespace {

// The run's database: a new SQLite file unless one is named, or on PostgreSQL
// the run's own schema, which every connection of the program works in (the
// one the start-up opens from database.ini included). A quick run works in a
// copy of the school generated once (already there: `generated`); another
// in a new schema of the database given.
struct RunDatabase {
    db::ConnectionString connection;
    bool generated = false;
};

// Settles where the run works, and prepares the schema on a server. A wrong connection or schema
// name ends the program here, before anything is dropped.
RunDatabase runDatabase(const QString& folder)
{
    QString error;
    auto connection = db::ConnectionString::parse(runOptions().connection, &error);
    if (!connection)
        qFatal("%s", qPrintable(error));
    if (connection->driver == db::Driver::SQLite) {
        // An in-memory database belongs to a single connection and would be lost when the start-up
        // opens its own, so a file in the run's folder takes its place.
        if (connection->database.isEmpty() || connection->database == QLatin1String(":memory:"))
            connection->database = QDir(folder).filePath(QStringLiteral("school.db"));
        return {*connection, false};
    }
    const QString schema = runOptions().schema;
    // The name goes into the SQL below as plain text, so it has to be an identifier. "public" is
    // refused in any case of letters because a full run drops the schema with everything in it.
    if (!db::isIdentifier(schema) || schema.compare(QLatin1String("public"), Qt::CaseInsensitive) == 0)
        qFatal("The benchmarks need a schema of their own, not \"%s\".", qPrintable(schema));
    // The PostgreSQL client library reads this variable when it connects, so it must be set before
    // the first connection. The schema need not exist yet, as the server passes over missing ones
    // in the search path.
    qputenv("PGOPTIONS", QStringLiteral("-c search_path=%1").arg(schema).toUtf8());
    if (runOptions().quick) {
        connection->database = copiedSchool(*connection, schema, schoolSize());
        return {*connection, true};
    }
    // Borrows the main connection to renew the schema, and closes it again so that the start-up
    // can open it from database.ini.
    db::Database& database = modMain::gcnMain();
    database.open(*connection);
    // Removes what an earlier run left under this schema name, so that schoolFolder finds no
    // school there.
    database.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
    database.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
    database.close();
    return {*connection, false};
}

// The connection database.ini names: the SQLite file, or the server as given
// with the run's database in place of the one given.
QString iniText(const db::ConnectionString& connection)
{
    if (connection.driver == db::Driver::SQLite)
        return QStringLiteral("Driver=SQLite;Database=%1").arg(connection.database);
    // Keeps the parts as given except the database, whose key is matched without regard to case or
    // spaces, and puts the run's own at the end: "Host=h;Database=a;Port=5" becomes
    // "Host=h;Port=5;Database=b".
    QStringList parts;
    for (const QString& part : runOptions().connection.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (part.section(QLatin1Char('='), 0, 0).trimmed().compare(QLatin1String("Database"), Qt::CaseInsensitive) != 0)
            parts << part;
    return (parts << QStringLiteral("Database=") + connection.database).join(QLatin1Char(';'));
}

} // namespace

// Does its work at the first call; later calls only return the path. The temporary folder is
// static, so it lasts until the program ends and is then removed, together with a SQLite file made
// inside it.
QString schoolFolder()
{
    static QTemporaryDir folder;
    static bool ready = false;
    if (!ready) {
        const RunDatabase run = runDatabase(folder.path());
        const QString text = iniText(run.connection);
        QFile ini(QDir(folder.path()).filePath(QStringLiteral("database.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            qFatal("No database.ini in %s", qPrintable(folder.path()));
        ini.write(QStringLiteral("[CONNSTR]\r\n%1\r\n[DSN]\r\n%1\r\n").arg(text).toUtf8());
        // Closed before the start-up reads it, so that the text is on disk and not still in the
        // buffer.
        ini.close();
        const QString failure = shell::OpenDatabaseFromSettings(folder.path());
        if (!failure.isEmpty())
            qFatal("%s", qPrintable(failure));
        db::Database& database = modMain::gcnMain();
        if (!run.generated) {
            // A full server run has just emptied its schema, but a SQLite file named for the run
            // is taken as it is, and this stops a second school from being written into it. The
            // start-up above must have made the tables, as nothing here creates them.
            if (database.scalar(QStringLiteral("SELECT count(*) FROM AcademicYear")).toInt() > 0)
                qFatal("The database already holds a school; the benchmarks need a new one.");
            generateSchool(database, schoolSize());
            // Gathered after the rows are in, so that the query planner knows the filled tables. A
            // copied school brings its own.
            db::gatherStatistics(database);
        }
        ready = true;
    }
    return folder.path();
}

// Gives an empty text on success, otherwise the start-up's message. The first call finds the
// connection already opened by schoolFolder; the start-up runs again only if something has closed
// it since.
QString openSchool()
{
    const QString folder = schoolFolder();
    return modMain::gcnMain().isOpen() ? QString() : shell::OpenDatabaseFromSettings(folder);
}

db::Database& openSchoolInLatestYear()
{
    openSchool();
    db::Database& database = modMain::gcnMain();
    // The year is shared by the whole program, so it stays set for code that runs later until
    // something changes it.
    modMain::gnYearId = database.scalar(QStringLiteral("SELECT max(nYearID) FROM AcademicYear")).toInt();
    return database;
}

// Stops at a failed opening, before the program folder or the year is changed. The second opening,
// inside openSchoolInLatestYear, finds the connection open and only sets the year.
QString openSchoolForReports()
{
    const QString failure = openSchool();
    if (!failure.isEmpty())
        return failure;
    modMain::setProgramFolder(sourceFolder());
    openSchoolInLatestYear();
    return QString();
}

} // namespace bench
