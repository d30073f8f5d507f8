/*
 * Fills a student record in memory with fixed sample values, so that a test need only set the
 * fields it is about. It touches no database, and the caller owns the record. Values written by an
 * earlier call, or set on these fields beforehand, are overwritten.
 */
#pragma once

#include "students/student_record.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace testsupport {

// What the admission window always fills for a new pupil, with a father and a
// mother named after the pupil, and every optional value null.
inline void fillMinimalStudent(students::Student& student, const QString& name)
{
    // A null that still carries the QString type, which is not the same as an invalid default
    // QVariant().
    const QVariant null(QMetaType::fromType<QString>());
    for (QVariant* optional :
         {&student.Initials, &student.MName, &student.LName, &student.Address, &student.PostOffice, &student.District,
          &student.State, &student.Pin, &student.Phone, &student.IAddress, &student.IPostOffice, &student.IDistrict,
          &student.IState, &student.IPin, &student.IPhone, &student.EmrName, &student.EmrPhone, &student.EmrMobile,
          &student.EmrEmail, &student.IDMark, &student.PrinciName, &student.PrinciEmail, &student.PrinciPhone,
          &student.TcNo, &student.TCFrom, &student.SchoolMail, &student.FromClass, &student.ToClass, &student.OState,
          &student.OCountry, &student.Parentcode, &student.EnquiryData, &student.Scholastic, &student.InterestSG,
          &student.AddrFlag, &student.Joindate})
        *optional = null;
    student.Fname = name;
    student.Nationality = QStringLiteral("KENYAN");
    student.BGroup = QStringLiteral("O+");
    student.DOB = QDate(2015, 3, 4);
    student.Route = 0;
    student.Board = 0;
    // The guardian gets no name further down, so all twelve of his fields stay null.
    for (students::Parent* parent : {&student.Father(), &student.mother(), &student.Guardian()}) {
        for (QVariant* field : {&parent->Pname, &parent->ResAddress, &parent->Designation, &parent->OffAddress,
                                &parent->Phone, &parent->Mobile, &parent->PhoneOff, &parent->EmrContact, &parent->Income,
                                &parent->Profession, &parent->Email, &parent->RelWithStud})
            *field = null;
    }
    // Must follow the loop above, which clears Pname in each parent. For the name "Asha" the two
    // become "FATHER OF Asha" and "MOTHER OF Asha".
    student.Father().Pname = QStringLiteral("FATHER OF ") + name;
    student.mother().Pname = QStringLiteral("MOTHER OF ") + name;
    for (students::KinDet* kin : {&student.kin(), &student.Kin2()})
        kin->KName = kin->KClass = kin->KDiv = kin->KAdmnno = kin->KRelation = null;
}

} // namespace testsupport
