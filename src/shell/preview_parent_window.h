#pragma once

#include "platform/report/report_preview.h"

namespace shell {

// The empty child window of the main window in which every report preview
// opens (frmStmt), as large as the main window's inner area. It keeps no
// state; closing it closes its previews.
report::PreviewHost* newPreviewWindow();

// The shared instance, loaded and brought to the front when needed.
QWidget* previewWindow();

} // namespace shell
