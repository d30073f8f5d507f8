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
// the entries that exist, by name; typing finds one.
class frmOrphanEntry : public QDialog {
    Q_OBJECT
public:
    frmOrphanEntry(const QString& question, const QVector<db::OrphanEntry>& entries, QWidget* parent = nullptr);

    QLabel* lblQuestion = nullptr;
    QComboBox* cboEntry = nullptr;
    QDialogButtonBox* buttons = nullptr;

    // The key of the entry chosen; invalid when none is.
    QVariant chosenKey() const;
};

} // namespace shell
