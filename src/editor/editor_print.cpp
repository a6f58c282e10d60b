// F8: printing the text on the first parallel printer.
#include <string>

#include "editor/editor_commands.h"
#include "editor/editor_load.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/line_layout.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "ui/errors.h"
#include "ui/print_job.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace editor {

using store::SharedLineList;

// Each line goes to the printer in one write, margin and line end included, in the
// encoding the text was loaded in.
void PrintText() {
  state::FailureFlag = false;
  ui::PrintJob job;
  if (job.Start()) {
    for (SharedLineList.GoFirst(); !SharedLineList.AtEnd(); SharedLineList.GoNext())
      if (!job.Print(LineInEncoding(SharedLineList.CurrentText(), LoadedText.encoding)))
        break;
    state::FailureFlag = job.Failed();
    job.Finish();
  }
  GoToCursorLine();
  ShowStatusLine();
  ui::FlushEvents();
}

}  // namespace editor
