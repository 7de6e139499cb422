#pragma once
// The application: one instance per session, the preference defaults, the
// main window, and the files named on the command line.

namespace malvo {

class CDovrelApp {
 public:
  /// Name of the single-instance lock.
  static constexpr const char* kInstanceName = "MalvoPDFToWord3.0";

  /// Runs the program; returns its exit status. A second start returns 0 at once.
  static int Run(int argc, char** argv);
};

}  // namespace malvo
