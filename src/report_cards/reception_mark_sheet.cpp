#include "report_cards/reception_mark_sheet.h"

#include "assessment/reception_topics.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"
#include "report_cards/report_card_build.h"
#include "report_cards/sheet_heads.h"
#include "report_cards/stored_sheet_lists.h"
#include "staff/teachers.h"

#include <QSqlQuery>
#include <limits>

namespace report_cards {

namespace {

const QString kReceptionHeads = QStringLiteral("ReceptionMrkHD");
const QString kReceptionRows = QStringLiteral("ReceptionMarkDetl");
constexpr qlonglong kLargestReceptionMarkId = std::numeric_limits<qint32>::max();

// The card's key (cardKeyCondition), the division stored without blanks.
QVariantList keyValuesReceptionMarkSheet(const ReportCardKey& key)
{
    ReportCardKey stored = key;
    stored.division = key.division.trimmed();
    return cardKeyValues(stored);
}

QString trimmedReceptionText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

// The head of the key's sheet: its id and texts; nothing when none is stored.
std::optional<ReceptionSheet> storedHead(db::Database& database, const ReportCardKey& key)
{
    QSqlQuery head = database.exec(QStringLiteral("SELECT MarkID, Remark, vYrsRep, NextTerm, vClassTeacher "
                                                  "FROM ReceptionMrkHD WHERE ")
                                       + cardKeyCondition(),
                                   keyValuesReceptionMarkSheet(key));
    if (!head.next())
        return std::nullopt;
    ReceptionSheet sheet;
    sheet.markId = head.value(0).toInt();
    sheet.texts = {trimmedReceptionText(head.value(1)), trimmedReceptionText(head.value(2)), trimmedReceptionText(head.value(3)),
                   trimmedReceptionText(head.value(4))};
    return sheet;
}

// The key's sheet with the rows `rowsSql` reads for its MarkID (topic,
// comment and topic id), each text as `text` gives it; nothing when none is
// stored.
std::optional<ReceptionSheet> storedSheet(db::Database& database, const ReportCardKey& key, const QString& rowsSql,
                                          QString (*text)(const QVariant&))
{
    std::optional<ReceptionSheet> sheet = storedHead(database, key);
    if (!sheet)
        return sheet;
    QSqlQuery rows = database.exec(rowsSql, {sheet->markId});
    while (rows.next())
        sheet->rows.append({text(rows.value(0)), text(rows.value(1)), rows.value(2).toInt()});
    return sheet;
}

// Names compare as the school's database compared them: case and trailing
// blanks ignored.
bool sameName(const QString& stored, const QString& typed)
{
    auto rightTrimmed = [](QString text) {
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        return text;
    };
    return rightTrimmed(stored).compare(rightTrimmed(typed), Qt::CaseInsensitive) == 0;
}

// The id of each row's topic: the id it was read or chosen with, else the
// first topic (by id) of its name, 0 when none.
QVector<int> topicIds(db::Database& database, const QVector<ReceptionTopicComment>& rows)
{
    QList<assessment::ReceptionTopic> topics;
    bool topicsRead = false;
    QVector<int> ids;
    ids.reserve(rows.size());
    for (const ReceptionTopicComment& row : rows) {
        int id = row.topicId;
        if (id == 0) {
            if (!topicsRead)
                topics = assessment::ReceptionTopics::All(database);
            topicsRead = true;
            const QString name = row.topic.trimmed();
            for (const assessment::ReceptionTopic& topic : topics) {
                if (sameName(topic.name, name)) {
                    id = topic.id;
                    break;
                }
            }
        }
        ids.append(id);
    }
    return ids;
}

struct ReceptionSchoolHeads {
    QString headOfSecondary;
    QString principal;
};

ReceptionSchoolHeads receptionSchoolHeads(db::Database& database)
{
    QSqlQuery row =
        database.exec(QStringLiteral("SELECT HOSName, Prnc_Name FROM SchoolInfo ORDER BY schoolid LIMIT 1"));
    if (!row.next())
        return {};
    return {trimmedReceptionText(row.value(0)), trimmedReceptionText(row.value(1))};
}

void deleteStored(db::Database& database, int markId)
{
    database.exec(QStringLiteral("DELETE FROM ReceptionMarkDetl WHERE MarkID = ?"), {markId});
    database.exec(QStringLiteral("DELETE FROM ReceptionMrkHD WHERE MarkID = ?"), {markId});
}

} // namespace

// A sheet's rows with the topic each names, by its key: a topic gone under an
// earlier release by its words, so that the save writes the row again as it
// stands; in `order`.
QString receptionRowsSql(const QString& order)
{
    return QStringLiteral("SELECT %1, d.vComment, d.nSubjTopicID FROM ReceptionMarkDetl d "
                          "LEFT JOIN RecpMstr t ON t.SubTopicID = d.nSubjTopicID WHERE d.MarkID = ? ORDER BY %2")
        .arg(db::codeNameOrGoneSql(QStringLiteral("RecpMstr"), QStringLiteral("t.SubTopicName"),
                                   QStringLiteral("t.SubTopicID"), QStringLiteral("d.nSubjTopicID")),
             order);
}

std::optional<ReceptionSheet> findReceptionSheet(db::Database& database, const ReportCardKey& key)
{
    return storedSheet(database, key, receptionRowsSql(QStringLiteral("d.nRowNo")),
                       [](const QVariant& value) { return value.toString(); });
}

std::optional<ReceptionSheet> findReceptionSheetByTopic(db::Database& database, const ReportCardKey& key)
{
    return storedSheet(database, key, receptionRowsSql(QStringLiteral("d.nSubjTopicID, d.nRowNo")),
                       trimmedReceptionText);
}

int saveReceptionSheet(db::Database& database, const ReportCardKey& key, const ReceptionSheetTexts& texts,
                       const QVector<ReceptionTopicComment>& rows)
{
    const ReceptionSchoolHeads heads = receptionSchoolHeads(database);

    return db::runInTransaction(database, [&] {
        refuseReplacedCardEntries(database, key.shown, QStringLiteral("the mark sheet is not saved."));
        // The codes the head and the lines name first, then the sheet's id:
        // a head or a line naming one gone under an earlier release is read
        // as the list's mend of it left it.
        const QVector<int> topics = topicIds(database, rows);
        db::lockNamedCodes(database, sheetHeadCodes(key.classId, key.division, key.termId, key.examTypeId)
                                         + QVector<db::NamedCodes>{{QStringLiteral("RecpMstr"),
                                                                    QVariantList(topics.cbegin(), topics.cend())}});
        const int markId = db::nextId(database, kReceptionHeads, QStringLiteral("MarkID"), kLargestReceptionMarkId);
        // The topics are looked for before the stored sheet's lines go: a
        // topic only those lines name is saved again as it stands.
        std::optional<int> stored;
        if (const std::optional<ReceptionSheet> head = storedHead(database, key))
            stored = head->markId;
        db::refuseDeletedCodes(database, {{QStringLiteral("RecpMstr"), QVariantList(topics.cbegin(), topics.cend())}},
                               QStringLiteral("the mark sheet is not saved."), [&] {
                                   return QVector<QVariantList>{
                                       stored ? db::storedCodes(database, kReceptionRows, QStringLiteral("nSubjTopicID"),
                                                                QStringLiteral("MarkID = ?"), {*stored})
                                              : QVariantList()};
                               });
        // Each row's topic still the one the grid shows by name: a topic
        // deleted and its number given again would take the comment.
        QVector<db::ShownEntry> shownTopics;
        for (const ReceptionTopicComment& row : rows)
            if (row.topicId != 0)
                shownTopics << db::ShownEntry{QStringLiteral("RecpMstr"), row.topicId, row.topic};
        db::refuseReplacedEntries(database, shownTopics, QStringLiteral("the mark sheet is not saved."));
        // The stored sheet's lines go; its head takes the new id in place, its
        // keys (a division gone under an earlier release among them) as they stand.
        if (stored)
            database.exec(QStringLiteral("DELETE FROM ReceptionMarkDetl WHERE MarkID = ?"), {*stored});
        writeSheetHead(database, kReceptionHeads, stored, markId,
                       {QStringLiteral("nClassID"), QStringLiteral("nDivisionID"), QStringLiteral("termID"),
                        QStringLiteral("sAdmnno"), QStringLiteral("nExamTypeID"), QStringLiteral("nYearID")},
                       keyValuesReceptionMarkSheet(key),
                       {QStringLiteral("NextTerm"), QStringLiteral("Remark"), QStringLiteral("vDirectorstudies"),
                        QStringLiteral("vHeadSchool"), QStringLiteral("vClassTeacher"), QStringLiteral("vYrsRep")},
                       {texts.otherDetails.trimmed(), texts.generalComments.trimmed(), heads.headOfSecondary,
                        heads.principal, texts.classTeacher.trimmed(), texts.yearsReport.trimmed()});
        if (!rows.isEmpty()) {
            db::PreparedStatement insert = database.prepare(
                QStringLiteral("INSERT INTO ReceptionMarkDetl (MarkID, nSubjTopicID, vComment, nRowNo) VALUES (?, ?, ?, ?)"));
            for (qsizetype i = 0; i < rows.size(); ++i)
                insert.exec({markId, topics.at(i), rows.at(i).comment.trimmed(), int(i) + 1});
        }
        database.announceChange(kReceptionHeads);
        database.announceChange(kReceptionRows);
        return markId;
    });
}

bool deleteReceptionSheet(db::Database& database, const ReportCardKey& key)
{
    return db::runInTransaction(database, [&] {
        const std::optional<ReceptionSheet> stored = storedHead(database, key);
        if (!stored)
            return false;
        deleteStored(database, stored->markId);
        database.announceChange(kReceptionHeads);
        database.announceChange(kReceptionRows);
        return true;
    });
}

int FillReceptionReportRow(db::Database& database, const ReportCardKey& key)
{
    try {
        return db::runInTransaction(database, [&] {
            clearReportTables(database);
            const std::optional<ReceptionSheet> stored = storedHead(database, key);
            if (stored)
                fillCardRow(database, {stored->markId, key.admnNo, key.termId, key.yearId, QVariant()});
            return stored ? stored->markId : 0;
        });
    } catch (...) {
        clearReportTables(database);
        throw;
    }
}

std::optional<QString> receptionClassTeacher(db::Database& database, int classId, const QString& division, int yearId)
{
    const std::optional<QString> code = classTeacherCode(database, classId, division.trimmed(), yearId);
    if (!code)
        return std::nullopt;
    return staff::plainNameOfStoredCode(database, *code);
}

db::BoundQuery receptionSheetStudentsQuery()
{
    return {QStringLiteral("SELECT DISTINCT s.sAdmnno, COALESCE(s.sinitials, '') || COALESCE(s.sfirstname, '') || ' ' "
                           "|| COALESCE(s.smiddlename, '') || ' ' || COALESCE(s.slastname, '') AS StudentName, s.sfirstname "
                           "FROM %1 c JOIN Students s ON s.sAdmnno = c.sadmnno "
                           "WHERE c.nYearID = ? AND c.nclassid = ? AND c.cdivisionid = ? ORDER BY s.sAdmnno")
                .arg(sheetPupilPlacementsSql(kReceptionHeads)),
            {}};
}

} // namespace report_cards
