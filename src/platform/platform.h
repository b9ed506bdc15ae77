// Every call that zunak makes into the operating system goes through this
// interface, so the rest of the program is plain code that tests can drive
// with a fake file system.
#pragma once

#include "platform/call_result.h"
#include "platform/charset.h"
#include "platform/console_sink.h"
#include "platform/error_text.h"
#include "platform/file_handle.h"
#include "platform/file_locks.h"
#include "platform/file_mover.h"
#include "platform/file_names.h"
#include "platform/file_reader.h"
#include "platform/file_writer.h"
#include "platform/program_environment.h"
#include "platform/text_conversion.h"

namespace zunak {

// Every call gives a CallResult (call_result.h): an error number, 0 for
// success, and what the call found. A call that a signal interrupts is made
// again inside: no caller ever sees an interruption as an error. The few
// members that are facts of the system (how it reads names, where it keeps
// its settings, the text of an error number) are plain values: they ask
// the system nothing that can fail.
//
// Each room receives only the capability it uses:
//   console_sink.h         the console (io/console)
//   file_reader.h          the folder list's readers (folders/)
//   file_writer.h          the stream pool (io/stream), on the reader
//   file_names.h           the settings lookup, the area sources, the
//                          working names
//   file_mover.h           the install, on the names
//   file_locks.h           the list's lock, on the reader and the mover
//   program_environment.h  the settings lookup, the area file's variables
//   error_text.h           the diagnostics
// Platform is their sum, which the entry points make. Every base that two
// capabilities share is virtual, and so is every base of Platform, so that
// a call is still declared in one place and overridden once on each side.
class Platform : public virtual ConsoleSink,
                 public virtual FileWriter,
                 public virtual FileLocks,
                 public virtual ProgramEnvironment,
                 public virtual ErrorText {
public:
    virtual ~Platform() = default;
};

}  // namespace zunak
