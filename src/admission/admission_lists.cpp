/*
 * Supplies the admission window's lists and translates between names and ids. The static methods
 * only build queries, which a combo runs later and may run again with other values; the const
 * methods ask the database at once for a single value. Values are bound to placeholders, but table
 * and column names cannot be, so those of a CodeTable pass through db::checkedIdentifier before
 * they enter the text. What a missing row yields differs by method: 0, an empty string, an invalid
 * variant or, for classIdByName, an exception.
 */
#include "admission/admission_lists.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"

namespace admission {

namespace codes {
CodeTable religion()
{
    return {QStringLiteral("Religion"), QStringLiteral("Religionid"), QStringLiteral("ReligionName")};
}
CodeTable caste()
{
    return {QStringLiteral("Caste"), QStringLiteral("Casteid"), QStringLiteral("CasteName")};
}
CodeTable category()
{
    return {QStringLiteral("StudCategory"), QStringLiteral("Categoryid"), QStringLiteral("CategoryName")};
}
CodeTable profession()
{
    return {QStringLiteral("Profession"), QStringLiteral("ProfId"), QStringLiteral("ProfName")};
}
CodeTable country()
{
    return {QStringLiteral("Country"), QStringLiteral("nCounId"), QStringLiteral("tCounName")};
}
CodeTable state()
{
    return {QStringLiteral("State"), QStringLiteral("nStateId"), QStringLiteral("tStateName")};
}
CodeTable route()
{
    return {QStringLiteral("Routes"), QStringLiteral("nRouteid"), QStringLiteral("sRouteName")};
}
// The name is its own id here. nameById thus returns the division itself while its row exists and
// an empty string once it is gone, which AcademicTab::ShowStudentClass uses as a test of
// existence.
CodeTable division()
{
    return {QStringLiteral("Division"), QStringLiteral("divname"), QStringLiteral("divname")};
}
} // namespace codes

db::BoundQuery AdmissionLists::allOf(const CodeTable& codes)
{
    const QString id = db::checkedIdentifier(codes.idColumn);
    // For religion(), %1 becomes Religionid in both places, %2 ReligionName and %3 Religion.
    // Passing the three to one arg call fills them in a single pass.
    return {QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                .arg(id, db::checkedIdentifier(codes.nameColumn), db::checkedIdentifier(codes.table)),
            {}};
}

db::BoundQuery AdmissionLists::statesOfCountry(const QString& countryName)
{
    // The country is matched by name inside the query, so the caller needs no id, and a name no
    // country has gives an empty list.
    return {QStringLiteral("SELECT nstateID, tstateName FROM State WHERE nCounID IN "
                           "(SELECT ncounid FROM Country WHERE tcounname = ?) ORDER BY nStateId"),
            {countryName}};
}

db::BoundQuery AdmissionLists::classes()
{
    return {QStringLiteral("SELECT nclassid, sclassname FROM Classes ORDER BY nclassid"), {}};
}

db::BoundQuery AdmissionLists::groupsOf(const QString& className)
{
    // The single placeholder is the class name, which AcademicTab::FillGroups replaces when the
    // class changes. Groups without a ClassGroups row for the class are left out by the join.
    return {QStringLiteral("SELECT Groups.ngroupid, Groups.sgroupname FROM Groups INNER JOIN ClassGroups ON "
                           "Groups.ngroupid = ClassGroups.ngroupid WHERE ClassGroups.nclassid IN "
                           "(SELECT nclassid FROM Classes WHERE sclassname = ?) ORDER BY Groups.ngroupid"),
            {className}};
}

db::BoundQuery AdmissionLists::routes(db::Database& database)
{
    // The database is needed only for its dialect's way of ordering names. The id as second key
    // keeps routes of equal name in a steady order.
    return {QStringLiteral("SELECT nrouteid, sroutename FROM Routes ORDER BY %1, nrouteid")
                .arg(database.dialect().nameOrder(QStringLiteral("sroutename"))),
            {}};
}

db::BoundQuery AdmissionLists::boardingPointsOf(const QString& routeName)
{
    return {QStringLiteral("SELECT nlocid, slocationname FROM BoardLocation WHERE nRouteid IN "
                           "(SELECT nRouteid FROM Routes WHERE sroutename = ?) ORDER BY nlocid"),
            {routeName}};
}

int AdmissionLists::idByName(const CodeTable& codes, const QString& name) const
{
    const QVariant id = m_database.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                              .arg(db::checkedIdentifier(codes.idColumn),
                                                   db::checkedIdentifier(codes.table),
                                                   db::checkedIdentifier(codes.nameColumn)),
                                          {name});
    // A missing row and a null id both end as 0, so callers can treat 0 as not found.
    return id.isValid() && !id.isNull() ? id.toInt() : 0;
}

// The id is a variant because code tables differ: most are keyed by a number, the divisions by
// text.
QString AdmissionLists::nameById(const CodeTable& codes, const QVariant& id) const
{
    const QVariant name = m_database.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                .arg(db::checkedIdentifier(codes.nameColumn),
                                                     db::checkedIdentifier(codes.table),
                                                     db::checkedIdentifier(codes.idColumn)),
                                            {id});
    return name.isValid() && !name.isNull() ? name.toString() : QString();
}

int AdmissionLists::boardingPointId(const QString& name, int routeId) const
{
    // Both conditions are needed, so that a point of the same name on another route is not taken.
    const QVariant id = m_database.scalar(
        QStringLiteral("SELECT nlocid FROM BoardLocation WHERE slocationName = ? AND nRouteid = ?"), {name, routeId});
    return id.isValid() && !id.isNull() ? id.toInt() : 0;
}

QString AdmissionLists::boardingPointName(const QVariant& id) const
{
    const QVariant name =
        m_database.scalar(QStringLiteral("SELECT slocationname FROM BoardLocation WHERE nlocid = ?"), {id});
    return name.isValid() && !name.isNull() ? name.toString() : QString();
}

int AdmissionLists::classIdByName(const QString& name) const
{
    // The name is trimmed because it comes from an editable combo. Ordering by id makes the lowest
    // one come first if classes share a name: of 3 and 8, 3.
    const QVariant id = m_database.scalar(
        QStringLiteral("SELECT nclassid FROM Classes WHERE sclassname = ? ORDER BY nclassid"), {name.trimmed()});
    // Throwing keeps a mistyped class from being stored as id 0.
    if (!id.isValid())
        throw db::DbError::other(QStringLiteral("There is no class named %1.").arg(name.trimmed()));
    return id.toInt();
}

bool AdmissionLists::automaticNumbers() const
{
    const QVariant automatic =
        m_database.scalar(QStringLiteral("SELECT sysvalue FROM Sysparams WHERE syskey = 'AutoAdmnno'"));
    // Only 1 switches the setting on, with blanks around it ignored. A missing row or another
    // value such as "true" counts as off.
    return automatic.isValid() && automatic.toString().trimmed() == QLatin1String("1");
}

QVariant AdmissionLists::className(int classId) const
{
    return m_database.scalar(QStringLiteral("SELECT sclassname FROM Classes WHERE nclassid = ?"), {classId});
}

QVariant AdmissionLists::classHasGroups(const QString& className) const
{
    // The raw variant lets the caller tell an unknown class (invalid) from one without groups (0).
    return m_database.scalar(QStringLiteral("SELECT nHasGroup FROM Classes WHERE sclassname = ?"), {className});
}

} // namespace admission
