#pragma once

#include "assessment/setup_bound_form.h"

namespace assessment {

// The stock comments the report cards offer for each subject. The comment
// box takes several lines.
class frmComments : public SetupBoundForm {
    Q_OBJECT
public:
    explicit frmComments(QWidget* parent = nullptr);

    // The id a new comment gets: the largest plus one, 1 for none.
    int NewCode() { return NextId(); }

protected:
    bool confirmDelete() override;
    // The table is read again after a delete, so comments stored by others show.
    void afterDelete() override;
    // While browsing, every key sends the focus to the id box and centres the window again.
    bool previewKey(const QKeyEvent& key) override;
};

// The discipline codes the achievements window offers as a check list; a
// save or delete announces the table, and that window refills its list.
class frmDiscipline : public SetupBoundForm {
    Q_OBJECT
public:
    explicit frmDiscipline(QWidget* parent = nullptr);

protected:
    void SetButtons(bool browse) override;
    bool confirmDelete() override;
};

// The discipline levels the achievements window offers beside the codes.
class frmDisciplineLevel : public SetupBoundForm {
    Q_OBJECT
public:
    explicit frmDisciplineLevel(QWidget* parent = nullptr);

protected:
    bool confirmDelete() override { return true; }
    void reportNoRowToDelete(const db::DbError& error) override;
};

} // namespace assessment
