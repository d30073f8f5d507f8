#pragma once

#include "medical/medical_fixture.h"

// The medical tests' small school (students 00001234, 1235 and 1236 in year 3)
// with the sick bay's code tables: consultation kinds of each sort, symptoms,
// two doctors and two hospitals of one name each, and two employees.
namespace sickfixture {

using medicalfixture::count;
using medicalfixture::exec;

inline void addSickBay()
{
    medicalfixture::addSchool();
    exec(QStringLiteral("INSERT INTO consultation (nid, tDescription, nFlag) VALUES (1, 'HOSPITAL', 1), "
                        "(2, 'DOCTOR', 2), (3, 'HOME', 3)"));
    exec(QStringLiteral("INSERT INTO symptoms (nsymid, tDescription) VALUES (1, 'FEVER'), (2, 'COUGH'), (3, 'RASH')"));
    exec(QStringLiteral("INSERT INTO doctor (ndoctorid, tName, tAddr, tPhone) VALUES (1, 'DR ROY', 'Main Street', '1'), "
                        "(2, 'DR ROY', 'Hill Road', '2')"));
    exec(QStringLiteral("INSERT INTO Hospital (nHospitalId, tName, tAddr, tPhone) VALUES (1, 'CITY', 'Rose Road', ''), "
                        "(2, 'CITY', 'Lake Road', '')"));
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES (7, 'Mr.', 'Ann', 'Lee'), "
                        "(9, NULL, 'Raj', 'Kumar')"));
    exec(QStringLiteral("INSERT INTO StudMedical (nadmnno, nheight, nweight) VALUES ('00001234', 120.5, 31)"));
}

} // namespace sickfixture
