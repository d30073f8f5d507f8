#pragma once

#include "platform/ui/modal.h"
#include "shell/lov_window.h"

#include <QCoreApplication>
#include <QDialog>
#include <QStringList>
#include <QTableWidget>

namespace testsupport {

// Answers every list shown while it lives with the row whose first column
// reads the next queued text (Cancel when none is queued).
class ListAnswers {
public:
    ListAnswers()
    {
        ui::setModalRunner([this](QDialog* dialog) {
            auto* popup = qobject_cast<shell::frmLov*>(dialog);
            if (!popup) {
                dialog->show();
                return 0;
            }
            ++shown;
            const QString choice = m_choices.isEmpty() ? QString() : m_choices.takeFirst();
            QTableWidget* grid = popup->ListOfValues1->msfLOV;
            for (int row = 0; row < grid->rowCount(); ++row) {
                if (!choice.isEmpty() && grid->item(row, 0) && grid->item(row, 0)->text() == choice) {
                    grid->setCurrentCell(row, 0);
                    popup->ListOfValues1->cmdOK_Click();
                    return int(QDialog::Accepted);
                }
            }
            popup->ListOfValues1->cmdCancel_Click();
            return int(QDialog::Rejected);
        });
    }
    ~ListAnswers()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setModalRunner([](QDialog* dialog) {
            dialog->show();
            return 0;
        });
    }
    // The next list shown answers with this row; the list closed last goes first.
    void choose(const QString& text)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_choices << text;
    }
    int shown = 0;

private:
    QStringList m_choices;
};

} // namespace testsupport
