/*
 * Fills an empty test database with fixed rows whose ids the tests can name, and reads numbers
 * back from it. A test starts with addFreshSchool, which clears the database before addSchool
 * writes the years, classes, students and parents and sets the working year. The medical code rows
 * come from addCodes, a separate step, so a test that needs them must call it as well.
 */
#pragma once

#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "support/program_database.h"
#include "support/test_support.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// A small school for the medical tests: two years, two classes, three
// students (one stored as 00001234 with parents, one without a middle name,
// one who has left), and every medical code table with a few rows.
namespace medicalfixture {

// The same year is written as a plain 3 in the rows of addSchool, so the two must change together,
// or the working year has no classes or students.
constexpr int kYear = 3;

using programdb::exec;

// Serves any query that yields one number, not counts alone. A result that does not convert to an
// integer, NULL among them, comes back as 0.
inline int count(const QString& sql, const QVariantList& params = {})
{
    return modMain::gcnMain().scalar(sql, params).toInt();
}

inline void addSchool()
{
    modMain::gnYearId = kYear;
    exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (2, '2025-2026', ?, ?)"),
         {QDate(2025, 6, 1), QDate(2026, 3, 31)});
    exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (3, '2026-2027', ?, ?)"),
         {QDate(2026, 6, 1), QDate(2027, 3, 31)});
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'ONE'), (2, 'TWO')"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B'), ('C')"));
    // Class ONE has division C in year 2 only, so a query that leaves out the year shows a C
    // beside A and B.
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid) VALUES (3, 1, 'A'), (3, 1, 'B'), "
                        "(2, 1, 'C'), (3, 2, 'A')"));
    // The three dates are bound in the order of the rows. The doubled quote is stored as one,
    // O'BRIEN.
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, smiddlename, slastname, sinitials, nsex, dbirthdate, "
                        "sbloodgroup, saddress, sstate, sactive) VALUES "
                        "('00001234', 'ANNA', 'M', 'O''BRIEN', 'K', 0, ?, 'B+', 'Rose Villa', 'Kerala', 'Y'), "
                        "('1235', 'BEN', NULL, 'ROY', NULL, 1, ?, '(Unknown)', NULL, NULL, 'Y'), "
                        "('1236', 'CARL', NULL, NULL, NULL, 1, ?, 'B+', NULL, NULL, 'N')"),
         {QDate(2015, 4, 2), QDate(2014, 1, 9), QDate(2013, 3, 3)});
    // ANNA is number 2 in the working year and BEN number 1, so order by class number differs from
    // order by admission number.
    exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, nClassNo) VALUES "
                        "('00001234', 3, 1, 'A', 2), ('1235', 3, 1, 'A', 1), ('1236', 3, 2, 'A', 1), "
                        "('00001234', 2, 1, 'C', 5)"));
    exec(QStringLiteral("INSERT INTO Parent (sadmnno, nparentid, sparentname, crelation, sEmrContactNo) VALUES "
                        "('00001234', 1, 'MARY', 'M', '111'), ('00001234', 2, 'JOHN', 'F', NULL)"));
}

// Each test starts on an empty database holding just this school.
inline void addFreshSchool()
{
    // The reset comes first because addSchool writes fixed ids, which would meet those of an
    // earlier test.
    testsupport::resetDatabase();
    addSchool();
}

inline void addCodes()
{
    // Medicines below refer to these ids: disease 1 has two, INHALER and STEROID, and disease 4
    // has none.
    exec(QStringLiteral("INSERT INTO Diseases (nDiseaseId, tDescription, nFlag) VALUES (1, 'ASTHMA', 0), "
                        "(2, 'DIABETES', 0), (3, 'COLD', 1), (4, 'FEVER', 1)"));
    exec(QStringLiteral("INSERT INTO Medicines (nMedId, tDescription, nDiseaseId) VALUES (1, 'INHALER', 1), "
                        "(2, 'INSULIN', 2), (3, 'SYRUP', 3), (4, 'STEROID', 1)"));
    exec(QStringLiteral("INSERT INTO Vaccination (nVaccId, tDescription) VALUES (1, 'POLIO'), (2, 'BCG'), (3, 'MMR')"));
    exec(QStringLiteral("INSERT INTO Deformity (PHId, tDescription) VALUES (1, 'HEARING'), (2, 'SIGHT')"));
    exec(QStringLiteral("INSERT INTO AllergicReactions (nReactionId, tDescription, nFlag) VALUES (1, 'PENICILLIN', 1), "
                        "(2, 'PEANUTS', 2), (3, 'DUST', 3), (4, 'ASPIRIN', 1)"));
    exec(QStringLiteral("INSERT INTO InsuranceCompany (nCompanyId, tName, tAddr, tPhone) VALUES (1, 'SAFE LIFE', 'x', '1'), "
                        "(2, 'CARE PLUS', '', '')"));
    exec(QStringLiteral("INSERT INTO Hospital (nHospitalId, tName, tAddr, tPhone) VALUES (1, 'CITY HOSPITAL', '', ''), "
                        "(2, 'MERCY', '', '')"));
}

} // namespace medicalfixture
