#pragma once

#include <QByteArray>

namespace academic {

// The school's structure that other rows name: subjects, classes, divisions,
// groups, levels, rooms and sections (departments), and the columns of the
// academic tables naming them. The columns of other subsystems' tables are
// registered by those subsystems.
void registerCodeReferences();

// A class, a subject, and a class with its division ("PRIMARY 1 C"), as
// messages name rows by them (shell::nameInWords).
QByteArray classInWords(const QByteArray& column);
QByteArray subjectInWords(const QByteArray& column);
QByteArray classDivisionInWords(const QByteArray& classColumn, const QByteArray& divisionColumn);

} // namespace academic
