#pragma once

#include "platform/report/report_preview.h"

namespace shell {

// The empty child window of the main window in which every report preview
// opens. It keeps no state; closing it closes its previews.
class frmStmt : public report::PreviewHost {
    Q_OBJECT
public:
    explicit frmStmt(QWidget* parent = nullptr);

    // The shared instance, loaded and brought to the front when needed.
    static QWidget* hWnd();

    QSize sizeHint() const override;
};

} // namespace shell
