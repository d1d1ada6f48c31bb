#pragma once
#include <filesystem>
#include <string>

namespace Moss {

// What a crash report holds beyond its backtrace, and where it goes. The application provides
// one; the reporter asks it only when a report is written.
class CrashReportSource {
 public:
  virtual ~CrashReportSource() = default;
  // Called first, e.g. to write a recording that is running.
  virtual void BeforeCrashReport() = 0;
  // The report's text above the backtrace.
  virtual std::string CrashReportText(const std::string& reason) = 0;
  virtual std::filesystem::path CrashReportPath() = 0;
};

// Catches the fatal signals (segmentation fault, bus error, arithmetic and illegal-instruction
// faults, abort): the report is written, then the signal takes its normal course and ends the
// program. Null puts the system's handling back.
void InstallCrashReporter(CrashReportSource* source);

// Writes a report now: the source's text, the reason and a backtrace of the calling thread. The
// path written, empty when nothing could be.
std::filesystem::path WriteCrashReport(CrashReportSource& source, const std::string& reason);

}  // namespace Moss
