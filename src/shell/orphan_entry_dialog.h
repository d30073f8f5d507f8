#pragma once

#include "platform/db/orphan_mends.h"

#include <QDialog>
#include <QVariant>
#include <QVector>

class QComboBox;
class QDialogButtonBox;
class QLabel;

namespace shell {

// Asks which entry of a list a group of rows naming a gone entry is given:
// the entries that exist, by name; typing finds one. Where the entry goes to
// one row of the group only (a copy to one loan), also which row, among
// `rows`.
class frmOrphanEntry : public QDialog {
    Q_OBJECT
public:
    frmOrphanEntry(const QString& question, const QVector<db::OrphanEntry>& entries,
                   const QVector<db::OrphanEntry>& rows = {}, QWidget* parent = nullptr);

    QLabel* lblQuestion = nullptr;
    QComboBox* cboEntry = nullptr;
    QLabel* lblRow = nullptr;
    QComboBox* cboRow = nullptr;
    QDialogButtonBox* buttons = nullptr;

    // The key of the entry chosen; invalid when none is.
    QVariant chosenKey() const;
    // The row chosen; invalid when none is, or none is asked for.
    QVariant chosenRow() const;
};

} // namespace shell
