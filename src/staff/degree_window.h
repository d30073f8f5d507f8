#pragma once

#include "platform/ui/master_form.h"

class QLabel;

namespace staff {

// The three lists of qualifications staff can hold, each a window over its
// own kind of Degree rows: frmDegree the graduate degrees ("Graduation"),
// frmPGraduation the post-graduate degrees, frmAdnlDegree the additional
// qualifications. Each keeps a snapshot of its rows (row 0, whatever its
// kind, first) and walks it; a new row is numbered over all three kinds.
class frmDegree : public ui::MasterForm {
    Q_OBJECT
public:
    enum class Kind { Graduate, PostGraduate, Additional };

    explicit frmDegree(Kind kind = Kind::Graduate, QWidget* parent = nullptr);

    // The heading: Label3 in the band, or Label1 without it (post-graduate).
    QLabel* heading() const { return navigator().Label3; }

protected:
    // Row 0 is listed but never edited or deleted.
    bool fixedRowShown() const override { return shownId() == 0; }
};

} // namespace staff
