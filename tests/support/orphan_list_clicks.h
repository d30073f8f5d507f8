#pragma once

// The list of rows naming deleted entries worked as the office works it: a
// group clicked, Give Another's question answered.

#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/orphan_entry_dialog.h"
#include "shell/orphan_rows_window.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QList>
#include <QStringList>
#include <QTableWidget>
#include <QtTest>

namespace testsupport {

// The list opened from its menu item of the main window, by a user signed in.
inline shell::frmOrphanRows* openOrphanList(shell::mdiORVIK& main)
{
    main.clickMenu(QStringLiteral("mnuOrphanRows"));
    return qobject_cast<shell::frmOrphanRows*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmOrphanRows")));
}

// The rows of the list chosen.
inline QList<int> chosenOrphanRows(shell::frmOrphanRows* window)
{
    QList<int> rows;
    for (const QModelIndex& index : window->grdRows->selectionModel()->selectedRows())
        rows << index.row();
    return rows;
}

// Clicks the first row of the list whose words begin so; whether it is then
// the one chosen.
inline bool clickOrphanGroup(shell::frmOrphanRows* window, const QString& words)
{
    for (int row = 0; row < window->grdRows->rowCount(); ++row)
        if (window->grdRows->item(row, 0) && window->grdRows->item(row, 0)->text().startsWith(words)) {
            window->grdRows->scrollToItem(window->grdRows->item(row, 0));
            QTest::mouseClick(window->grdRows->viewport(), Qt::LeftButton, {},
                              window->grdRows->visualItemRect(window->grdRows->item(row, 0)).center());
            return chosenOrphanRows(window) == QList<int>{row};
        }
    return false;
}

// Give Another's dialog, when it asks, is answered with the entry offered
// so, after noting every entry it offers; where it asks which row is given
// it, with the row so, after noting the rows. Until ui::setModalRunner(nullptr).
inline void chooseInGiveAnother(const QString& chosen, QStringList* offered = nullptr, const QString& row = QString(),
                                QStringList* rows = nullptr)
{
    ui::setModalRunner([chosen, offered, row, rows](QDialog* dialog) {
        auto* entry = qobject_cast<shell::frmOrphanEntry*>(dialog);
        for (int at = 0; entry && offered && at < entry->cboEntry->count(); ++at)
            *offered << entry->cboEntry->itemText(at);
        for (int at = 0; entry && entry->cboRow && rows && at < entry->cboRow->count(); ++at)
            *rows << entry->cboRow->itemText(at);
        if (entry)
            entry->cboEntry->setCurrentIndex(entry->cboEntry->findText(chosen));
        if (entry && entry->cboRow)
            entry->cboRow->setCurrentIndex(entry->cboRow->findText(row));
        return int(QDialog::Accepted);
    });
}

} // namespace testsupport
