#pragma once

// For headers that only hold or pass a report by pointer or reference.
namespace report {
class ReportControl;
class ReportPreview;
}
